#pragma once
// The small rules every ad placement follows, whichever provider serves it.
// None of them writes a record: the handlers that call them keep their own
// records, in their own order.
//
//   NextRetryDelay(attempt)          seconds before the next load after a failed one
//   IsFirstLaunch(z)                 the launch that reports day-0 impressions
//   NoteFullScreenAd(z, onScreen)    the facade's bookkeeping when a full-screen ad pays or closes
//   OnBannerLoaded(z, big, hide)     a banner's load answer, after a hide or not

#include <algorithm>
#include <cmath>

#include "platform/engine/time/DateTime.hpp"
#include "services/facade/Zentavo.hpp"

namespace hunt {

// Counts the attempt and doubles the wait with each one: 2, 4, 8 ... then
// 64 s from the sixth on.
inline double NextRetryDelay(int& retryAttempt) {
  retryAttempt += 1;
  return std::pow(2.0, std::min(6, retryAttempt));
}

inline bool IsFirstLaunch(const Zentavo& z) { return z.SDKsessionNumber <= 1; }

// A full-screen ad that pays is on screen, one that closes has left it;
// either way the interstitial interval counts from now.
inline void NoteFullScreenAd(Zentavo& z, bool onScreen) {
  z.lastAdShownTime = DateTime::UtcNow();
  z.AdShowingAtTheMoment = onScreen;
}

// A hide asked for while the load was on its way wins: the banner is hidden
// again (hide() raises the hide flag once more; it is lowered after), else it
// is on screen. `big` picks the medium rectangle.
template <class Hide>
void OnBannerLoaded(Zentavo& z, bool big, Hide&& hide) {
  bool& hideCallSent = big ? z.bigBannerHideCallSent : z.bannerHideCallSent;
  if (hideCallSent) {
    hide();
    hideCallSent = false;
  } else {
    (big ? z.BigbannerBeingShown : z.bannerBeingShown) = true;
  }
}

}  // namespace hunt
