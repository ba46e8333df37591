/*
 * Registers an update hook with the facade and, when it fires, refreshes three game values from
 * the secondary remote configuration. Without a facade the fields keep their built-in values.
 */
#include "services/analytics/remoteValues.hpp"

#include "platform/engine/text/TextFormat.hpp"
#include "platform/engine/text/TextParse.hpp"
#include "services/facade/OutsideServices.hpp"
#include "services/facade/Zentavo.hpp"

namespace hunt {

void remoteValues::Start() {
  if (Zentavo* z = Zentavo::Instance()) {
    z->setByteFuntionsForGameLogic([self = Ref<remoteValues>(this)] {
      if (self) self->byteBrewRemoteConfig();
    });
  }
}

void remoteValues::byteBrewRemoteConfig() {
  EventTracking& tracking = outside::TrackingSdk();
  int number = 0;
  // The current value doubles as the default: with the field at 120 the call passes "120", a reply
  // of "90" sets 90, and unparsable text leaves 120.
  if (TryParseInt(tracking.RetrieveRemoteConfigValue("AdBreakWait", ToString(_AdBreakWait)), number))
    _AdBreakWait = number;
  if (TryParseInt(tracking.RetrieveRemoteConfigValue("CustomerCount", ToString(_CustomerCount)), number))
    _CustomerCount = number;
  bool flag = false;
  if (TryParseBool(tracking.RetrieveRemoteConfigValue("ShouldGoToMainMenu", ToString(_CanShowAdBreak)), flag))
    _CanShowAdBreak = flag;
}

}  // namespace hunt
