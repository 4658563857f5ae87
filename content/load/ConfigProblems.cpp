/*
 * Counts, formats and logs collected problems; Log sends each through Line at its own level, in
 * the order found, and an empty pointer is shown as "(file)".
 */
#include "content/load/ConfigProblems.h"

namespace content {

std::size_t ConfigProblems::ErrorCount() const {
  std::size_t n = 0;
  for (const auto& p : problems_) n += p.level == engine::LogLevel::Error ? 1 : 0;
  return n;
}

std::string ConfigProblems::Line(const ConfigProblem& problem) const {
  return engine::Str(file_.string(), ": ", problem.pointer.empty() ? "(file)" : problem.pointer, ": ", problem.reason);
}

void ConfigProblems::Log() const {
  for (const auto& p : problems_) engine::Log(p.level, Line(p));
}

}  // namespace content
