/*
 * Turns the menu's JSON text into a MenuContent that the menu builder can use without checks of
 * its own. Parse reads into a fresh object and then runs Validate, which throws at the first
 * fault, so a caller gets checked content or an exception. Load does this once for the built-in
 * text.
 */
#include "content/MenuContent.hpp"

#include "platform/engine/text/JsonStrict.hpp"

extern const char kMenuContentJson[];

namespace hunt::content {
namespace {

constexpr int kMostRifles = 9;  // a rifle's number is one digit of its stored key

void Validate(const MenuContent& c, std::string_view source) {
  auto fail = [source](const std::string& path, const std::string& reason) {
    throw ContentError(std::string(source), path, reason);
  };
  // Has to come first: fail throws, so the read of rifles[0] below never meets an empty list.
  if (c.rifles.empty() || c.rifles.size() > kMostRifles) fail("rifles", "must hold 1 to 9 rifles");
  if (c.rifles[0].price != 0 || c.rifles[0].rewarded_video)
    fail("rifles[0]", "rifle 1 is every player's from the first launch: price 0 and no rewarded video");
  for (size_t i = 0; i < c.rifles.size(); ++i)
    if (c.rifles[i].price < 0) fail("rifles[" + std::to_string(i) + "].price", "must be 0 or more coins");
  if (c.grounds.empty()) fail("grounds", "must hold the hunting grounds");
  int claimable = 0;
  for (size_t i = 0; i < c.grounds.size(); ++i) {
    const GroundOffer& g = c.grounds[i];
    const std::string at = "grounds[" + std::to_string(i) + "]";
    if (g.build_index < 3 || g.build_index > 5)
      fail(at + ".build_index", "must be a hunting ground's scene: 3 forest, 4 snow or 5 desert");
    // Looks only at earlier entries, so a repeated ground is reported at its second place.
    for (size_t k = 0; k < i; ++k)
      if (c.grounds[k].build_index == g.build_index)
        fail(at + ".build_index", "ground " + std::to_string(g.build_index) + " is listed twice");
    if (g.name.empty()) fail(at + ".name", "must be set");
    claimable += g.claimable ? 1 : 0;
  }
  if (claimable != 1) fail("grounds", "exactly one ground must be claimable: the claim screen unlocks one");
}

}  // namespace

MenuContent MenuContent::Parse(std::string_view text, std::string_view source) {
  MenuContent c;
  ReadStrict(text, c, source);
  Validate(c, source);
  return c;
}

const MenuContent& MenuContent::Load() {
  static const MenuContent content = Parse(kMenuContentJson, "content/data/menu.json");
  return content;
}

int MenuContent::claimableGround() const {
  for (const GroundOffer& g : grounds)
    if (g.claimable) return g.build_index;
  // Reached only by an object that did not pass through Parse, such as a default one.
  return 0;
}

}  // namespace hunt::content
