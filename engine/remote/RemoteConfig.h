#pragma once
// RemoteConfig: typed remote values by key over a JSON object file.
//
// Values in the file may be numbers, booleans or texts; each getter converts in the invariant form
// ("1.5", 1.5 and "true"/"false"/1/0 as fitting). A missing key, or a value that cannot be read as
// the asked type, gives the default. A missing file or bad JSON is reported once (file, line and
// reason) and leaves an empty source. Get gives texts as they are and numbers and booleans in their
// invariant text form (1.5 -> "1.5", true -> "true"); null, arrays and objects read as missing.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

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
  std::string Get(std::string_view key, std::string_view defaultText = {}) const;
  bool GetBool(std::string_view key, bool defaultValue) const;
  int GetInt(std::string_view key, int defaultValue) const;
  long long GetLong(std::string_view key, long long defaultValue) const;
  float GetFloat(std::string_view key, float defaultValue) const;
  double GetDouble(std::string_view key, double defaultValue) const;
  bool IsLoaded() const;     // a source was read successfully
  std::size_t Size() const;  // keys in the source

  // The run's source, loaded from --remote-config when given.
  static RemoteConfig& Main();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
