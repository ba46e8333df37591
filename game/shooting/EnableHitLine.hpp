#pragma once
// EnableHitLine: on the animal model of a result screen, shows the marker
// line of the part that made the last kill (by part number) each time it is
// activated.
//
//   addshootLineOnList()   collects the lines: the children tagged "line"
//                          of every hit zone under this object, in order

#include <vector>

#include "game/shooting/Hit_Body.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace hunt {

class EnableHitLine : public Behaviour {
 public:
  std::vector<Ref<GameObject>> hitlineobjects;  // by part number
  std::vector<Ref<Hit_Body>> temp;

  void OnEnable() override;
  void addshootLineOnList();
};

}  // namespace hunt
