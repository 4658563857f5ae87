#pragma once
// Image: a sprite from the UI atlas (or none: a plain rectangle) tinted by its colour.
//
// Types:
// - Simple: the sprite stretched over the rect.
// - Sliced: nine patches; the sprite's borders keep their size (sprite pixels x
//   pixelsPerUnitMultiplier, in canvas units) and shrink together when the rect is too small.
// - Filled: only a part drawn, fillAmount in 0..1. Horizontal fills from the left or right edge,
//   Vertical from the bottom or top, Radial360 sweeps around the centre from the bottom, right, top
//   or left edge, clockwise or not.
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteAtlas.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: Left/Right. Vertical: Bottom/Top. Radial360: where the sweep starts.
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public Graphic {
 public:
  SpriteId sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;
  float fillAmount = 1.f;
  float pixelsPerUnitMultiplier = 1.f;
  bool preserveAspect = false;

  void SetSprite(SpriteId id) { sprite = id; }
  void SetSprite(std::string_view name) { sprite = SpriteAtlas::Default().Find(name); }
  // Null is "no sprite" (a plain rectangle), as an unknown name is.
  void SetSprite(const char* name) { sprite = name ? SpriteAtlas::Default().Find(name) : SpriteId{}; }
  glm::vec4 MaterialUvRect() const override;
  void SetFillAmount(float amount);
  float FillAmount() const { return fillAmount; }

 protected:
  void PopulateMesh(UIMesh& mesh, const RectArea& rect) override;
  bool MeshOutOfDate() const override;

 private:
  // What the last mesh was built from (besides the rect, which Graphic keeps).
  struct Inputs {
    SpriteId sprite;
    glm::vec4 uvs{0.f};  // the sprite's place in the atlas (a repainted atlas may move it)
    glm::vec4 border{0.f};
    glm::ivec2 size{0};
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float fillAmount = 1.f;
    float pixelsPerUnitMultiplier = 1.f;
    glm::vec4 color{1.f};
    const Material* material = nullptr;
    std::uint64_t epoch = 0;  // texture ids in the mesh belong to the renderer they were made on
    bool operator==(const Inputs&) const = default;
  };
  Inputs CurrentInputs() const;

  // `s` is the image's sprite (null for none); `uvs` is where texture coordinates come from (the
  // sprite, or the atlas's plain texel).
  void AddSimple(UIMesh& mesh, const RectArea& rect, const Sprite* s, const Sprite& uvs, TextureId texture) const;
  void AddSliced(UIMesh& mesh, const RectArea& rect, const Sprite& s, TextureId texture) const;
  void AddFilled(UIMesh& mesh, const RectArea& rect, const Sprite& uvs, TextureId texture) const;

  Inputs built_;
  bool everBuilt_ = false;
};

}  // namespace engine::ui
