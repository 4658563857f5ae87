/*
 * Keeps one initialisation state, with Begin and Complete both routed through Change, which stores
 * the new value before raising the event.
 */
#include "game/marketing/common/InitializeStatus.h"

namespace TarselGames::Marketing {

void InitializeStatus::Begin() {
  if (_status != ProcessStatus::Working) Change(ProcessStatus::Working, {});
}

void InitializeStatus::Complete(bool success, const std::string& error) {
  Change(success ? ProcessStatus::Done : ProcessStatus::Failed, error);
}

void InitializeStatus::Change(ProcessStatus status, const std::string& error) {
  // A second failure with a different error text stops here, so listeners hear just the first.
  if (status == _status) return;
  _status = status;
  OnInitializeStatusChanged.Invoke(status, error);
}

}  // namespace TarselGames::Marketing
