#include "engine/scene/Scene.h"

#include <algorithm>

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
  components_.push_back(component);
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
  if (live)
    c->OnEnabled();
  else
    c->OnDisabled();
}

void Scene::RefreshLive(const std::vector<Component*>& components) {
  // Held across the whole list: a hook must not delete a component that is still to be refreshed.
  SceneWalk walk(*this);
  for (Component* c : components) RefreshLive(c);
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
    pendingDestroy_.push_back(object);
  }
  for (Transform* c : object->transform().Children()) MarkForDestroy(&c->sceneObject());
}

void Scene::Destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  if (std::find(pendingDestroyComponents_.begin(), pendingDestroyComponents_.end(), component) ==
      pendingDestroyComponents_.end())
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
    if (std::find(destroyNowQueue_.begin(), destroyNowQueue_.end(), object) == destroyNowQueue_.end())
      destroyNowQueue_.push_back(object);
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

void Scene::CompactComponents() {
  if (hasHoles_ && !IsWalking() && destroying_ == 0) {
    std::erase(components_, nullptr);
    hasHoles_ = false;
  }
}

void Scene::DestroyComponentImmediate(Component* c) {
  if (c->destroyPending_) return;  // already on its way out (a hook re-entered)
  const bool wasLive = c->live_;
  c->destroyPending_ = true;
  if (wasLive) {
    c->live_ = false;
    c->OnDisabled();
  }
  if (c->created_) c->OnDestroyed();
  auto it = std::find(components_.begin(), components_.end(), c);
  if (it != components_.end()) {
    *it = nullptr;
    hasHoles_ = true;
  }
  std::erase(pendingCreate_, c);
  std::erase(pendingDestroyComponents_, c);
  --componentCount_;
}

// Children first, then the object's components (last added first), then the object itself.
// Hooks may add children or components to the dying object: those go too, before it is deleted.
// Components are deleted together at the end, so a hook may still touch its siblings.
void Scene::DestroyImmediate(SceneObject* object) {
  object->destroyPending_ = true;
  const auto& children = object->transform().Children();
  auto& comps = object->components_;
  for (;;) {
    if (!children.empty()) {
      DestroyImmediate(&children.back()->sceneObject());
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
  std::erase(pendingDestroy_, object);
  std::erase(destroyNowQueue_, object);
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
        SceneObject* owner = c->owner_;
        DestroyComponentImmediate(c);
        std::erase_if(owner->components_, [&](auto& p) { return p.get() == c; });
      }
      if (!pendingDestroy_.empty()) {
        SceneObject* object = pendingDestroy_.back();
        DestroyImmediate(object);  // removes itself from pendingDestroy_
      }
    }
  }
  CompactComponents();
}

void Scene::RunUpdate() {
  SceneWalk walk(*this);
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (!c || !c->live_) continue;
    if (!c->started_) {
      c->started_ = true;
      c->Start();
      if (!c->live_) continue;
    }
    c->Update();
  }
}

void Scene::RunAfterUpdate() {
  SceneWalk walk(*this);
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && c->live_ && c->started_) c->AfterUpdate();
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
