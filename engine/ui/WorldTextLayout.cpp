#include "engine/ui/WorldTextLayout.h"

#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Text3D.h"
#include "engine/ui/RichText.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIMesh.h"

namespace engine::ui {
namespace {

// Scratch kept between texts: a warm re-layout allocates nothing here.
struct Scratch {
  std::vector<RichItem> items;
  TextLayout layout;
  UIMesh mesh;
  std::vector<Vertex2D> vertices;
};

void LayOutRich(const Text3D& text, float wrapPixels, DrawList2D& out) {
  static Scratch scratch;
  Font& font = Font::Default();
  ParseRichText(text.text, true, scratch.items);
  // <size=N> speaks the text's own units (fontSize); the layout runs in baked pixels.
  if (text.fontSize > 0.f)
    for (RichItem& item : scratch.items) item.size *= font.BakedPixelSize() / text.fontSize;
  TextStyle style;
  style.fontSize = font.BakedPixelSize();
  style.color = text.color;
  style.horizontal = text.alignment;
  style.vertical = text.verticalAlignment;
  style.wrap = wrapPixels > 0.f;
  // A rect of no height at the anchor: Top hangs the block below it, Middle centres it, Bottom
  // stands it on it; without wrapping a rect of no width does the same across.
  const float half = wrapPixels * 0.5f;
  scratch.mesh.Clear();
  scratch.layout.Build(scratch.items, style, RectArea{{-half, 0.f}, {half, 0.f}}, font, SpriteAtlas::Default(),
                       &scratch.mesh);
  out.Clear();
  // The mesh runs y up, the glyph list y down.
  scratch.vertices.resize(scratch.mesh.vertices.size());
  for (std::size_t i = 0; i < scratch.vertices.size(); ++i) {
    const UIVertex& v = scratch.mesh.vertices[i];
    scratch.vertices[i] = Vertex2D{{v.position.x, -v.position.y}, v.uv, v.color, v.color2};
  }
  if (scratch.vertices.empty()) return;
  const std::uint32_t first = out.AddVertices(scratch.vertices.data(), scratch.vertices.size());
  for (const UIMeshBatch& batch : scratch.mesh.batches) {
    for (std::uint32_t i = 0; i < batch.indexCount; ++i) scratch.mesh.indices[batch.firstIndex + i] += first;
    out.AddTriangles(scratch.mesh.indices.data() + batch.firstIndex, batch.indexCount, batch.texture);
  }
}

}  // namespace

void InstallWorldTextLayout() { Text3D::SetRichLayout(&LayOutRich); }

}  // namespace engine::ui
