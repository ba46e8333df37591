#pragma once
// The outside services as the facade and its components reach them: each
// through its SDK-shaped interface, whatever stands behind it (the simulated
// world in headless runs).

#include "platform/outside/OutsideWorld.hpp"

namespace hunt::outside {

inline OutsideWorld& World() { return Engine::current().System<OutsideWorld>(); }
inline AdNetwork& AdNetworkSdk() { return World().adNetwork(); }
inline Mediation& MediationSdk() { return World().mediation(); }
inline Analytics& AnalyticsSdk() { return World().analytics(); }
inline EventTracking& TrackingSdk() { return World().tracking(); }
inline Attribution& AttributionSdk() { return World().attribution(); }
inline AppUpdate& AppUpdateSdk() { return World().appUpdate(); }
inline StoreReview& StoreReviewSdk() { return World().storeReview(); }
inline Consent& ConsentSdk() { return World().consent(); }
inline TrackingAuthorization& TrackingAuthorizationSdk() { return World().trackingAuthorization(); }

}  // namespace hunt::outside
