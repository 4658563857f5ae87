#include "engine/app/Options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>

namespace engine {
namespace {

// Upper bound for --seed: the field is unsigned 64-bit, but numbers are parsed as signed long
// long, so seeds stop at 2^63 - 1.
constexpr long long kLargest = std::numeric_limits<long long>::max();

// The largest frame a display shows today (an 8K panel, either way up). The software GL driver
// would allocate far more (16384x16384 takes 2.2 GB offscreen, 5.4 GB with a screenshot) and the
// machine's memory gives out before it refuses.
constexpr long long kMaxWindowSide = 7680;
constexpr long long kMaxWindowPixels = 7680LL * 4320LL;

std::string ParseSize(const std::string& text, AppOptions& o) {
  const std::string bad = Str("expected a size like 540x960, each side from 16 to ", kMaxWindowSide,
                              " and at most 7680x4320 pixels in all (an 8K display), got '", text, "'");
  const auto x = text.find('x');
  if (x == std::string::npos) return bad;
  long long w = 0, h = 0;
  if (!ParseWholeNumber(text.substr(0, x), 16, kMaxWindowSide, "", w).empty() ||
      !ParseWholeNumber(text.substr(x + 1), 16, kMaxWindowSide, "", h).empty() || w * h > kMaxWindowPixels)
    return bad;
  o.width = static_cast<int>(w);
  o.height = static_cast<int>(h);
  return {};
}

// A number flag: checks the value and stores it.
template <typename T>
auto Number(T AppOptions::*field, long long min, long long max, const char* what) {
  // Captures by copy, because the returned function outlives this call; `what` is copied as a
  // pointer and so must be a string literal or live as long. A rejected number leaves the field at
  // its default. The cast is lossless only while min and max fit the field's type.
  return [=](const std::string& v, AppOptions& o) {
    long long n = 0;
    std::string error = ParseWholeNumber(v, min, max, what, n);
    if (error.empty()) o.*field = static_cast<T>(n);
    return error;
  };
}

// Callers store the value before this check, so after an error the option holds an empty path.
std::string NeedsText(const std::string& v, const char* what) {
  return v.empty() ? Str("expected ", what, ", got ''") : std::string();
}

// The engine's own flags; the game's come after them in the help.
struct EngineFlag {
  const char* name;
  const char* valueName;  // "": a switch
  const char* help;
  // "" combines with anything; two different flags with the same non-empty group are refused
  // together.
  const char* conflictGroup;
  std::function<std::string(const std::string& value, AppOptions& o)> apply;
};

const std::vector<EngineFlag>& EngineFlags() {
  static const std::vector<EngineFlag> flags = {
      {"--headless", "", "no window and no graphics; fixed 1/60 s steps", "display",
       [](const std::string&, AppOptions& o) {
         o.mode = RunMode::Headless;
         return std::string();
       }},
      {"--offscreen", "", "render without a display (no X server needed)", "display",
       [](const std::string&, AppOptions& o) {
         o.mode = RunMode::Offscreen;
         return std::string();
       }},
      {"--frames", "N", "stop after N frames", "", Number(&AppOptions::frames, 0, kMaxFrameNumber, "a whole number of frames")},
      {"--seed", "N", "seed of the random source (default 1)", "",
       Number(&AppOptions::seed, 0, kLargest, "a non-negative whole number")},
      {"--data-dir", "DIR", "where saves and logs go", "",
       [](const std::string& v, AppOptions& o) {
         o.dataDir = v;
         return NeedsText(v, "a directory");
       }},
      {"--remote-config", "FILE", "JSON object of remote configuration values", "",
       [](const std::string& v, AppOptions& o) {
         o.remoteConfig = v;
         return NeedsText(v, "a file");
       }},
      {"--screenshot", "FILE", "write a PNG of the frame given by --screenshot-frame (default: last)", "",
       [](const std::string& v, AppOptions& o) {
         o.screenshot = v;
         return NeedsText(v, "a file");
       }},
      {"--screenshot-frame", "N", "frame to capture", "",
       Number(&AppOptions::screenshotFrame, 1, kMaxFrameNumber, "a frame number")},
      {"--window", "WxH", "window size (default 540x960; at most 7680x4320 pixels, either way up)", "", ParseSize},
      {"--log-level", "LEVEL", "debug, info, warning or error", "",
       [](const std::string& v, AppOptions& o) {
         const auto level = ParseLogLevel(v);
         if (!level) return Str("expected debug, info, warning or error, got '", v, "'");
         o.logLevel = *level;
         return std::string();
       }},
      {"--stats", "", "print frame cost, draw calls and heap allocations at exit", "",
       [](const std::string&, AppOptions& o) {
         o.stats = true;
         return std::string();
       }},
      {"--help", "", "show this help", "",
       [](const std::string&, AppOptions& o) {
         o.help = true;
         return std::string();
       }},
      {"--version", "", "show the version", "",
       [](const std::string&, AppOptions& o) {
         o.version = true;
         return std::string();
       }},
  };
  return flags;
}

// One flag as CLI11 sees it. Values are checked by our own rules in a validator, which CLI11 runs
// on every occurrence, so repeated flags ("--script-tap 5 --script-tap 9") each count.
struct Registered {
  std::string name;
  std::string conflictGroup;
  bool valueOptional = false;
  int valueCount = 1;
  bool manyValues = false;
  std::function<std::string(const std::string&)> apply;
  // Set by Register and owned by the CLI::App, so it is valid only while that parser lives.
  CLI::Option* option = nullptr;
  // Shared because the validator keeps its own copy of the pointer, and ParseOptions must see the
  // count it reaches.
  std::shared_ptr<int> values = std::make_shared<int>(0);  // occurrences that carried a value
};

void Register(CLI::App& app, Registered& flag, const std::string& valueName) {
  const std::string names = flag.name == "--help" ? "-h,--help" : flag.name;
  auto apply = flag.apply;
  if (valueName.empty()) {
    flag.option = app.add_flag_callback(names, [apply] {
      if (std::string e = apply(""); !e.empty()) throw CLI::ValidationError(e);
    });
    flag.option->disable_flag_override();
    return;
  }
  flag.option = app.add_option(names);
  flag.option->type_name(valueName);
  flag.option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  if (flag.valueOptional) flag.option->expected(0, 1);
  else if (flag.manyValues) flag.option->expected(1, CLI::detail::expected_max_vector_size)->allow_extra_args(true);
  else if (flag.valueCount > 1) flag.option->expected(flag.valueCount);
  auto values = flag.values;
  flag.option->check(CLI::Validator(
      [apply, values, valueName](std::string& value) {
        ++*values;
        // CLI11 takes the next word as a required value even when it is a flag: "--data-dir --headless"
        // is a missing directory, not a directory called "--headless".
        if (value.rfind("--", 0) == 0) return Str("missing value ", valueName);
        return apply(value);
      },
      ""));
}

// CLI11's words for the two mistakes it catches itself, in ours.
std::string OurWords(const std::string& what, const std::vector<Registered>& flags) {
  for (const Registered& f : flags) {
    if (what.rfind(f.name + ": ", 0) == 0 && what.find(" required ") != std::string::npos)
      return Str(f.name, ": missing value ", f.option->get_type_name());
    if (what.rfind(f.name + ": missing value", 0) == 0) return what;
    const std::string bare = f.name.substr(2);
    if (what == bare + " was given a disallowed flag override" || what == f.name + " was given a disallowed flag override")
      return Str(f.name, ": takes no value");
  }
  std::string line = what;
  for (char& c : line)
    if (c == '\n') c = ' ';
  return line;
}

}  // namespace

// `out` is written only on success. The digit check comes first because from_chars alone would
// accept a minus sign or stop quietly at a trailing letter.
std::string ParseWholeNumber(const std::string& text, long long min, long long max, const std::string& what,
                             long long& out) {
  const std::string bad = Str("expected ", what, " from ", min, " to ", max, ", got '", text, "'");
  if (text.empty()) return bad;
  for (const char c : text)
    if (c < '0' || c > '9') return bad;
  long long n = 0;
  const char* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, n, 10);
  // from_chars reports a number too large for long long through ec, so overflow ends in the same
  // message as a value outside the range, such as 16385 for a window side.
  if (r.ec != std::errc() || r.ptr != end || n < min || n > max) return bad;
  out = n;
  return {};
}

