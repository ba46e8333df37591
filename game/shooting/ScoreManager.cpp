/*
 * Scores ragdoll kills and draws the result. AddScore does the arithmetic and leaves it in fields,
 * which OnGUI only reads. Update ends the banner by clearing showdistance, while the total and
 * best distance stay on screen.
 */
#include "game/shooting/ScoreManager.hpp"

#include "platform/device/Device.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "platform/engine/time/Time.hpp"
#include "platform/engine/ui/GUI.hpp"
#include "platform/math/Mathf.hpp"

namespace hunt {

const char* ScoreManager::ZoneText(int suffix) {
  switch (suffix) {
    case 0:
      return "Body shot";
    case 1:
      return "Head shot";
    case 2:
      return "Arm shot";
    case 3:
      return "Leg shot";
    case 4:
      return "Ass shot";
    default:
      return nullptr;
  }
}

// The bounds are strict: exactly 500 still gives 1, and anything just above it gives 2.
int ScoreManager::DistanceFactor(float distance) {
  if (distance > 1500) return 10;
  if (distance > 1000) return 5;
  if (distance > 500) return 2;
  return 1;
}

// Distance counts twice, through the factor and through one extra step per full 10 units. A score
// of 10 at 650 gives 10 * 2 * (65 + 1) = 1320.
int ScoreManager::Points(int score, float distance) {
  return score * DistanceFactor(distance) * (static_cast<int>(distance * 0.1f) + 1);
}

void ScoreManager::AddScore(int score, float distance, int suffix) {
  // A code without a text leaves the previous hitType in the banner; the points are still added.
  if (const char* text = ZoneText(suffix)) hitType = text;
  scorePlus = Points(score, distance);
  Score += scorePlus;
  lastestDistance = distance;
  if (distance > BestDistance) BestDistance = distance;
  showdistance = true;
  // Scoring again while the banner is up restarts its 3 seconds.
  timeTemp = Time::time();
}

void ScoreManager::Update() {
  if (showdistance && Time::time() >= timeTemp + 3) showdistance = false;
}

void ScoreManager::OnGUI() {
  if (skin) GUI::setSkin(*skin);
  GUIStyle style;
  style.fontSize = 35;
  style.normal.textColor = Color::black();
  style.alignment = TextAnchor::MiddleLeft;
  GUI::Label(Rect(20, 20, 300, 40), "SCORE " + ToString(Score), style);
  style.fontSize = 20;
  GUI::Label(Rect(20, 60, 300, 40), "BEST " + ToString(Mathf::FloorToInt(BestDistance)) + " M.", style);
  if (!showdistance) return;
  style.fontSize = 35;
  style.alignment = TextAnchor::MiddleCenter;
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  GUI::Label(Rect(w * 0.5f - 150, h * 0.5f - 50, 300, 100),
             hitType + " " + ToString(Mathf::FloorToInt(lastestDistance)) + " M.\n+" + ToString(scorePlus),
             style);
}

}  // namespace hunt
