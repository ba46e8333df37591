/*
 * Answers name and tag questions from the owning game object, so a component must be attached
 * before these are called.
 */
#include "platform/engine/core/Component.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"

namespace hunt {

const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

}  // namespace hunt
