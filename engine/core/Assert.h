#pragma once
// Programmer errors: DR_ASSERT(cond, message) reports through one replaceable hook.
// The default hook logs the failure and aborts in debug builds; release builds log and go on.
// Tests replace the hook to check that a guard fires.
#include <functional>
#include <string_view>

namespace engine {

using AssertHook = std::function<void(std::string_view expression, std::string_view message,
                                      std::string_view file, int line)>;
void SetAssertHook(AssertHook hook);  // empty restores the default
void AssertFailed(std::string_view expression, std::string_view message, std::string_view file, int line);

}  // namespace engine

#define DR_ASSERT(cond, message)                                        \
  do {                                                                  \
    if (!(cond)) ::engine::AssertFailed(#cond, message, __FILE__, __LINE__); \
  } while (false)
