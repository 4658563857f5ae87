// UISystem: the layout pass (canvas roots, rect placement, groups, layout groups) and when a canvas
// needs it, pointer routing, and drawing the canvases' lists.
#include "engine/ui/UISystem.h"

#include <algorithm>

#include <glm/matrix.hpp>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIRole.h"
#include "engine/ui/WorldTextLayout.h"

namespace engine::ui {

// What the walk carries from a parent to its children.
struct LayoutContext {
  UIRect* rect;  // the nearest rect above (the canvas root at the top)
  float alpha;
  bool interactable;
  bool blocks;
};

// Lays out one canvas into its state: places its rects, parents first, and lists what it draws and
// which selectables it holds.
class UILayoutPass {
 public:
  UILayoutPass(UISystem::CanvasState& state, glm::vec2 window) : state_(state), window_(window) {}

  void Run(UIRect& root) {
    Canvas& canvas = *state_.canvas;
    state_.draws.clear();
    state_.selectables.clear();
    state_.particles.clear();
    world_ = canvas.mode == CanvasMode::World;
    PlaceRoot(canvas, root);
    Visit(canvas.sceneObject(), LayoutContext{&root, 1.f, true, true}, true, true);
  }

  // Places a moved rect and everything under it again, in the rect it is placed in; what the canvas
  // draws and holds stays as it is.
  void Replace(const LayoutInputs::Moved& moved) {
    canvas_ = state_.canvas;
    Visit(moved.rect->sceneObject(), LayoutContext{moved.parent, 1.f, true, true}, false, false);
  }

 private:
  void PlaceRoot(Canvas& canvas, UIRect& root) {
    if (canvas.mode == CanvasMode::Screen) {
      const float scale = Canvas::ScaleFactorFor(window_, canvas.referenceResolution, canvas.matchWidthOrHeight);
      canvas.scale_ = scale;
      canvas.size_ = window_ / scale;
      root.rect_ = {-canvas.size_ * 0.5f, canvas.size_ * 0.5f};
      // Canvas units (y up, centre origin) to window pixels (y down, top-left origin).
      glm::mat4 m(1.f);
      m[0][0] = scale;
      m[1][1] = -scale;
      m[3] = glm::vec4(window_.x * 0.5f, window_.y * 0.5f, 0.f, 1.f);
      root.localToSpace_ = m;
    } else {
      canvas.scale_ = 1.f;
      canvas.size_ = root.sizeDelta;
      root.rect_ = {-root.pivot * root.sizeDelta, (glm::vec2(1.f) - root.pivot) * root.sizeDelta};
      // World lists are in y-down units like screen ones; the renderer turns them back up.
      root.localToSpace_ = glm::mat4(1.f);
      root.localToSpace_[1][1] = -1.f;
    }
    root.localToCanvas_ = glm::mat4(1.f);
    root.parentSize_ = canvas.size_;
    root.canvas_ = &canvas;
    root.laidOut_ = true;
    canvas_ = &canvas;
  }

  void Place(UIRect& rect, const UIRect& parent) {
    Transform& t = rect.transform();
    const vec3 local = t.LocalPosition();
    // A move of the transform since the last layout is taken over as a move of the anchored position.
    if (rect.laidOut_ && (local.x != rect.lastPlacedPosition_.x || local.y != rect.lastPlacedPosition_.y))
      rect.anchoredPosition += glm::vec2(local.x, local.y) - rect.lastPlacedPosition_;
    const RectPlacement p =
        PlaceRect(parent.rect_, rect.anchorMin, rect.anchorMax, rect.pivot, rect.anchoredPosition, rect.sizeDelta);
    rect.rect_ = p.local;
    rect.parentSize_ = parent.rect_.Size();
    if (local.x != p.pivotInParent.x || local.y != p.pivotInParent.y) t.SetLocalPosition(vec3(p.pivotInParent, local.z));
    rect.lastPlacedPosition_ = p.pivotInParent;
    const glm::mat4 toParent = TRS(vec3(p.pivotInParent, 0.f), t.LocalRotation(), t.LocalScale());
    rect.localToSpace_ = parent.localToSpace_ * toParent;
    rect.localToCanvas_ = parent.localToCanvas_ * toParent;
    rect.canvas_ = canvas_;
    rect.laidOut_ = true;
  }

