/*
 * Splits each flag value at its separator, checks the pieces and writes them into the caller's
 * struct as they pass. On an error the struct may be partly filled, so callers must look at the
 * returned text first.
 */
#include "content/scene/ScriptFlags.h"

#include <SDL_keyboard.h>

#include <charconv>

#include "engine/app/Options.h"

namespace content {

namespace {

// A fraction from 0 to 1 in plain decimal notation ("0.25", "1", ".5").
bool ParseFraction(const std::string& text, float& out) {
  // Keeps out forms from_chars would accept, such as "-0.5", "1e-1" or "nan".
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return false;
  float value = 0.f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Catches leftovers: "1.2.3" parses as 1.2 and stops at the second point.
  if (error != std::errc() || end != text.data() + text.size()) return false;
  if (value < 0.f || value > 1.f) return false;
  out = value;
  return true;
}

}  // namespace

std::string ParseScriptTap(const std::string& value, ScriptedTap& tap) {
  const std::size_t at = value.find('@');
  // With no '@', substr takes the whole value, and a plain "120" returns below with tap.at
  // untouched.
  std::string error = engine::ParseWholeNumber(value.substr(0, at), 1, engine::kMaxFrameNumber, "a frame number", tap.frame);
  if (!error.empty() || at == std::string::npos) return error;
  const std::string point = value.substr(at + 1);
  const std::size_t comma = point.find(',');
  // A second comma ends up in the Y piece and fails there.
  if (comma == std::string::npos || !ParseFraction(point.substr(0, comma), tap.at.x) ||
      !ParseFraction(point.substr(comma + 1), tap.at.y))
    return "'" + value + "' is not FRAME@X,Y with X and Y fractions of the window from 0 to 1 (for example 120@0.5,0.9)";
  return {};
}

std::string ParseScriptKey(const std::string& value, ScriptedKey& key) {
  const std::size_t colon = value.find(':');
  if (colon == std::string::npos) return "'" + value + "' is not FRAME:KEY (for example 300:Escape)";
  std::string error = engine::ParseWholeNumber(value.substr(0, colon), 1, engine::kMaxFrameNumber, "a frame number", key.frame);
  if (!error.empty()) return error;
  const std::string name = value.substr(colon + 1);
  // SDL gives SDLK_UNKNOWN for names it does not recognise, so an empty name shares that error
  // path.
  const SDL_Keycode code = name.empty() ? SDLK_UNKNOWN : SDL_GetKeyFromName(name.c_str());
  if (code == SDLK_UNKNOWN) return "'" + name + "' is not a key name (for example Escape, Space, Return or M)";
  key.keycode = static_cast<int>(code);
  return {};
}

}  // namespace content
