// Trigger entries: once per entry, on both objects, only with a body or a
// controller on one side, during the physics step; pairs left silently by
// colliders that are switched off; and the 2D pick-up.

#include <gtest/gtest.h>

#include "PhysicsFixture.hpp"

namespace hunt::test {
namespace {

using Lines = std::vector<std::string>;

// Tests share one rhythm: place objects, run frames so that physics steps happen, then compare
// TakeEntries() with the exact lines wanted. TakeEntries() also empties the log, so each check
// covers only what was sent since the one before, and a bare call throws away lines a test has no
// interest in.
class TriggerTest : public PhysicsTest {
 protected:
  // A 2 m trigger cube at the origin with a log, and a ball with a
  // kinematic body and a log, waiting at x = -5.
  void MakeZoneAndBall() {
    // The cube reaches from -1 to 1 on each axis, so a ball centred at x = 0 or 0.5 is inside it,
    // while -5 and 5 are clear of it on either side.
    zone = Box("Zone", Vector3::zero(), {2, 2, 2});
    zone->isTrigger = true;
    zone->gameObject().AddComponent<TriggerLog>();
    ball = Sphere("Ball", {-5, 0, 0});
    ball->gameObject().AddComponent<TriggerLog>();
    auto* body = ball->gameObject().AddComponent<Rigidbody>();
    // The body is what lets the pair report at all, since the zone has none. Being kinematic, it
    // stays where PutBall sets it instead of falling.
    body->isKinematic = true;
  }
  // This is a jump, not a sweep: going from 0 to 5 touches nothing in between. The entry is
  // noticed by a later physics step, so callers run frames before they read the log.
  void PutBall(float x) { ball->transform().setPosition({x, 0, 0}); }

