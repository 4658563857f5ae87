#pragma once
// LevelKinds: the table of level manager kinds and, per manager, its element kinds. The level file
// reader checks names and settings against it; the level builder makes the objects through it.
// Adding a kind is one Add() call (in content/load/LevelKinds.cpp's built-in list or from a test).
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/load/LevelFile.h"
#include "engine/scene/Scene.h"

namespace game {
class RunnerLevelManagerBase;
}

namespace content {

struct ElementKind {
  std::string name;
  // Checks the element's settings; each problem is reported through the reader at `pointer`.
  std::function<void(JsonReader& reader, const nlohmann::json& settings, const std::string& pointer)> validate;
  // Builds the element under its manager's object and returns its root (placed by the builder).
  std::function<engine::SceneObject*(engine::Scene& scene, engine::SceneObject* parent, const ElementDesc& desc)> build;
};

struct ManagerKind {
  std::string name;
  std::function<void(JsonReader& reader, const nlohmann::json& settings, const std::string& pointer)> validate;
  // Builds the manager's object under the level root.
  std::function<game::RunnerLevelManagerBase*(engine::Scene& scene, engine::SceneObject* levelRoot,
                                               const ManagerDesc& desc)>
      build;
  std::vector<ElementKind> elements;

  const ElementKind* FindElement(const std::string& kind) const;
};

class LevelKinds {
 public:
  static LevelKinds& Get();
  void Add(ManagerKind kind);  // replaces a kind of the same name
  bool Remove(const std::string& name);
  const ManagerKind* Find(const std::string& name) const;
  std::vector<std::string> Names() const;

 private:
  LevelKinds();
  std::vector<ManagerKind> kinds_;
};

}  // namespace content
