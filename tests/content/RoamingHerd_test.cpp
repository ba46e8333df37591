// The herd of each hunting ground: six roaming animals that appear while
// the hunter is at the stand and that shots, the opponent's aim and scoring
// never meet; and the ground's turning sky.

#include <gtest/gtest.h>

#include "content/HuntContent.hpp"
#include "content/HuntWorld.hpp"
#include "content/RoamingHerd.hpp"
#include "game/effects/RotateSkybox.hpp"
#include "game/hunt/Enemy.hpp"
#include "game/shooting/Hit_Body.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/render/RenderSettings.hpp"
#include "platform/kits/DamageReceiver.hpp"
#include "platform/kits/HitReceiver.hpp"

namespace hunt::content {
namespace {

using test::HuntWorld;

// Climbs from the transform itself to the root, so a collider deep inside a roaming animal counts
// as part of the herd.
bool InHerd(const Transform& t) {
  for (const Transform* p = &t; p; p = p->parent())
    if (p->gameObject().GetComponent<Enemy>()) return true;
  return false;
}

TEST(RoamingHerdTest, EachGroundGetsSixRoamingAnimalsWithNothingToHitAndItsTurningSky) {
  for (int ground = 3; ground <= 5; ++ground) {
    HuntWorld w({1, 1, ground});
    // Gives the herd time to appear before it is counted; the count must then be exact.
    w.Seconds(25);
    const std::vector<Enemy*> herd = Object::FindObjectsOfType<Enemy>();
    ASSERT_EQ(herd.size(), static_cast<size_t>(kRoamingHerdSize)) << ground;
    int moved = 0;
    for (Enemy* animal : herd) {
      const GameObject& o = animal->gameObject();
      // The true argument includes inactive children, so a receiver that is merely switched off
      // would fail too.
      EXPECT_TRUE(o.GetComponentsInChildren<HitReceiver>(true).empty());
      EXPECT_TRUE(o.GetComponentsInChildren<DamageReceiver>(true).empty());
      EXPECT_FALSE(o.GetComponent<CharacterController>()->detectCollisions);
      const Vector3 before = o.transform().position();
      w.Seconds(0.5);
      // Adds 1 for an animal that moved over 0.1 m in its half second. The world advances for each
      // animal in turn, and one mover is enough, so animals standing still at that moment do no
      // harm.
      moved += Vector3::Distance(before, o.transform().position()) > 0.1f;
      EXPECT_GT(o.transform().position().y, -1) << "stands on the ground";
    }
    EXPECT_GT(moved, 0) << ground;

    const GroundSpec& spec = HuntContent::Load().ground(ground);
    auto* sky = GameObject::Find("Sky")->GetComponent<RotateSkybox>();
    EXPECT_EQ(RenderSettings::fogColor(), (Color{spec.fog[0], spec.fog[1], spec.fog[2], 1}));
    // The rendered sky has to be the very one this component holds; otherwise the rotation read
    // next could belong to a sky nobody sees.
    EXPECT_EQ(RenderSettings::skybox(), sky->Skybox);
    EXPECT_GT(sky->Skybox.GetFloat("_Rotation"), 0);
  }
}

TEST(RoamingHerdTest, ShotsAndTheOpponentsAimPassThroughTheHerd) {
  HuntWorld w({1, 2, 4, /*playersTurn=*/false});
  w.Seconds(10);
  const std::vector<Enemy*> herd = Object::FindObjectsOfType<Enemy>();
  // Fatal, because the front animal is used below as the obstacle.
  ASSERT_FALSE(herd.empty());
  AiController* target = w.animal();
  ASSERT_TRUE(target);
  for (const Ref<Hit_Body>& zone : target->targetToHitsWhenAi)
    EXPECT_FALSE(InHerd(zone->transform())) << "the opponent aims at the target animal only";

  // A roaming animal standing in the line of fire: the shot meets the target.
  const Vector3 eye = w.view()->viewCamera->transform().position();
  const Vector3 body = target->transform().Find("body")->position();
  Transform& roamer = herd.front()->transform();
  // Puts the animal's pivot 1 m below the middle of the line. With the eye at (0, 2, 0) and the
  // body at (0, 1, 40), that is (0, 0.5, 20).
  roamer.setPosition(eye + (body - eye) * 0.5f - Vector3(0, 1, 0));
  // No frame runs between the move and the ray, so the new position has to be handed to physics
  // here, or the ray could be tested against the old one.
  Physics::SyncTransforms();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(eye, body - eye, hit, Physics::kInfinity, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::Ignore));
  // The roaming animal is nearer to the eye, so a first hit on the target shows that the ray went
  // through it.
  EXPECT_TRUE(hit.transform->IsChildOf(target->transform())) << hit.transform->name();
  EXPECT_FALSE(InHerd(*hit.transform));
}

}  // namespace
}  // namespace hunt::content
