#pragma once
// WorldTextLayout: lays world texts (Text3D) out with the UI's rich-text parser and text layout, so
// tags such as <sprite=N> show the sprite in the world as in the UI. UISystem::Install installs it.
namespace engine::ui {

void InstallWorldTextLayout();

}  // namespace engine::ui
