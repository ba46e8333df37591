/*
 * Starts a separate timed wait for each usable list entry on every activation. Schedule finds the
 * entry's time, and SetActiveAfter waits it out and then switches the object.
 */
#include "game/effects/EnableObjectAfterDelay.hpp"

#include <algorithm>

#include "platform/engine/core/Debug.hpp"
#include "platform/engine/text/TextFormat.hpp"

namespace hunt {

void EnableObjectAfterDelay::OnEnable() {
  Schedule(EnableObjects, EnableTime, true, "EnableTime");
  Schedule(DisableObjects, DisableTime, false, "DisableTime");
}

void EnableObjectAfterDelay::Schedule(const std::vector<Ref<GameObject>>& objects,
                                      const std::vector<float>& times, bool active, const char* list) {
  for (const Ref<GameObject>& object : objects) {
    if (!object) continue;
    // With objects A, B, A and times 1, 2, 3, the third entry finds A at place 0 and waits 1
    // second; the 3 is not used.
    const auto first = std::find_if(objects.begin(), objects.end(),
                                    [&object](const Ref<GameObject>& o) { return o.get() == object.get(); });
    const auto place = static_cast<size_t>(first - objects.begin());
    if (place >= times.size()) {
      Debug::LogWarning("EnableObjectAfterDelay on '" + name() + "': " + list + " has no time for '" +
                        object->name() + "' (place " + ToString(static_cast<int>(place)) +
                        "); it is left as it is.");
      continue;
    }
    StartCoroutine(SetActiveAfter(object, times[place], active));
  }
}

// The Ref is taken by value because the coroutine resumes after Schedule has returned, and it is
// tested after the wait because the object may be destroyed meanwhile.
Sequence EnableObjectAfterDelay::SetActiveAfter(Ref<GameObject> object, float seconds, bool active) {
  co_await WaitForSecondsRealtime(seconds);
  if (object) object->SetActive(active);
}

void EnableObjectAfterDelay::OnDisable() {
  if (enableOnDisable && objectOnDisable) objectOnDisable->SetActive(true);
}

}  // namespace hunt
