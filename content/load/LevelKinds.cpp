#include "content/load/LevelKinds.h"

#include <algorithm>

namespace content {

const ElementKind* ManagerKind::FindElement(const std::string& kind) const {
  for (const auto& e : elements)
    if (e.name == kind) return &e;
  return nullptr;
}

LevelKinds& LevelKinds::Get() {
  static LevelKinds kinds;
  return kinds;
}

// The built-in managers are added here as the level elements are built.
LevelKinds::LevelKinds() = default;

void LevelKinds::Add(ManagerKind kind) {
  Remove(kind.name);
  kinds_.push_back(std::move(kind));
}

bool LevelKinds::Remove(const std::string& name) {
  return std::erase_if(kinds_, [&](const ManagerKind& k) { return k.name == name; }) > 0;
}

const ManagerKind* LevelKinds::Find(const std::string& name) const {
  for (const auto& k : kinds_)
    if (k.name == name) return &k;
  return nullptr;
}

std::vector<std::string> LevelKinds::Names() const {
  std::vector<std::string> names;
  for (const auto& k : kinds_) names.push_back(k.name);
  return names;
}

}  // namespace content
