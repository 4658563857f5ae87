#include "engine/app/Options.h"

#include <charconv>
#include <cstdlib>
#include <sstream>

namespace engine {
namespace {

bool ParseInt(const std::string& text, long long& out) {
  const char* end = text.data() + text.size();
  auto r = std::from_chars(text.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

bool ParseSize(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  long long a = 0, b = 0;
  if (!ParseInt(text.substr(0, x), a) || !ParseInt(text.substr(x + 1), b)) return false;
  if (a < 16 || b < 16 || a > 16384 || b > 16384) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

struct Flag {
  const char* name;
  const char* valueName;
  const char* help;
};

constexpr Flag kFlags[] = {
    {"--headless", "", "no window and no graphics; fixed 1/60 s steps"},
    {"--offscreen", "", "render without a display (no X server needed)"},
    {"--frames", "N", "stop after N frames"},
    {"--seed", "N", "seed of the random source (default 1)"},
    {"--data-dir", "DIR", "where saves and logs go"},
    {"--remote-config", "FILE", "JSON object of remote configuration values"},
    {"--screenshot", "FILE", "write a PNG of the frame given by --screenshot-frame (default: last)"},
    {"--screenshot-frame", "N", "frame to capture"},
    {"--window", "WxH", "window size (default 540x960)"},
    {"--log-level", "LEVEL", "debug, info, warning or error"},
    {"--stats", "", "print frame cost, draw calls and heap allocations at exit"},
    {"--help", "", "show this help"},
    {"--version", "", "show the version"},
};

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args, const std::vector<ExtraFlag>& extra) {
  ParseResult r;
  AppOptions& o = r.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string flag = args[i];
    std::string value;
    bool hasInlineValue = false;
    if (auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = flag.substr(eq + 1);
      flag = flag.substr(0, eq);
      hasInlineValue = true;
    }
    auto takeValue = [&](const char* what) -> bool {
      if (hasInlineValue) return true;
      // The next flag is not taken as the value: "--data-dir --headless" is a missing directory.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        r.error = Str(flag, ": missing value ", what);
        return false;
      }
      value = args[++i];
      return true;
    };
    auto bad = [&](const char* why) {
      r.error = Str(flag, ": ", why, " '", value, "'");
      return r;
    };
    long long n = 0;
    const bool switchFlag = flag == "--headless" || flag == "--offscreen" || flag == "--help" || flag == "-h" ||
                            flag == "--version" || flag == "--stats";
    if (switchFlag && hasInlineValue) return bad("takes no value, got");
    if (flag == "--headless") {
      o.mode = RunMode::Headless;
    } else if (flag == "--offscreen") {
      o.mode = RunMode::Offscreen;
    } else if (flag == "--help" || flag == "-h") {
      o.help = true;
    } else if (flag == "--version") {
      o.version = true;
    } else if (flag == "--stats") {
      o.stats = true;
    } else if (flag == "--frames") {
      if (!takeValue("N")) return r;
      if (!ParseInt(value, n) || n < 0) return bad("expected a whole number of frames, got");
      o.frames = n;
    } else if (flag == "--seed") {
      if (!takeValue("N")) return r;
      if (!ParseInt(value, n) || n < 0) return bad("expected a non-negative whole number, got");
      o.seed = static_cast<std::uint64_t>(n);
    } else if (flag == "--data-dir") {
      if (!takeValue("DIR")) return r;
      if (value.empty()) return bad("expected a directory, got");
      o.dataDir = value;
    } else if (flag == "--remote-config") {
      if (!takeValue("FILE")) return r;
      if (value.empty()) return bad("expected a file, got");
      o.remoteConfig = value;
    } else if (flag == "--screenshot") {
      if (!takeValue("FILE")) return r;
      if (value.empty()) return bad("expected a file, got");
      o.screenshot = value;
    } else if (flag == "--screenshot-frame") {
      if (!takeValue("N")) return r;
      if (!ParseInt(value, n) || n < 1) return bad("expected a frame number from 1, got");
      o.screenshotFrame = n;
    } else if (flag == "--window") {
      if (!takeValue("WxH")) return r;
      if (!ParseSize(value, o.width, o.height)) return bad("expected a size like 540x960, got");
    } else if (flag == "--log-level") {
      if (!takeValue("LEVEL")) return r;
      auto level = ParseLogLevel(value);
      if (!level) return bad("expected debug, info, warning or error, got");
      o.logLevel = *level;
    } else {
      const ExtraFlag* found = nullptr;
      for (const auto& e : extra)
        if (e.name == flag) found = &e;
      if (!found) {
        r.error = Str("unknown option ", flag, " (see --help)");
        return r;
      }
      if (!found->valueName.empty()) {
        const bool nextIsValue = i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0;
        if (found->valueOptional && !hasInlineValue && !nextIsValue) {
          value.clear();
        } else if (!takeValue(found->valueName.c_str())) {
          return r;
        }
      } else if (hasInlineValue) {
        return bad("takes no value, got");
      }
      if (std::string e = found->apply(value); !e.empty()) {
        r.error = Str(flag, ": ", e);
        return r;
      }
    }
  }
  return r;
}

std::string UsageText(const std::string& program, const std::vector<ExtraFlag>& extra) {
  std::ostringstream out;
  out << "Usage: " << program << " [options]\n\nOptions:\n";
  auto line = [&](const std::string& name, const std::string& valueName, const std::string& help) {
    std::string left = name + (valueName.empty() ? "" : " " + valueName);
    out << "  " << left << std::string(left.size() < 26 ? 26 - left.size() : 1, ' ') << help << '\n';
  };
  for (const Flag& f : kFlags) line(f.name, f.valueName, f.help);
  for (const ExtraFlag& e : extra)
    line(e.name, e.valueOptional && !e.valueName.empty() ? "[" + e.valueName + "]" : e.valueName, e.help);
  return out.str();
}

std::filesystem::path ResolveDataDirectory(const AppOptions& options) {
  if (options.dataDir) return *options.dataDir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "deflect-runner";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "deflect-runner";
  return std::filesystem::current_path() / "deflect-runner-data";
}

}  // namespace engine
