/*
 * Turns a Replay into lines of text and back, each line a keyword followed by its values.
 * WriteReplay puts out a format line, the single values, then the steps, events and hashes.
 * ReadReplay checks the format line, passes the following lines to ReadLine until one fails, and
 * finally holds the entries against the frame count. ReadLine parses through Words and fills the
 * Replay as it goes. Writer and reader must agree on the keywords and the order of values, so a
 * change to one needs the same change in the other.
 */
#include "content/replay/ReplayFile.h"

#include <array>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/app/Options.h"
#include "engine/core/DataFile.h"
#include "engine/core/Log.h"

namespace content::replay {
namespace {

using Type = engine::InputEvent::Type;

// NameOf and TypeNamed both search this table, so a written name reads back as the same type. The
// names are part of the file format: renaming one makes recordings that hold it unreadable. A new
// type needs an entry here and a larger array size.
constexpr std::array<std::pair<Type, std::string_view>, 11> kTypeNames{{
    {Type::PointerPress, "press"},
    {Type::PointerRelease, "release"},
    {Type::PointerMove, "move"},
    {Type::TouchBegin, "touch-begin"},
    {Type::TouchMove, "touch-move"},
    {Type::TouchEnd, "touch-end"},
    {Type::TouchCancel, "touch-cancel"},
    {Type::KeyPress, "key-press"},
    {Type::KeyRelease, "key-release"},
    {Type::ScreenSize, "screen-size"},
    {Type::FocusLost, "focus-lost"},
}};

std::string_view NameOf(Type type) {
  for (const auto& [t, name] : kTypeNames)
    if (t == type) return name;
  return "?";
}

// Leaves `type` untouched when the name is unknown.
bool TypeNamed(std::string_view name, Type& type) {
  for (const auto& [t, n] : kTypeNames)
    if (n == name) return type = t, true;
  return false;
}

// Exact floats: hexadecimal, so a step or a position comes back bit for bit.
std::string Hex(float value) {
  char buf[48];
  // Widening to double loses nothing, and strtof in Words::Float reads the hexadecimal form back:
  // 0.5 is written as 0x1p-1.
  std::snprintf(buf, sizeof buf, "%a", static_cast<double>(value));
  return buf;
}

// The words of one line, each read by a checked parser.
class Words {
 public:
  explicit Words(const std::string& line) : in_(line) {}
  bool Word(std::string& out) { return static_cast<bool>(in_ >> out); }
  // Fails on a missing word as well as on a bad one; ParseWholeNumber returns an empty message
  // when the word is a number within min and max.
  bool Whole(long long& out, long long min, long long max) {
    std::string w;
    if (!Word(w)) return false;
    return engine::ParseWholeNumber(w, min, max, "a number", out).empty();
  }
  // strtoull accepts a minus sign and wraps the value, so "-1" would become 18446744073709551615;
  // signs are therefore refused before it runs.
  bool Unsigned(std::uint64_t& out, int base) {
    std::string w;
    if (!Word(w) || w.empty() || w[0] == '-' || w[0] == '+') return false;
    // strtoull sets errno on overflow but never clears it, so an old error would otherwise fail a
    // good number.
    errno = 0;
    char* end = nullptr;
    out = std::strtoull(w.c_str(), &end, base);
    return errno == 0 && *end == '\0';
  }
  bool Float(float& out) {
    std::string w;
    if (!Word(w)) return false;
    char* end = nullptr;
    out = std::strtof(w.c_str(), &end);
    // strtof also accepts "inf" and "nan", and gives infinity on overflow; isfinite refuses all
    // three. `end` must have moved past the whole word, so "1.5x" fails.
    return *end == '\0' && end != w.c_str() && std::isfinite(out);
  }
  // Takes a word from the stream to find out, so call it only after the line's values have been
  // read.
  bool AtEnd() {
    std::string rest;
    return !(in_ >> rest);
  }

