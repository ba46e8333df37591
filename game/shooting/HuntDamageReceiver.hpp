#pragma once
// HuntDamageReceiver: the damage receiver with the game's death step. A
// death waits for a running hunt. An animal's part that dies by animation
// records its part number, hands its score to the gameplay screen and kills
// the animal it belongs to (the animal controller among its parents), once;
// a ragdoll death swaps in a dead body and scores through the scene's
// ScoreManager.

#include "platform/kits/DamageReceiver.hpp"

namespace hunt {

class HuntDamageReceiver : public DamageReceiver {
 public:
  HuntDamageReceiver() = default;
  HuntDamageReceiver(const HuntDamageReceiver&) = default;

  // The death was reported (or found nothing to report to).
  bool reported() const { return reported_; }

 protected:
  void Dead(int suffix) override;
  void AfterDead(int suffix) override;

 private:
  bool reported_ = false;
};

}  // namespace hunt
