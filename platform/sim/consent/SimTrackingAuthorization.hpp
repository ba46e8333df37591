#pragma once
// SimTrackingAuthorization: the platform's tracking-authorization prompt in
// a headless run: the player answers kAnswerDelay after the prompt appears,
// always with the profile's `tracking_authorization.status`. No network is
// involved. A request made off the main thread is shown from the main thread
// in the next frame.
//
//   SimTrackingAuthorization(ctx, profile.trackingAuthorization)
//
// Records, kind `consent`: {call: att} when asked, then {call: att, result:
// the status, status: its name}.

#include "platform/outside/consent/TrackingAuthorization.hpp"
#include "platform/sim/Profile.hpp"
#include "platform/sim/ServiceSim.hpp"

namespace hunt {

class SimTrackingAuthorization final : public TrackingAuthorization {
 public:
  static constexpr double kAnswerDelay = 0.5;

  SimTrackingAuthorization(const SimContext& ctx, const Profile::TrackingAuthorization& profile);

  void RequestAuthorization(std::function<void(int status)> answer) override;

 private:
  ServiceSim sim_;
  Profile::TrackingAuthorization profile_;
};

}  // namespace hunt
