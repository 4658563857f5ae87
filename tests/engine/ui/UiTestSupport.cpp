/*
 * Builds a small scene for the UI tests and feeds pointer samples straight into the UI system,
 * with no input source between. Elements go under the canvas or a given parent, and a button is an
 * image with a Button added to the same object.
 */
#include "tests/engine/ui/UiTestSupport.h"

#include "engine/scene/SceneObject.h"

namespace ui_test {

using namespace engine::ui;

UiFixture::UiFixture() {
  ui = &UISystem::Install(scene);
  ui->SetWindowSizeOverride(glm::vec2(540.f, 960.f));
  canvas = CreateCanvas(scene, "Canvas");
}

UIRect* RectOf(engine::Component* c) { return c->GetComponent<UIRect>(); }

Image* UiFixture::AddImage(const std::string& name, glm::vec2 position, glm::vec2 size, UIRect* parent,
                           glm::vec4 color) {
  UIRect* rect = CreateRect(parent ? *parent : *canvas, name, size);
  rect->anchoredPosition = position;
  auto* image = rect->sceneObject().AddComponent<Image>();
  image->color = color;
  return image;
}

Button* UiFixture::AddButton(const std::string& name, glm::vec2 position, glm::vec2 size, UIRect* parent) {
  Image* image = AddImage(name, position, size, parent);
  return image->sceneObject().AddComponent<Button>();
}

// The last three flags tell a press (true, true, false) from a hold (false, true, false) and a
// release (false, false, true). Layout runs first so the sample meets current positions.
void UiFixture::Press(glm::vec2 pixel) {
  ui->Layout();
  ui->ProcessPointer({true, pixel, true, true, false}, {});
}

void UiFixture::Hold(glm::vec2 pixel) {
  ui->Layout();
  ui->ProcessPointer({true, pixel, false, true, false}, {});
}

void UiFixture::Release(glm::vec2 pixel) {
  ui->Layout();
  ui->ProcessPointer({true, pixel, false, false, true}, {});
}

}  // namespace ui_test
