#pragma once
// The math gate looks: a gate across the road with its sub gates, each a tinted see-through panel
// framed by two posts and a top bar, its operation ("+5") in large white letters with a dark
// outline band behind it, the stat's title above, the limit ("Max 20") below, a "?" panel while
// hidden, burst effects when passed, optional breakable layers with a health bar, and an optional
// turret on the top bar. Sized to read at phone size (the number is about a metre tall).
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Template.h"
#include "game/gates/MathGate.h"
#include "game/gates/MathGateManager.h"
#include "game/gates/MathGateSub.h"

namespace content {

struct MathGateSubLook {
  float gateWidth = 4.f;
  int layers = 0;         // breakable layers in front (0: a plain sub gate)
  float layerHealth = 0;  // the layered sub gate's starting health
  bool turret = false;
};

engine::Template<game::MathGateSub> MathGateSubTemplate(const MathGateSubLook& look);
// The gate root on the "MathGate" layer, holding one sub gate per entry of `datas`, laid out.
engine::Template<game::MathGate> MathGateTemplate(std::vector<game::MathGate::MathGateData> datas,
                                                  std::vector<MathGateSubLook> looks, float gateWidth);
engine::Template<engine::ParticleSystem> BulletDecalTemplate();
// The level's gate manager object with its bullet marks.
game::MathGateManager* BuildMathGateManager(engine::Scene& scene, engine::SceneObject* levelRoot);

}  // namespace content
