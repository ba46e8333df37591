/*
 * Passes a behaviour's switch and sequence calls to the running engine, which decides the hooks to
 * run and owns the scheduler.
 */
#include "platform/engine/core/Behaviour.hpp"

#include "platform/engine/core/ObjectModel.hpp"

namespace hunt {

void Behaviour::setEnabled(bool value) {
  // Setting the same value again stops here, so it cannot repeat OnEnable or OnDisable.
  if (enabled_ == value) return;
  enabled_ = value;
  ObjectModel::Current().EnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

CoroutineHandle Behaviour::StartCoroutine(Sequence sequence) {
  CoroutineHandle handle;
  ObjectModel::Current().StartSequence(*this, std::move(sequence), handle);
  return handle;
}

void Behaviour::StopCoroutine(CoroutineHandle handle) { Engine::current().scheduler().Stop(handle); }

void Behaviour::StopAllCoroutines() { Engine::current().scheduler().StopAll(this); }

}  // namespace hunt
