#pragma once
// remoteValues: three spare game values from the secondary remote
// configuration. The last one created is `instances`; when it first starts
// it registers its update hook with the facade.

#include "platform/engine/core/Behaviour.hpp"

namespace hunt {

class remoteValues : public Behaviour {
 public:
  static inline Ref<remoteValues> instances;

  int _AdBreakWait = 120;
  int _CustomerCount = 5;
  bool _CanShowAdBreak = true;

  void Awake() override { instances = this; }
  void Start() override;
  // Reads the three values as text; a value that does not parse leaves its
  // field unchanged.
  void byteBrewRemoteConfig();
};

}  // namespace hunt
