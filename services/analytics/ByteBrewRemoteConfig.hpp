#pragma once
// ByteBrewRemoteConfig: holds the per-level bullet counts, built into the
// scene and replaced by the secondary remote configuration's "Level_Data".
// The first one is `instance` and survives scene loads; when it first starts
// it registers its update hook with the facade.

#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "services/analytics/LevelData.hpp"

namespace hunt {

class ByteBrewRemoteConfig : public Behaviour {
 public:
  static inline Ref<ByteBrewRemoteConfig> instance;

  std::string RemoteKey = "Levels_Data";  // kept; the lookup uses "Level_Data"
  LevelData Default_LevelData;

  void Awake() override;
  void Start() override;
  // Reads "Level_Data" with the current data's text as the fallback; an
  // empty or unparsable value leaves the data unchanged.
  void SetByteBrewData();
};

}  // namespace hunt
