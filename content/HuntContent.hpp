#pragma once
// HuntContent: the hunt's content facts, read from content/data/hunt.json
// and validated on load: the ten career levels and the challenge, the
// animals' speeds over the career, their routes, the body zones, the rifles,
// the aim assist of the player and the opponent, and the three hunting
// grounds. Any fault is a ContentError naming the file, the key and the
// reason.
//
//   HuntContent::Load()                 the build's own file
//   HuntContent::Parse(text, source)    the same from any text
//   level(n)                            career level n (1 to 10)
//   walkSpeed(n), slowSpeed(n)          the animals' speeds on level n
//   zone(code), rifle(n), ground(index) lookups (rifle 1 for a number out of range)

#include <string>
#include <string_view>
#include <vector>

namespace hunt::content {

struct LevelSpec {
  std::vector<std::string> animals;  // "deer" or "wolf"; a wolf only comes first
  float time_limit = 0;              // seconds; 0: no limit
  float distance = 70;               // metres from the stand to the first animal
  std::string objective;
  bool check_point = false;  // a check point on the way to a better stand
  template <class Self, class Visit>
  static void Fields(Self& s, Visit& v) {
    v("animals", s.animals);
    v("time_limit", s.time_limit);
    v("distance", s.distance);
    v("objective", s.objective);
    v("check_point", s.check_point);
  }
};

// The challenge is hunted at a range and pace of its own, whatever the
// player's career level: a fair duel for both hunters.
struct ChallengeSpec {
  std::string objective;
  float distance = 70;
  float walk_speed = 3;
  float slow_speed = 1;
  float route_seconds = 12;  // short: a missed opponent's shot ends the turn by the escape
  template <class Self, class Visit>
  static void Fields(Self& s, Visit& v) {
    v("objective", s.objective);
    v("distance", s.distance);
    v("walk_speed", s.walk_speed);
    v("slow_speed", s.slow_speed);
    v("route_seconds", s.route_seconds);
  }
};

struct RouteSpec {
  int count = 3;        // routes per animal kind
  bool loop = false;    // a target animal's route must end: its end is the escape
  float seconds = 100;  // how long an animal walking at full speed takes to the end
  float spacing = 20;   // metres between waypoints
  float spread = 15;    // degrees between the routes' starts, seen from the stand
  template <class Self, class Visit>
  static void Fields(Self& s, Visit& v) {
    v("count", s.count);
    v("loop", s.loop);
    v("seconds", s.seconds);
    v("spacing", s.spacing);
    v("spread", s.spread);
  }
};

struct ZoneSpec {
  std::string zone;  // head, body, rear, leg, arm
  int code = 0;      // 0 body, 1 head, 2 arm, 3 leg, 4 rear
  float multiplier = 1;
  int score = 0;
  template <class Self, class Visit>
  static void Fields(Self& s, Visit& v) {
    v("zone", s.zone);
    v("code", s.code);
    v("multiplier", s.multiplier);
    v("score", s.score);
  }
};

struct RifleSpec {
  int damage = 50;
  std::vector<float> color;  // r, g, b in [0, 1]
  template <class Self, class Visit>
  static void Fields(Self& s, Visit& v) {
    v("damage", s.damage);
    v("color", s.color);
  }
};

struct AimSpec {
  float delayTimeToFollow = 0;
  float moveToFollowSpeed = 0;
  template <class Self, class Visit>
  static void Fields(Self& s, Visit& v) {
    v("delayTimeToFollow", s.delayTimeToFollow);
    v("moveToFollowSpeed", s.moveToFollowSpeed);
  }
};

struct GroundSpec {
  int build_index = 0;  // 3 forest, 4 snow, 5 desert
  std::string name;
  int seed = 0;       // of the height function and the placement of trees and rocks
  float relief = 10;  // metres of hills around the hunting area
  int trees = 0;
  int rocks = 0;
  int solid_trees = 0;  // of the trees, those standing in the area's outer band, as colliders
  int solid_rocks = 0;
  std::string tree;  // pine, snowpine, cactus
  std::vector<float> ground, fog, sky;
  float fog_density = 0.005f;
  template <class Self, class Visit>
  static void Fields(Self& s, Visit& v) {
    v("build_index", s.build_index);
    v("name", s.name);
    v("seed", s.seed);
    v("relief", s.relief);
    v("trees", s.trees);
    v("rocks", s.rocks);
    v("solid_trees", s.solid_trees);
    v("solid_rocks", s.solid_rocks);
    v("tree", s.tree);
    v("ground", s.ground);
    v("fog", s.fog);
    v("fog_density", s.fog_density);
    v("sky", s.sky);
  }
};

struct HuntContent {
  std::vector<LevelSpec> levels;
  ChallengeSpec challenge;
  std::vector<float> walk_speed;  // first and last career level
  std::vector<float> slow_speed;
  RouteSpec routes;
  std::vector<ZoneSpec> zones;
  int deer_hit_points = 100;
  int wolf_hit_points = 80;
  std::vector<RifleSpec> rifles;
  float projectile_speed = 300;
  std::vector<float> zoom_steps;  // after the first, which the rifle sets
  AimSpec player_aim;
  AimSpec opponent_aim;
  std::vector<GroundSpec> grounds;

  template <class Self, class Visit>
  static void Fields(Self& s, Visit& v) {
    v("levels", s.levels);
    v("challenge", s.challenge);
    v("walk_speed", s.walk_speed);
    v("slow_speed", s.slow_speed);
    v("routes", s.routes);
    v("zones", s.zones);
    v("deer_hit_points", s.deer_hit_points);
    v("wolf_hit_points", s.wolf_hit_points);
    v("rifles", s.rifles);
    v("projectile_speed", s.projectile_speed);
    v("zoom_steps", s.zoom_steps);
    v("player_aim", s.player_aim);
    v("opponent_aim", s.opponent_aim);
    v("grounds", s.grounds);
  }

  static constexpr int kLevels = 10;

  static const HuntContent& Load();
  static HuntContent Parse(std::string_view text, std::string_view source);

  const LevelSpec& level(int n) const;
  float walkSpeed(int n) const;
  float slowSpeed(int n) const;
  const ZoneSpec& zone(int code) const;
  const RifleSpec& rifle(int n) const;
  const GroundSpec& ground(int buildIndex) const;
};

}  // namespace hunt::content
