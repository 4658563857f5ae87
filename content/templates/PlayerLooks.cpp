/*
 * Builds the hand and the humanoid look under the player's root and returns the visual component
 * that drives each. Both follow the same path: make a look object, build a rig with its animator,
 * place a sword hold point, then give the visual its pointers, sword angles and a container of
 * markers. The hold point moves with its look, while the markers hang on the player's root.
 */
#include "content/templates/PlayerLooks.h"

#include <string_view>

#include "content/templates/HumanoidBody.h"
#include "content/templates/TemplateShapes.h"
#include "engine/anim/HandRig.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/player/PlayerAnimatorController.h"

namespace content {

namespace {

using engine::vec3;
using engine::vec4;

const vec4 kSkin{0.98f, 0.76f, 0.6f, 1.f};
const vec4 kCuff{0.15f, 0.45f, 1.f, 1.f};
const vec4 kShirt{0.1f, 0.55f, 1.f, 1.f};
const vec4 kPants{0.16f, 0.18f, 0.3f, 1.f};
const vec4 kHair{0.25f, 0.15f, 0.08f, 1.f};

// A position and its angles in the space of the container, which sits unmoved on its parent.
struct Marker {
  vec3 position;
  vec3 euler;
};

// Makes one child per marker, in list order, so a marker's index is its child index. The children
// all have the same name and must be told apart by order.
engine::Transform* AddMarkers(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                              std::initializer_list<Marker> markers) {
  auto* container = scene.CreateObject(name, &parent);
  for (const Marker& m : markers) {
    auto* o = scene.CreateObject("point", container);
    o->transform().SetLocalPosition(m.position);
    o->transform().SetLocalEulerAngles(m.euler);
  }
  return &container->transform();
}

// Matches parts of the bone's name, so left and right, upper and lower share a rule. The first
// match wins, and a bone that fits none, such as the torso or an arm, gets the shirt's colour.
vec4 HumanoidColor(std::string_view bone) {
  if (bone.find("Leg") != std::string_view::npos) return kPants;
  if (bone.find("Foot") != std::string_view::npos) return {0.95f, 0.95f, 0.95f, 1.f};
  if (bone.find("Hand") != std::string_view::npos || bone == engine::humanoid::kHead) return kSkin;
  return kShirt;
}

}  // namespace

game::HandPlayerControllerVisual* BuildHandLook(engine::Scene& scene, engine::SceneObject& playerRoot) {
  auto* look = scene.CreateObject("HandLook", &playerRoot);
  look->transform().SetLocalPosition({-0.1f, 1.15f, 0.2f});
  // The rig's fist closes round a handle along its x axis: turned so that the handle stands upright,
  // thumb on top, the wrist coming in from the left.
  auto* rigRoot = scene.CreateObject("HandRig", look);
  rigRoot->transform().SetLocalEulerAngles({0.f, -35.f, -90.f});
  // Enlarges the whole rig, cuff included: a part offset by 0.03 inside it lies about 0.13 away in
  // the look's space.
  rigRoot->transform().SetLocalScale(vec3(4.2f));
  auto* animator = rigRoot->AddComponent<engine::Animator>();
  // The rig builder calls back with a bone and its description, and each bone is drawn in the one
  // skin colour.
  animator->SetRig(engine::BuildHandRig(*rigRoot, {}, [&scene](engine::SceneObject& bone, const engine::BoneDesc& desc) {
    DrawBone(scene, bone, desc, kSkin);
  }));
  engine::InstallHandStates(*animator);
  // The hand lets go of the grip when the player dies.
  animator->stateHook = [](engine::Animator& a) {
    // While the death trigger is set the hook names the open-hand state; otherwise it returns 0
    // and names none.
    return a.GetTrigger(game::PlayerAnimatorController::IsDeadId()) ? engine::Animator::StringToHash(engine::hand::kOpen)
                                                                   : 0;
  };
  // A cuff at the wrist gives the hand a clear, bright silhouette from behind.
  AddPart(scene, rigRoot, engine::Shape::Cylinder, {0.f, -0.03f, 0.f}, {0.085f, 0.03f, 0.06f}, kCuff);

  // Placed under the look rather than the rig, so neither the rig's turn nor its 4.2 scale affects
  // the sword's position.
  auto* hold = scene.CreateObject("SwordHold", look);
  hold->transform().SetLocalPosition({0.29f, 0.f, 0.16f});

  auto* visual = look->AddComponent<game::HandPlayerControllerVisual>();
  visual->animator = animator;
  visual->swordHoldReferenceTransform = &hold->transform();
  visual->swordIdleEuler = {-35.f, 0.f, 0.f};
  visual->swordHoldEuler = {25.f, 0.f, 0.f};
  visual->deflectPosesContainer = AddMarkers(scene, playerRoot, "HandDeflectPoses",
                                             {{{0.75f, 1.45f, 0.7f}, {30.f, 0.f, -55.f}},
                                              {{-0.55f, 1.45f, 0.7f}, {30.f, 0.f, 55.f}},
                                              {{0.15f, 1.7f, 0.9f}, {60.f, 0.f, 0.f}}});
  return visual;
}

game::HumanoidPlayerControllerVisual* BuildHumanoidLook(engine::Scene& scene, engine::SceneObject& playerRoot) {
  auto* look = scene.CreateObject("HumanoidLook", &playerRoot);
  // The empty braces keep the default animation settings.
  const HumanoidBody body = BuildHumanoidBody(scene, *look, {HumanoidColor, {}});

  // A rig without a head bone simply gets no hair.
  if (engine::Transform* head = body.Bone(engine::humanoid::kHead))
    AddPart(scene, &head->sceneObject(), engine::Shape::Sphere, {0.f, 0.2f, -0.03f}, {0.24f, 0.12f, 0.24f}, kHair);
  engine::Transform* rightHand = body.Bone(engine::humanoid::kHand[1]);
  // The sword follows the right hand's bone; if the rig lacks it, the hold point falls back to the
  // look, so the visual still gets a valid transform.
  auto* hold = scene.CreateObject("SwordHold", rightHand ? &rightHand->sceneObject() : look);
  hold->transform().SetLocalPosition({0.f, -0.08f, 0.02f});

  auto* visual = look->AddComponent<game::HumanoidPlayerControllerVisual>();
  visual->animator = body.animator;
  visual->ikController = body.ik;
  visual->swordHoldReferenceTransform = &hold->transform();
  visual->swordIdleEuler = {60.f, 0.f, 0.f};
  visual->swordHoldEuler = {15.f, 0.f, -20.f};
  // The angles are all zero here, as these markers give the hands places to reach for, unlike the
  // hand look's poses, which also tilt.
  visual->deflectPointsContainer = AddMarkers(scene, playerRoot, "HumanoidDeflectPoints",
                                              {{{0.45f, 1.45f, 0.55f}, {0.f, 0.f, 0.f}},
                                               {{-0.35f, 1.5f, 0.55f}, {0.f, 0.f, 0.f}},
                                               {{0.05f, 1.7f, 0.65f}, {0.f, 0.f, 0.f}}});
  return visual;
}

}  // namespace content
