/*
 * Turns the hunt's JSON text into a checked HuntContent and answers lookups on it. Parse fills the
 * struct, then Validate walks it and throws a ContentError at the first fault, so a caller gets
 * either a complete content or none. Load does this for the built-in text and keeps the one result
 * for the whole run. The lookups do no checking of their own: they index and fall back on first
 * entries, relying on the list sizes Validate has enforced.
 */
#include "content/HuntContent.hpp"

#include <cmath>

#include "platform/engine/text/JsonStrict.hpp"

// Declared outside the namespace, so the definition must sit at global scope too. It reaches Parse
// as a string_view measured up to the first zero character, so the text must be zero-terminated.
extern const char kHuntContentJson[];

namespace hunt::content {
namespace {

class Checker {
 public:
  explicit Checker(std::string_view source) : source_(source) {}
  // Never returns, so the code after a failed check can rely on what was checked: Range reads r[0]
  // and r[1] only once the size is known to be 2.
  [[noreturn]] void Fail(const std::string& path, const std::string& reason) const {
    throw ContentError(std::string(source_), path, reason);
  }
  void Positive(float value, const std::string& path) const {
    // Written as a negated comparison because NaN compares false with everything and so fails
    // here; infinity passes the comparison and is caught by isfinite.
    if (!(value > 0) || !std::isfinite(value)) Fail(path, "must be a number above 0");
  }
  void Colour(const std::vector<float>& c, const std::string& path) const {
    if (c.size() != 3) Fail(path, "must be three numbers: red, green, blue");
    for (float f : c)
      if (!(f >= 0 && f <= 1)) Fail(path, "colour parts must lie in 0 to 1");
  }
  void Range(const std::vector<float>& r, const std::string& path) const {
    if (r.size() != 2) Fail(path, "must be two numbers: the first level's and the last level's");
    Positive(r[0], path + "[0]");
    Positive(r[1], path + "[1]");
    // Equal ends are allowed and give the same speed on every level.
    if (r[1] < r[0]) Fail(path, "must not fall over the career");
  }

