#pragma once
// OutsideWorld: the simulated world around the application: the device's
// starting state and the outside services, all from one profile. It is one
// set of OutsideSdks: whoever makes the world hands it to the application
// (OutsideBinding), and the services reach each simulator only through its
// SDK-shaped interface, so a real SDK binding could stand in for it.
//
//   Configure(profile)       before the first frame (the runner; tests)
//   profile(), context()     what the simulators were built from
//   fullScreenAdOnScreen()   the player's hand on the ad on screen, if any
//   ClickBanner(format)      the player taps the "banner" or "mrec" on screen, of either
//                            provider; false when none is on screen
//   BannersOnScreen()        what of them shows now, where and how big
//
// Every record of the simulated services goes through the world's
// SimSecrets, so that no identifier the program handed them shows in the
// clear, wherever it turns up.
//
// Each frame, at its start, the world runs the services' due events on the
// real-time timeline and delivers their callbacks (from a worker thread when
// the profile says so; the program hands those over to the main thread).

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Engine.hpp"
#include "platform/outside/OutsideSdks.hpp"
#include "platform/sim/FullScreenAd.hpp"
#include "platform/sim/Profile.hpp"
#include "platform/sim/SimContext.hpp"
#include "platform/sim/SimTimeline.hpp"

namespace hunt {

class SimAdNetwork;
class SimMediation;

class OutsideWorld final : public EngineSystem, public OutsideSdks {
 public:
  static constexpr int kOrder = SystemOrder::kDevice + 1;  // after the device's network changes

  OutsideWorld();
  ~OutsideWorld() override;

  // Rebuilds every simulated service and sets the device up from `profile`.
  void Configure(const Profile& profile, uint64_t seed = 1);
  const Profile& profile() const { return profile_; }
  const SimContext& context() const { return context_; }
  SimTimeline& timeline() { return timeline_; }

  // ---- the services ----
  AdNetwork& adNetwork() override;
  Mediation& mediation() override;
  // The hand on the full-screen ad on screen now, of either provider; none
  // when no ad is on screen.
  FullScreenAdControl* fullScreenAdOnScreen();
  bool ClickBanner(const std::string& format);
  // The banners and medium rectangles of both providers showing now.
  std::vector<BannerOnScreen> BannersOnScreen();
  Analytics& analytics() override { return *analytics_; }
  EventTracking& tracking() override { return *tracking_; }
  Attribution& attribution() override { return *attribution_; }
  AppUpdate& appUpdate() override { return *appUpdate_; }
  StoreReview& storeReview() override { return *storeReview_; }
  Consent& consent() override { return *consent_; }
  TrackingAuthorization& trackingAuthorization() override { return *trackingAuthorization_; }

  void BeginFrame() override;

 private:
  Profile profile_;
  SimTimeline timeline_;
  std::unique_ptr<CallbackDispatcher> dispatcher_;
  // Kept across Configure: an identifier once handed over stays one.
  std::unique_ptr<SimSecrets> secrets_ = std::make_unique<SimSecrets>();
  SimContext context_;
  std::unique_ptr<SimAdNetwork> adNetwork_;
  std::unique_ptr<SimMediation> mediation_;
  std::unique_ptr<Analytics> analytics_;
  std::unique_ptr<EventTracking> tracking_;
  std::unique_ptr<Attribution> attribution_;
  std::unique_ptr<AppUpdate> appUpdate_;
  std::unique_ptr<StoreReview> storeReview_;
  std::unique_ptr<Consent> consent_;
  std::unique_ptr<TrackingAuthorization> trackingAuthorization_;

  void DropServices();
};

}  // namespace hunt
