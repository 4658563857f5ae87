#pragma once
// Digit: one pooled mesh of a bullet number (a digit 0-9, or the plus sign under key -1). Its
// renderer's bounds give the width the row layout reserves for it.
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"

namespace game {

class Digit final : public engine::Component {
 public:
  engine::MeshRenderer* meshRenderer = nullptr;

  int Index() const { return _index; }
  void SetDictionaryKeyIndex(int index) { _index = index; }
  // Width along world x (0 without a renderer).
  float Width() const;

 private:
  int _index = 0;
};

}  // namespace game
