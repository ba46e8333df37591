#pragma once
// CoinsManager: the flying-coin counter. Picked-up coins fly from where they
// were picked up to the counter, and each one that arrives adds 1 to `Coins`
// and shows the new count in `coinUIText`. The flying coins come from a pool
// of `maxCoins` copies of `coinPrefab`, made on creation as inactive
// children of the manager: a pick-up larger than the free pool flies (and
// counts) only as many coins as are free, and the rest of it is dropped.
//
//   AddCoins(collectedCoinPosition, amount)   the same as Animate
//   Animate(collectedCoinPosition, amount)    `amount` coins fly, each from a point up to
//                                             `spread` to either side, in a time drawn from
//                                             [minAnimDuration, maxAnimDuration], along `easeType`
//   Coins(), setCoins(n)                      the count; setting it rewrites the text

#include <queue>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Prefab.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/tween/Ease.hpp"

namespace hunt {

class CoinsManager : public Behaviour {
 public:
  Ref<Text> coinUIText;
  Prefab coinPrefab;                       // the flying coin
  Ref<Transform> target;                   // the counter the coins fly to
  int maxCoins = 0;                        // pool size
  std::queue<Ref<GameObject>> coinsQueue;  // free coins
  float minAnimDuration = 0;               // seconds
  float maxAnimDuration = 0;
  Ease easeType = kDefaultEase;
  float spread = 0;
  Vector3 targetPosition;  // the counter's position at creation

  void Awake() override;

  void AddCoins(Vector3 collectedCoinPosition, int amount);
  void Animate(Vector3 collectedCoinPosition, int amount);

  int Coins() const { return c_; }
  void setCoins(int value);

 private:
  void Arrived(const Ref<GameObject>& coin);

  int c_ = 0;
};

}  // namespace hunt
