#pragma once
// UISystem: lays out, hit-tests and draws every canvas of a scene. Install once per scene.
//
// Per frame:
// - Physics phase (after Input, before the components' Update): pointer routing from engine::Input
//   (presses, releases, clicks, button states) and Input::SetPointerOverUI, over the layout drawn
//   last frame (what the player touched); when nothing was drawn last frame (headless, the first
//   frame), layout of every active canvas first. Components therefore see this frame's clicks and
//   the pointer-over-UI answer in their Update. Layout runs once per frame either way.
//   Layout lays a canvas out only when one of its inputs changed since its last layout (see
//   LayoutInputs.h: window size, rects, transforms, groups, activity, components, children), and
//   once more after that, so that a rect sized by the first pass is read back by a second; an
//   unchanged canvas keeps its rects, draw entries and pointer targets as they were, and one whose
//   only changes are rects placed anew (tweens) places just those rects and what lies under them.
// - Render phase: layout (Update may have moved things), then one DrawList2D per canvas,
//   submitted to the renderer (screen canvases as overlays in sort order, world canvases through
//   their object's transform). Skipped while the renderer does not draw (headless); Draw() can be
//   called directly to fill the lists anyway.
// The draw order is the hierarchy order: parents under children, later siblings on top; canvases by
// sortOrder. A particle system under a canvas is drawn by the UI in that order (and not by the 3D
// pass): its particles' x and y, in its object's space, in canvas units, as round dots of the atlas's
// "circle" sprite. The topmost pointer target wins a press; a UIGroup with blocksPointer false lets
// presses through everything under it. World canvases take no pointer input. Click handlers run
// inside a scene walk, so a DestroyNow in them is deferred to the end of the frame.
// Buffers are kept between frames: a warm frame allocates nothing.
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIRect.h"

namespace engine::ui {

class Canvas;

// One pointer's state this frame, in window pixels (origin top-left, y down).
struct PointerSample {
  bool present = false;
  glm::vec2 position{0.f};
  bool down = false;  // pressed this frame
  bool held = false;
  bool up = false;    // released this frame
};

class UISystem final : public SceneSystem {
 public:
  // Adds the system to `scene` (once; later calls return the same system).
  static UISystem& Install(Scene& scene);
  static UISystem* Of(Scene& scene) { return scene.GetSystem<UISystem>(); }

  explicit UISystem(Scene& scene) : scene_(scene) {}
  void Step(FramePhase phase) override;

  // Window size used for screen canvases; by default the current renderer's drawable size.
  void SetWindowSizeOverride(std::optional<glm::vec2> size) { windowOverride_ = size; }
  glm::vec2 WindowSize() const;

  // The passes, public so that tests and tools can run them between frames.
  void Layout();
  void ProcessPointer(const PointerSample& primary, const PointerSample& touch0);
  void Draw(bool submit);

  // Topmost pointer target under a window pixel (as of the last layout), or null.
  Graphic* Raycast(const glm::vec2& pixel) const;
  bool IsOverUI(const glm::vec2& pixel) const { return Raycast(pixel) != nullptr; }
  // The answer of the last pointer routing: the mouse or touch 0 is over a pointer target.
  bool IsPointerOverUI() const { return pointerOverUI_; }
  Selectable* Pressed() const { return pressed_.Get(); }
  // The selected selectable (see Selectable::Select), or null.
  Selectable* Selected() const { return selected_.Get(); }
  void Select(Selectable* selectable) { selected_ = selectable; }

  // Canvases register themselves when created.
  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);

 private:
  friend class UILayoutPass;
  struct DrawEntry {
    Ref<Graphic> graphic;
    Ref<UIRect> rect;
    float alpha;
    bool blocks;
    bool world;
    Ref<ParticleSystem> particles;  // set: this entry draws the particles of a system under the canvas
  };
  struct SelectableEntry {
    Ref<Selectable> selectable;  // a transition hook may destroy another selectable mid-walk
    bool groupsAllow;
  };
  // One registered canvas and what its last layout produced, kept until its inputs change.
  struct CanvasState {
    Canvas* canvas;  // null once unregistered (the state goes at the next layout)
    UIRect* root = nullptr;  // read only while `inputs` vouch for it
    std::vector<DrawEntry> draws;  // in drawing order
    std::vector<SelectableEntry> selectables;
    std::vector<Ref<ParticleSystem>> particles;  // drawn by this canvas, told so at every layout
    LayoutInputs inputs;
    bool settling = false;  // laid out because its inputs changed: lay out once more
  };
  // The enabled selectable on a hit graphic's object or the nearest above it in its canvas.
  static Selectable* HandlerOf(Graphic* hit);
  void AddParticles(DrawList2D& list, const ParticleSystem& system, const UIRect& rect, float alpha);
  void CollectCanvases();
  bool IsNested(const Canvas& canvas) const;
  bool LayOut(CanvasState& state, glm::vec2 window);

  Scene& scene_;
  std::optional<glm::vec2> windowOverride_;
  std::vector<std::unique_ptr<CanvasState>> registered_;
  std::vector<CanvasState*> canvases_;  // the canvases of the last layout, in drawing order
  std::vector<LayoutInputs::Moved> moved_;  // scratch of the input comparison
  std::vector<Vertex2D> vertexScratch_;
  std::vector<std::uint32_t> indexScratch_;
  Ref<Selectable> pressed_;
  Ref<Selectable> selected_;
  bool pointerOverUI_ = false;
  bool drawnLayout_ = false;  // the render phase laid out and drew since the last pointer routing
};

}  // namespace engine::ui
