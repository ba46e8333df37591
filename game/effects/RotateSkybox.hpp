#pragma once
// RotateSkybox: a slowly turning sky in the hunting ground's fog colour. On
// activation it sets the world's fog colour and, when `Skybox` is given,
// makes it the world's sky; every frame it turns the world's sky
// ("_Rotation") to game time x `Speed` degrees.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/Material.hpp"
#include "platform/math/Color.hpp"

namespace hunt {

class RotateSkybox : public Behaviour {
 public:
  Color FogColor{0.5f, 0.5f, 0.5f, 1};
  float Speed = 0;  // degrees per second of game time
  Material Skybox;  // none: the world keeps its sky

  void OnEnable() override;
  void Update() override;
};

}  // namespace hunt
