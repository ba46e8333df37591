#pragma once
// EnableObjectAfterDelay: objects that appear and disappear a while after
// this one. Each activation starts, for every present object of
// `EnableObjects`, a wait of its time in real seconds (so it runs on paused
// screens) and then activates it; the same for `DisableObjects`,
// deactivating. An object's time is the one at its first place in its list,
// so an object listed twice uses its first time for both entries; an object
// whose place has no time is skipped with a warning. Deactivation stops the
// waits and, when `enableOnDisable` is on, activates `objectOnDisable`.

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace hunt {

class EnableObjectAfterDelay : public Behaviour {
 public:
  std::vector<Ref<GameObject>> EnableObjects;
  std::vector<float> EnableTime;  // seconds, in the order of EnableObjects
  std::vector<Ref<GameObject>> DisableObjects;
  std::vector<float> DisableTime;  // seconds, in the order of DisableObjects
  bool enableOnDisable = false;
  Ref<GameObject> objectOnDisable;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Schedule(const std::vector<Ref<GameObject>>& objects, const std::vector<float>& times, bool active,
                const char* list);
  static Sequence SetActiveAfter(Ref<GameObject> object, float seconds, bool active);
};

}  // namespace hunt
