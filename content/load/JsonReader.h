#pragma once
// JsonReader: reads typed fields out of a JSON document while collecting every problem with the
// file, the JSON pointer and the reason, so a whole file is checked in one pass.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/MathUtil.h"

namespace content {

struct DataProblem {
  std::string file;
  std::string pointer;  // JSON pointer, "" for the whole document
  std::string reason;
  std::string ToString() const;  // "file: /pointer: reason"
};

class JsonReader {
 public:
  explicit JsonReader(std::string file) : file_(std::move(file)) {}

  void Problem(const std::string& pointer, const std::string& reason);
  const std::vector<DataProblem>& Problems() const { return problems_; }
  // What still plays but probably not as meant; the file is not refused for it.
  void Warning(const std::string& pointer, const std::string& reason);
  const std::vector<DataProblem>& Warnings() const { return warnings_; }
  bool Ok() const { return problems_.empty(); }
  const std::string& File() const { return file_; }

  // Each getter reports a missing required field or a wrong type and returns the fallback.
  const nlohmann::json* Member(const nlohmann::json& object, const std::string& pointer, const char* key,
                               bool required);
  bool IsObject(const nlohmann::json& value, const std::string& pointer);
  float Number(const nlohmann::json& object, const std::string& pointer, const char* key, std::optional<float> fallback);
  int Integer(const nlohmann::json& object, const std::string& pointer, const char* key, std::optional<int> fallback);
  bool Bool(const nlohmann::json& object, const std::string& pointer, const char* key, bool fallback);
  std::string Text(const nlohmann::json& object, const std::string& pointer, const char* key,
                   std::optional<std::string> fallback);
  engine::vec3 Vec3(const nlohmann::json& object, const std::string& pointer, const char* key,
                    std::optional<engine::vec3> fallback);
  // Rejects keys outside `known` (catches typos such as "widht"); a text "comment" is always allowed.
  void NoUnknownKeys(const nlohmann::json& object, const std::string& pointer, std::initializer_list<const char*> known);

  // True for the member "comment" of an object at `pointer` (reported unless it is a text).
  bool IsComment(const std::string& key, const nlohmann::json& value, const std::string& pointer);

  // A JSON number that fits a finite float; false (and `out` untouched) otherwise.
  static bool ToFloat(const nlohmann::json& value, float& out);

  static std::string Child(const std::string& pointer, const std::string& key);
  static std::string Child(const std::string& pointer, std::size_t index);

 private:
  std::string file_;
  std::vector<DataProblem> problems_;
  std::vector<DataProblem> warnings_;
};

}  // namespace content