 private:
  // A view, not a copy: the text it names must outlive the checker. Fail copies it into the error,
  // which may travel further.
  std::string_view source_;
};

// Checks run in a fixed order and stop at the first fault, so a file with several faults reveals
// them one at a time. Paths are built with the list index, such as levels[3].animals[1], to lead
// straight to the entry.
void Validate(const HuntContent& c, const Checker& check) {
  if (c.levels.size() != HuntContent::kLevels) check.Fail("levels", "must hold the ten career levels");
  for (size_t i = 0; i < c.levels.size(); ++i) {
    const LevelSpec& l = c.levels[i];
    const std::string at = "levels[" + std::to_string(i) + "]";
    if (l.animals.empty() || l.animals.size() > 4) check.Fail(at + ".animals", "must name 1 to 4 animals");
    for (size_t a = 0; a < l.animals.size(); ++a) {
      const std::string& kind = l.animals[a];
      const std::string where = at + ".animals[" + std::to_string(a) + "]";
      if (kind != "deer" && kind != "wolf") check.Fail(where, "must be \"deer\" or \"wolf\"");
      // The order within the list matters: wolf, deer passes, while deer, wolf fails at
      // animals[1]. A level can therefore hold one wolf at most.
      if (kind == "wolf" && a != 0) check.Fail(where, "a wolf can only take the first animal's place");
    }
    if (!(l.time_limit >= 0) || !std::isfinite(l.time_limit))
      check.Fail(at + ".time_limit", "must be 0 or more");
    // Exactly 10 is refused and exactly 300 accepted. NaN fails the negated test and infinity the
    // upper bound, so no isfinite is needed.
    if (!(l.distance > 10 && l.distance <= 300))
      check.Fail(at + ".distance", "must lie above 10 and up to 300 m");
    if (l.objective.empty()) check.Fail(at + ".objective", "must be set");
  }
  if (c.challenge.objective.empty()) check.Fail("challenge.objective", "must be set");
  if (!(c.challenge.distance > 10 && c.challenge.distance <= 300))
    check.Fail("challenge.distance", "must lie above 10 and up to 300 m");
  check.Positive(c.challenge.walk_speed, "challenge.walk_speed");
  check.Positive(c.challenge.slow_speed, "challenge.slow_speed");
  check.Positive(c.challenge.route_seconds, "challenge.route_seconds");
  check.Range(c.walk_speed, "walk_speed");
  check.Range(c.slow_speed, "slow_speed");
  if (c.routes.loop)
    check.Fail("routes.loop",
               "a target animal's route must not loop: its end is the escape, so a missed shot ends a turn");
  if (c.routes.count < 1 || c.routes.count > 8) check.Fail("routes.count", "must be 1 to 8");
  check.Positive(c.routes.seconds, "routes.seconds");
  check.Positive(c.routes.spacing, "routes.spacing");
  if (!(c.routes.spread >= 0 && c.routes.spread <= 30))
    check.Fail("routes.spread", "must lie in 0 to 30 degrees");
  if (c.zones.size() != 5) check.Fail("zones", "must hold the five zones");
  // The position in this array is the zone code, so its order must stay in step with the codes.
  static const char* const kNames[] = {"body", "head", "arm", "leg", "rear"};
  // Five entries with each code from 0 to 4 found exactly once leave no room for a stray code: an
  // entry with code 7 would make one of the five go missing.
  for (int code = 0; code < 5; ++code) {
    int found = 0;
    for (size_t i = 0; i < c.zones.size(); ++i) {
      const ZoneSpec& z = c.zones[i];
      if (z.code != code) continue;
      ++found;
      const std::string at = "zones[" + std::to_string(i) + "]";
      if (z.zone != kNames[code])
        check.Fail(at + ".zone", "zone code " + std::to_string(code) + " is the " + kNames[code]);
      check.Positive(z.multiplier, at + ".multiplier");
      if (z.score <= 0) check.Fail(at + ".score", "must be above 0");
    }
    if (found != 1) check.Fail("zones", std::string("must hold the ") + kNames[code] + " exactly once");
  }
  if (c.deer_hit_points <= 0) check.Fail("deer_hit_points", "must be above 0");
  if (c.wolf_hit_points <= 0) check.Fail("wolf_hit_points", "must be above 0");
  if (c.rifles.size() != 3) check.Fail("rifles", "must hold the three rifles");
  for (size_t i = 0; i < c.rifles.size(); ++i) {
    const std::string at = "rifles[" + std::to_string(i) + "]";
    if (c.rifles[i].damage <= 0) check.Fail(at + ".damage", "must be above 0");
    check.Colour(c.rifles[i].color, at + ".color");
  }
  check.Positive(c.projectile_speed, "projectile_speed");
  if (c.zoom_steps.empty()) check.Fail("zoom_steps", "must hold at least one zoom level");
  // Each step is checked by itself; their order is not.
  for (size_t i = 0; i < c.zoom_steps.size(); ++i)
    if (!(c.zoom_steps[i] > 0 && c.zoom_steps[i] < 60))
      check.Fail("zoom_steps[" + std::to_string(i) + "]", "must be a field of view above 0 and below 60");
  // Pairs each aim with its key, so both pass the same checks and errors still name the right one.
  for (const auto& [aim, name] :
       {std::pair{&c.player_aim, "player_aim"}, std::pair{&c.opponent_aim, "opponent_aim"}}) {
    if (!(aim->delayTimeToFollow >= 0))
      check.Fail(std::string(name) + ".delayTimeToFollow", "must be 0 or more");
    check.Positive(aim->moveToFollowSpeed, std::string(name) + ".moveToFollowSpeed");
  }
  if (c.grounds.size() != 3) check.Fail("grounds", "must hold the forest, snow and desert grounds");
  for (int index = 3; index <= 5; ++index) {
    int found = 0;
    for (size_t i = 0; i < c.grounds.size(); ++i) {
      const GroundSpec& g = c.grounds[i];
      const std::string at = "grounds[" + std::to_string(i) + "]";
      // Stands before the skip below, so a ground with a foreign index is reported as such, not as
      // a missing ground.
      if (g.build_index < 3 || g.build_index > 5) check.Fail(at + ".build_index", "must be 3, 4 or 5");
      if (g.build_index != index) continue;
      ++found;
      if (g.name.empty()) check.Fail(at + ".name", "must be set");
      if (!(g.relief >= 0 && g.relief <= 60)) check.Fail(at + ".relief", "must lie in 0 to 60 m");
      if (g.trees < 0 || g.trees > 2000) check.Fail(at + ".trees", "must be 0 to 2000");
      if (g.rocks < 0 || g.rocks > 2000) check.Fail(at + ".rocks", "must be 0 to 2000");
      // The solid trees are counted among the trees, not added to them: with 100 trees and 12
      // solid ones, 88 are scenery.
      if (g.solid_trees < 0 || g.solid_trees > g.trees)
        check.Fail(at + ".solid_trees", "must be 0 to the trees");
      if (g.solid_rocks < 0 || g.solid_rocks > g.rocks)
        check.Fail(at + ".solid_rocks", "must be 0 to the rocks");
      if (g.tree != "pine" && g.tree != "snowpine" && g.tree != "cactus")
        check.Fail(at + ".tree", "must be \"pine\", \"snowpine\" or \"cactus\"");
      check.Colour(g.ground, at + ".ground");
      check.Colour(g.fog, at + ".fog");
      check.Colour(g.sky, at + ".sky");
      if (!(g.fog_density >= 0 && g.fog_density < 1)) check.Fail(at + ".fog_density", "must lie in 0 to 1");
    }
    if (found != 1) check.Fail("grounds", "must hold build index " + std::to_string(index) + " exactly once");
  }
}

// Interpolates linearly from the first level's value to the last level's. The divisor is 9, the
// steps between ten levels: for a range of 2 to 5, level 4 gives t = 3/9 and a value of 3. Levels
// outside 1 to 10 take the nearest end, so the result never leaves the range.
float AlongCareer(const std::vector<float>& range, int n) {
  const int level = n < 1 ? 1 : (n > HuntContent::kLevels ? HuntContent::kLevels : n);
  const float t = static_cast<float>(level - 1) / static_cast<float>(HuntContent::kLevels - 1);
  return range[0] + (range[1] - range[0]) * t;
}

}  // namespace

HuntContent HuntContent::Parse(std::string_view text, std::string_view source) {
  HuntContent c;
  ReadStrict(text, c, source);
  Validate(c, Checker(source));
  return c;
}

const HuntContent& HuntContent::Load() {
  // A function's static is initialised once, even with several threads calling. If Parse throws,
  // it stays uninitialised and the next call parses again.
  static const HuntContent content = Parse(kHuntContentJson, "content/data/hunt.json");
  return content;
}

// Clamps instead of failing: level(0) is the first level and level(14) the tenth. The index is
// valid because Validate insists on ten levels.
const LevelSpec& HuntContent::level(int n) const {
  const int at = n < 1 ? 1 : (n > kLevels ? kLevels : n);
  return levels[static_cast<size_t>(at - 1)];
}

float HuntContent::walkSpeed(int n) const { return AlongCareer(walk_speed, n); }
float HuntContent::slowSpeed(int n) const { return AlongCareer(slow_speed, n); }

const ZoneSpec& HuntContent::zone(int code) const {
  for (const ZoneSpec& z : zones)
    if (z.code == code) return z;
  // An unknown code gets the first zone in file order, whichever code that one has.
  return zones.front();
}

const RifleSpec& HuntContent::rifle(int n) const {
  // Numbers count from 1, so rifle(2) is rifles[1], while 0 or 4 gives the first rifle.
  return n >= 1 && n <= static_cast<int>(rifles.size()) ? rifles[static_cast<size_t>(n - 1)] : rifles.front();
}

const GroundSpec& HuntContent::ground(int buildIndex) const {
  for (const GroundSpec& g : grounds)
    if (g.build_index == buildIndex) return g;
  // An unknown index is retried as 4. The test for 4 ends the recursion after that one step, even
  // if no ground had index 4.
  return buildIndex == 4 ? grounds.front() : ground(4);
}

}  // namespace hunt::content
