#pragma once
// SetFirebaseDefaults: the game's hooks for both remote configurations. When
// it first starts it registers its hooks with the facade: extra defaults and
// a fetched-values hook for the primary configuration, an (empty) update hook
// for the secondary one.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/outside/analytics/Analytics.hpp"

namespace hunt {

class SetFirebaseDefaults : public Behaviour {
 public:
  void Start() override;
  void setFirebaseRemoteDefaults(RemoteDefaults& defaults);
  void fetchFirebaseRemoveValues();
  void BtyeBrewRemoteSuccessMethod() {}
};

}  // namespace hunt
