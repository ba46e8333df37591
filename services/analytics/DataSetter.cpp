/*
 * Decides in Awake which object stays: a later duplicate returns before it can replace _Instance.
 */
#include "services/analytics/DataSetter.hpp"

#include "platform/engine/core/GameObject.hpp"

namespace hunt {

void DataSetter::Awake() {
  if (_Instance && _Instance.get() != this) {
    Destroy(&gameObject());
    return;
  }
  _Instance = this;
  DontDestroyOnLoad(&gameObject());
}

}  // namespace hunt
