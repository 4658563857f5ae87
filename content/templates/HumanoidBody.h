#pragma once
// The humanoid body the main player and the soldier share: the humanoid rig drawn bone by bone (each
// bone's shape in a colour the caller picks), on an engine::Animator with the humanoid states read
// from the character parameters, and the IK controller beside the animator that places the hands.
// The caller adds what makes the character its own (hair or a helmet, a vest, a sword or a gun).
#include <functional>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidStates.h"
#include "engine/anim/Rig.h"
#include "engine/scene/Scene.h"
#include "game/player/IKController.h"

namespace content {

struct HumanoidBodyStyle {
  std::function<engine::vec4(std::string_view bone)> boneColor;
  engine::HumanoidAnimSettings animation;  // run for the player, strafe for the soldier
};

struct HumanoidBody {
  engine::SceneObject* object = nullptr;  // carries the animator and the IK controller
  engine::Animator* animator = nullptr;
  game::IKController* ik = nullptr;
  // The bone named `name` (engine::humanoid names), or null.
  engine::Transform* Bone(const char* name) const;
};

// A child "Body" of `parent` standing on its origin, facing its +z.
HumanoidBody BuildHumanoidBody(engine::Scene& scene, engine::SceneObject& parent, const HumanoidBodyStyle& style);

// A bone's shape as a drawn part in `color` (the rig only says which shape and size fit).
void DrawBone(engine::Scene& scene, engine::SceneObject& bone, const engine::BoneDesc& desc, const engine::vec4& color);

}  // namespace content
