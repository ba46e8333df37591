#pragma once
// Consent: the user-consent service as the program sees it. The services
// layer programs against this interface only; SimConsent plays it.
//
//   RequestConsentInfoUpdate(parameters, done)   done(error or none) once the
//                                                consent information is current
//   LoadAndShowConsentFormIfRequired(dismissed)  dismissed(error or none) when the
//                                                form closed, or at once when none
//                                                is required
//   CanRequestAds()                              whether ads may be requested now
//
// Threading: callbacks may arrive on the service's own thread; every
// operation may be called from any thread.

#include <functional>
#include <optional>
#include <string>

namespace hunt {

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
};

enum class ConsentErrorCode {
  InternalError,     // the service failed on its side
  NetworkError,      // the service could not be reached
  InvalidOperation,  // asked out of order (a form before the information is current)
};
const char* ConsentErrorName(ConsentErrorCode code);  // "InternalError", ...

struct ConsentError {
  ConsentErrorCode code = ConsentErrorCode::InternalError;
  std::string message;
};

using ConsentCallback = std::function<void(const std::optional<ConsentError>& error)>;

class Consent {
 public:
  virtual ~Consent() = default;

  virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentCallback done) = 0;
  virtual void LoadAndShowConsentFormIfRequired(ConsentCallback dismissed) = 0;
  virtual bool CanRequestAds() = 0;
};

}  // namespace hunt