ParseResult ParseOptions(const std::vector<std::string>& args, const std::vector<ExtraFlag>& extra) {
  ParseResult r;
  CLI::App app;
  app.set_help_flag();  // ours is an ordinary flag, so --help never exits from inside the parser
  app.allow_extras();   // stray words are reported below, in our words
  std::vector<Registered> flags;
  std::vector<std::string> valueNames;
  for (const EngineFlag& f : EngineFlags()) {
    flags.push_back({f.name, f.conflictGroup, false, 1, false, [&r, &f](const std::string& v) { return f.apply(v, r.options); }});
    valueNames.push_back(f.valueName);
  }
  for (const ExtraFlag& f : extra) {
    flags.push_back({f.name, f.conflictGroup, f.valueOptional, std::max(f.valueCount, 1), f.manyValues,
                     [&f](const std::string& v) { return f.apply(v); }});
    valueNames.push_back(f.valueName);
  }
  for (std::size_t i = 0; i < flags.size(); ++i) Register(app, flags[i], valueNames[i]);

  // CLI11 parses the vector from its back.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    r.error = OurWords(e.what(), flags);
    return r;
  }
  if (const std::vector<std::string> stray = app.remaining(); !stray.empty()) {
    r.error = stray[0].rfind("-", 0) == 0 ? Str("unknown option ", stray[0], " (see --help)")
                                          : Str("unexpected argument '", stray[0], "' (see --help)");
    return r;
  }
  // A flag of several values followed by another flag before all were given.
  for (const Registered& f : flags)
    if (f.valueCount > 1 && *f.values % f.valueCount != 0) {
      r.error = Str(f.name, ": missing value ", f.option->get_type_name());
      return r;
    }
  // A value that may be left out and was: the flag still counts, with "" for its value.
  for (const Registered& f : flags) {
    if (!f.valueOptional || f.option->count() == 0 || *f.values > 0) continue;
    if (std::string e = f.apply(""); !e.empty()) {
      r.error = Str(f.name, ": ", e);
      return r;
    }
  }
  // Two ways of running asked for at once: say which two instead of picking one.
  std::map<std::string, std::string> seen;
  for (const Registered& f : flags) {
    if (f.conflictGroup.empty() || f.option->count() == 0) continue;
    auto [it, first] = seen.emplace(f.conflictGroup, f.name);
    if (!first) {
      r.error = Str(it->second, " and ", f.name, " cannot be used together");
      return r;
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
  for (const EngineFlag& f : EngineFlags()) line(f.name, f.valueName, f.help);
  for (const ExtraFlag& e : extra)
    if (!e.hidden) line(e.name, e.valueOptional && !e.valueName.empty() ? "[" + e.valueName + "]" : e.valueName, e.help);
  return out.str();
}

// Only computes the path; nothing is created. --data-dir is used as given, without the application
// name, and an environment variable that is set but empty counts as unset.
std::filesystem::path ResolveDataDirectory(const AppOptions& options, const std::string& appName) {
  if (options.dataDir) return *options.dataDir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / appName;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / appName;
  return std::filesystem::current_path() / (appName + "-data");
}

}  // namespace engine
