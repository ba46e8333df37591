#pragma once
// SimConsent: the user-consent service of a headless run, played from the
// profile's `consent` section.
//
//   SimConsent(ctx, profile.consent)
//
// Behaviour (real time, on the world's timeline):
//  - RequestConsentInfoUpdate answers after `latency`: no error when `update`
//    is ok, else InternalError. Offline when asked or when it answers:
//    NetworkError, whatever the profile says.
//  - LoadAndShowConsentFormIfRequired, after a successful update: `form`
//    not_required dismisses on the next tick with no error (no network
//    needed); shown loads the form for `latency`, shows it for
//    kFormShownSeconds and dismisses with no error (offline when asked:
//    NetworkError after `latency`); error dismisses after `latency` with
//    InternalError. Before any successful update: InvalidOperation on the next
//    tick.
//  - CanRequestAds: false until an update succeeded, then `can_request_ads`.
// Calls made off the main thread take effect on the main thread in the next
// frame; CanRequestAds answers on any thread.
//
// Records, kind `consent`: {call: update, under_age} and its answer {result:
// ok | error, error, message}; {call: form} and its answer {result:
// not_required | shown | error, error, message}; {call: can_request_ads,
// result: true | false}.

#include <atomic>

#include "platform/outside/consent/Consent.hpp"
#include "platform/sim/Profile.hpp"
#include "platform/sim/ServiceSim.hpp"

namespace hunt {

class SimConsent final : public Consent {
 public:
  static constexpr double kFormShownSeconds = 2.0;

  SimConsent(const SimContext& ctx, const Profile::Consent& profile);

  void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentCallback done) override;
  void LoadAndShowConsentFormIfRequired(ConsentCallback dismissed) override;
  bool CanRequestAds() override;

 private:
  // Records the answer to `call` and delivers it.
  void Answer(const char* call, const char* result, const std::optional<ConsentError>& error,
              const ConsentCallback& callback);

  ServiceSim sim_;
  Profile::Consent profile_;
  std::atomic<bool> updated_ = false;  // an update has succeeded
};

}  // namespace hunt
