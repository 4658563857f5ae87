#pragma once
// Scene: owns every scene object and runs the frame.
//
// Frame order (Step): Input, Physics, Update, Tweens, Timers, AfterUpdate, Destroy, Render.
// Input, Physics, Tweens, Timers and Render belong to SceneSystems registered with AddSystem;
// the Scene itself runs Update, AfterUpdate and deferred destruction.
//
// Destroy(...) is deferred to the Destroy phase (children before parents); DestroyNow(...) is
// immediate, except while the scene is walking its components (Update, AfterUpdate, and the
// OnCreate / OnEnabled / OnDisabled hooks), when it is turned into a deferred Destroy with a
// warning. From a destruction hook (OnDisabled / OnDestroyed while something is being destroyed)
// it waits until the running destruction is over, then goes. Components added during a walk get Start and Update from the next frame.
//
// One scene is "current" at a time (Spawn and the tween/timer helpers use it).
#include <memory>
#include <string>
#include <typeindex>
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

enum class FramePhase { Input, Physics, Update, Tweens, Timers, AfterUpdate, Destroy, Render };

class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void Step(FramePhase phase) = 0;
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  static Scene* Current();
  // The current scene; with none, an assertion and a spare empty scene, so release builds go on.
  static Scene& CurrentOrSpare();
  void MakeCurrent();

  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  void Destroy(SceneObject* object);
  void Destroy(Component* component);
  void DestroyNow(SceneObject* object);
  void DestroyAll();

  // One whole frame of `unscaledDelta` seconds.
  void Step(float unscaledDelta);
  void RunPhase(FramePhase phase);

  template <typename T>
  T* FindFirstOfType(bool includeInactive = false) const {
    for (Component* c : components_)
      if (c && !c->destroyPending_ && (includeInactive || c->owner_->ActiveInHierarchy()))
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindAllOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachComponent([&](Component* c) {
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }, includeInactive);
    return out;
  }
  // Calls visit(Component*) for each component in creation order, without building a list. `visit`
  // must not add or destroy components.
  template <typename Visit>
  void ForEachComponent(Visit&& visit, bool includeInactive = false) const {
    for (Component* c : components_)
      if (c && !c->destroyPending_ && (includeInactive || c->owner_->ActiveInHierarchy())) visit(c);
  }
  SceneObject* FindObject(std::string_view name) const;

  // Systems run in the order they were added, within their phase.
  template <typename T>
  T* AddSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    systems_.push_back({std::type_index(typeid(T)), std::move(system)});
    return raw;
  }
  // The scene's T, added on first use.
  template <typename T>
  T& GetOrAddSystem() {
    if (T* existing = GetSystem<T>()) return *existing;
    return *AddSystem(std::make_unique<T>());
  }
  template <typename T>
  T* GetSystem() const {
    for (auto& s : systems_)
      if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
    return nullptr;
  }

  std::size_t ObjectCount() const { return objects_.size(); }
  std::size_t ComponentCount() const { return componentCount_; }
  std::vector<SceneObject*> RootObjects() const;
  bool IsWalking() const { return walking_ > 0; }

  // Components added while a BuildScope is open get OnCreate (then OnEnabled) when the outermost
  // scope closes, after the whole tree and its settings are in place.
  class BuildScope {
   public:
    explicit BuildScope(Scene& scene) : scene_(scene) { ++scene_.buildDepth_; }
    ~BuildScope() {
      if (--scene_.buildDepth_ == 0) scene_.FlushCreated();
    }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Scene& scene_;
  };

 private:
  friend class SceneObject;
  friend class Component;
  friend class SceneWalk;
  void Register(Component* component);
  void CreateComponent(Component* component);
  void FlushCreated();
  void RefreshLive(Component* component);
  // components[from..] as they stand now; hooks may grow the list (nested calls use the part above).
  void RefreshLive(const std::vector<Component*>& components, std::size_t from);
  void MarkForDestroy(SceneObject* object);
  void FlushDestroyed();
  void DestroyImmediate(SceneObject* object);
  void DestroyComponentImmediate(Component* component);
  void CompactComponents();
  void ForgetPending(SceneObject* object);
  void RunUpdate();
  void RunAfterUpdate();

  struct DestroyingScope {
    explicit DestroyingScope(Scene& s) : scene(s) { ++scene.destroying_; }
    ~DestroyingScope() { --scene.destroying_; }
    DestroyingScope(const DestroyingScope&) = delete;
    DestroyingScope& operator=(const DestroyingScope&) = delete;
    Scene& scene;
  };
  struct SystemEntry {
    std::type_index type;
    std::unique_ptr<SceneSystem> system;
  };

  std::vector<std::unique_ptr<SceneObject>> objects_;
  // Creation order; null where destroyed, until enough holes make a compaction pay for itself.
  std::vector<Component*> components_;
  // Beside components_, index for index: whether a component is live (kLive, kept with its live_)
  // and which per-frame hooks it lacks (kNo*), so that the walks pass by the sleeping and the
  // hookless without touching them (a walk over a large scene then reads a byte per component).
  std::vector<std::uint8_t> frameFlags_;
  static constexpr std::uint8_t kLive = 1, kNoUpdate = 2, kNoAfterUpdate = 4;
  // The first index in [from, count) that is live and lacks the `hookless` flag, or `count`.
  std::size_t NextDue(std::size_t from, std::size_t count, std::uint8_t hookless) const;
  void SetLiveFlag(Component* c);
  std::vector<Component*> pendingCreate_;
  std::vector<SceneObject*> pendingDestroy_;  // null where one went early (DestroyNow)
  std::vector<Component*> pendingDestroyComponents_;
  std::vector<SceneObject*> destroyNowQueue_;  // DestroyNow asked from a destruction hook
  std::vector<Component*> scratch_;  // components whose activity may have changed (SetActive)
  std::vector<SystemEntry> systems_;
  std::size_t componentCount_ = 0;
  int walking_ = 0;
  int destroying_ = 0;  // inside DestroyNow or the Destroy phase: hooks' destroys are queued
  int buildDepth_ = 0;
  std::size_t holes_ = 0;  // null entries in components_
};

// Walk guard: marks the scene as being walked for the scope's lifetime.
class SceneWalk {
 public:
  explicit SceneWalk(Scene& scene);
  ~SceneWalk();
  SceneWalk(const SceneWalk&) = delete;
  SceneWalk& operator=(const SceneWalk&) = delete;

 private:
  Scene& scene_;
};

}  // namespace engine
