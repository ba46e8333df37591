#pragma once
// ScoreManager: the older scoring path, for targets that die as ragdolls. A
// kill scores by zone and distance; the overlay shows the total, the best
// distance and, for 3 s after each scoring shot, a banner of the zone, the
// distance and the points.
//
//   AddScore(score, distance, suffix)
//   DistanceFactor(distance), Points(score, distance)   the scoring rules

#include <optional>
#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/GUIStyle.hpp"

namespace hunt {

class ScoreManager : public Behaviour {
 public:
  std::optional<GUISkin> skin;
  int Score = 0;
  float BestDistance = 0;
  float lastestDistance = 0;
  float timeTemp = 0;
  bool showdistance = false;
  int scorePlus = 0;
  std::string hitType;

  void Update() override;
  void OnGUI() override;
  void AddScore(int score, float distance, int suffix);

  static int DistanceFactor(float distance);
  static int Points(int score, float distance);
  // The zone text, or null for a code without one.
  static const char* ZoneText(int suffix);
};

}  // namespace hunt