  // `collect`: list what the objects draw and hold, as well as placing them.
  void Visit(SceneObject& object, LayoutContext context, bool isRoot, bool collect) {
    if (!object.ActiveInHierarchy()) return;
    UIRect* rect = nullptr;
    HorizontalLayoutGroup* row = nullptr;
    for (const auto& component : object.Components()) {
      Component* c = component.get();
      const std::uint8_t role = RoleOf(*c);
      if ((role & kRoleRect) && !rect && !c->IsBeingDestroyed()) rect = static_cast<UIRect*>(c);  // enabled or not
      if (!c->IsActiveAndEnabled()) continue;
      if (role & kRoleGroup) {
        const auto* group = static_cast<UIGroup*>(c);
        context.alpha *= Clamp01(group->alpha);
        context.interactable = context.interactable && group->interactable;
        context.blocks = context.blocks && group->blocksPointer;
      } else if (role & kRoleRow) {
        row = static_cast<HorizontalLayoutGroup*>(c);
      }
    }
    if (rect && !isRoot) Place(*rect, *context.rect);
    if (rect) context.rect = rect;
    // Components after the groups: a group on the same object applies to its own graphic too.
    for (const auto& component : collect ? object.Components() : kNone) {
      Component* c = component.get();
      const std::uint8_t role = RoleOf(*c);
      if (!role || !c->IsActiveAndEnabled()) continue;
      if ((role & kRoleGraphic) && rect) {
        state_.draws.push_back({static_cast<Graphic*>(c), rect, context.alpha, context.blocks, world_, {}});
      } else if ((role & kRoleParticles) && context.rect) {
        auto* particles = static_cast<ParticleSystem*>(c);
        state_.particles.push_back(particles);
        state_.draws.push_back({nullptr, context.rect, context.alpha, false, world_, particles});
      } else if (role & kRoleSelectable) {
        state_.selectables.push_back({static_cast<Selectable*>(c), context.interactable});
      }
    }
    if (row && rect) row->Arrange(rect->rect_);
    for (Transform* child : object.transform().Children()) Visit(child->sceneObject(), context, false, collect);
  }

