#pragma once
// The outside services as the facade and its components reach them: each
// through its SDK-shaped interface, from the set the application was handed
// (OutsideBinding). What stands behind the interfaces is not the services'
// business: in headless runs the simulated world, on a phone an SDK binding.

#include "platform/engine/core/Engine.hpp"
#include "platform/outside/OutsideBinding.hpp"
#include "platform/outside/OutsideSdks.hpp"

namespace hunt::outside {

inline OutsideSdks& Sdks() { return Engine::current().System<OutsideBinding>().sdks(); }
inline AdNetwork& AdNetworkSdk() { return Sdks().adNetwork(); }
inline Mediation& MediationSdk() { return Sdks().mediation(); }
inline Analytics& AnalyticsSdk() { return Sdks().analytics(); }
inline EventTracking& TrackingSdk() { return Sdks().tracking(); }
inline Attribution& AttributionSdk() { return Sdks().attribution(); }
inline AppUpdate& AppUpdateSdk() { return Sdks().appUpdate(); }
inline StoreReview& StoreReviewSdk() { return Sdks().storeReview(); }
inline Consent& ConsentSdk() { return Sdks().consent(); }
inline TrackingAuthorization& TrackingAuthorizationSdk() { return Sdks().trackingAuthorization(); }

}  // namespace hunt::outside
