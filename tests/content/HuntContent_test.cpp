// The hunt's content: the level facts as data, refused with the file, the
// key and the reason when wrong; the scenes built from them (routes on the
// ground inside the hunting area, the animal in view from the stand, the
// levels' bounds and check points, the rigs); the three grounds; and an
// opponent that wins some turns and loses others.

#include <gtest/gtest.h>

#include "content/BuildSettings.hpp"
#include "content/HuntContent.hpp"
#include "content/HuntWorld.hpp"
#include "content/World.hpp"
#include "game/hunt/LevelController.hpp"
#include "game/hunt/checkPoints.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/render/RenderSettings.hpp"
#include "platform/engine/text/JsonStrict.hpp"

namespace hunt::content {
namespace {

using test::HuntWorld;

TEST(HuntContentTest, TheCareerRisesInDifficulty) {
  const HuntContent& c = HuntContent::Load();
  const BuildSettings settings = BuildSettings::Load();
  struct Level {
    std::vector<std::string> animals;
    float timeLimit, distance;
    int bullets;
  };
  const std::vector<std::string> deer1{"deer"}, deer2{"deer", "deer"}, deer3{"deer", "deer", "deer"};
  // Entry n - 1 holds level n: animals, time limit, distance, bullets. A time limit of 0 means the
  // level isn't timed.
  const Level facts[] = {{deer1, 0, 70, 5},
                         {deer1, 90, 80, 5},
                         {deer2, 0, 90, 6},
                         {deer2, 90, 100, 6},
                         {{"wolf", "deer"}, 0, 110, 7},
                         {deer2, 75, 120, 7},
                         {deer3, 0, 130, 8},
                         {deer3, 100, 140, 8},
                         {{"wolf", "deer", "deer"}, 90, 150, 9},
                         {{"deer", "deer", "deer", "deer"}, 120, 150, 10}};
  for (int n = 1; n <= 10; ++n) {
    const Level& f = facts[n - 1];
    const LevelSpec& l = c.level(n);
    EXPECT_EQ(l.animals, f.animals) << n;
    EXPECT_EQ(l.time_limit, f.timeLimit) << n;
    EXPECT_EQ(l.distance, f.distance) << n;
    // Only levels 3 and 7 have a check point.
    EXPECT_EQ(l.check_point, n == 3 || n == 7) << n;
    // Bullets come from the build settings and not from the hunt's content, so this ties the two
    // files together. That list is indexed by the level number itself, without the - 1.
    EXPECT_EQ(settings.Default_LevelData.Levels[static_cast<size_t>(n)].bullets_No, f.bullets) << n;
  }
  // The two ends of the career: the walk doubles from 3 to 6 and the slow walk from 1 to 2.
  EXPECT_EQ(c.walkSpeed(1), 3.0f);
  EXPECT_EQ(c.walkSpeed(10), 6.0f);
  EXPECT_EQ(c.slowSpeed(1), 1.0f);
  EXPECT_EQ(c.slowSpeed(10), 2.0f);
  EXPECT_EQ(c.rifle(1).damage, 50);
  EXPECT_EQ(c.rifle(2).damage, 60);
  EXPECT_EQ(c.rifle(3).damage, 75);
  EXPECT_EQ(c.rifle(7).damage, 50);  // a number without a rifle: rifle 1
  // With 50 damage from rifle 1, a factor of 4 gives 200 for zone 1 and a factor of 0.5 gives 25
  // for zone 3.
  EXPECT_EQ(c.zone(1).multiplier * static_cast<float>(c.rifle(1).damage), 200.0f);
  EXPECT_EQ(c.zone(3).multiplier * static_cast<float>(c.rifle(1).damage), 25.0f);
}

TEST(HuntContentTest, BadDataIsRefusedWithTheFileTheKeyAndTheReason) {
  // A small valid document in which L, R, G3, G4 and G5 stand for whole objects. That keeps it
  // short enough to edit by plain text replacement.
  const std::string good =
      R"({"levels": [L,L,L,L,L,L,L,L,L,L], "challenge": {"objective": "o"}, "walk_speed": [3, 6],
    "slow_speed": [1, 2], "zones": [{"zone": "head", "code": 1, "multiplier": 4, "score": 10},
    {"zone": "body", "code": 0, "multiplier": 2, "score": 6}, {"zone": "rear", "code": 4, "multiplier": 1, "score": 4},
    {"zone": "leg", "code": 3, "multiplier": 0.5, "score": 2}, {"zone": "arm", "code": 2, "multiplier": 0.5, "score": 2}],
    "rifles": [R, R, R], "zoom_steps": [10], "player_aim": {"delayTimeToFollow": 0.4, "moveToFollowSpeed": 2},
    "opponent_aim": {"delayTimeToFollow": 0.1, "moveToFollowSpeed": 12}, "grounds": [G3, G4, G5]})";
  // Changes the first match only. If the text isn't found the document stays valid, so the row
  // shows up as "accepted" instead of passing unnoticed.
  auto make = [&](std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  // Puts the real objects in place of the short names. The edits are made before this step, so
  // they can work on the short form, such as "L,L" for a list of two levels.
  auto expand = [](std::string text) {
    const std::pair<std::string, std::string> parts[] = {
        {"L", R"({"animals": ["deer"], "distance": 70, "objective": "o"})"},
        {"R", R"({"damage": 50, "color": [0.5, 0.5, 0.5]})"},
        {"G3",
         R"({"build_index": 3, "name": "F", "tree": "pine", "ground": [0,0,0], "fog": [0,0,0], "sky": [0,0,0]})"},
        {"G4",
         R"({"build_index": 4, "name": "S", "tree": "pine", "ground": [0,0,0], "fog": [0,0,0], "sky": [0,0,0]})"},
        {"G5",
         R"({"build_index": 5, "name": "D", "tree": "pine", "ground": [0,0,0], "fog": [0,0,0], "sky": [0,0,0]})"}};
    for (const auto& [key, value] : parts) {
      // The search goes on behind the inserted text, so an object just put in isn't scanned for
      // the same name again.
      for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
        // A name counts only when no letter or digit touches it, so a capital inside a longer key
        // is left alone. The start and end of the text count as borders.
        const bool word = (at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]))) &&
                          (at + key.size() >= text.size() ||
                           !std::isalnum(static_cast<unsigned char>(text[at + key.size()])));
        if (word) text.replace(at, key.size(), value);
      }
    }
    return text;
  };
  // The unedited document must be accepted first, or the refusals below could come from something
  // other than the edit.
  EXPECT_NO_THROW(HuntContent::Parse(expand(good), "h.json"));
  struct Case {
    std::string text;
    const char* message;
  };
  // Each row breaks one rule. Changing code 4 to 1 gives the third zone the head's code, so the
  // error names zones[2]. With G4 twice, index 4 appears two times and 5 not at all, and the
  // message names the 4.
  const Case cases[] = {
      {make(good, "L,L,L,L,L,L,L,L,L,L", "L,L"), "h.json: levels: must hold the ten career levels"},
      {make(good, "\"walk_speed\"", "\"walk_sped\""), "h.json: walk_sped: is not a known setting"},
      {make(good, "[3, 6]", "[6, 3]"), "h.json: walk_speed: must not fall over the career"},
      {make(good, "\"code\": 4", "\"code\": 1"), "h.json: zones[2].zone: zone code 1 is the head"},
      {make(good, "\"score\": 10", "\"score\": \"ten\""), "h.json: zones[0].score: must be a whole number"},
      {make(good, "\"zoom_steps\": [10]", "\"zoom_steps\": [10], \"routes\": {\"loop\": true}"),
       "h.json: routes.loop: a target animal's route must not loop: its end is the escape, so a missed shot "
       "ends "
       "a turn"},
      {make(good, "[G3, G4, G5]", "[G3, G4, G4]"), "h.json: grounds: must hold build index 4 exactly once"},
  };
  for (const Case& c : cases) {
    try {
      HuntContent::Parse(expand(c.text), "h.json");
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const ContentError& e) {
      // Compared in full, so the file name, key path and reason all have to be right.
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  std::string wolfLate = expand(good);
  // Edited after expansion, because the animals list exists only inside the object put in for L.
  // The first match belongs to levels[0], and 8 is the length of ["deer"] with its brackets and
  // quotes.
  wolfLate.replace(wolfLate.find("[\"deer\"]"), 8, "[\"deer\", \"wolf\"]");
  try {
    HuntContent::Parse(wolfLate, "h.json");
    ADD_FAILURE() << "a wolf after a deer was accepted";
  } catch (const ContentError& e) {
    EXPECT_EQ(std::string(e.what()),
              "h.json: levels[0].animals[1]: a wolf can only take the first animal's place");
  }
}

// The first point of the body of the animal a ray from the stand's eye
// meets: the animal itself, not the ground or a tree before it.
Collider* FirstStruck(Vector3 eye, Vector3 at) {
  // The direction isn't scaled to length 1: it only has to point at the target, as the ray has no
  // end. Triggers are ignored, so the level's bounds can't hide the animal. The result is null
  // when nothing is struck.
  RaycastHit hit;
  if (!Physics::Raycast(eye, at - eye, hit, Physics::kInfinity, Physics::DefaultRaycastLayers,
                        QueryTriggerInteraction::Ignore))
    return nullptr;
  return hit.collider.get();
}

// Thirty worlds, ten levels on each of three grounds, because trees and terrain differ by ground
// and could block a view that is clear elsewhere.
TEST(HuntSceneTest, EveryLevelOnEveryGroundHasItsAnimalInViewOnRoutesInsideTheArea) {
  for (int ground = 3; ground <= 5; ++ground) {
    for (int level = 1; level <= 10; ++level) {
      HuntWorld w({level, 1, ground});
      const LevelSpec& spec = HuntContent::Load().level(level);
      GamePlay& screen = w.screen();
      // Stops the test on failure, since the controller is then taken from this same object and
      // used without a null check.
      ASSERT_TRUE(screen.levels[static_cast<size_t>(level)]->activeInHierarchy());
      auto* controller = screen.levels[static_cast<size_t>(level)]->GetComponent<LevelController>();
      EXPECT_EQ(controller->TotalEnemy, static_cast<int>(spec.animals.size()));
      EXPECT_EQ(controller->TimeBasedLevel, spec.time_limit > 0);
      // Looking at the first animal is enough, as the content refuses a wolf in any later place.
      EXPECT_EQ(controller->IsWolfLevel, spec.animals.front() == "wolf");
      EXPECT_EQ(controller->gameObject().GetComponentInChildren<checkPoints>() != nullptr, spec.check_point);
      int failing = 0;
      for (Collider* c : controller->gameObject().GetComponentsInChildren<Collider>())
        failing += c->isTrigger && c->CompareTag("failed");
      // Four trigger colliders tagged "failed" bound the level. A collider with the tag that isn't
      // a trigger doesn't count.
      EXPECT_EQ(failing, 4);
      w.Frames(12);  // the player at the stand, the animal registered
      AiController* animal = w.animal();
      // The animal is known only after the frames above have run. Everything below reads through
      // this pointer.
      ASSERT_TRUE(animal) << level;
      for (const Ref<GameObject>& route : animal->waypointParent) {
        // The first child of a route is its first waypoint, the one that has to lie at the level's
        // distance.
        const Transform& first = *route->transform().GetChild(0);
        const Vector3 p = first.position();
        // Measured flat from the origin, leaving out height, so hills don't change the range: 70
        // for level 1, 150 for level 10.
        EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), spec.distance, 0.01) << level;
        for (int i = 0; i < route->transform().childCount(); ++i) {
          const Vector3 q = route->transform().GetChild(i)->position();
          // Every waypoint is checked and not just the first, so no part of a route may leave the
          // area.
          EXPECT_TRUE(world::InArea(q.x, q.z, 40)) << "level " << level << " ground " << ground;
        }
      }
      EXPECT_FALSE(animal->isLoop);
      const Vector3 eye = w.view()->viewCamera->transform().position();
      Transform* body = animal->transform().Find("body");
      // Aimed from the real camera position at the body, so a trunk or a rise between them is what
      // gets returned.
      Collider* seen = FirstStruck(eye, body->position());
      ASSERT_TRUE(seen) << level;
      // Any collider under the animal is accepted, since another part of it may stand in front of
      // the body.
      EXPECT_TRUE(seen->transform().IsChildOf(animal->transform()))
          << "level " << level << " ground " << ground << ": the view meets " << seen->name();
    }
  }
}

