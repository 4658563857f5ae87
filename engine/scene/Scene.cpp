#include "engine/scene/Scene.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
Scene* g_current = nullptr;
}

SceneWalk::SceneWalk(Scene& scene) : scene_(scene) { ++scene_.walking_; }
SceneWalk::~SceneWalk() { --scene_.walking_; }

Scene::Scene() {
  if (!g_current) g_current = this;
}

Scene::~Scene() {
  DestroyAll();
  systems_.clear();
  if (g_current == this) g_current = nullptr;
}

Scene* Scene::Current() { return g_current; }

Scene& Scene::CurrentOrSpare() {
  DR_ASSERT(g_current, "there is no current scene");
  if (g_current) return *g_current;
  static Scene spare;
  return spare;
}
void Scene::MakeCurrent() { g_current = this; }

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  // Room to mark every object for destruction at once, made while creating (which allocates
  // anyway), so that destroying never does.
  if (pendingDestroy_.capacity() < objects_.capacity()) pendingDestroy_.reserve(objects_.capacity());
  SceneObject* obj = objects_.back().get();
  obj->sceneIndex_ = objects_.size() - 1;
  if (parent) obj->transform().SetParent(&parent->transform(), false);
  return obj;
}

SceneObject* Scene::FindObject(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroyPending_ && o->Name() == name) return o.get();
  return nullptr;
}

std::vector<SceneObject*> Scene::RootObjects() const {
  std::vector<SceneObject*> out;
  for (auto& o : objects_)
    if (!o->transform().Parent()) out.push_back(o.get());
  return out;
}

void Scene::Register(Component* component) {
  component->sceneIndex_ = components_.size();
  components_.push_back(component);
  frameFlags_.push_back(0);
  ++componentCount_;
  if (buildDepth_ > 0)
    pendingCreate_.push_back(component);
  else
    CreateComponent(component);
}

void Scene::CreateComponent(Component* c) {
  if (c->destroyPending_ || c->created_) return;
  // A walk for the hooks: a DestroyNow in them must not delete `c` under this call (or the object
  // under the AddComponent that got here).
  SceneWalk walk(*this);
  c->created_ = true;
  c->OnCreate();
  RefreshLive(c);
}

void Scene::SetLiveFlag(Component* c) {
  const std::size_t i = c->sceneIndex_;
  if (i >= components_.size() || components_[i] != c) return;
  if (c->live_)
    frameFlags_[i] |= kLive;
  else
    frameFlags_[i] &= static_cast<std::uint8_t>(~kLive);
}

void Scene::FlushCreated() {
  // OnCreate may add components (and open scopes) itself: take the list by index.
  for (std::size_t i = 0; i < pendingCreate_.size(); ++i) CreateComponent(pendingCreate_[i]);
  pendingCreate_.clear();
}

void Scene::RefreshLive(Component* c) {
  SceneWalk walk(*this);
  const bool live = c->created_ && !c->destroyPending_ && c->enabled_ && c->owner_->ActiveInHierarchy();
  if (live == c->live_) return;
  c->live_ = live;
  SetLiveFlag(c);
  if (live)
    c->OnEnabled();
  else
    c->OnDisabled();
}

void Scene::RefreshLive(const std::vector<Component*>& components, std::size_t from) {
  // Held across the whole list: a hook must not delete a component that is still to be refreshed.
  SceneWalk walk(*this);
  const std::size_t to = components.size();
  for (std::size_t i = from; i < to; ++i) RefreshLive(components[i]);  // by index: hooks may grow the list
}

void Scene::Destroy(SceneObject* object) {
  if (!object || object->destroyPending_) return;
  MarkForDestroy(object);
}

// Every marked object is listed, not only the root: a child moved out of a doomed parent before
// the end of the frame still goes (it already answers IsBeingDestroyed).
void Scene::MarkForDestroy(SceneObject* object) {
  if (!object->destroyPending_) {
    object->destroyPending_ = true;
    object->pendingIndex_ = pendingDestroy_.size();
    pendingDestroy_.push_back(object);
  }
  object->transform().ForEachChild([this](Transform* c) { MarkForDestroy(&c->sceneObject()); });
}