  static inline const std::vector<std::unique_ptr<Component>> kNone;
  UISystem::CanvasState& state_;
  glm::vec2 window_;
  Canvas* canvas_ = nullptr;
  bool world_ = false;
};

UISystem& UISystem::Install(Scene& scene) {
  InstallWorldTextLayout();
  if (UISystem* existing = Of(scene)) return *existing;
  UISystem* ui = scene.AddSystem(std::make_unique<UISystem>(scene));
  for (Canvas* canvas : scene.FindAllOfType<Canvas>(true)) ui->Register(canvas);
  return *ui;
}

void UISystem::Register(Canvas* canvas) {
  for (const auto& state : registered_)
    if (state->canvas == canvas) return;
  registered_.push_back(std::make_unique<CanvasState>());
  registered_.back()->canvas = canvas;
}

void UISystem::Unregister(Canvas* canvas) {
  // The state stays until the next layout: a pointer walk or a draw may be going through it.
  for (const auto& state : registered_)
    if (state->canvas == canvas) state->canvas = nullptr;
}

glm::vec2 UISystem::WindowSize() const {
  if (windowOverride_) return *windowOverride_;
  const Renderer& r = Renderer::Current();
  return {static_cast<float>(r.Width()), static_cast<float>(r.Height())};
}

bool UISystem::IsNested(const Canvas& canvas) const {
  // Every canvas registers itself, so the registered ones are all there are.
  for (const Transform* t = canvas.transform().Parent(); t; t = t->Parent())
    for (const auto& state : registered_)
      if (state->canvas && &state->canvas->sceneObject() == &t->sceneObject()) return true;
  return false;
}

// The canvases to lay out, in drawing order: screen canvases by sortOrder (stable), world canvases
// before them (they are drawn in 3D); canvases inside canvases are laid out by the outer one.
void UISystem::CollectCanvases() {
  std::erase_if(registered_, [](const std::unique_ptr<CanvasState>& state) { return state->canvas == nullptr; });
  canvases_.clear();
  for (const auto& state : registered_)
    if (state->canvas->IsActiveAndEnabled() && !IsNested(*state->canvas)) canvases_.push_back(state.get());
  const auto key = [](const CanvasState* s) { return s->canvas->mode == CanvasMode::World ? -(1 << 30) : s->canvas->sortOrder; };
  for (std::size_t i = 1; i < canvases_.size(); ++i)  // insertion sort: stable, allocation free, few items
    for (std::size_t j = i; j > 0 && key(canvases_[j - 1]) > key(canvases_[j]); --j) std::swap(canvases_[j - 1], canvases_[j]);
}

namespace {
// A laid-out canvas draws its particle systems itself, whether or not anything in it moved.
void MarkParticlesDrawn(const std::vector<Ref<ParticleSystem>>& systems) {
  for (const Ref<ParticleSystem>& ref : systems)
    if (ParticleSystem* particles = ref.Get()) particles->MarkDrawnByCanvas();
}
}  // namespace

bool UISystem::LayOut(CanvasState& state, glm::vec2 window) {
  Canvas& canvas = *state.canvas;
  const auto outcome =
      state.settling || !state.root ? LayoutInputs::Outcome::Changed : state.inputs.Compare(canvas, window, moved_);
  if (outcome != LayoutInputs::Outcome::Changed) {
    if (outcome == LayoutInputs::Outcome::Moved) {
      UILayoutPass pass(state, window);
      for (int round = 0; round < 2; ++round)  // twice, as after any change: a second pass reads back the first
        for (const LayoutInputs::Moved& moved : moved_) pass.Replace(moved);
    }
    MarkParticlesDrawn(state.particles);
    return true;
  }
  state.settling = !state.settling;
  state.root = canvas.GetComponent<UIRect>();
  if (!state.root) {
    if (!canvas.warnedNoRect_)
      LogWarning(Str("Canvas '", canvas.sceneObject().Name(), "' has no UIRect on its object: it draws nothing"));
    canvas.warnedNoRect_ = true;
    state.inputs.Clear();
    return false;
  }
  UILayoutPass(state, window).Run(*state.root);
  MarkParticlesDrawn(state.particles);
  state.inputs.Record(canvas, window);
  return true;
}

void UISystem::Layout() {
  const glm::vec2 window = WindowSize();
  CollectCanvases();
  std::erase_if(canvases_, [this, window](CanvasState* state) { return !LayOut(*state, window); });
}

Graphic* UISystem::Raycast(const glm::vec2& pixel) const {
  for (std::size_t c = canvases_.size(); c-- > 0;) {
    const CanvasState& state = *canvases_[c];
    if (!state.canvas) continue;
    for (std::size_t i = state.draws.size(); i-- > 0;) {
      const DrawEntry& d = state.draws[i];
      if (d.world || !d.blocks) continue;
      Graphic* g = d.graphic.Get();
      const UIRect* r = d.rect.Get();
      if (g && r && g->raycastTarget && g->IsActiveAndEnabled() && r->ContainsSpacePoint(pixel)) return g;
    }
  }
  return nullptr;
}

Selectable* UISystem::HandlerOf(Graphic* hit) {
  if (!hit) return nullptr;
  for (Transform* t = &hit->transform(); t; t = t->Parent()) {
    for (const auto& component : t->sceneObject().Components())
      if (Component* c = component.get(); (RoleOf(*c) & kRoleSelectable) && c->IsActiveAndEnabled())
        return static_cast<Selectable*>(c);
    if (t->sceneObject().GetComponent<Canvas>()) break;
  }
  return nullptr;
}

void UISystem::ProcessPointer(const PointerSample& primary, const PointerSample& touch0) {
  // Interactability from this pass's groups first: presses below are judged by it.
  for (const CanvasState* state : canvases_)
    for (const SelectableEntry& e : state->selectables)
      if (Selectable* s = e.selectable.Get()) s->groupsAllow_ = e.groupsAllow;
  Graphic* hit = primary.present ? Raycast(primary.position) : nullptr;  // one raycast serves both answers
  pointerOverUI_ = hit || (touch0.present && IsOverUI(touch0.position));
  Selectable* under = HandlerOf(hit);
  if (primary.down) pressed_ = under && under->IsInteractable() ? under : nullptr;
  Selectable* pressed = pressed_.Get();
  if (pressed && primary.down && pressed != selected_.Get()) selected_ = nullptr;
  Ref<Selectable> clicked;  // the transition hooks below run first and may destroy it
  if (primary.up || !primary.present) {
    if (primary.up && pressed && pressed == under && pressed->IsInteractable()) clicked = pressed;
    pressed_ = nullptr;
    pressed = nullptr;
  }
  const bool holding = pressed && (primary.held || primary.down) && pressed == under;
  for (const CanvasState* state : canvases_)
    for (const SelectableEntry& e : state->selectables)
      if (Selectable* s = e.selectable.Get()) s->Refresh(holding && s == pressed, s == selected_.Get());
  // Last, and as a walk of the scene: a click handler that destroys its own button (closing a panel)
  // must not delete the event it is being called from, so DestroyNow is deferred to the frame's end.
  if (Selectable* target = clicked.Get()) {
    SceneWalk walk(scene_);
    target->Click();
  }
}

void UISystem::Draw(bool submit) {
  Renderer& renderer = Renderer::Current();
  for (const CanvasState* state : canvases_) {
    Canvas* canvas = state->canvas;
    if (!canvas) continue;
    DrawList2D& list = canvas->list_;
    list.Clear();
    for (const DrawEntry& d : state->draws) {
      Graphic* g = d.graphic.Get();
      const UIRect* r = d.rect.Get();
      if (const ParticleSystem* particles = d.particles.Get(); particles && r) {
        AddParticles(list, *particles, *r, d.alpha);
        continue;
      }
      if (!g || !r) continue;
      const glm::vec4 tint = g->Tint() * glm::vec4(1.f, 1.f, 1.f, d.alpha);
      if (tint.a <= 0.f) continue;  // a hidden group or toggle graphic draws nothing
      const UIMesh& mesh = g->BuildMesh(r->Rect());
      // Invisible hit areas (input blockers, alpha-0 panels) cost no fill.
      const bool visible = std::any_of(mesh.vertices.begin(), mesh.vertices.end(),
                                       [](const UIVertex& v) { return v.color.a > 0.f; });
      if (mesh.Empty() || !visible) continue;
      const glm::mat4& m = r->LocalToCanvasSpace();
      vertexScratch_.resize(mesh.vertices.size());
      for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
        const UIVertex& src = mesh.vertices[v];
        const glm::vec4 p = m * glm::vec4(src.position, 0.f, 1.f);
        vertexScratch_[v] = Vertex2D{{p.x, p.y}, src.uv, src.color * tint, src.color2};
      }
      const std::uint32_t base = list.AddVertices(vertexScratch_.data(), vertexScratch_.size());
      if (g->material) list.SetMaterial(g->material, g->MaterialUvRect());
      for (const UIMeshBatch& batch : mesh.batches) {
        indexScratch_.resize(batch.indexCount);
        for (std::uint32_t k = 0; k < batch.indexCount; ++k) indexScratch_[k] = base + mesh.indices[batch.firstIndex + k];
        list.AddTriangles(indexScratch_.data(), indexScratch_.size(), batch.texture);
      }
      if (g->material) list.SetMaterial(nullptr);
    }
    if (!submit || list.Commands().empty()) continue;
    if (canvas->mode == CanvasMode::World)
      renderer.SubmitWorld2D(list, canvas->transform().LocalToWorld());
    else
      renderer.SubmitOverlay(list);
  }
}

