/*
 * Turns single JSON values into typed ones and records what is wrong instead of throwing, so a
 * caller can go on and gather further problems. The typed getters share one path: Member finds the
 * field and reports a required one that is absent, the getter checks type and range, and a failure
 * is stored through Problem and answered with the fallback or a zero value. Since such an answer
 * looks like a real one, a caller that must tell them apart compares the number of problems before
 * and after the call. Pointers to places in the document are built step by step with Child.
 */
#include "content/load/JsonReader.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace content {

using nlohmann::json;

std::string DataProblem::ToString() const {
  // An empty pointer is left out together with its separator, so a problem with the whole document
  // reads "file: reason".
  return pointer.empty() ? file + ": " + reason : file + ": " + pointer + ": " + reason;
}

void JsonReader::Problem(const std::string& pointer, const std::string& reason) {
  problems_.push_back({file_, pointer, reason});
}

void JsonReader::Warning(const std::string& pointer, const std::string& reason) {
  warnings_.push_back({file_, pointer, reason});
}

// "/" separates the steps of a JSON pointer and "~" starts an escape, so both are replaced inside
// a key: "a/b" under "/x" gives "/x/a~1b". Working character by character keeps the "~" of a fresh
// escape from being escaped again.
std::string JsonReader::Child(const std::string& pointer, const std::string& key) {
  std::string escaped;
  for (char c : key) {
    if (c == '~')
      escaped += "~0";
    else if (c == '/')
      escaped += "~1";
    else
      escaped += c;
  }
  return pointer + "/" + escaped;
}

std::string JsonReader::Child(const std::string& pointer, std::size_t index) {
  return pointer + "/" + std::to_string(index);
}

bool JsonReader::ToFloat(const json& value, float& out) {
  if (!value.is_number()) return false;
  // Converting a double beyond float's range is undefined, so it is checked first.
  const double d = value.get<double>();
  // 1e39 is finite as a double but above float's largest value, about 3.4e38, so it is refused
  // here.
  if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(d);
  return true;
}

bool JsonReader::IsObject(const json& value, const std::string& pointer) {
  if (value.is_object()) return true;
  Problem(pointer, std::string("expected an object, got ") + value.type_name());
  return false;
}

const json* JsonReader::Member(const json& object, const std::string& pointer, const char* key, bool required) {
  // No report is made here, even for a required key: saying that the value is not an object is
  // IsObject's job.
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  if (it == object.end()) {
    if (required) Problem(Child(pointer, key), "is missing");
    return nullptr;
  }
  // The result points into `object`, so it must not outlive the document or be kept across a
  // change to it.
  return &*it;
}

float JsonReader::Number(const json& object, const std::string& pointer, const char* key, std::optional<float> fallback) {
  // Having no fallback is what makes the field required; the zero returned after a failure then
  // comes with a recorded problem.
  const json* v = Member(object, pointer, key, !fallback.has_value());
  if (!v) return fallback.value_or(0.f);
  if (!v->is_number()) {
    Problem(Child(pointer, key), std::string("expected a number, got ") + v->type_name());
    return fallback.value_or(0.f);
  }
  float value = 0.f;
  if (!ToFloat(*v, value)) {
    Problem(Child(pointer, key), "is too large (or not a finite number)");
    return fallback.value_or(0.f);
  }
  return value;
}

int JsonReader::Integer(const json& object, const std::string& pointer, const char* key, std::optional<int> fallback) {
  const json* v = Member(object, pointer, key, !fallback.has_value());
  if (!v) return fallback.value_or(0);
  // The parser stores 3.0 as a floating-point number, so it is refused although its value is
  // whole.
  if (!v->is_number_integer()) {
    Problem(Child(pointer, key), std::string("expected a whole number, got ") + v->type_name());
    return fallback.value_or(0);
  }
  // Read wide: a value outside int's range must be refused, not wrapped round.
  const bool inRange = v->is_number_unsigned()
                           ? v->get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())
                           : v->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                 v->get<std::int64_t>() <= std::numeric_limits<int>::max();
  // The parser keeps 3000000000 as an unsigned number, which fails the first comparison;
  // -3000000000 is signed and fails the second.
  if (!inRange) {
    Problem(Child(pointer, key), "is out of range for a whole number");
    return fallback.value_or(0);
  }
  return v->get<int>();
}

bool JsonReader::Bool(const json& object, const std::string& pointer, const char* key, bool fallback) {
  const json* v = Member(object, pointer, key, false);
  if (!v) return fallback;
  if (!v->is_boolean()) {
    Problem(Child(pointer, key), std::string("expected true or false, got ") + v->type_name());
    return fallback;
  }
  return v->get<bool>();
}

std::string JsonReader::Text(const json& object, const std::string& pointer, const char* key,
                             std::optional<std::string> fallback) {
  const json* v = Member(object, pointer, key, !fallback.has_value());
  if (!v) return fallback.value_or("");
  if (!v->is_string()) {
    Problem(Child(pointer, key), std::string("expected a text, got ") + v->type_name());
    return fallback.value_or("");
  }
  return v->get<std::string>();
}

engine::vec3 JsonReader::Vec3(const json& object, const std::string& pointer, const char* key,
                              std::optional<engine::vec3> fallback) {
  const json* v = Member(object, pointer, key, !fallback.has_value());
  if (!v) return fallback.value_or(engine::vec3(0.f));
  engine::vec3 result(0.f);
  // The size is tested before the elements are touched, since indexing past the end of a const
  // array is undefined. In [1, 2, "x"] the first two numbers are already in `result` when the
  // third fails, so the fallback is returned rather than a half-read vector.
  if (!v->is_array() || v->size() != 3 || !ToFloat((*v)[0], result.x) || !ToFloat((*v)[1], result.y) ||
      !ToFloat((*v)[2], result.z)) {
    Problem(Child(pointer, key), "expected three numbers [x, y, z]");
    return fallback.value_or(engine::vec3(0.f));
  }
  return result;
}

bool JsonReader::IsComment(const std::string& key, const json& value, const std::string& pointer) {
  // A note for whoever edits the file next, allowed in every object.
  if (key != "comment") return false;
  // A comment of the wrong type still counts as the comment, so NoUnknownKeys does not report the
  // same key a second time.
  if (!value.is_string()) Problem(Child(pointer, key), std::string("expected a text, got ") + value.type_name());
  return true;
}

void JsonReader::NoUnknownKeys(const json& object, const std::string& pointer, std::initializer_list<const char*> known) {
  if (!object.is_object()) return;
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (IsComment(it.key(), *it, pointer)) continue;
    bool ok = false;
    for (const char* k : known) ok |= it.key() == k;
    if (!ok) Problem(Child(pointer, it.key()), "is not a known field");
  }
}

}  // namespace content
