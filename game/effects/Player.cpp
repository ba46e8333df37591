/*
 * Turns a touched coin into a reward. The coin's position is read before it is destroyed, since
 * both the coin flight and the floating number start there.
 */
#include "game/effects/Player.hpp"

#include "platform/engine/physics/Collider2D.hpp"

namespace hunt {

void Player::Start() { coinsManager = FindObjectOfType<CoinsManager>(); }

void Player::OnTriggerEnter2D(Collider2D& other) {
  GameObject& coin = other.gameObject();
  if (!coin.CompareTag("coin")) return;
  const Vector3 at = coin.transform().position();
  if (coinsManager) coinsManager->AddCoins(at, kCoinValue);
  Destroy(&coin);
  if (coinNumberPrefab) Destroy(Instantiate(coinNumberPrefab, at, Quaternion::identity()), 1);
}

}  // namespace hunt
