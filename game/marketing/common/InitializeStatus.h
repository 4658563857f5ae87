#pragma once
// InitializeStatus: the initialisation status shared by marketing managers and platform adapters.
// Begin() moves to Working (announcing it unless already Working); Complete() moves to Done or
// Failed. Only a real change raises OnInitializeStatusChanged(status, error).
#include <string>

#include "engine/core/Event.h"
#include "game/marketing/common/ProcessStatus.h"

namespace TarselGames::Marketing {

class InitializeStatus {
 public:
  ProcessStatus Status() const { return _status; }
  bool IsInitialized() const { return _status == ProcessStatus::Done; }

  void Begin();
  void Complete(bool success, const std::string& error);
  void Change(ProcessStatus status, const std::string& error);

  engine::Event<ProcessStatus, std::string> OnInitializeStatusChanged;

 private:
  ProcessStatus _status = ProcessStatus::None;
};

}  // namespace TarselGames::Marketing
