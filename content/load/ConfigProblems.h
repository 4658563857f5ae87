#pragma once
// ConfigProblems: what went wrong while reading an authored data file, each problem with the file,
// the JSON pointer of the offending value and the reason. Log() writes one line per problem:
// "<file>: <pointer>: <reason>" (errors for values that were not used, warnings for the rest).
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace content {

struct ConfigProblem {
  engine::LogLevel level = engine::LogLevel::Error;
  std::string pointer;  // "" for the whole file
  std::string reason;
};

class ConfigProblems {
 public:
  explicit ConfigProblems(std::filesystem::path file) : file_(std::move(file)) {}

  void Error(std::string pointer, std::string reason) {
    problems_.push_back({engine::LogLevel::Error, std::move(pointer), std::move(reason)});
  }
  void Warning(std::string pointer, std::string reason) {
    problems_.push_back({engine::LogLevel::Warning, std::move(pointer), std::move(reason)});
  }

  const std::vector<ConfigProblem>& All() const { return problems_; }
  bool Empty() const { return problems_.empty(); }
  std::size_t ErrorCount() const;
  const std::filesystem::path& File() const { return file_; }
  std::string Line(const ConfigProblem& problem) const;
  void Log() const;

 private:
  std::filesystem::path file_;
  std::vector<ConfigProblem> problems_;
};

// Reads with `read(file, problems)`, logs every problem found, and returns what was read.
template <typename Read>
auto ReadAndLog(const std::filesystem::path& file, Read read) {
  ConfigProblems problems(file);
  auto result = read(file, problems);
  problems.Log();
  return result;
}

}  // namespace content
