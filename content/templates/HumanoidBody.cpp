/*
 * Builds an animated humanoid under a parent object and returns pointers to its parts. The rig's
 * builder calls back with each bone and its description, and the callback draws that bone in the
 * style's colour. The rig is set before the animation states are installed, and the IK component
 * comes last, on the same object.
 */
#include "content/templates/HumanoidBody.h"

#include "content/templates/TemplateShapes.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/scene/SceneObject.h"
#include "game/player/PlayerAnimatorController.h"

namespace content {

void DrawBone(engine::Scene& scene, engine::SceneObject& bone, const engine::BoneDesc& desc, const engine::vec4& color) {
  switch (desc.visual.shape) {
    case engine::BoneVisual::Shape::None: return;
    case engine::BoneVisual::Shape::Box:
      AddPart(scene, &bone, engine::Shape::Box, desc.visual.center, desc.visual.size, color);
      return;
    // The height is halved for a capsule only: a size of 0.4 becomes a y scale of 0.2, while a box
    // takes its size unchanged.
    case engine::BoneVisual::Shape::Capsule:
      AddPart(scene, &bone, engine::Shape::Capsule, desc.visual.center,
              {desc.visual.size.x, desc.visual.size.y * 0.5f, desc.visual.size.z}, color);
      return;
  }
}

engine::Transform* HumanoidBody::Bone(const char* name) const {
  // A default-made body has no animator, so every bone lookup on it gives null.
  if (!animator) return nullptr;
  const engine::Rig& rig = animator->GetRig();
  return rig.BoneTransform(rig.FindBone(name));
}

HumanoidBody BuildHumanoidBody(engine::Scene& scene, engine::SceneObject& parent, const HumanoidBodyStyle& style) {
  HumanoidBody body;
  body.object = scene.CreateObject("Body", &parent);
  body.animator = body.object->AddComponent<engine::Animator>();
  body.animator->SetRig(engine::BuildHumanoidRig(
      *body.object, {}, [&scene, &style](engine::SceneObject& bone, const engine::BoneDesc& desc) {
        // Without a colour function in the style, the bones are white.
        DrawBone(scene, bone, desc, style.boneColor ? style.boneColor(desc.name) : engine::vec4(1.f));
      }));
  engine::InstallHumanoidStates(*body.animator, game::PlayerAnimatorController::ParameterNames(), style.animation);
  body.ik = body.object->AddComponent<game::IKController>();
  return body;
}

}  // namespace content
