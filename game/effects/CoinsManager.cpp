/*
 * Cycles a fixed pool of coins through a queue: Awake fills it, Animate takes coins from the front
 * and starts their flights, and Arrived puts each one back and raises the count. The count
 * therefore changes on landing, not on pick-up.
 */
#include "game/effects/CoinsManager.hpp"

#include "platform/engine/random/Random.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "platform/tween/Tweens.hpp"

namespace hunt {

void CoinsManager::Awake() {
  if (target) targetPosition = target->position();
  if (!coinPrefab) return;
  for (int i = 0; i < maxCoins; ++i) {
    GameObject* coin = Instantiate(coinPrefab, &transform());
    coin->SetActive(false);
    coinsQueue.emplace(coin);
  }
}

void CoinsManager::AddCoins(Vector3 collectedCoinPosition, int amount) {
  Animate(collectedCoinPosition, amount);
}

void CoinsManager::Animate(Vector3 collectedCoinPosition, int amount) {
  for (int i = 0; i < amount && !coinsQueue.empty(); ++i) {
    Ref<GameObject> coin = coinsQueue.front();
    coinsQueue.pop();
    if (!coin) continue;  // destroyed meanwhile: no coin to fly
    coin->SetActive(true);
    coin->transform().setPosition(collectedCoinPosition + Vector3(Random::Range(-spread, spread), 0, 0));
    const float seconds = Random::Range(minAnimDuration, maxAnimDuration);
    // The flight can outlast the manager, so the callback holds a Ref and tests it rather than
    // using a bare `this`.
    Ref<CoinsManager> self(this);
    Tweens::Move(coin->transform(), targetPosition, seconds).SetEase(easeType).OnComplete([self, coin] {
      if (self) self->Arrived(coin);
    });
  }
}

void CoinsManager::Arrived(const Ref<GameObject>& coin) {
  // A coin found destroyed here still counts, but does not go back to the pool.
  if (coin) {
    coin->SetActive(false);
    coinsQueue.push(coin);
  }
  setCoins(c_ + 1);
}

void CoinsManager::setCoins(int value) {
  c_ = value;
  if (coinUIText) coinUIText->setText(ToString(c_));
}

}  // namespace hunt
