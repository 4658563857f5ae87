/*
 * Passes a failed assertion to the installed hook, or logs it and, unless NDEBUG is defined,
 * aborts.
 */
#include "engine/core/Assert.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Built on first use, so static initialisers elsewhere can already assert.
AssertHook& Hook() {
  static AssertHook hook;
  return hook;
}
}  // namespace

void SetAssertHook(AssertHook hook) { Hook() = std::move(hook); }

void AssertFailed(std::string_view expression, std::string_view message, std::string_view file, int line) {
  if (Hook()) {
    Hook()(expression, message, file, line);
    return;
  }
  LogError(Str("assertion failed: ", expression, " (", message, ") at ", file, ":", line));
#ifndef NDEBUG
  std::abort();
#endif
}

}  // namespace engine
