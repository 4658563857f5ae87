#pragma once
// RemoteConfig: typed remote values by key over a JSON object file.
//
// Values in the file may be numbers, booleans or texts; each getter converts in the invariant form
// ("1.5", 1.5 and "true"/"false"/1/0 as fitting). A missing key, or a value that cannot be read as
// the asked type, gives the default. A missing file or bad JSON is reported once (file, line and
// reason) and leaves an empty source. Get gives texts as they are and numbers and booleans in their
// invariant text form (1.5 -> "1.5", true -> "true"); null reads as missing.
//
// Mistakes in the file are warned about, never fatal:
// - a value the getter cannot read as its type (an array, an object, "yes" for a bool, 1.5 for an
//   int) gives the default with one warning per key naming the key, the type expected and the value
//   ("remote config 'EnableDebugPanel': expected a bool, got a text \"yes\"; the value stays false");
// - every key a getter or HasKey asked for (or NoteKnownKey named) is remembered; WarnUnknownKeys(),
//   called once all binders have run, warns once about each key in the file nobody asked for (most
//   likely a typo).
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RemoteConfig {
 public:
  RemoteConfig();
  ~RemoteConfig();
  RemoteConfig(const RemoteConfig&) = delete;
  RemoteConfig& operator=(const RemoteConfig&) = delete;

  // Loads the file; false (and one error line) when it is missing or not a JSON object.
  bool LoadFile(const std::filesystem::path& file);
  // Replaces the source with the given JSON text (tests, the debug console). Same error rules.
  bool LoadText(std::string_view jsonText, std::string_view sourceName = "<text>");
  void Clear();

  bool HasKey(std::string_view key) const;
  // `expected` names what the caller reads the text as, for the warning ("a text" by default).
  std::string Get(std::string_view key, std::string_view defaultText = {}, std::string_view expected = "a text") const;
  bool GetBool(std::string_view key, bool defaultValue) const;
  int GetInt(std::string_view key, int defaultValue) const;
  long long GetLong(std::string_view key, long long defaultValue) const;
  float GetFloat(std::string_view key, float defaultValue) const;
  double GetDouble(std::string_view key, double defaultValue) const;
  bool IsLoaded() const;     // a source was read successfully
  std::size_t Size() const;  // keys in the source

  // Counts `key` as one the game knows without reading it (a setting that is not bound this run).
  void NoteKnownKey(std::string_view key) const;
  // Keys of the source that no getter has asked for, in key order.
  std::vector<std::string> UnknownKeys() const;
  // Warns once about each unknown key not warned about before; returns how many it named now.
  std::size_t WarnUnknownKeys();

  // The run's source, loaded from --remote-config when given.
  static RemoteConfig& Main();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