void UISystem::AddParticles(DrawList2D& list, const ParticleSystem& system, const UIRect& rect, float alpha) {
  if (system.ParticleCount() == 0 || alpha <= 0.f) return;
  // From the system's space into the canvas: through its rect, and its own transform when the system
  // sits on a child object of that rect.
  glm::mat4 toCanvas = rect.LocalToCanvasSpace();
  const Transform& own = system.transform();
  if (&own != &rect.transform()) toCanvas = toCanvas * glm::inverse(rect.transform().LocalToWorld()) * own.LocalToWorld();
  const glm::mat4 fromWorld = glm::inverse(own.LocalToWorld());
  const bool world = system.simulationSpace == SimulationSpace::World;
  SpriteAtlas& atlas = SpriteAtlas::Default();
  const Sprite* dot = atlas.Get(atlas.Find("circle"));
  const Sprite& look = dot ? *dot : atlas.Plain();
  const TextureId texture = atlas.Texture();
  for (const Particle& p : system.Particles()) {
    const glm::vec3 local = world ? glm::vec3(fromWorld * glm::vec4(p.position, 1.f)) : p.position;
    const float h = system.SizeOf(p) * 0.5f;
    // Top-left, top-right, bottom-right, bottom-left (local y runs up).
    const glm::vec2 offsets[4] = {{-h, h}, {h, h}, {h, -h}, {-h, -h}};
    glm::vec2 corners[4];
    for (int k = 0; k < 4; ++k) corners[k] = glm::vec2(toCanvas * glm::vec4(local.x + offsets[k].x, local.y + offsets[k].y, 0.f, 1.f));
    const glm::vec2 uvs[4] = {look.uvTopLeft, {look.uvBottomRight.x, look.uvTopLeft.y}, look.uvBottomRight,
                              {look.uvTopLeft.x, look.uvBottomRight.y}};
    glm::vec4 color = system.ColorOf(p);
    color.a *= alpha;
    list.AddQuad(corners, uvs, color, texture);
  }
}

