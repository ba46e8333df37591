#pragma once
// Env_Enabler: switches one object on whenever it is activated.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace hunt {

class Env_Enabler : public Behaviour {
 public:
  Ref<GameObject> Env_Obj;

  void OnEnable() override {
    if (Env_Obj) Env_Obj->SetActive(true);
  }
};

}  // namespace hunt
