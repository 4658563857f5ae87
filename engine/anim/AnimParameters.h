#pragma once
// AnimParameters: the named values that drive a character's animation (bools, triggers, floats,
// integers), kept by id.
//
// Ids come from names through Hash(name), once (a FNV-1a hash; the same name always gives the
// same id, in every run). Parameters are usually declared by the look that reads them (Add);
// setting one that was never declared declares it with the setter's type, so callers work
// whether or not a look is attached. Setting a parameter through a setter of another type is a
// mistake: it is logged once per parameter and ignored. Reading an unknown parameter gives the
// type's default (false, 0).
// A trigger stays set until a reader consumes it (ConsumeTrigger) or it is reset.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimParameterType { Bool, Trigger, Float, Int };

class AnimParameters {
 public:
  static int Hash(std::string_view name);
  // The name a hash was made from ("#<id>" for ids never made by Hash), for messages.
  static std::string NameOf(int id);

  // Declares a parameter (no change when it exists with that type).
  void Add(std::string_view name, AnimParameterType type);
  bool Has(int id) const { return Find(id) != nullptr; }
  std::optional<AnimParameterType> TypeOf(int id) const;
  std::size_t Count() const { return entries_.size(); }

  void SetBool(int id, bool value);
  bool GetBool(int id) const;
  void SetTrigger(int id);
  void ResetTrigger(int id);
  bool GetTrigger(int id) const;  // peeks, leaves it set
  bool ConsumeTrigger(int id);    // true once per SetTrigger
  void SetFloat(int id, float value);
  float GetFloat(int id) const;
  void SetInteger(int id, int value);
  int GetInteger(int id) const;

  // Every value back to its default; the declarations stay.
  void ResetValues();

 private:
  struct Entry {
    int id;
    AnimParameterType type;
    float number = 0.f;  // floats; bools and triggers as 0 or 1
    int integer = 0;
    bool warned = false;
  };
  const Entry* Find(int id) const;
  // The entry to write with a setter of `type`, or null (and a warning) on a type clash.
  Entry* Writable(int id, AnimParameterType type);

  std::vector<Entry> entries_;
};

}  // namespace engine