TEST(HuntSceneTest, TheChallengeHuntsOneAnimalAtItsOwnRange) {
  // Career level 7 on ground 4. Level 7 has three deer in the career, so a single target shows
  // that the challenge follows its own rules.
  HuntWorld w({7, 2, 4});
  GamePlay& screen = w.screen();
  // Entry 0 is used although the career level is 7: the list isn't indexed by that number here.
  auto* controller = screen.multiplayerslevel[0]->GetComponent<LevelController>();
  EXPECT_TRUE(controller->gameObject().activeInHierarchy());
  EXPECT_EQ(controller->TotalEnemy, 1);
  // The deer are kept by the screen and not by the controller, so this list stays empty while the
  // screen's holds three.
  EXPECT_TRUE(controller->enemies.empty());
  EXPECT_FALSE(controller->IsWolfLevel);
  EXPECT_EQ(controller->TotalBullets, 8);  // the bullets of the career level (7)
  ASSERT_EQ(screen.enemies.size(), 3u);
  for (const Ref<GameObject>& deer : screen.enemies) {
    auto* ai = deer->GetComponent<AiController>();
    EXPECT_FALSE(ai->isLoop);
    // Speed and distance come from the challenge's own entry, not from those of level 7.
    EXPECT_EQ(ai->movementSpeed, HuntContent::Load().challenge.walk_speed);
    const Vector3 p = ai->waypointParent[0]->transform().GetChild(0)->position();
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), HuntContent::Load().challenge.distance, 0.01);
  }
  EXPECT_EQ(LayerMask::LayerToName(3), "Animals");
  EXPECT_EQ(screen.players.size(), 11u);
  EXPECT_EQ(screen.AiPlayers.size(), 11u);
  EXPECT_EQ(screen.GunMainTexture.size(), 60u);
}

