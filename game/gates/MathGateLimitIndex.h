#pragma once
// MathGateLimitIndex: where the gates read the stored gate-limit index. The gameplay controller owns
// the stored integer "MathGateLimitIndex" (raised by the limit offer); until it installs its own
// reader, the gates read that key from the preferences store (missing reads as 0).
#include <functional>

namespace game {

struct MathGateLimitIndex {
  // The reader in use; assigning an empty function restores the stored-key reader.
  static std::function<int()>& Source();
  static int Current();
};

}  // namespace game
