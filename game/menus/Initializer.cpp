/*
 * Starts the facade from a coroutine, testing initCallSent only after the wait so that a start
 * made meanwhile is not repeated.
 */
#include "game/menus/Initializer.hpp"

#include "services/facade/Zentavo.hpp"

namespace hunt {

Sequence Initializer::InitSDK() {
  co_await WaitForSecondsRealtime(0.3f);
  Zentavo* facade = Zentavo::Instance();
  if (facade && !facade->initCallSent) {
    facade->initZentavo(NetworkBannerPosition::TopRight, MediationBannerPosition::TopRight, false);
  }
}

}  // namespace hunt
