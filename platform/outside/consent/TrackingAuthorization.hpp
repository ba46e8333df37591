#pragma once
// TrackingAuthorization: the platform's prompt asking the player whether the
// application may track them across other companies' apps. The services
// layer programs against this interface only; SimTrackingAuthorization
// plays it.
//
//   RequestAuthorization(answer)   shows the prompt; answer(status) once the
//                                  player (or the platform) has answered
//
// Status values are the platform's integers: 0 not determined, 1 restricted,
// 2 denied, 3 authorized; the program gives other values meanings of its own.
// The answer may arrive on the platform's own thread.

#include <functional>

namespace hunt {

namespace TrackingStatus {
inline constexpr int kNotDetermined = 0;
inline constexpr int kRestricted = 1;
inline constexpr int kDenied = 2;
inline constexpr int kAuthorized = 3;
}  // namespace TrackingStatus

// "not_determined", "restricted", "denied", "authorized", or "other".
const char* TrackingStatusName(int status);

class TrackingAuthorization {
 public:
  virtual ~TrackingAuthorization() = default;

  virtual void RequestAuthorization(std::function<void(int status)> answer) = 0;
};

}  // namespace hunt