  // Both pointers stay null until MakeZoneAndBall() runs; tests that build their own objects leave
  // them unused.
  BoxCollider* zone = nullptr;
  SphereCollider* ball = nullptr;
};

// The vectors are compared element by element, so this also fixes the order: the zone's object
// hears the entry before the ball's.
const Lines kBoth = {"Zone.Enter(Ball)", "Ball.Enter(Zone)"};

TEST_F(TriggerTest, EachEntrySendsOnceToBothObjects) {
  MakeZoneAndBall();
  Frames(10);
  EXPECT_TRUE(TakeEntries().empty());
  PutBall(0);
  Frames(2);  // one physics step at least
  EXPECT_EQ(TakeEntries(), kBoth);
  Frames(30);  // staying inside sends nothing
  EXPECT_TRUE(TakeEntries().empty());
  // Leaving writes no line, but it must end the pair. If it did not, the return to 0.5 below would
  // count as staying inside and send nothing.
  PutBall(5);
  Frames(5);
  EXPECT_TRUE(TakeEntries().empty());
  PutBall(0.5f);
  Frames(2);
  EXPECT_EQ(TakeEntries(), kBoth);
}

TEST_F(TriggerTest, SentDuringThePhysicsStepAndFrozenAtTimeScaleZero) {
  // The handler compares the current delta with the fixed one, and exact equality is meant because
  // inside a step both should be the same value. The flag starts false, so a handler that was
  // never called fails the test too.
  struct Stamp : Behaviour {
    bool inFixedStep = false;
    void OnTriggerEnter(Collider&) override { inFixedStep = Time::deltaTime() == Time::fixedDeltaTime(); }
  };
  MakeZoneAndBall();
  Stamp* stamp = zone->gameObject().AddComponent<Stamp>();
  Frames(2);
  // Time is stopped before the ball moves. The overlap then exists for a hundred frames without a
  // step to notice it, and the entry comes only after the scale is back at 1.
  Time::setTimeScale(0);
  Frames(1);
  PutBall(0);
  Frames(100);
  EXPECT_TRUE(TakeEntries().empty());
  Time::setTimeScale(1);
  Frames(3);
  EXPECT_EQ(TakeEntries(), kBoth);
  EXPECT_TRUE(stamp->inFixedStep);
}

TEST_F(TriggerTest, NeedsABodyOrAControllerOnOneSide) {
  // Says where the body or controller sits. The last value is a controller that has
  // detectCollisions switched off, which must count as having none.
  enum Mover { kNone, kBodyOnMover, kBodyOnZone, kBodyOnMoversParent, kController, kControllerNoCollisions };
  struct Case {
    Mover mover;
    bool zoneIsTrigger;
    bool moverIsTrigger;
    Lines expected;
  };
  // Each row gives the exact lines in order. Two triggers do pair when one has a body, but a body
  // alone is not enough: with no trigger on either side the list is empty.
  const Case cases[] = {
      {kNone, true, false, {}},
      {kNone, true, true, {}},
      {kBodyOnMover, true, false, {"Zone.Enter(Mover)", "Mover.Enter(Zone)"}},
      {kBodyOnMover, false, false, {}},  // no trigger: nothing to report
      {kBodyOnMover, true, true, {"Zone.Enter(Mover)", "Mover.Enter(Zone)"}},
      {kBodyOnZone, true, false, {"Zone.Enter(Mover)", "Mover.Enter(Zone)"}},
      // The body's own object hears it too.
      {kBodyOnMoversParent, true, false, {"Zone.Enter(Mover)", "Mover.Enter(Zone)", "Rig.Enter(Zone)"}},
      {kController, true, false, {"Zone.Enter(Mover)", "Mover.Enter(Zone)"}},
      {kControllerNoCollisions, true, false, {}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n++);
    // The index has already been raised here, so the row traced as 0 stands at z = 10 and the row
    // traced as 8 at z = 90. Ten metres between 2 m zones keep the rows apart.
    const float z = 10.0f * static_cast<float>(n);
    BoxCollider* zoneBox = Box("Zone", {0, 0, z}, {2, 2, 2});
    zoneBox->isTrigger = c.zoneIsTrigger;
    zoneBox->gameObject().AddComponent<TriggerLog>();
    // The rig carries a log but no collider, so its line can appear only through a body of its own
    // that owns the mover's collider.
    GameObject* rig = Object("Rig", {0, 0, z});
    rig->AddComponent<TriggerLog>();
    GameObject* mover = Object("Mover", {0, 0, z}, &rig->transform());
    mover->AddComponent<TriggerLog>();
    if (c.mover == kController || c.mover == kControllerNoCollisions) {
      auto* cc = mover->AddComponent<CharacterController>();
      cc->detectCollisions = c.mover == kController;
      cc->isTrigger = c.moverIsTrigger;
    } else {
      mover->AddComponent<SphereCollider>()->isTrigger = c.moverIsTrigger;
    }
    // Null for the rows without a body and for both controller rows, where the controller itself
    // must do the body's part.
    GameObject* bodyOn = c.mover == kBodyOnMover          ? mover
                         : c.mover == kBodyOnZone         ? &zoneBox->gameObject()
                         : c.mover == kBodyOnMoversParent ? rig
                                                          : nullptr;
    if (bodyOn) bodyOn->AddComponent<Rigidbody>()->isKinematic = true;
    Frames(3);
    EXPECT_EQ(TakeEntries(), c.expected);
    // Switching off the rig takes the mover below it along, so nothing from this row can send
    // lines into the next one.
    rig->SetActive(false);
    zoneBox->gameObject().SetActive(false);
  }
}

TEST_F(TriggerTest, DisabledBehavioursHearItToo) {
  MakeZoneAndBall();
  zone->GetComponent<TriggerLog>()->setEnabled(false);
  PutBall(0);
  Frames(2);
  EXPECT_EQ(TakeEntries(), kBoth);
}

TEST_F(TriggerTest, ColliderSwitchedOffLeavesItsPairsSilently) {
  MakeZoneAndBall();
  PutBall(0);
  Frames(2);
  TakeEntries();

  // The overlap lasts throughout, so a second entry after enabling proves that the pair was really
  // dropped and not merely muted.
  ball->setEnabled(false);  // a disabled collider
  Frames(3);
  EXPECT_TRUE(TakeEntries().empty());
  ball->setEnabled(true);
  Frames(2);
  EXPECT_EQ(TakeEntries(), kBoth);

  zone->gameObject().SetActive(false);  // a deactivated object
  Frames(3);
  EXPECT_TRUE(TakeEntries().empty());
  zone->gameObject().SetActive(true);
  Frames(2);
  EXPECT_EQ(TakeEntries(), kBoth);

  Object::Destroy(&ball->gameObject());  // a destroyed one
  Frames(3);
  EXPECT_TRUE(TakeEntries().empty());
  // The old pointer must not be used once its object is destroyed, so the member is pointed at the
  // new ball. It bears the same name, which is why kBoth still matches.
  ball = Sphere("Ball", {0, 0, 0});
  ball->gameObject().AddComponent<TriggerLog>();
  ball->gameObject().AddComponent<Rigidbody>()->isKinematic = true;
  Frames(2);
  EXPECT_EQ(TakeEntries(), kBoth);
}

// Colliders resting inside a trigger pair with it from the step after they
// come to have a body: one added above them (through an object without
// one), or one they are moved under; they leave silently when it goes.
TEST_F(TriggerTest, ABodyCountsForTheCollidersBelowItFromWhenItComesOrTheyMoveUnderIt) {
  // The cube reaches from -2 to 2, so the mover at 0 and the stray at 1 are inside from the start.
  // Nothing changes position in this test; only bodies and parents change.
  BoxCollider* zoneBox = Box("Zone", Vector3::zero(), {4, 4, 4});
  zoneBox->isTrigger = true;
  zoneBox->gameObject().AddComponent<TriggerLog>();
  GameObject* rig = Object("Rig", Vector3::zero());
  // Mid has neither body nor collider. The search for a body has to go on past it, up to the rig.
  GameObject* mid = Object("Mid", Vector3::zero(), &rig->transform());
  GameObject* mover = Object("Mover", Vector3::zero(), &mid->transform());
  mover->AddComponent<SphereCollider>();
  mover->AddComponent<TriggerLog>();
  GameObject* stray = Object("Stray", {1, 0, 0});
  stray->AddComponent<SphereCollider>();
  stray->AddComponent<TriggerLog>();
  const Lines moverEnters = {"Zone.Enter(Mover)", "Mover.Enter(Zone)"};
  const Lines strayEnters = {"Zone.Enter(Stray)", "Stray.Enter(Zone)"};
  auto addBody = [rig] {
    auto* body = rig->AddComponent<Rigidbody>();
    body->isKinematic = true;
    return body;
  };

  Frames(3);
  EXPECT_TRUE(TakeEntries().empty());
  Rigidbody* body = addBody();
  Frames(3);
  EXPECT_EQ(TakeEntries(), moverEnters);
  // Only the stray's lines are expected next: the mover's pair goes on and must not be sent again
  // when the rig gains another collider.
  stray->transform().SetParent(&rig->transform());
  Frames(3);
  EXPECT_EQ(TakeEntries(), strayEnters);
  Object::Destroy(body);
  Frames(3);
  EXPECT_TRUE(TakeEntries().empty());
  // Removing the body ended both pairs without a line, so a new body makes both enter again, the
  // mover first.
  addBody();
  Frames(3);
  Lines both = moverEnters;
  both.insert(both.end(), strayEnters.begin(), strayEnters.end());
  EXPECT_EQ(TakeEntries(), both);
  stray->transform().SetParent(nullptr);
  Frames(3);
  EXPECT_TRUE(TakeEntries().empty());
  stray->transform().SetParent(&mid->transform());
  Frames(3);
  EXPECT_EQ(TakeEntries(), strayEnters);
}

// Zones switched off and on in between, out of order, leave the others
// working and come back themselves.
TEST_F(TriggerTest, ZonesThatComeAndGoLeaveTheOthersWorking) {
  std::vector<BoxCollider*> zones;
  for (int i = 0; i < 6; ++i) {
    zones.push_back(Box("Z" + std::to_string(i), {10.0f * static_cast<float>(i), 0, 0}, {2, 2, 2}));
    zones.back()->isTrigger = true;
    zones.back()->gameObject().AddComponent<TriggerLog>();
  }
  GameObject* visitor = Object("Ball", {-10, 0, 0});
  visitor->AddComponent<SphereCollider>();
  visitor->AddComponent<Rigidbody>()->isKinematic = true;
  // Takes the visitor through the six places in turn and gathers what was heard. The trip back to
  // x = -10 ends the last pair, so the next tour starts outside every zone. The visitor has no
  // log, so only the zones' lines appear.
  auto visitAll = [&] {
    Lines heard;
    for (int i = 0; i < 6; ++i) {
      visitor->transform().setPosition({10.0f * static_cast<float>(i), 0, 0});
      Frames(3);
      for (const std::string& line : TakeEntries()) heard.push_back(line);
    }
    visitor->transform().setPosition({-10, 0, 0});
    Frames(3);
    return heard;
  };
  zones[0]->setEnabled(false);
  zones[3]->gameObject().SetActive(false);
  zones[5]->setEnabled(false);
  EXPECT_EQ(visitAll(), (Lines{"Z1.Enter(Ball)", "Z2.Enter(Ball)", "Z4.Enter(Ball)"}));
  // Zone 5 stays off and zone 2 now joins it, so the second tour must hear exactly 0, 1, 3 and 4.
  zones[0]->setEnabled(true);
  zones[2]->setEnabled(false);
  zones[3]->gameObject().SetActive(true);
  EXPECT_EQ(visitAll(), (Lines{"Z0.Enter(Ball)", "Z1.Enter(Ball)", "Z3.Enter(Ball)", "Z4.Enter(Ball)"}));
}

TEST_F(TriggerTest, AHandlerMaySwitchOffTheOtherSide) {
  struct Eater : Behaviour {
    // This removes the other collider while the entry is still being delivered, so the sender must
    // check again before it turns to the second object.
    void OnTriggerEnter(Collider& other) override { other.gameObject().SetActive(false); }
  };
  MakeZoneAndBall();
  zone->gameObject().AddComponent<Eater>();
  PutBall(0);
  Frames(2);
  // The zone's object heard it; the ball left the world before its turn.
  EXPECT_EQ(TakeEntries(), Lines{"Zone.Enter(Ball)"});
  EXPECT_FALSE(ball->gameObject().activeSelf());
}

// The interface's coin pick-up: the player's 2D trigger collects coins.
class Collector : public Behaviour {
 public:
  int coins = 0;
  void OnTriggerEnter2D(Collider2D& other) override {
    if (!other.CompareTag("coin")) return;
    coins += 5;
    // Destroying the coin keeps it from paying twice: the ten frames spent over the last two coins
    // must add 10, not 10 for each step.
    Object::Destroy(&other.gameObject());
  }
};

TEST_F(TriggerTest, CoinsArePickedUpOnceByThePlayersTrigger) {
  enum Body { kNoBody, kDynamic, kStatic, kNotSimulated };
  struct Case {
    Body body;
    bool picks;
  };
  const Case cases[] = {{kDynamic, true}, {kNoBody, false}, {kStatic, false}, {kNotSimulated, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.body));
    GameObject* player = Object("Player", {0, 0, 0});
    player->transform().setLocalScale({2, 2, 1});
    auto* box = player->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = {0.5f, 0.5f};  // 1 x 1 once scaled
    if (c.body != kNoBody) {
      auto* body = player->AddComponent<Rigidbody2D>();
      body->bodyType = c.body == kStatic ? RigidbodyType2D::Static : RigidbodyType2D::Dynamic;
      body->simulated = c.body != kNotSimulated;
    }
    auto* collector = player->AddComponent<Collector>();
    player->AddComponent<TriggerLog>();
    // At x = 3 the player covers 2.5 to 3.5 and takes one coin. At 6.2 it covers 5.7 to 6.7 and
    // takes the other two, which span 5.9 to 6.1 and 6.5 to 6.7.
    for (float x : {3.0f, 6.0f, 6.0f + 0.6f}) {
      GameObject* coin = Object("Coin", {x, 0.4f, 5});  // z plays no part in 2D
      coin->setTag("coin");
      coin->AddComponent<BoxCollider2D>()->size = {0.2f, 0.2f};
    }
    GameObject* rock = Object("Rock", {-1.6f, 0, 0});  // touches the player's edge only
    // The rock spans -2.7 to -0.5 and the player's left edge is at -0.5. Shared edges must not
    // count as an entry, or the log would hold a fourth line.
    rock->AddComponent<BoxCollider2D>()->size = {2.2f, 1};
    Frames(3);
    EXPECT_EQ(collector->coins, 0);
    player->transform().setPosition({3, 0, 0});
    Frames(3);
    EXPECT_EQ(collector->coins, c.picks ? 5 : 0);
    player->transform().setPosition({6.2f, 0, 0});  // over the last two at once
    Frames(10);
    EXPECT_EQ(collector->coins, c.picks ? 15 : 0);
    EXPECT_EQ(TakeEntries().size(), c.picks ? 3u : 0u);
    Object::Destroy(player);
    Object::Destroy(rock);
    // Rows that pick nothing leave three coins behind, which the next row's player would otherwise
    // meet.
    for (GameObject* left : GameObject::FindGameObjectsWithTag("coin")) Object::Destroy(left);
    Frames(1);
    TakeEntries();
  }
}

}  // namespace
}  // namespace hunt::test
