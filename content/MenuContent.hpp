#pragma once
// MenuContent: the main menu's content facts, read from content/data/menu.json
// and validated on load: the rifles on sale (rifle 1 first, free) and which
// of them a rewarded video unlocks, and the hunting grounds on the ground
// panel with the one ground that is claimed rather than open. Any fault is a
// ContentError naming the file, the key and the reason.
//
//   MenuContent::Load()                 the build's own file
//   MenuContent::Parse(text, source)    the same from any text
//   claimableGround()                   the build index of the claimable ground

#include <string>
#include <string_view>
#include <vector>

namespace hunt::content {

struct RifleOffer {
  int price = 0;                // coins
  bool rewarded_video = false;  // a rewarded video unlocks it too
  template <class Self, class Visit>
  static void Fields(Self& s, Visit& v) {
    v("price", s.price);
    v("rewarded_video", s.rewarded_video);
  }
};

struct GroundOffer {
  int build_index = 0;  // 3 forest, 4 snow, 5 desert
  std::string name;
  bool claimable = false;  // locked until claimed on the claim screen ("EnvClaim")
  template <class Self, class Visit>
  static void Fields(Self& s, Visit& v) {
    v("build_index", s.build_index);
    v("name", s.name);
    v("claimable", s.claimable);
  }
};

struct MenuContent {
  std::vector<RifleOffer> rifles;  // rifle n at n - 1
  std::vector<GroundOffer> grounds;

  template <class Self, class Visit>
  static void Fields(Self& s, Visit& v) {
    v("rifles", s.rifles);
    v("grounds", s.grounds);
  }

  static const MenuContent& Load();
  static MenuContent Parse(std::string_view text, std::string_view source);

  int claimableGround() const;
};

}  // namespace hunt::content
