#pragma once
// Rigidbody2D: marks a 2D object as a body, which is what lets its colliders
// and the triggers they touch report OnTriggerEnter2D. 2D bodies are not
// integrated: they move only as their transforms are moved.
//
//   bodyType    Dynamic and Kinematic bodies count; a Static one does not
//   simulated   false takes the body out of play (it counts for nothing)

#include "platform/engine/core/Component.hpp"

namespace hunt {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D final : public Component {
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  bool simulated = true;

  // Whether it makes trigger entries of its colliders count.
  bool counts() const { return simulated && bodyType != RigidbodyType2D::Static; }
};

}  // namespace hunt