 private:
  std::istringstream in_;
};

bool ReadEvent(Words& words, Replay::Event& out) {
  std::string name;
  long long hasPosition = 0, normalized = 0, key = 0, width = 0, height = 0;
  std::uint64_t finger = 0;  // a source's own finger id, any 64-bit value, written as its bits
  engine::InputEvent& e = out.event;
  // Reads in exactly the order WriteReplay prints, since the && chain runs left to right. The
  // limits keep key, width and height within int for the casts below.
  if (!words.Whole(out.frame, 1, engine::kMaxFrameNumber) || !words.Word(name) || !TypeNamed(name, e.type) ||
      !words.Float(e.position.x) || !words.Float(e.position.y) || !words.Whole(hasPosition, 0, 1) ||
      !words.Whole(normalized, 0, 1) || !words.Unsigned(finger, 10) || !words.Whole(key, 0, INT32_MAX) ||
      !words.Whole(width, 0, 1 << 16) || !words.Whole(height, 0, 1 << 16))
    return false;
  e.hasPosition = hasPosition == 1;
  e.normalized = normalized == 1;
  // Undoes the cast in WriteReplay: finger -1 is stored as 18446744073709551615 and becomes -1
  // again, without a sign that Unsigned would refuse.
  e.finger = static_cast<std::int64_t>(finger);
  e.key = static_cast<int>(key);
  e.width = static_cast<int>(width);
  e.height = static_cast<int>(height);
  return true;
}

// One line into `replay`; "" when read, else why not.
std::string ReadLine(const std::string& line, Replay& replay, long long& lastFrame) {
  Words words(line);
  std::string what;
  if (!words.Word(what)) return "";  // a blank line
  long long number = 0;
  if (what == "version") {
    if (!words.Word(replay.version)) return "the version is missing";
  } else if (what == "seed") {
    if (!words.Unsigned(replay.seed, 10)) return "the seed is not a whole number";
  } else if (what == "level") {
    if (!words.Whole(number, 1, 999)) return "the level is not a number from 1 to 999";
    replay.level = static_cast<int>(number);
  } else if (what == "screen") {
    long long width = 0, height = 0;
    if (!words.Whole(width, 1, 1 << 15) || !words.Whole(height, 1, 1 << 15) || !words.Float(replay.screenDpi) ||
        replay.screenDpi <= 0.f)
      return "the screen needs a width, a height and dots per inch";
    replay.screenWidth = static_cast<int>(width);
    replay.screenHeight = static_cast<int>(height);
  } else if (what == "frames") {
    if (!words.Whole(replay.frames, 0, engine::kMaxFrameNumber)) return "the frame count is not a whole number";
  } else if (what == "step") {
    Replay::Step step;
    if (!words.Whole(step.frame, 1, engine::kMaxFrameNumber) || !words.Float(step.seconds) || step.seconds < 0.f ||
        step.seconds > 1.f)
      return "a step needs a frame and a time of 0 to 1 s";
    // Keeps the highest frame named by a step, event or hash, which ReadReplay compares with the
    // frame count once all lines are in.
    lastFrame = std::max(lastFrame, step.frame);
    replay.steps.push_back(step);
  } else if (what == "event") {
    Replay::Event event;
    if (!ReadEvent(words, event)) return "an event needs a frame, a kind and ten values";
    // Equal frames pass, because several events may be queued in one frame; their order in the
    // file is their queue order.
    if (!replay.events.empty() && event.frame < replay.events.back().frame) return "events go back in time";
    lastFrame = std::max(lastFrame, event.frame);
    replay.events.push_back(event);
  } else if (what == "hash") {
    Replay::Check check;
    if (!words.Whole(check.frame, 1, engine::kMaxFrameNumber) || !words.Unsigned(check.hash, 16))
      return "a hash needs a frame and a hexadecimal number";
    // Stricter than for events: a repeated frame fails too, so a frame has at most one hash.
    if (!replay.checks.empty() && check.frame <= replay.checks.back().frame) return "hashes go back in time";
    lastFrame = std::max(lastFrame, check.frame);
    replay.checks.push_back(check);
  } else {
    return engine::Str("unknown entry '", what, "'");
  }
  // Extra words fail the line, so "seed 5 6" is refused rather than read as seed 5.
  if (!words.AtEnd()) return engine::Str("more than a ", what, " line holds");
  return "";
}

}  // namespace

std::string WriteReplay(const std::filesystem::path& file, const Replay& replay) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return engine::Str("cannot be written: ", std::strerror(errno));
  out << "deflect-runner replay " << kFormat << "\n"
      << "version " << replay.version << "\n"
      << "seed " << replay.seed << "\n"
      << "level " << replay.level << "\n"
      << "screen " << replay.screenWidth << " " << replay.screenHeight << " " << Hex(replay.screenDpi) << "\n"
      << "frames " << replay.frames << "\n";
  for (const Replay::Step& s : replay.steps) out << "step " << s.frame << " " << Hex(s.seconds) << "\n";
  for (const Replay::Event& r : replay.events) {
    const engine::InputEvent& e = r.event;
    out << "event " << r.frame << " " << NameOf(e.type) << " " << Hex(e.position.x) << " " << Hex(e.position.y) << " "
        << (e.hasPosition ? 1 : 0) << " " << (e.normalized ? 1 : 0) << " " << static_cast<std::uint64_t>(e.finger) << " " << e.key << " " << e.width
        << " " << e.height << "\n";
  }
  char hash[24];
  for (const Replay::Check& c : replay.checks) {
    // Sixteen digits and the closing null take 17 of the 24 bytes; ReadLine parses them in base
    // 16.
    std::snprintf(hash, sizeof hash, "%016" PRIx64, c.hash);
    out << "hash " << c.frame << " " << hash << "\n";
  }
  // Output is buffered, so a full disk may show only here; the stream's destructor would flush too
  // late for the error to be returned.
  out.flush();
  if (!out) return "the write failed (is the disk full?)";
  return "";
}

bool ReadReplay(const std::filesystem::path& file, Replay& replay, std::string& error) {
  // Clears entries from an earlier read. After a failure `replay` may hold the lines read before
  // the bad one, so use it only when this returns true.
  replay = Replay{};
  const std::optional<std::string> text = engine::ReadDataFile(file, error, kMaxReplayBytes);
  if (!text) return false;
  std::istringstream lines(*text);
  std::string line;
  if (!std::getline(lines, line) || line != engine::Str("deflect-runner replay ", kFormat)) {
    error = engine::Str("is not a replay of format ", kFormat, " (its first line must be \"deflect-runner replay ",
                        kFormat, "\")");
    return false;
  }
  long long lastFrame = 0;
  for (int number = 2; std::getline(lines, line); ++number) {
    if (std::string why = ReadLine(line, replay, lastFrame); !why.empty()) {
      error = engine::Str("line ", number, ": ", why);
      return false;
    }
  }
  // An empty version and 0 frames are the defaults of a fresh Replay, so they reveal a missing
  // line; the seed, level and screen keep usable defaults instead.
  if (replay.version.empty() || replay.frames <= 0) {
    error = "the version or the frame count is missing (the file is cut short?)";
    return false;
  }
  // Checked after the loop because the frames line may stand anywhere after the first. With 120
  // frames, a hash at frame 180 is refused.
  if (lastFrame > replay.frames) {
    error = engine::Str("an entry at frame ", lastFrame, " lies past the recorded ", replay.frames, " frames");
    return false;
  }
  return true;
}

}  // namespace content::replay