void Scene::Destroy(Component* component) {
  if (!component || component->destroyPending_ || component->queuedForDestroy_) return;
  component->queuedForDestroy_ = true;
  pendingDestroyComponents_.push_back(component);
}

void Scene::DestroyNow(SceneObject* object) {
  if (!object) return;
  if (IsWalking()) {
    LogWarning(Str("DestroyNow(", object->Name(), ") while the scene is being walked: deferred to the end of the frame"));
    Destroy(object);
    return;
  }
  if (destroying_ > 0) {
    // A destruction hook asked for it: it goes as soon as the running destruction is over.
    Destroy(object);
    if (!object->queuedDestroyNow_) {
      object->queuedDestroyNow_ = true;
      destroyNowQueue_.push_back(object);
    }
    return;
  }
  MarkForDestroy(object);
  {
    DestroyingScope scope(*this);
    DestroyImmediate(object);
    while (!destroyNowQueue_.empty()) DestroyImmediate(destroyNowQueue_.back());  // each takes itself off
  }
  CompactComponents();
}

void Scene::DestroyAll() {
  for (auto* root : RootObjects()) Destroy(root);
  // From inside a walk or a destruction hook, the marks are enough: the Destroy phase (or the
  // running flush) takes them.
  if (!IsWalking() && destroying_ == 0) FlushDestroyed();
}

// Only once the holes are as many as the live components (and never under a walk, which holds
// indices): each compaction is paid for by the removals before it, so a removal costs O(1).
void Scene::CompactComponents() {
  if (IsWalking() || destroying_ > 0) return;
  if (holes_ < 64 || holes_ * 2 < components_.size()) return;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (!c) continue;
    c->sceneIndex_ = kept;
    frameFlags_[kept] = frameFlags_[i];
    components_[kept++] = c;
  }
  components_.resize(kept);
  frameFlags_.resize(kept);
  holes_ = 0;
}

void Scene::ForgetPending(SceneObject* object) {
  if (object->pendingIndex_ != SceneObject::kNotPending) {
    pendingDestroy_[object->pendingIndex_] = nullptr;
    object->pendingIndex_ = SceneObject::kNotPending;
    while (!pendingDestroy_.empty() && !pendingDestroy_.back()) pendingDestroy_.pop_back();
  }
  if (object->queuedDestroyNow_) {
    object->queuedDestroyNow_ = false;
    std::erase(destroyNowQueue_, object);  // a handful at most: asked from destruction hooks
  }
}

void Scene::DestroyComponentImmediate(Component* c) {
  if (c->destroyPending_) return;  // already on its way out (a hook re-entered)
  const bool wasLive = c->live_;
  c->destroyPending_ = true;
  if (wasLive) {
    c->live_ = false;
    SetLiveFlag(c);
    c->OnDisabled();
  }
  if (c->created_) c->OnDestroyed();
  if (c->sceneIndex_ < components_.size() && components_[c->sceneIndex_] == c) {
    components_[c->sceneIndex_] = nullptr;
    ++holes_;
  }
  if (!c->created_) std::erase(pendingCreate_, c);  // only inside a BuildScope
  if (c->queuedForDestroy_) {
    c->queuedForDestroy_ = false;
    std::erase(pendingDestroyComponents_, c);
  }
  --componentCount_;
}

// Children first, then the object's components (last added first), then the object itself.
// Hooks may add children or components to the dying object: those go too, before it is deleted.
// Components are deleted together at the end, so a hook may still touch its siblings.
void Scene::DestroyImmediate(SceneObject* object) {
  object->destroyPending_ = true;
  auto& comps = object->components_;
  for (;;) {
    if (Transform* last = object->transform().LastChild()) {
      DestroyImmediate(&last->sceneObject());
      continue;
    }
    Component* next = nullptr;
    for (std::size_t i = comps.size(); i-- > 0;)
      if (!comps[i]->destroyPending_) {
        next = comps[i].get();
        break;
      }
    if (!next) break;
    DestroyComponentImmediate(next);
  }
  comps.clear();
  object->transform().SetParent(nullptr, false);
  ForgetPending(object);
  // Swap-and-pop: object order carries no meaning (components keep creation order on their own).
  const std::size_t index = object->sceneIndex_;
  std::swap(objects_[index], objects_.back());
  objects_[index]->sceneIndex_ = index;
  objects_.pop_back();
}