void UISystem::Step(FramePhase phase) {
  if (phase == FramePhase::Physics) {
    // A drawing run routes the pointer over the layout it drew last frame (what the player saw and
    // touched); a run that draws nothing lays out here.
    if (!drawnLayout_) Layout();
    drawnLayout_ = false;
    PointerSample primary;
    primary.present = true;  // the pointer always has a place, pressed or hovering
    primary.position = Input::PointerPosition();
    primary.down = Input::PointerDown();
    primary.held = Input::PointerHeld();
    primary.up = Input::PointerUp();
    PointerSample touch0;
    if (Input::TouchCount() > 0) {
      const Touch& t = Input::GetTouch(0);
      touch0.present = true;
      touch0.position = t.position;
    }
    ProcessPointer(primary, touch0);
    for (int i = 0; i < Input::TouchCount(); ++i) {
      const Touch& t = Input::GetTouch(i);
      Input::SetPointerOverUI(t.id, IsOverUI(t.position));
    }
    Input::SetPointerOverUI(pointerOverUI_);  // last: the mouse's stand-in touch shares this answer
  } else if (phase == FramePhase::Render) {
    if (!Renderer::Current().Draws()) return;
    Layout();
    Draw(true);
    drawnLayout_ = true;
  }
}

}  // namespace engine::ui
