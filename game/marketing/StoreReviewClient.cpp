/*
 * Logs a desktop review request and reports success through done before returning, with no dialog.
 */
#include "game/marketing/StoreReviewClient.h"

#include "engine/core/Log.h"

namespace TarselGames::Marketing::Native {

void DesktopStoreReviewClient::RequestReviewFlow(Done done) {
  engine::LogInfo("store review: the desktop has no store, so no rating dialog is shown");
  done({});
}

}  // namespace TarselGames::Marketing::Native
