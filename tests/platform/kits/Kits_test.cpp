// The kits game code extends: the view turned by deltas and toward a
// point (and kept there), the rifle holder's commands, the damage receiver,
// and the projectile's flight, impact and destruction.

#include <gtest/gtest.h>

#include "platform/engine/physics/Physics.hpp"
#include "platform/kits/Kits.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

// A rifle that notes the commands it gets.
class NotingRifle : public RifleBase {
 public:
  // Kept in call order, so a test can check the sequence as well as which commands arrived.
  std::vector<std::string> calls;
  bool up = false;
  void Shoot() override { calls.push_back("Shoot"); }
  void Zoom() override { calls.push_back("Zoom"); }
  // The argument is part of the note, which tells this overload apart from the Zoom without one.
  void Zoom(bool iszoomout) override { calls.push_back(iszoomout ? "Zoom(true)" : "Zoom(false)"); }
  void ZoomToggle() override { calls.push_back("ZoomToggle"); }
  void Reload() override { calls.push_back("Reload"); }
  void ZoomDelta(int plus) override { calls.push_back("ZoomDelta(" + std::to_string(plus) + ")"); }
  void OffsetAdjust(Vector2 adj) override {
    // Notes x only, cut to a whole number, so a test should pass whole values.
    calls.push_back("OffsetAdjust(" + std::to_string(int(adj.x)) + ")");
  }
  void SetActive(bool active) override {
    calls.push_back(active ? "SetActive(true)" : "SetActive(false)");
    // Noted and also carried out, so the rifle's object really turns on and off as the holder
    // switches.
    gameObject().SetActive(active);
  }
  bool scopeRaised() const override { return up; }
};

class Bullet : public Projectile {
 public:
  // Static, because the bullets are gone by the time a test reads the count. It outlives a test
  // too, so each test that uses it must reset it first.
  static inline int destroyed = 0;

 protected:
  void Destroyed() override { ++destroyed; }
};

class Target : public HitReceiver {
 public:
  int hits = 0;
  float distance = 0;
  void OnHit(const RaycastHit& hit, Projectile& bullet) override {
    ++hits;
    // Measured from where the bullet was fired, not from where it is at the moment of impact.
    distance = Vector3::Distance(bullet.firingPoint(), hit.point);
  }
};

class KitsTest : public EngineTest {
 protected:
  struct View {
    ViewController* view;
    Camera* camera;
  };
  // Builds rig, head and camera as a chain, with the eye 1.6 above the rig. Both pointers are set
  // before any frame runs. The objects belong to the engine; the View returned only points to
  // them.
  View MakeView() {
    GameObject* rig = GameObject::Create("rig");
    GameObject* head = GameObject::Create("Head", &rig->transform());
    head->transform().setLocalPosition({0, 1.6f, 0});
    auto* camera = GameObject::Create("Camera", &head->transform())->AddComponent<Camera>();
    auto* view = rig->AddComponent<ViewController>();
    view->head = &head->transform();
    view->viewCamera = camera;
    return {view, camera};
  }
};

TEST_F(KitsTest, TheViewTurnsByDeltasTimesItsMultipliersAndPitchIsClamped) {
  View v = MakeView();
  v.view->sensitivity = 2;
  v.view->sensitivityXMultiplier = 0.5f;
  // 10 * 2 * 0.5 = 10 degrees, so both factors count.
  v.view->Aim({10, 0});
  EXPECT_NEAR(v.view->yaw(), 10, 1e-4);
  v.view->Aim({0, -100});  // looking down, stopped at the limit
  // Moving down is negative in the delta but positive in the pitch.
  EXPECT_NEAR(v.view->pitch(), 70, 1e-4);
  Frames(1);
  // The delta holds yaw in y and pitch in x, and is read after a frame has passed.
  EXPECT_NEAR(v.view->rotationDelta().y, 10, 1e-3);
  EXPECT_NEAR(v.view->rotationDelta().x, 70, 1e-3);
}

TEST_F(KitsTest, LookingAtAPointHoldsOnLaterFrames) {
  View v = MakeView();
  Frames(1);
  // The point is 10 above the eye and 50 away on the ground (30 and 40 across), so both yaw and
  // pitch have to turn.
  const Vector3 point{30, 1.6f + 10, 40};
  v.view->LookAt(point);
  // Many frames rather than one, since a view that kept its old angles would swing back in a later
  // update.
  Frames(30);
  const Transform& eye = v.camera->transform();
  EXPECT_LT(Vector3::Angle(eye.forward(), point - eye.position()), 0.01f);
  // A turn of the rig from outside (a respawn) is kept too.
  v.view->transform().setRotation(Quaternion::Euler(0, 90, 0));
  // The view has to take its yaw from the rig's new rotation instead of writing the old yaw back
  // over it.
  Frames(2);
  EXPECT_NEAR(v.view->yaw(), 90, 1e-3);
}

TEST_F(KitsTest, TheKickLiftsTheViewAndWearsOff) {
  View v = MakeView();
  Frames(1);
  // Set after a first frame at rest, so the angle measured next comes from the kick alone. Two
  // seconds of frames then have to bring the view back to straight ahead.
  v.view->verticalKick = 10;
  Frames(1);
  const float lifted = Vector3::Angle(v.camera->transform().forward(), Vector3::forward());
  EXPECT_GT(lifted, 1.5f);
  Frames(120);
  EXPECT_LT(Vector3::Angle(v.camera->transform().forward(), Vector3::forward()), 0.01f);
}

