#pragma once
// OutsideSdks: the outside services as one set of SDK-shaped interfaces, the
// only face of them the application's services see. Whatever stands behind
// them implements the set (the simulated world in headless runs; a real SDK
// binding on a phone would) and is handed to the running application through
// OutsideBinding.
//
//   adNetwork(), mediation()                  the two ad providers
//   analytics(), tracking(), attribution()    events, remote configuration, installs
//   appUpdate(), storeReview()                the store's update and review flows
//   consent(), trackingAuthorization()        the consent form and the tracking prompt
//
// The references stay valid while the set is bound; each call answers with
// the service standing behind the set now.

#include "platform/outside/adnetwork/AdNetwork.hpp"
#include "platform/outside/analytics/Analytics.hpp"
#include "platform/outside/attribution/Attribution.hpp"
#include "platform/outside/consent/Consent.hpp"
#include "platform/outside/consent/TrackingAuthorization.hpp"
#include "platform/outside/mediation/Mediation.hpp"
#include "platform/outside/store/AppUpdate.hpp"
#include "platform/outside/store/StoreReview.hpp"
#include "platform/outside/tracking/EventTracking.hpp"

namespace hunt {

class OutsideSdks {
 public:
  virtual ~OutsideSdks() = default;

  virtual AdNetwork& adNetwork() = 0;
  virtual Mediation& mediation() = 0;
  virtual Analytics& analytics() = 0;
  virtual EventTracking& tracking() = 0;
  virtual Attribution& attribution() = 0;
  virtual AppUpdate& appUpdate() = 0;
  virtual StoreReview& storeReview() = 0;
  virtual Consent& consent() = 0;
  virtual TrackingAuthorization& trackingAuthorization() = 0;
};

}  // namespace hunt
