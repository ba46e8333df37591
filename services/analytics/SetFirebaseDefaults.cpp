/*
 * Start gives the facade three callbacks, and the rest of the code runs when the facade calls
 * them; without a facade nothing is registered.
 */
#include "services/analytics/SetFirebaseDefaults.hpp"

#include "services/facade/Zentavo.hpp"

namespace hunt {

void SetFirebaseDefaults::Start() {
  Zentavo* z = Zentavo::Instance();
  if (!z) return;
  // The callbacks may outlive this component, so they hold a Ref and test it before each use.
  Ref<SetFirebaseDefaults> self = this;
  z->setFirebaseRemoteFuntionsForGameLogic(
      [self](RemoteDefaults& defaults) {
        if (self) self->setFirebaseRemoteDefaults(defaults);
      },
      [self] {
        if (self) self->fetchFirebaseRemoveValues();
      });
  z->setByteFuntionsForGameLogic([self] {
    if (self) self->BtyeBrewRemoteSuccessMethod();
  });
}

// Appends four integer defaults to the caller's list and keeps the entries already in it; a
// missing facade only drops the log lines.
void SetFirebaseDefaults::setFirebaseRemoteDefaults(RemoteDefaults& defaults) {
  Zentavo* z = Zentavo::Instance();
  if (z) z->log("customRemote");
  defaults.emplace_back("Var`", int64_t{1});
  defaults.emplace_back("Var1", int64_t{2});
  defaults.emplace_back("Var2", int64_t{3});
  defaults.emplace_back("Var3", int64_t{4});
  if (z) z->log("customRemote End");
}

void SetFirebaseDefaults::fetchFirebaseRemoveValues() {
  if (Zentavo* z = Zentavo::Instance()) z->log("fetchRemoteValues");
}

}  // namespace hunt
