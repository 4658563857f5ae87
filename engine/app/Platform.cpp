/*
 * Keeps the pointer to the platform game code talks to and supplies the default system calls,
 * which log and remember settings without touching a screen. OpenUrl is the gate for addresses: it
 * calls the virtual LaunchBrowser only once UrlRefusal has returned empty, so backends replace the
 * launch and not the check. The installed pointer is not owned; while it is null, Current hands
 * out a static headless platform.
 */
#include "engine/app/Platform.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

Platform*& Installed() {
  static Platform* platform = nullptr;
  return platform;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != prefix[i]) return false;
  }
  return true;
}

// The address as it may be shown in a log line: cut, with control characters made visible.
std::string Shown(std::string_view url) {
  std::string out;
  for (char c : url.substr(0, 120)) {
    const auto u = static_cast<unsigned char>(c);
    out += u < 0x20 || u == 0x7f ? '?' : c;
  }
  return url.size() > 120 ? out + "..." : out;
}

}  // namespace

Platform::~Platform() {
  // Compares first, so destroying an older platform does not remove one installed after it.
  if (Installed() == this) Installed() = nullptr;
}

Platform& Platform::Current() {
  static HeadlessPlatform fallback;
  Platform* installed = Installed();
  return installed ? *installed : fallback;
}

void Platform::Install(Platform* platform) { Installed() = platform; }

std::string Platform::UrlRefusal(std::string_view url) {
  if (url.empty()) return "the address is empty";
  if (url.size() > kMaxUrlLength) return Str("the address is longer than ", kMaxUrlLength, " characters");
  for (char c : url) {
    // Without the cast, bytes above 0x7f could be negative where char is signed and would be
    // refused as control characters.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return "the address holds a space or a control character";
  }
  std::string_view rest;
  if (StartsWithIgnoringCase(url, "https://")) rest = url.substr(8);
  else if (StartsWithIgnoringCase(url, "http://")) rest = url.substr(7);
  else return "only http and https addresses are opened";
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#')
    return "the address names no host";
  return {};
}

bool Platform::OpenUrl(std::string_view url) {
  if (const std::string why = UrlRefusal(url); !why.empty()) {
    LogWarning(Str("open address refused: \"", Shown(url), "\" (", why, ")"));
    return false;
  }
  const std::string address(url);
  LogInfo(Str("opening ", address, " in the browser"));
  return LaunchBrowser(address);
}

bool Platform::LaunchBrowser(const std::string& url) {
  LogInfo(Str("no browser in this run: ", url, " is not opened"));
  return false;
}

void Platform::SetCursorVisible(bool visible) {
  // Logs only on a change, so setting it every frame does not flood the log.
  if (cursorVisible_ != visible) LogInfo(Str("cursor ", visible ? "shown" : "hidden", " (no screen in this run)"));
  cursorVisible_ = visible;
}

void Platform::SetKeepScreenAwake(bool awake) {
  if (keepAwake_ != awake)
    LogInfo(Str("screen ", awake ? "kept awake" : "allowed to sleep", " (no screen in this run)"));
  keepAwake_ = awake;
}

}  // namespace engine
