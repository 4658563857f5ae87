/*
 * Keeps animation values in a small list searched by id. The setters and Add go through Writable,
 * which finds an entry or declares it and refuses a type clash; the getters only look and never
 * add an entry. Hash also records each new name in a table shared by all instances, which lets
 * messages show names instead of numbers.
 */
#include "engine/anim/AnimParameters.h"

#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A static inside a function is built on first use, so ids may be hashed while other files'
// globals are still being initialised.
std::unordered_map<int, std::string>& Names() {
  static std::unordered_map<int, std::string> names;
  return names;
}

const char* TypeName(AnimParameterType type) {
  switch (type) {
    case AnimParameterType::Bool: return "bool";
    case AnimParameterType::Trigger: return "trigger";
    case AnimParameterType::Float: return "float";
    case AnimParameterType::Int: return "int";
  }
  return "?";
}

}  // namespace

int AnimParameters::Hash(std::string_view name) {
  // Unsigned arithmetic wraps at 32 bits by definition, which the hash relies on. The cast to int
  // can turn the result negative: "a" hashes to 3826002220 and becomes -468965076.
  std::uint32_t h = 2166136261u;
  // Read as unsigned char, since a signed char above 127 would be sign-extended and alter the
  // upper bits of the hash.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  const auto id = static_cast<int>(h);
  auto& names = Names();
  // The first name to claim an id keeps it. A different name with the same id is logged, yet still
  // gets that id, so both would drive one parameter.
  if (auto it = names.find(id); it == names.end()) {
    names.emplace(id, std::string(name));
  } else if (it->second != name) {
    LogError(Str("Animator: parameter names '", it->second, "' and '", name, "' share the id ", id));
  }
  return id;
}

std::string AnimParameters::NameOf(int id) {
  auto& names = Names();
  auto it = names.find(id);
  return it != names.end() ? it->second : Str("#", id);
}

void AnimParameters::Add(std::string_view name, AnimParameterType type) { Writable(Hash(name), type); }

// The pointer leads into the vector, so it holds only until another parameter is declared.
const AnimParameters::Entry* AnimParameters::Find(int id) const {
  for (const Entry& e : entries_)
    if (e.id == id) return &e;
  return nullptr;
}

std::optional<AnimParameterType> AnimParameters::TypeOf(int id) const {
  const Entry* e = Find(id);
  return e ? std::optional(e->type) : std::nullopt;
}

AnimParameters::Entry* AnimParameters::Writable(int id, AnimParameterType type) {
  for (Entry& e : entries_) {
    if (e.id != id) continue;
    if (e.type == type) return &e;
    // One flag per entry, whatever the wrong type was, so a mistaken setter called in every frame
    // logs a single line.
    if (!e.warned) {
      e.warned = true;
      LogWarning(Str("Animator: parameter '", NameOf(id), "' is a ", TypeName(e.type), ", not a ", TypeName(type),
                     "; the value is ignored"));
    }
    return nullptr;
  }
  // Growing the vector may move its entries, so callers use the returned pointer at once and do
  // not keep it.
  entries_.push_back({id, type});
  return &entries_.back();
}

void AnimParameters::SetBool(int id, bool value) {
  if (Entry* e = Writable(id, AnimParameterType::Bool)) e->number = value ? 1.f : 0.f;
}
bool AnimParameters::GetBool(int id) const {
  const Entry* e = Find(id);
  return e && e->type == AnimParameterType::Bool && e->number != 0.f;
}
void AnimParameters::SetTrigger(int id) {
  if (Entry* e = Writable(id, AnimParameterType::Trigger)) e->number = 1.f;
}
// Resetting an unknown trigger declares it too, because this goes through Writable.
void AnimParameters::ResetTrigger(int id) {
  if (Entry* e = Writable(id, AnimParameterType::Trigger)) e->number = 0.f;
}
bool AnimParameters::GetTrigger(int id) const {
  const Entry* e = Find(id);
  return e && e->type == AnimParameterType::Trigger && e->number != 0.f;
}
// Searches by itself because Find returns a const entry. Two SetTrigger calls before one read
// still give a single true, as the trigger is a flag and not a count.
bool AnimParameters::ConsumeTrigger(int id) {
  for (Entry& e : entries_)
    if (e.id == id && e.type == AnimParameterType::Trigger && e.number != 0.f) {
      e.number = 0.f;
      return true;
    }
  return false;
}
void AnimParameters::SetFloat(int id, float value) {
  if (Entry* e = Writable(id, AnimParameterType::Float)) e->number = value;
}
// No conversion between number types: an Int parameter holding 5 reads as 0 here.
float AnimParameters::GetFloat(int id) const {
  const Entry* e = Find(id);
  return e && e->type == AnimParameterType::Float ? e->number : 0.f;
}
void AnimParameters::SetInteger(int id, int value) {
  if (Entry* e = Writable(id, AnimParameterType::Int)) e->integer = value;
}
int AnimParameters::GetInteger(int id) const {
  const Entry* e = Find(id);
  return e && e->type == AnimParameterType::Int ? e->integer : 0;
}

// Types stay fixed, and so do the warned flags: a clash already logged is not logged again after a
// reset.
void AnimParameters::ResetValues() {
  for (Entry& e : entries_) {
    e.number = 0.f;
    e.integer = 0;
  }
}

}  // namespace engine
