/*
 * Answers consent requests as the profile dictates: a request is recorded, waits on a timer and
 * ends in Answer, which records the result and hands it to the caller's callback. The form and
 * CanRequestAds both depend on updated_, which a successful update sets and nothing clears. An
 * update therefore has to have answered before the form is asked for; having been requested is not
 * enough.
 */
#include "platform/sim/consent/SimConsent.hpp"

#include <utility>

namespace hunt {
namespace {

ConsentError NoNetworkError() { return {ConsentErrorCode::NetworkError, "No network connection."}; }

}  // namespace

SimConsent::SimConsent(const SimContext& ctx, const Profile::Consent& profile)
    : sim_(ctx), profile_(profile) {}

// Without an error the record has no `error` or `message` field, and the callback receives an
// empty optional.
void SimConsent::Answer(const char* call, const char* result, const std::optional<ConsentError>& error,
                        const ConsentCallback& callback) {
  Json record = Json{{"call", call}, {"result", result}};
  if (error) {
    record["error"] = ConsentErrorName(error->code);
    record["message"] = error->message;
  }
  sim_.Record("consent", std::move(record));
  sim_.Deliver([callback, error] {
    if (callback) callback(error);
  });
}

void SimConsent::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentCallback done) {
  sim_.Run([this, parameters, done = std::move(done)] {
    sim_.Record("consent", Json{{"call", "update"}, {"under_age", parameters.tagForUnderAgeOfConsent}});
    // The connection is sampled here and again when the timer fires. A drop that starts and ends
    // in between goes unnoticed.
    const bool onlineAtRequest = sim_.online();
    sim_.After(profile_.latency, [this, onlineAtRequest, done] {
      std::optional<ConsentError> error;
      if (!onlineAtRequest || !sim_.online()) {
        error = NoNetworkError();
      } else if (profile_.update == Profile::Consent::Update::Error) {
        error = ConsentError{ConsentErrorCode::InternalError, "Consent information could not be updated."};
      } else {
        // Set before Answer, so a callback that asks for the form or calls CanRequestAds already
        // sees the update. A later failed update leaves it set.
        updated_.store(true, std::memory_order_release);
      }
      Answer("update", error ? "error" : "ok", error, done);
    });
  });
}

void SimConsent::LoadAndShowConsentFormIfRequired(ConsentCallback dismissed) {
  sim_.Run([this, dismissed = std::move(dismissed)] {
    sim_.Record("consent", Json{{"call", "form"}});
    using Form = Profile::Consent::Form;
    if (!updated_.load(std::memory_order_acquire)) {
      // Even an answer known at once goes through a timer, so the callback does not run inside the
      // caller's own request.
      sim_.After(0, [this, dismissed] {
        Answer("form", "error",
               ConsentError{ConsentErrorCode::InvalidOperation, "Consent information is not up to date."},
               dismissed);
      });
    } else if (profile_.form == Form::NotRequired) {
      sim_.After(0, [this, dismissed] { Answer("form", "not_required", std::nullopt, dismissed); });
    } else if (profile_.form == Form::Error) {
      sim_.After(profile_.latency, [this, dismissed] {
        Answer("form", "error",
               ConsentError{ConsentErrorCode::InternalError, "Consent form could not be loaded."}, dismissed);
      });
    } else if (!sim_.online()) {
      // The connection is checked only as the form is requested; losing it while the form loads
      // does not change the outcome.
      sim_.After(profile_.latency,
                 [this, dismissed] { Answer("form", "error", NoNetworkError(), dismissed); });
    } else {
      // With a latency of 0.5 the callback comes after 0.5 + 2.0 = 2.5 seconds.
      sim_.After(profile_.latency + kFormShownSeconds,
                 [this, dismissed] { Answer("form", "shown", std::nullopt, dismissed); });
    }
  });
}

bool SimConsent::CanRequestAds() {
  // Read directly instead of through Run, because the caller needs the value now. The acquire load
  // pairs with the release store in the update.
  const bool can = updated_.load(std::memory_order_acquire) && profile_.canRequestAds;
  sim_.Record("consent", Json{{"call", "can_request_ads"}, {"result", can}});
  return can;
}

}  // namespace hunt
