#pragma once
// StoreReviewClient: the store's in-app review service, as two asynchronous steps (ask for a review
// flow, then launch it). Each step answers once with an empty error on success.
//
// DesktopStoreReviewClient: the desktop has no store; both steps answer success at once and the
// request is logged, so the prompt's rule can be followed in the log.
#include <functional>
#include <memory>
#include <string>

namespace TarselGames::Marketing::Native {

class StoreReviewClient {
 public:
  using Done = std::function<void(const std::string& error)>;
  virtual ~StoreReviewClient() = default;
  virtual void RequestReviewFlow(Done done) = 0;
  virtual void LaunchReviewFlow(Done done) = 0;
};

class DesktopStoreReviewClient final : public StoreReviewClient {
 public:
  void RequestReviewFlow(Done done) override;
  void LaunchReviewFlow(Done done) override { done({}); }
};

}  // namespace TarselGames::Marketing::Native
