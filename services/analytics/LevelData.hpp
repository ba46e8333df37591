#pragma once
// The plain records the remote configurations carry.
//
// LevelData: the per-level bullet counts, {"Levels":[{"level_No":1,"bullets_No":5},...]},
// indexed by the game's current level index (not by level_No).
// RootObject / LTVData: the revenue thresholds, {"ltvjson":{"AdLTV_OneDay_Top10Percent":...}},
// each member a single-precision float; missing members read as 0.

#include <vector>

namespace hunt {

struct Data {
  int level_No = 0;
  int bullets_No = 0;
  template <class Self, class Visit>
  static void Fields(Self& self, Visit& visit) {
    visit("level_No", self.level_No);
    visit("bullets_No", self.bullets_No);
  }
};

struct LevelData {
  std::vector<Data> Levels;
  template <class Self, class Visit>
  static void Fields(Self& self, Visit& visit) {
    visit("Levels", self.Levels);
  }
};

struct LTVData {
  float AdLTV_OneDay_Top10Percent = 0;
  float AdLTV_OneDay_Top20Percent = 0;
  float AdLTV_OneDay_Top30Percent = 0;
  float AdLTV_OneDay_Top40Percent = 0;
  float AdLTV_OneDay_Top50Percent = 0;
  template <class Self, class Visit>
  static void Fields(Self& self, Visit& visit) {
    visit("AdLTV_OneDay_Top10Percent", self.AdLTV_OneDay_Top10Percent);
    visit("AdLTV_OneDay_Top20Percent", self.AdLTV_OneDay_Top20Percent);
    visit("AdLTV_OneDay_Top30Percent", self.AdLTV_OneDay_Top30Percent);
    visit("AdLTV_OneDay_Top40Percent", self.AdLTV_OneDay_Top40Percent);
    visit("AdLTV_OneDay_Top50Percent", self.AdLTV_OneDay_Top50Percent);
  }
};

struct RootObject {
  LTVData ltvjson;
  template <class Self, class Visit>
  static void Fields(Self& self, Visit& visit) {
    visit("ltvjson", self.ltvjson);
  }
};

}  // namespace hunt
