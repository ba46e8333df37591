#pragma once
// Player: the 2D pick-up collider of the coin play. A collider tagged "coin"
// that enters its trigger is collected: five coins fly to the scene's
// CoinsManager from where it was, the coin goes, and a copy of
// `coinNumberPrefab` (the floating "+5") shows there for 1 s.

#include "game/effects/CoinsManager.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Prefab.hpp"

namespace hunt {

class Player : public Behaviour {
 public:
  static constexpr int kCoinValue = 5;

  Prefab coinNumberPrefab;         // the floating coin number
  Ref<CoinsManager> coinsManager;  // the scene's, found at first start

  void Start() override;
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace hunt
