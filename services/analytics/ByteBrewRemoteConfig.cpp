/*
 * Lets the secondary remote configuration replace the built-in level data, through a hook handed
 * to the facade.
 */
#include "services/analytics/ByteBrewRemoteConfig.hpp"

#include "platform/engine/core/Debug.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/text/Json.hpp"
#include "services/facade/OutsideServices.hpp"
#include "services/facade/Zentavo.hpp"

namespace hunt {

void ByteBrewRemoteConfig::Awake() {
  if (instance) return;
  instance = this;
  DontDestroyOnLoad(&gameObject());
}

void ByteBrewRemoteConfig::Start() {
  if (Zentavo* z = Zentavo::Instance()) {
    // The hook can outlive this component, so it holds a Ref and tests it before use.
    z->setByteFuntionsForGameLogic([self = Ref<ByteBrewRemoteConfig>(this)] {
      if (self) self->SetByteBrewData();
    });
  }
}

void ByteBrewRemoteConfig::SetByteBrewData() {
  // The current data doubles as the fallback text, so a missing key gives back the same values.
  const std::string current = ToJson(Default_LevelData);
  const std::string text = outside::TrackingSdk().RetrieveRemoteConfigValue("Level_Data", current);
  if (text.empty()) return;
  try {
    Default_LevelData = FromJson<LevelData>(text, "Level_Data");
  } catch (const JsonError& e) {
    Debug::LogWarning(std::string("Level data from the remote configuration is not valid JSON (") + e.what() +
                      "); the built-in level data is kept.");
  }
}

}  // namespace hunt
