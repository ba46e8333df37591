// The coin pick-up: a collected coin flies pooled coins to the counter, one
// point per arrival, never more coins than the pool holds.

#include <gtest/gtest.h>

#include "game/effects/CoinsManager.hpp"
#include "game/effects/Player.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

// Builds a coin manager with a chosen pool size, then drives pick-ups through a Player's trigger
// callback or through AddCoins. The manager's children are its pooled coins, and the active ones
// among them are in flight. Manager has to run before the frame in which the Player starts. Each
// test then steps past the longest flight and reads the counter, its text and the queue, so a coin
// that never returns to the pool shows up as a short queue.
class CoinsManagerTest : public EngineTest {
 protected:
  // The object stays inactive while its fields are filled in, so the manager first wakes with its
  // prefab, target and pool size in place.
  CoinsManager* Manager(int pool) {
    engine();
    GameObject* counter = GameObject::Create("counter");
    counter->transform().setPosition({100, 50, 0});
    GameObject* o = GameObject::Create("CoinsManager");
    o->SetActive(false);
    auto* m = o->AddComponent<CoinsManager>();
    m->coinUIText = counter->AddComponent<Text>();
    m->coinPrefab = Prefab("flyingCoin", [](GameObject&) {});
    m->target = &counter->transform();
    m->maxCoins = pool;
    m->minAnimDuration = 0.5f;
    m->maxAnimDuration = 1;
    m->spread = 20;
    o->SetActive(true);
    return m;
  }
  int Flying(CoinsManager& m) {
    int n = 0;
    for (int i = 0; i < m.transform().childCount(); ++i)
      n += m.transform().GetChild(i)->gameObject().activeSelf();
    return n;
  }
};

TEST_F(CoinsManagerTest, APickUpWithAPoolOfThreeFliesThreeCoinsAndAddsThreeNotFive) {
  CoinsManager* m = Manager(3);
  GameObject* pickup = GameObject::Create("pickup");
  pickup->AddComponent<Player>();
  // A Ref reads false once its object is destroyed, which is how the test sees the collected coin
  // go.
  Ref<GameObject> coin(GameObject::Create("coin"));
  coin->setTag("coin");
  coin->transform().setPosition({-40, 0, 0});
  auto* collider = coin->AddComponent<BoxCollider2D>();
  Frames(1);  // Player finds the manager at its first start

  pickup->GetComponent<Player>()->OnTriggerEnter2D(*collider);
  EXPECT_EQ(Flying(*m), 3);
  for (int i = 0; i < 3; ++i) {
    const Vector3 at = m->transform().GetChild(i)->position();
    // The flying coins start within spread (20) of the pick-up at x = -40, so between -60 and -20.
    EXPECT_GE(at.x, -60);
    EXPECT_LE(at.x, -20);
  }
  // 61 frames at 60 a second are just over 1 s, the longest flight that maxAnimDuration allows.
  Frames(61);
  EXPECT_EQ(Flying(*m), 0);
  EXPECT_EQ(m->Coins(), 3);
  EXPECT_EQ(m->coinUIText->text(), "3");
  EXPECT_EQ(m->coinsQueue.size(), 3u);
  EXPECT_FALSE(coin);

  // The pool is whole again: the next two coins fly at once.
  m->AddCoins({0, 0, 0}, 2);
  // Two can fly only if the earlier three went back into the queue.
  EXPECT_EQ(Flying(*m), 2);
  Frames(61);
  EXPECT_EQ(m->Coins(), 5);
}

TEST_F(CoinsManagerTest, OnlyCoinsAreCollected) {
  CoinsManager* m = Manager(5);
  GameObject* pickup = GameObject::Create("pickup");
  auto* player = pickup->AddComponent<Player>();
  Ref<GameObject> other(GameObject::Create("leaf"));
  auto* collider = other->AddComponent<BoxCollider2D>();
  Frames(1);
  player->OnTriggerEnter2D(*collider);
  Frames(1);
  EXPECT_TRUE(other);
  EXPECT_EQ(Flying(*m), 0);
}

}  // namespace
}  // namespace hunt::test