TEST(HuntSceneTest, EachGroundHasItsTerrainSolidPropsFogAndSky) {
  for (int ground = 3; ground <= 5; ++ground) {
    HuntWorld w({1, 1, ground});
    const GroundSpec& spec = HuntContent::Load().ground(ground);
    EXPECT_TRUE(SceneManager::GetSceneByBuildIndex(ground).IsValid()) << ground;
    EXPECT_TRUE(RenderSettings::fog());
    // The data gives three channels, and the fourth must be fully opaque.
    EXPECT_EQ(RenderSettings::fogColor(), (Color{spec.fog[0], spec.fog[1], spec.fog[2], 1}));
    EXPECT_EQ(RenderSettings::skybox().name(), "Sky_" + spec.name);
    EXPECT_TRUE(Object::FindObjectOfType<TerrainCollider>());
    int solid = 0;
    // Collects colliders from every root of the ground's scene. More than 20 means that the
    // terrain's collider can't be all there is, so the props are solid too.
    for (GameObject* root : SceneManager::GetSceneByBuildIndex(ground).GetRootGameObjects())
      solid += static_cast<int>(root->GetComponentsInChildren<Collider>().size());
    EXPECT_GT(solid, 20) << ground;
  }
}

TEST(OpponentTest, TheOpponentKillsInSomeTurnsAndMissesInOthers) {
  // Its turn: 2 s to start by itself, 2.2 s to its shot, 2.7 s of death.
  int kills = 0, points = 0, turns = 0;
  // One turn for each seed from 1 to 40, each in a world of its own.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    HuntWorld w({1, 2, 4, /*playersTurn=*/false, seed});
    // The steps of a turn add up to 2 + 2.2 + 2.7 = 6.9 s, so 7.5 leaves a little time for the
    // death to finish.
    w.Seconds(7.5);
    ++turns;
    // The animal may be absent, so it is tested before its state is read. An absent one counts as
    // no kill.
    kills += w.animal() && w.animal()->isDead;
    // Added up once per turn, which needs the shared counter to begin each world at zero. Points
    // carried over would break the upper limit below.
    points += constant::AIPointCounter;
  }
  // About three turns in ten end with a kill, worth 30 (body) or 50 (head).
  EXPECT_GE(kills, 6);
  // Three in ten of 40 turns is 12, and 6 to 20 is a wide band around it. It still rules out an
  // opponent that always or never hits.
  EXPECT_LE(kills, 20);
  // With 12 kills the points must lie between 360 and 600. Points from a turn without a kill could
  // push the sum over the limit.
  EXPECT_GE(points, 30 * kills);
  EXPECT_LE(points, 50 * kills);
  // Writes the figures into the test report, so a shift inside the allowed band can still be seen.
  RecordProperty("opponent_kills_per_40_turns", kills);
  RecordProperty("opponent_points_per_40_turns", points);
}

}  // namespace
}  // namespace hunt::content
