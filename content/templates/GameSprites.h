#pragma once
// The game's icons in the UI sprite atlas: the coin (the currency icon, <sprite=0> in texts) and the
// sword of each weapon level ("sword_1" .. "sword_5"), painted in code, then the interface icons
// (InterfaceIcons.h).
namespace content {

inline constexpr int kSwordIconLevels = 5;

// Hands the game's icons to the engine's atlas; call once at start-up, before texts are laid out.
void HandInGameSprites();

}  // namespace content
