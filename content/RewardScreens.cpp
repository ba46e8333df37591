/*
 * Builds the reward elements in code and stores pointers to them in GamePlay's fields, through
 * which the game later reaches them. The needle's multipliers and swing, the progression steps and
 * the countdown's coins come from RewardContent; positions and sizes are fixed here. Each builder
 * creates a panel first, then its children and components, and wires the buttons last, since a
 * listener needs its target to exist. Screens that wait for their moment are created inactive.
 */
#include "content/RewardScreens.hpp"

#include "content/ScreenEffects.hpp"
#include "content/Widgets.hpp"
#include "game/hunt/GetNeedleValue.hpp"
#include "game/hunt/NeedleSwing.hpp"
#include "game/hunt/RewardedInterPanel.hpp"
#include "game/hunt/WeaponProgressionBar.hpp"
#include "platform/engine/physics/BoxCollider2D.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "platform/engine/ui/Slider.hpp"

namespace hunt::content {
namespace {

// The meter's image and its zones are both sized from this, so the zones fill the image exactly
// whatever their number.
constexpr Vector2 kMeterSize{420, 80};
constexpr float kNeedleWidth = 6;

// Names an element after its slot in a list field: ("PercentageTexts", 2) gives
// "PercentageTexts[2]".
std::string Numbered(const char* field, int i) { return std::string(field) + "[" + ToString(i) + "]"; }

// Adds a trigger box, which reports overlaps without pushing anything. The caller passes the
// element's own size so that the box covers what is drawn.
BoxCollider2D* Box(GameObject& o, Vector2 size) {
  auto* box = o.AddComponent<BoxCollider2D>();
  box->size = size;
  box->isTrigger = true;
  return box;
}

// The needle and its zones, left to right across the meter.
void BuildNeedle(GamePlay& g, GameObject& meter, const NeedleSpec& spec) {
  // Equal shares of the meter, with x measured from its middle. Five zones in 420 are 84 wide
  // each; left is -210, so the centres fall at -168, -84, 0, 84 and 168.
  const float zoneWidth = kMeterSize.x / static_cast<float>(spec.zones.size());
  const float left = -kMeterSize.x * 0.5f;
  std::vector<GetNeedleValue*> readers;
  for (size_t i = 0; i < spec.zones.size(); ++i) {
    const int value = spec.zones[i];
    const float centre = left + zoneWidth * (static_cast<float>(i) + 0.5f);
    // A multiplier may occur twice, as in 2, 3, 2, and then two zones share a name. That does no
    // harm here, because the readers are kept by pointer and not looked up by name.
    GameObject* zone = Panel("X" + ToString(value), meter, {centre, 0}, {zoneWidth, kMeterSize.y});
    zone->AddComponent<Image>();
    MakeText("Label", *zone, {0, 0}, {zoneWidth, kMeterSize.y}, "x" + ToString(value));
    auto* reader = zone->AddComponent<GetNeedleValue>();
    reader->NeedleValue = value;
    reader->ValueOfReward = Box(*zone, {zoneWidth, kMeterSize.y});
    readers.push_back(reader);
  }
  // After the zones, so that it is drawn over them.
  const Vector2 needleSize{kNeedleWidth, kMeterSize.y + 20};
  GameObject* needle = Panel("Needle", meter, {left + kNeedleWidth, 0}, needleSize);
  needle->AddComponent<Image>();
  BoxCollider2D* needleBox = Box(*needle, needleSize);
  // A second pass, because the needle's box does not exist yet while the zones are being built.
  for (GetNeedleValue* reader : readers) reader->Needle = needleBox;
  auto* swing = needle->AddComponent<NeedleSwing>();
  // The swing is symmetric about the meter's middle: from -204 to 204 for a width of 420. Stopping
  // one needle width short of the ends keeps the whole needle, 3 to either side of its centre,
  // over a zone.
  swing->startX = left + kNeedleWidth;
  swing->endX = -swing->startX;
  swing->swingSeconds = spec.swing_seconds;
  g.Needle = swing;
}

}  // namespace

void BuildLevelCompleteRewards(GamePlay& g, GameObject& complete, const RewardContent& rewards) {
  GameObject* meter = &MakeImage("TwoXThreeXImage", complete, {200, 0}, kMeterSize)->gameObject();
  // The zones and the needle are children of this image, so switching it off hides the whole
  // meter.
  g.TwoXThreeXImage = meter;
  BuildNeedle(g, *meter, rewards.needle);
  g.TwoXRewardText = MakeText("TwoXRewardText", complete, {200, -70}, {240, 50}, "0");
  g.NeedleValueText = MakeText("NeedleValueText", complete, {380, -70}, {120, 50}, "X1");
  Button* twoX =
      Caption(MakeButton("TwoXRewardButton", complete, {200, -160}, {260, 70}), "Watch: more coins");
  twoX->onClick.AddListener(&g, &GamePlay::TwoXReward);
  g.TwoXRewardButton = &twoX->gameObject();
  // A pop, not the wiggle: the wiggle runs on game time and would stand
  // frozen at its tilt on this nearly paused screen.
  PopIn(twoX->gameObject(), 1.3f, 0.3f);

  Button* next = Caption(MakeButton("nextbtnpressed", complete, {-100, -250}, {200, 60}, false), "Next");
  next->onClick.AddListener(&g, &GamePlay::nextbtnpressed);
  Button* home = Caption(MakeButton("homebtnpressed", complete, {-360, -250}, {200, 60}, false), "Home");
  home->onClick.AddListener(&g, &GamePlay::homebtnpressed);
  // Declining the doubled reward trades the reward buttons for Next and Home.
  Button* noThanks = Caption(MakeButton("NoThanksButton", complete, {200, -250}, {200, 50}), "No thanks");
  // The captures are Refs, tested before use, so a press after one of the objects is gone does
  // nothing to it.
  noThanks->onClick.AddListener([gameplay = Ref<GamePlay>(&g), shown = Ref<GameObject>(&next->gameObject()),
                                 alsoShown = Ref<GameObject>(&home->gameObject())] {
    if (!gameplay) return;
    gameplay->click();
    // These fields are read when the button is pressed, not when the listener is added, which is
    // why NoThanksButton may be assigned after it.
    for (const Ref<GameObject>& o :
         {gameplay->TwoXRewardButton, gameplay->TwoXThreeXImage, gameplay->NoThanksButton})
      if (o) o->SetActive(false);
    for (const Ref<GameObject>& o : {shown, alsoShown})
      if (o) o->SetActive(true);
  });
  g.NoThanksButton = &noThanks->gameObject();
}

void BuildRewardOverlays(GamePlay& g, GameObject& canvas, const RewardContent& rewards) {
  GameObject* congrats = Panel("CongratsRewardScreen", canvas, {0, 0}, {800, 300}, false);
  Backdrop(*congrats);
  g.CongratsRewardScreen = congrats;
  PopIn(*congrats, 0.6f, 1);
  g.CongratsRewardText = MakeText("CongratsRewardText", *congrats, {0, 0}, {760, 200});

  const WeaponProgressionSpec& spec = rewards.weapon_progression;
  GameObject* screen = Panel("WeaponProgressionScreen", canvas, {0, 0}, {900, 500}, false);
  Backdrop(*screen);
  g.WeaponProgressionScreen = screen;
  SlideIn(*screen, {-1200, 0}, 0.5f);
  auto* bar = screen->AddComponent<WeaponProgressionBar>();
  bar->MaxLevel = spec.MaxLevel;
  bar->BarAnimationDuration = spec.bar_animation_seconds;
  GameObject* slider = Panel("ProgressionBar", *screen, {0, -60}, {600, 30});
  slider->AddComponent<Image>();
  bar->ProgressionBar = slider->AddComponent<Slider>();
  // One label more than there are steps, since both ends are marked. With MaxLevel 4 they stand at
  // -300, -150, 0, 150 and 300, the ends of the 600 wide bar, and read 0% to 100% by 25. The
  // percentage is a whole-number division: with MaxLevel 3 the second label reads 33%.
  for (int step = 0; step <= spec.MaxLevel; ++step) {
    const float at = -300.0f + 600.0f * static_cast<float>(step) / static_cast<float>(spec.MaxLevel);
    bar->PercentageTexts.emplace_back(&MakeText(Numbered("PercentageTexts", step), *screen, {at, -100},
                                                {80, 40}, ToString(step * 100 / spec.MaxLevel) + "%", false)
                                           ->gameObject());
  }
  // Both rifles share one place on the screen, and only the second rifle's picture starts active.
  // The filler is a child of its picture, so it appears and disappears with it; the Filled type
  // lets it be drawn in part.
  for (int rifle = 2; rifle <= 3; ++rifle) {
    GameObject* picture =
        &MakeImage("Weapon" + ToString(rifle), *screen, {0, 90}, {500, 160}, rifle == 2)->gameObject();
    Image* filler = MakeImage("Weapon" + ToString(rifle) + "Filler", *picture, {0, 0}, {500, 160});
    filler->setType(Image::Type::Filled);
    (rifle == 2 ? bar->Weapon2 : bar->Weapon3) = picture;
    (rifle == 2 ? bar->Weapon2Filler : bar->Weapon3Filler) = filler;
  }
  bar->ClaimImage = Sprite("ClaimImage", Vector2{260, 70});
  Button* unlock = Caption(MakeButton("UnlockButton", *screen, {-150, -180}, {260, 70}), "Watch: unlock");
  // The rifle whose picture the screen shows.
  unlock->onClick.AddListener([progression = Ref<WeaponProgressionBar>(bar)] {
    // The level is read at the press, so the choice follows the bar's current state: 4 unlocks
    // rifle 2, 5 unlocks rifle 3.
    if (progression) progression->UnlockWeapon(progression->TempCurrentLevel >= 5 ? 3 : 2);
  });
  bar->UnlockButton = unlock;
  PopIn(unlock->gameObject(), 1.3f, 0.3f);
  Caption(MakeButton("LoseItWeaponProgression", *screen, {150, -180}, {260, 70}), "Lose it")
      ->onClick.AddListener(&g, &GamePlay::LoseItWeaponProgression);
}

void BuildCountdownPanel(GamePlay& g, GameObject& failed, const RewardContent& rewards) {
  const CountdownSpec& spec = rewards.countdown;
  GameObject* panel = Panel("CountdownPanel", failed, {0, 0}, {600, 360}, false);
  Backdrop(*panel);
  PopIn(*panel, 0.3f, 1);
  MakeText("Offer", *panel, {0, 110}, {560, 80},
           "Watch a video for " + ToString(spec.reward_coins) + " coins in...");
  auto* countdown = panel->AddComponent<RewardedInterPanel>();
  countdown->msg = MakeText("msg", *panel, {0, 10}, {120, 100}, "3");
  countdown->RewardCoins = spec.reward_coins;
  countdown->RewardMsgSeconds = spec.reward_message_seconds;
  Caption(MakeButton("Nothanks", *panel, {0, -120}, {220, 60}), "No thanks")
      ->onClick.AddListener(countdown, &RewardedInterPanel::Nothanks);
  // A child of the failed panel and not of the countdown panel, so the message can stay on screen
  // once the countdown panel is hidden.
  countdown->RewardMsg =
      MakeText("RewardMsg", failed, {0, 200}, {600, 80},
               "You have been rewarded with " + ToString(spec.reward_coins) + " coins!", false);
  g.CountdownPanel = panel;
  g.CountdownFromLevel = spec.from_level;
}

}  // namespace hunt::content