void Scene::FlushDestroyed() {
  if (destroying_ > 0) return;  // a hook of the running flush: it picks up whatever is pending
  {
    DestroyingScope scope(*this);
    // Handlers may destroy more: loop until nothing is pending.
    while (!pendingDestroy_.empty() || !pendingDestroyComponents_.empty()) {
      while (!pendingDestroyComponents_.empty()) {
        Component* c = pendingDestroyComponents_.back();
        pendingDestroyComponents_.pop_back();
        c->queuedForDestroy_ = false;
        SceneObject* owner = c->owner_;
        DestroyComponentImmediate(c);
        std::erase_if(owner->components_, [&](auto& p) { return p.get() == c; });
      }
      if (!pendingDestroy_.empty()) {
        SceneObject* object = pendingDestroy_.back();
        DestroyImmediate(object);  // takes itself off pendingDestroy_
      }
    }
  }
  CompactComponents();
}

std::size_t Scene::NextDue(std::size_t from, std::size_t count, std::uint8_t hookless) const {
  const std::uint8_t* flags = frameFlags_.data();  // read afresh by every call: hooks may grow the list
  std::size_t i = from;
  if constexpr (std::endian::native == std::endian::little) {
    // Eight flags at a time: most of a large scene sleeps or has no hook, and passes in one test.
    static_assert(kLive == 1, "the live flag is the low bit of each byte");
    constexpr std::uint64_t kLowBits = 0x0101010101010101ull;
    const int shift = std::countr_zero(static_cast<unsigned>(hookless));
    for (; i + 8 <= count; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, flags + i, sizeof word);
      const std::uint64_t due = word & ~(word >> shift) & kLowBits;
      if (due) return i + static_cast<std::size_t>(std::countr_zero(due)) / 8;
    }
  }
  for (; i < count; ++i)
    if ((flags[i] & (kLive | hookless)) == kLive) return i;
  return count;
}

void Scene::RunUpdate() {
  SceneWalk walk(*this);
  const std::size_t count = components_.size();
  // Skipped: the asleep, and the started and hookless.
  for (std::size_t i = NextDue(0, count, kNoUpdate); i < count; i = NextDue(i + 1, count, kNoUpdate)) {
    Component* c = components_[i];
    if (!c || !c->live_) continue;
    if (!c->started_) {
      c->started_ = true;
      c->Start();
      if (!c->live_) continue;
    }
    c->Update();
    if (c->noUpdate_) frameFlags_[i] |= kNoUpdate;  // by index: the list may have grown, never moved
  }
}

void Scene::RunAfterUpdate() {
  SceneWalk walk(*this);
  const std::size_t count = components_.size();
  for (std::size_t i = NextDue(0, count, kNoAfterUpdate); i < count; i = NextDue(i + 1, count, kNoAfterUpdate)) {
    Component* c = components_[i];
    if (!c || !c->live_ || !c->started_) continue;
    c->AfterUpdate();
    if (c->noAfterUpdate_) frameFlags_[i] |= kNoAfterUpdate;
  }
}

void Scene::RunPhase(FramePhase phase) {
  switch (phase) {
    case FramePhase::Update: RunUpdate(); break;
    case FramePhase::AfterUpdate: RunAfterUpdate(); break;
    case FramePhase::Destroy: FlushDestroyed(); break;
    default: break;
  }
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->Step(phase);
}

void Scene::Step(float unscaledDelta) {
  Time::BeginFrame(unscaledDelta);
  for (FramePhase p : {FramePhase::Input, FramePhase::Physics, FramePhase::Update, FramePhase::Tweens,
                       FramePhase::Timers, FramePhase::AfterUpdate, FramePhase::Destroy, FramePhase::Render})
    RunPhase(p);
}

}  // namespace engine
