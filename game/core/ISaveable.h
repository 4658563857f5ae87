#pragma once
// ISaveable<T>: something stored under a key (no type implements it yet; the save manager's hooks
// are in place for one).
#include <string>

namespace game {

template <typename T>
class ISaveable {
 public:
  virtual ~ISaveable() = default;
  virtual std::string SaveKey() const = 0;
  virtual T Read() = 0;
  virtual void Write(T value) = 0;
};

}  // namespace game
