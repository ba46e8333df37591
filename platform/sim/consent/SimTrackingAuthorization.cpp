/*
 * Records a request for tracking authorization, waits kAnswerDelay, then records the profile's
 * status and hands that same number to the caller's function.
 */
#include "platform/sim/consent/SimTrackingAuthorization.hpp"

#include <utility>

namespace hunt {

SimTrackingAuthorization::SimTrackingAuthorization(const SimContext& ctx,
                                                   const Profile::TrackingAuthorization& profile)
    : sim_(ctx), profile_(profile) {}

// Requests are not merged: each has its own timer and its own answer. An empty function still
// leaves both records.
void SimTrackingAuthorization::RequestAuthorization(std::function<void(int status)> answer) {
  sim_.Run([this, answer = std::move(answer)] {
    sim_.Record("consent", Json{{"call", "att"}});
    sim_.After(kAnswerDelay, [this, answer] {
      const int status = profile_.status;
      sim_.Record("consent",
                  Json{{"call", "att"}, {"result", status}, {"status", TrackingStatusName(status)}});
      sim_.Deliver([answer, status] {
        if (answer) answer(status);
      });
    });
  });
}

}  // namespace hunt
