#pragma once
// NativeManager: asks the player for a store rating, at most once per session and never again after
// the dialog was shown once (the int preference "IsRateUsPopupShown" is 1 from then on). A failed
// step is logged and leaves the flag unset. The review client defaults to the desktop one.
#include <functional>
#include <memory>

#include "game/marketing/StoreReviewClient.h"
#include "game/marketing/common/ManagerBase.h"

namespace TarselGames::Marketing::Native {

class NativeManager final : public ManagerBase {
 public:
  static constexpr const char* IsRateUsPopupShownKey = "IsRateUsPopupShown";

  // Builds the review client at initialisation (tests hand in their own).
  std::function<std::unique_ptr<StoreReviewClient>()> createReviewClient;

  void TryShowRateUsPopup();
  bool IsRateUsPopupTriedToBeShownInSession() const { return _isRateUsPopupTriedToBeShownInSession; }

 protected:
  void OnInitialize() override;

 private:
  void ShowFailed(const std::string& error);

  bool _isRateUsPopupTriedToBeShownInSession = false;
  std::unique_ptr<StoreReviewClient> _reviewManager;
};

}  // namespace TarselGames::Marketing::Native