TEST_F(KitsTest, TheRifleHolderForwardsToItsActiveRifleAndTheNextOneWraps) {
  GameObject* rig = GameObject::Create("rig");
  auto* holder = rig->AddComponent<RifleHolder>();
  NotingRifle* a = GameObject::Create("a", &rig->transform())->AddComponent<NotingRifle>();
  NotingRifle* b = GameObject::Create("b", &rig->transform())->AddComponent<NotingRifle>();
  // The order of this list is the order of switching, and its first rifle becomes the active one
  // in the first frame, when the holder also turns the other off.
  holder->rifles = {a, b};
  Frames(1);
  EXPECT_EQ(a->calls, std::vector<std::string>{"SetActive(true)"});
  EXPECT_EQ(b->calls, std::vector<std::string>{"SetActive(false)"});
  // Drops the notes from the start, so that the lists below hold only what the commands caused.
  a->calls.clear();
  b->calls.clear();
  holder->Fire();
  holder->ToggleScope();
  holder->LowerScope();
  holder->CycleScope();
  holder->Reload();
  holder->ZoomStep(-1);
  holder->NudgeAim({1, 0});
  // Each holder command reaches the active rifle once and in order; LowerScope arrives as
  // Zoom(false).
  EXPECT_EQ(a->calls, (std::vector<std::string>{"Shoot", "Zoom", "Zoom(false)", "ZoomToggle", "Reload",
                                                "ZoomDelta(-1)", "OffsetAdjust(1)"}));
  a->calls.clear();
  // The first step goes from a to b; the second runs past the end and returns to a. Each rifle is
  // therefore switched twice, in opposite order.
  holder->NextRifle();
  EXPECT_EQ(holder->active(), b);
  holder->NextRifle();
  EXPECT_EQ(holder->active(), a);
  EXPECT_EQ(a->calls, (std::vector<std::string>{"SetActive(false)", "SetActive(true)"}));
  EXPECT_EQ(b->calls, (std::vector<std::string>{"SetActive(true)", "SetActive(false)"}));
  // With no rifles left, Fire has to return without looking up an active one.
  holder->rifles.clear();
  holder->Fire();  // nothing to fire
}

TEST_F(KitsTest, ADamageReceiverCountsDamageOnlyWhileItHasHitPoints) {
  auto* body = GameObject::Create("body")->AddComponent<DamageReceiver>();
  GameObject* part = GameObject::Create("part");
  body->HP = 60;
  body->ApplyDamage(50, {0, 0, 1}, part, 12.5f, 3);
  EXPECT_EQ(body->HP, 10);
  EXPECT_EQ(body->lastSuffix, 3);
  EXPECT_EQ(body->lastDistance, 12.5f);
  body->ApplyDamage(50, {}, part, 30, 1);
  // Hit points are not stopped at 0: 10 - 50 = -40. This hit still counts, because the body had 10
  // left when it came.
  EXPECT_EQ(body->HP, -40);
  body->ApplyDamage(50, {}, part, 99, 4);  // at 0 or below it ignores more
  EXPECT_EQ(body->HP, -40);
  // The ignored hit must not touch the record of the last one either, so the suffix stays 1 and
  // not 4.
  EXPECT_EQ(body->lastSuffix, 1);
  Frames(1);  // the default death: the body goes
  EXPECT_FALSE(body->gameObject().activeSelf());
}

TEST_F(KitsTest, AProjectileStrikesTheFirstColliderAndIsDestroyedOnceWhateverEndsIt) {
  Bullet::destroyed = 0;
  GameObject* wall = GameObject::Create("wall");
  wall->transform().setPosition({0, 0, 40});
  // A depth of 1 around z = 40 puts the near face at 39.5, the distance expected at impact.
  wall->AddComponent<BoxCollider>()->size = {4, 4, 1};
  // On the same object as the collider, which is where the hit is delivered.
  auto* target = wall->AddComponent<Target>();
  GameObject* gate = GameObject::Create("gate");  // a trigger on the way is flown through
  gate->transform().setPosition({0, 0, 20});
  auto* trigger = gate->AddComponent<BoxCollider>();
  trigger->isTrigger = true;
  trigger->size = {4, 4, 1};
  const Prefab bullet("Bullet", [](GameObject& root) { root.AddComponent<Bullet>(); });
  Object::Instantiate(bullet, Vector3::zero(), Quaternion::identity());
  Frames(20);
  EXPECT_EQ(target->hits, 1);
  EXPECT_NEAR(target->distance, 39.5f, 1e-3);
  // The impact ends the bullet, and the frames that follow must not count its end a second time.
  EXPECT_EQ(Bullet::destroyed, 1);
  // Missing everything, its own life time ends it.
  GameObject* stray = Object::Instantiate(bullet, Vector3::zero(), Quaternion::Euler(0, 90, 0));
  stray->GetComponent<Bullet>()->LifeTime = 0;
  // A delayed destroy, one second or 60 frames from now, so the 70 frames below go past it. Turned
  // by 90 degrees, the bullet flies along x and meets neither box; its end must still be counted
  // once.
  Object::Destroy(stray, 1);
  Frames(70);
  EXPECT_EQ(Bullet::destroyed, 2);
}

}  // namespace
}  // namespace hunt::test
