#pragma once
// The initialisation status of a marketing manager or platform adapter.
#include <string_view>

namespace TarselGames::Marketing {

enum class ProcessStatus : int { None = 0, Working = 1, Done = 2, Failed = 3 };

constexpr std::string_view ToString(ProcessStatus status) {
  switch (status) {
    case ProcessStatus::Working: return "Working";
    case ProcessStatus::Done: return "Done";
    case ProcessStatus::Failed: return "Failed";
    case ProcessStatus::None: break;
  }
  return "None";
}

}  // namespace TarselGames::Marketing
