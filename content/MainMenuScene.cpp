/*
 * Builds the menu as one object tree in code and wires it to its scripts. BuildMainMenuScene makes
 * a sleeping MainMenu controller and a canvas, then passes both to the builders. Each builder
 * hangs its panel on the canvas, stores it in the controller's fields and binds the buttons to the
 * controller or to the panel's own script. Slots are filled by appending, so the order of the
 * calls and loops decides which index a text or picture gets. Captions and the shared coin texts
 * come last because they read the finished tree, and only then are the music and the controller
 * switched on.
 */
#include "content/MainMenuScene.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "content/MenuContent.hpp"
#include "content/ScreenEffects.hpp"
#include "content/Sounds.hpp"
#include "content/Widgets.hpp"
#include "game/hunt/RandomOpponentAvatar.hpp"
#include "game/menus/AchievementHandler.hpp"
#include "game/menus/EnvironmentSelection.hpp"
#include "game/menus/LevelSelection.hpp"
#include "game/menus/Loading.hpp"
#include "game/menus/MainMenu.hpp"
#include "game/menus/MultiplayerSelection.hpp"
#include "game/menus/Settings.hpp"
#include "game/menus/charcterSelection.hpp"
#include "game/menus/unlockchar.hpp"
#include "game/state/constant.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Slider.hpp"

namespace hunt::content {
// A namespace of its own: the content layer builds as one unit, and the
// gameplay scene has helpers of the same names.
namespace menu_scene {
namespace {

constexpr int kGameplayScene = 2;
constexpr int kAvatars = 6;  // the gameplay screen's opponent pictures, in its order
// Sizes both the operation and the name table in BuildFooter, so a new footer button needs an
// entry in each and the next higher count here.
constexpr int kFooterButtons = 4;

std::string Indexed(const char* field, int i) { return std::string(field) + "[" + ToString(i) + "]"; }
// CaptionFor takes these names apart again at the parenthesis, so the argument has to stay last
// and the closing parenthesis has to end the name.
std::string WithArgument(const char* operation, int argument) {
  return std::string(operation) + "(" + ToString(argument) + ")";
}

template <class T>
void Bind(Button* button, T* target, void (T::*operation)()) {
  button->onClick.AddListener(target, operation);
}
// For operations that take an int. The argument is copied into the listener, so a loop counter can
// be passed and each button keeps its own value. The target is held as a Ref and tested on every
// click, so a click does nothing once that Ref is empty. The button is returned so that a caller
// can go on to hang texts or animations on it.
template <class T>
Button* BindWith(Button* button, T* target, void (T::*operation)(int), int argument) {
  button->onClick.AddListener([target = Ref<T>(target), operation, argument] {
    if (target) (target.get()->*operation)(argument);
  });
  return button;
}

// The common base of the menu's screens: 620 high on a canvas of 720, whereas the versus and
// loading panels take the full 720.
GameObject* MenuScreen(const char* name, GameObject& canvas) {
  GameObject* panel = Panel(name, canvas, {0, 0}, {1280, 620}, false);
  Backdrop(*panel);
  return panel;
}

// ---- the home panel: play, the ground row, the caption and the coins ----

void BuildHome(MainMenu& menu, GameObject& canvas, const MenuContent& content) {
  GameObject* home = Panel("MainMenuPanel", canvas, {0, 0}, {1280, 620});
  Backdrop(*home);
  menu.MainMenuPanel = home;
  Button* play = MakeButton("TapToPlay", *home, {0, -180}, {320, 90});
  Bind(play, &menu, &MainMenu::TapToPlay);
  SlideIn(play->gameObject(), {0, -480}, 0.5f, 0.2f);
  Bind(MakeButton("PlaybtnPressed", *home, {-400, -180}, {200, 70}), &menu, &MainMenu::PlaybtnPressed);
  // Below the menu banner, which stands at the top right.
  Bind(MakeButton("settingsbuttonPressed", *home, {580, 170}, {70, 70}), &menu,
       &MainMenu::settingsbuttonPressed);
  menu.LevelNoText = MakeText("LevelNoText", *home, {0, 250}, {400, 60});
  // Slot 0 of CoinsText. BuildBullets appends slot 1 under that fixed name, so this builder has to
  // run before it for names and slots to agree.
  menu.CoinsText.emplace_back(MakeText(Indexed("CoinsText", 0), *home, {-520, 250}, {200, 60}));
  GameObject* grounds = Panel("Grounds", *home, {0, 40}, {1000, 220});
  // Shares the row's 1000 units among the grounds, each card centred in its share. With three
  // grounds the step is 333.3 and the centres fall at -333.3, 0 and 333.3; the cards are 40
  // narrower than the step, which leaves the gap between them. Validation refuses an empty list,
  // so the divisor is at least 1.
  const float step = 1000.0f / static_cast<float>(content.grounds.size());
  for (size_t i = 0; i < content.grounds.size(); ++i) {
    const GroundOffer& g = content.grounds[i];
    const float x = -500.0f + step * (static_cast<float>(i) + 0.5f);
    Button* b = BindWith(MakeButton(WithArgument("EnvirnmentSelectedBtnPressed", g.build_index), *grounds,
                                    {x, 0}, {step - 40, 200}),
                         &menu, &MainMenu::EnvirnmentSelectedBtnPressed, g.build_index);
    MakeText("GroundName", b->gameObject(), {0, -70}, {step - 60, 50}, g.name);
    // The end point is the card's own x, so each drops straight down from y 420. The last value
    // grows by 0.1 per card, which staggers them from left to right.
    SlideIn(b->gameObject(), {x, 420}, 0.5f, 0.1f * static_cast<float>(i));
  }
}

// ---- the weapon panel: one model, card and mark per rifle number ----

void BuildCard(charcterSelection& panel, GameObject& card, int n, const RifleOffer& offer) {
  // The unlockchar gets the rifle number and both faces of the card. The faces share one position
  // and size, so the open one with its select button and the locked one with its buy button are
  // alternatives, not neighbours.
  auto* lock = card.AddComponent<unlockchar>();
  lock->charID = n;
  GameObject* open = Panel("unlockpanel", card, {0, 0}, {400, 300}, false);
  BindWith(MakeButton(WithArgument("selectedUnlockpanel", n), *open, {0, -100}, {220, 70}), &panel,
           &charcterSelection::selectedUnlockpanel, n);
  GameObject* closed = Panel("lockedpanel", card, {0, 0}, {400, 300}, false);
  Button* buy = BindWith(MakeButton(WithArgument("BuybtnPressed", n), *closed, {-100, -100}, {180, 70}),
                         &panel, &charcterSelection::BuybtnPressed, n);
  // Appended, not stored by index: pricetxt[n] is rifle n's only because BuildWeapons has put in
  // the empty slot 0 and then builds the cards in rising order.
  panel.pricetxt.emplace_back(MakeText(Indexed("pricetxt", n), buy->gameObject(), {0, 0}, {180, 70}));
  // Rifles without the offer get no video button at all. Rifle 1 is always among them, since
  // validation refuses a rewarded video for it.
  if (offer.rewarded_video)
    BindWith(MakeButton(WithArgument("UnlockBulletsWatchAd", n), *closed, {100, -100}, {180, 70}), &panel,
             &charcterSelection::UnlockBulletsWatchAd, n);
  lock->unlockpanel = open;
  lock->lockedpanel = closed;
}

// Fills the parallel arrays of charcterSelection so that one index means the same rifle in each.
// Every pass of the loop appends exactly one entry to players, propertiesPanel, highlighter and
// prices, and BuildCard appends the one to pricetxt. Skipping an entry in any of them would shift
// all later rifles in that array.
void BuildWeapons(MainMenu& menu, GameObject& canvas, const MenuContent& content) {
  GameObject* screen = MenuScreen("CharcterPanel", canvas);
  menu.CharcterPanel = screen;
  auto* panel = screen->AddComponent<charcterSelection>();
  // Entry 0 of every per-rifle array is a slot that is never in focus.
  panel->players.emplace_back(Panel(Indexed("players", 0), *screen, {-300, 0}, {400, 300}, false));
  panel->propertiesPanel.emplace_back(
      Panel(Indexed("propertiesPanel", 0), *screen, {300, 0}, {400, 300}, false));
  panel->highlighter.emplace_back(Panel(Indexed("highlighter", 0), *screen, {0, -260}, {40, 40}, false));
  panel->prices.push_back(0);
  panel->pricetxt.emplace_back();
  for (size_t i = 0; i < content.rifles.size(); ++i) {
    // The content list counts from 0 and the arrays from 1: rifles[0] becomes rifle 1, which lands
    // in slot 1 behind the unused slot.
    const int n = static_cast<int>(i) + 1;
    panel->players.emplace_back(
        &MakeImage(Indexed("players", n), *screen, {-300, 0}, {400, 300}, false)->gameObject());
    GameObject* card = Panel(Indexed("propertiesPanel", n), *screen, {300, 0}, {400, 300}, false);
    BuildCard(*panel, *card, n, content.rifles[i]);
    SlideIn(*card, {900, 0}, 0.4f);
    panel->propertiesPanel.emplace_back(card);
    // The marks stand 40 apart and are 30 wide: rifle 1 at x -20, rifle 2 at 20, rifle 3 at 60.
    panel->highlighter.emplace_back(&MakeImage(Indexed("highlighter", n), *screen,
                                               {-60.0f + 40.0f * static_cast<float>(n), -260}, {30, 30},
                                               false)
                                         ->gameObject());
    panel->prices.push_back(content.rifles[i].price);
  }
  Bind(MakeButton("nextArrowPressed", *screen, {560, 0}, {80, 80}), panel,
       &charcterSelection::nextArrowPressed);
  Bind(MakeButton("PreArrowPressed", *screen, {-560, 0}, {80, 80}), panel,
       &charcterSelection::PreArrowPressed);
  Bind(MakeButton("backCharacterPressed", *screen, {-560, 260}, {100, 60}), &menu,
       &MainMenu::backCharacterPressed);
  Bind(MakeButton("CharcterPlaybtnPressed", *screen, {400, -260}, {220, 70}), &menu,
       &MainMenu::CharcterPlaybtnPressed);
  Bind(MakeButton("directplaybtn", *screen, {150, -260}, {220, 70}), &menu, &MainMenu::directplaybtn);
  // Slot 0 is this panel's own counter; BuildMainMenuScene appends the texts of the home and
  // bullet panels behind it.
  panel->CoinText.emplace_back(MakeText(Indexed("CoinText", 0), *screen, {520, 260}, {200, 60}));
  GameObject* notEnough = Panel("NotEnoughCoinsScreen", *screen, {0, 0}, {600, 300}, false);
  Backdrop(*notEnough);
  MakeText("NotEnoughCoinsText", *notEnough, {0, 60}, {560, 80}, "Not enough coins");
  // Closing is a local matter of this window, so the listener hides it directly without going
  // through a script. It captures a Ref, not the raw pointer, and tests it before use.
  MakeButton("Close", *notEnough, {0, -90}, {160, 60})
      ->onClick.AddListener([screen = Ref<GameObject>(notEnough)] {
        if (screen) screen->SetActive(false);
      });
  PopIn(*notEnough, 0.5f, 1);
  panel->NotEnoughCoinsScreen = notEnough;
}

// ---- the level and medals panels: a pair of faces per career level ----

void BuildLevels(MainMenu& menu, GameObject& canvas) {
  GameObject* screen = MenuScreen("LevelPanel", canvas);
  menu.LevelPanel = screen;
  auto* levels = screen->AddComponent<LevelSelection>();
  // An empty entry takes slot 0 in both arrays, so that level i is found at index i without
  // subtracting 1.
  levels->unlocklevels.emplace_back();
  levels->lockedlevels.emplace_back();
  for (int i = 1; i <= constant::totallevel; ++i) {
    // Five levels to a row, counted from 0 for the arithmetic. Level 7 gives row 1 and column 1,
    // so it stands at x -240, y -100; level 5 still ends row 0 at x 480.
    const int row = (i - 1) / 5, column = (i - 1) % 5;
    const Vector2 at{-480.0f + 240.0f * static_cast<float>(column),
                     120.0f - 220.0f * static_cast<float>(row)};
    GameObject* open = Panel(Indexed("unlocklevels", i), *screen, at, {200, 180}, false);
    // Only the open face has a button. The locked one is a plain picture, so a locked level offers
    // nothing to click. The click goes to the MainMenu, not to the LevelSelection on this screen.
    BindWith(MakeButton(WithArgument("levelBtnPressed", i), *open, {0, 0}, {200, 180}), &menu,
             &MainMenu::levelBtnPressed, i);
    GameObject* locked = &MakeImage(Indexed("lockedlevels", i), *screen, at, {200, 180}, false)->gameObject();
    // Row by row from below, each face a little after the one before.
    for (GameObject* face : {open, locked})
      SlideIn(*face, {at.x, at.y - 720}, 0.4f, 0.04f * static_cast<float>(i - 1));
    levels->unlocklevels.emplace_back(open);
    levels->lockedlevels.emplace_back(locked);
  }
  Bind(MakeButton("backLevelSelection", *screen, {-560, 260}, {100, 60}), &menu,
       &MainMenu::backLevelSelection);
}

void BuildMedals(MainMenu& menu, GameObject& canvas) {
  GameObject* screen = MenuScreen("MedalsPanel", canvas);
  menu.MedalsPanel = screen;
  auto* medals = screen->AddComponent<AchievementHandler>();
  // Slot 0 stays empty here too, so the medal of level i has index i.
  medals->MedalImages.emplace_back();
  medals->LockImages.emplace_back();
  for (int i = 1; i <= constant::totallevel; ++i) {
    // All medals share one row, 120 apart and 100 wide: level 1 at x -540, level 10 at x 540. The
    // medal and its lock use the same spot and slide in with the same timing, so either can be the
    // visible one.
    const Vector2 at{-540.0f + 120.0f * static_cast<float>(i - 1), 0};
    GameObject* medal = &MakeImage(Indexed("MedalImages", i), *screen, at, {100, 100}, false)->gameObject();
    GameObject* lock = &MakeImage(Indexed("LockImages", i), *screen, at, {100, 100}, false)->gameObject();
    for (GameObject* face : {medal, lock})
      SlideIn(*face, {at.x, -420}, 0.4f, 0.04f * static_cast<float>(i - 1));
    medals->MedalImages.emplace_back(medal);
    medals->LockImages.emplace_back(lock);
  }
  // The weapon and bullet screens bind their back buttons to this same operation, so a change to
  // it affects three screens.
  Bind(MakeButton("backCharacterPressed", *screen, {-560, 260}, {100, 60}), &menu,
       &MainMenu::backCharacterPressed);
}

void BuildModes(MainMenu& menu, GameObject& canvas) {
  GameObject* screen = MenuScreen("ModePanel", canvas);
  menu.ModePanel = screen;
  // Mode 1 stands on the left and mode 2 on the right. CaptionFor turns the same numbers into
  // "Career" and "Challenge", so the two places have to change together.
  for (int mode = 1; mode <= 2; ++mode)
    BindWith(MakeButton(WithArgument("modeBtnPressed", mode), *screen, {mode == 1 ? -220.0f : 220.0f, 0},
                        {360, 240}),
             &menu, &MainMenu::modeBtnPressed, mode);
  Bind(MakeButton("backofmodepanel", *screen, {-560, 260}, {100, 60}), &menu, &MainMenu::backofmodepanel);
}

void BuildBullets(MainMenu& menu, GameObject& canvas) {
  GameObject* screen = MenuScreen("BulletPanel", canvas);
  menu.BulletPanel = screen;
  menu.CoinsText.emplace_back(MakeText(Indexed("CoinsText", 1), *screen, {520, 260}, {200, 60}));
  Bind(MakeButton("backCharacterPressed", *screen, {-560, 260}, {100, 60}), &menu,
       &MainMenu::backCharacterPressed);
}

// ---- the two claim screens, in their locked look ----

struct ClaimParts {
  // Carries the parts of a claim screen to the caller, which copies them into the fields of its
  // own script. The two scripts are unrelated types here, so the shared builder cannot fill them
  // itself.
  GameObject* button;
  GameObject* locked;
  GameObject* claim;
  GameObject* loseIt;
  Animator* animation;
};

// Makes the look that both claim screens share and binds no clicks; BuildClaimScreens does that,
// because the targets differ. The prize button starts out not clickable, with its animator
// disabled and the lock picture as its child. Its object and animator are handed back so that the
// screen's script can reach them.
ClaimParts BuildClaimScreen(GameObject& screen, const char* buttonName, const char* lockName) {
  Button* button = MakeButton(buttonName, screen, {0, 60}, {360, 240});
  button->setInteractable(false);
  auto* animation = button->gameObject().AddComponent<Animator>();
  animation->setEnabled(false);
  GameObject* locked = &MakeImage(lockName, button->gameObject(), {0, 0}, {120, 120})->gameObject();
  GameObject* claim = &MakeButton("ClaimButton", screen, {-150, -200}, {260, 70})->gameObject();
  Wiggle(*claim);
  GameObject* loseIt = &MakeButton("LoseIt", screen, {150, -200}, {200, 60})->gameObject();
  return {&button->gameObject(), locked, claim, loseIt, animation};
}

void BuildClaimScreens(MainMenu& menu, GameObject& canvas, const MenuContent& content) {
  GameObject* mpScreen = MenuScreen("MultiplayerSelectionScreen", canvas);
  menu.MultiplayerSelectionScreen = mpScreen;
  auto* mp = mpScreen->AddComponent<MultiplayerSelection>();
  const ClaimParts m = BuildClaimScreen(*mpScreen, "MultiplayerButton", "MultiplayerLocked");
  mp->MultiplayerButton = m.button;
  mp->MultiplayerLocked = m.locked;
  mp->ClaimButton = m.claim;
  mp->LoseIt = m.loseIt;
  mp->ButtonMaterial = Material("MultiplayerUnlocked", Color::yellow());
  mp->ButtonAnimation = m.animation;
  Bind(m.claim->GetComponent<Button>(), mp, &MultiplayerSelection::ClaimButtonClicked);
  // Claiming goes to the screen's own script, while giving the offer up goes to the MainMenu; the
  // environment screen below is split in the same way.
  Bind(m.loseIt->GetComponent<Button>(), &menu, &MainMenu::LoseitMultiplayerSelection);

  GameObject* envScreen = MenuScreen("EnvironmentSelectionScreen", canvas);
  menu.EnvironmentSelectionScreen = envScreen;
  auto* env = envScreen->AddComponent<EnvironmentSelection>();
  const ClaimParts e = BuildClaimScreen(*envScreen, "EnvironmentButton", "EnvironmentLocked");
  env->EnvironmentButton = e.button;
  env->EnvironmentLocked = e.locked;
  env->ClaimButton = e.claim;
  env->LoseIt = e.loseIt;
  env->ButtonMaterial = Material("EnvironmentUnlocked", Color::yellow());
  env->ButtonAnimation = e.animation;
  // Set before the prize button is bound further down, because BindWith copies the number at that
  // moment and a later change to the field would not reach the button. Validated content has
  // exactly one claimable ground, so this is never the 0 that claimableGround returns for none.
  env->Enviroment_Index = content.claimableGround();
  Bind(e.claim->GetComponent<Button>(), env, &EnvironmentSelection::ClaimButtonClicked);
  Bind(e.loseIt->GetComponent<Button>(), &menu, &MainMenu::LoseitEnvironmentSelection);
  // The claimed ground's button plays it at once; the screen would after 1 s.
  BindWith(e.button->GetComponent<Button>(), &menu, &MainMenu::EnvButtonClicked, env->Enviroment_Index);
  menu.ClaimableEnvironment = env->Enviroment_Index;
}

void BuildSettingsPanel(MainMenu& menu, GameObject& canvas, AudioSource& menuMusic) {
  GameObject* panel = MenuScreen("SettingsPanel", canvas);
  menu.SettingsPanel = panel;
  // Settings lives on a holder of its own, apart from the panel, and sleeps until the end of this
  // function. By the time it is switched on, its slider, music source and both buttons are set.
  GameObject* holder = Inactive("Settings");
  auto* settings = holder->AddComponent<Settings>();
  auto* slider = Panel("musicSlider", *panel, {0, 60}, {500, 40})->AddComponent<Slider>();
  slider->onValueChanged.AddListener(settings, &Settings::SetVolume);
  settings->musicSlider = slider;
  // The source belongs to BuildMainMenuScene and is still asleep at this point, since the music is
  // switched on only after all the panels are built.
  settings->MainMenuMusic = &menuMusic;
  Button* mute = MakeButton("MuteButton", *panel, {-150, -60}, {200, 70});
  Bind(mute, settings, &Settings::MuteAudio);
  Button* loud = MakeButton("LoudButton", *panel, {150, -60}, {200, 70});
  Bind(loud, settings, &Settings::LoudMusic);
  settings->MuteButton = mute;
  settings->LoudButton = loud;
  Bind(MakeButton("BackSettings", *panel, {-560, 260}, {100, 60}), &menu, &MainMenu::BackSettings);
  holder->SetActive(true);
}

void BuildVersus(MainMenu& menu, GameObject& canvas) {
  GameObject* vs = Panel("VsScreen", canvas, {0, 0}, {1280, 720}, false);
  Backdrop(*vs);
  menu.VsScreen = vs;
  auto* avatar = vs->AddComponent<RandomOpponentAvatar>();
  // The two hunters rush in from the sides, then the "VS" lands between them.
  Image* player = MakeImage("PlayerAvatarImage", *vs, {-300, 0}, {200, 200});
  SlideIn(player->gameObject(), {-940, 0}, 0.6f, 0, EffectSound::Whoosh);
  Text* versus = MakeText("VsText", *vs, {0, 0}, {160, 100}, "VS");
  PopIn(versus->gameObject(), 3, 1, 0.6f, EffectSound::Star);
  avatar->OpponentAvatarImage = MakeImage("OpponentAvatarImage", *vs, {300, 0}, {200, 200});
  SlideIn(avatar->OpponentAvatarImage->gameObject(), {940, 0}, 0.6f, 0, EffectSound::Whoosh);
  // Makes the names Avatar0 to Avatar5. Their order matters: position i here has to be the same
  // picture as position i on the gameplay screen.
  for (int i = 0; i < kAvatars; ++i)
    avatar->OpponentAvatars.emplace_back("Avatar" + ToString(i), Vector2{128, 128});
}

void BuildLoading(MainMenu& menu, GameObject& canvas) {
  GameObject* panel = Panel("LoadingPanel", canvas, {0, 0}, {1280, 720}, false);
  Backdrop(*panel);
  // The script sits on the panel itself and has its target scene and bar before the controller
  // learns of the panel.
  auto* loading = panel->AddComponent<Loading>();
  loading->SceneIndex = kGameplayScene;
  loading->fillbar = MakeImage("fillbar", *panel, {0, -250}, {800, 30});
  FadeIn(*panel, 0.3f);
  menu.LoadingPanel = panel;
}

void BuildFooter(MainMenu& menu, GameObject& canvas) {
  GameObject* footer = Panel("Footer", canvas, {0, -330}, {1280, 60});
  using Operation = void (MainMenu::*)();
  // Entry i of this table and of the names below belong to one button: the first says what it
  // does, the second gives its object name, from which CaptionFor finds the caption.
  const Operation operations[kFooterButtons] = {&MainMenu::backofmodepanel, &MainMenu::GunsButtonPressed,
                                                &MainMenu::BulletbtnPressed, &MainMenu::MedalsButtonPressed};
  const char* names[kFooterButtons] = {"backofmodepanel", "GunsButtonPressed", "BulletbtnPressed",
                                       "MedalsButtonPressed"};
  for (int i = 0; i < kFooterButtons; ++i) {
    // Gives x -480, -160, 160 and 480; buttons 300 wide leave gaps of 20.
    const float x = -480.0f + 320.0f * static_cast<float>(i);
    Button* b = MakeButton(names[i], *footer, {x, 0}, {300, 56});
    Bind(b, &menu, operations[i]);
    // A second listener on the same button, next to its own operation. The index passed is also
    // the slot of the mark appended below; this array counts from 0, unlike the rifle and level
    // arrays.
    BindWith(b, &menu, &MainMenu::highlighterBtnPressed, i);
    menu.highlighterFooterBtns.emplace_back(
        &MakeImage(Indexed("highlighterFooterBtns", i), *footer, {x, 30}, {300, 6}, false)->gameObject());
  }
}

// ---- what a person reads on the buttons ----

// A button's caption by its name (its argument, if any, cut off first); the
// scripts click by name, so captions are for people only.
std::string CaptionFor(const std::string& name) {
  // For "levelBtnPressed(3)" the parenthesis is at 15 and the size is 18, so the argument is the
  // 18 - 15 - 2 = 1 character after it, "3". Without a parenthesis find gives npos: the whole name
  // is the operation, and the argument stays empty instead of being cut from a wrapped position.
  const size_t open = name.find('(');
  const std::string operation = name.substr(0, open);
  std::string argument =
      open == std::string::npos ? std::string() : name.substr(open + 1, name.size() - open - 2);
  static constexpr std::pair<std::string_view, std::string_view> kCaptions[] = {
      {"TapToPlay", "Tap to play"},
      {"PlaybtnPressed", "Rifles"},
      {"settingsbuttonPressed", "Set"},
      {"selectedUnlockpanel", "Select"},
      {"BuybtnPressed", "Buy"},
      {"UnlockBulletsWatchAd", "Watch: unlock"},
      {"nextArrowPressed", ">"},
      {"PreArrowPressed", "<"},
      {"backCharacterPressed", "Back"},
      {"backLevelSelection", "Back"},
      {"BackSettings", "Back"},
      {"CharcterPlaybtnPressed", "Levels"},
      {"directplaybtn", "Play"},
      {"Close", "Close"},
      {"MultiplayerButton", "Challenge"},
      {"EnvironmentButton", "Desert"},
      {"ClaimButton", "Watch: claim"},
      {"LoseIt", "Lose it"},
      {"MuteButton", "Mute"},
      {"LoudButton", "Loud"},
      {"GunsButtonPressed", "Rifles"},
      {"BulletbtnPressed", "Bullets"},
      {"MedalsButtonPressed", "Medals"},
  };
  // These names need more than the table can give: a level shows its own number, and a mode
  // depends on its argument.
  if (operation == "levelBtnPressed") return argument;
  if (operation == "modeBtnPressed") return argument == "1" ? "Career" : "Challenge";
  // The ground cards carry their names already. The home button of the footer and the mode panel's back share
  // one operation.
  if (operation == "backofmodepanel") return "Home";
  for (const auto& [key, caption] : kCaptions)
    if (key == operation) return std::string(caption);
  // An unlisted name yields an empty caption, which CaptionButtons takes as a sign to leave the
  // button alone.
  return {};
}

void CaptionButtons(GameObject& canvas) {
  // Has to run after every builder, as it captions only the buttons that exist by then. The true
  // is there for the buttons on screens that are not open.
  for (Button* button : canvas.GetComponentsInChildren<Button>(true)) {
    const std::string caption = CaptionFor(button->gameObject().name());
    if (!caption.empty()) Caption(button, caption);
  }
}

}  // namespace
}  // namespace menu_scene

void BuildMainMenuScene() {
  using namespace menu_scene;
  // Comes first so that faulty content throws before this function has created any object.
  const MenuContent& content = MenuContent::Load();
  BuildSoundManager();  // the menu started by itself has the application's sounds too

  GameObject* music = Inactive("MainMenuMusic");
  auto* menuMusic = music->AddComponent<AudioSource>();
  menuMusic->setClip(AudioClip(kMenuMusic, 60));
  menuMusic->setLoop(true);

  // The controller wakes last, once every panel it shows is in place.
  GameObject* controller = Inactive("MainMenu");
  auto* menu = controller->AddComponent<MainMenu>();
  GameObject* canvas = GameObject::Create("Canvas");
  RectTransform::Of(*canvas).setSizeDelta({1280, 720});
  // BuildHome has to precede BuildBullets for the coin text slots; BuildWeapons has to have run
  // before CharcterPanel is read below.
  BuildHome(*menu, *canvas, content);
  BuildWeapons(*menu, *canvas, content);
  BuildBullets(*menu, *canvas);
  BuildLevels(*menu, *canvas);
  BuildModes(*menu, *canvas);
  BuildMedals(*menu, *canvas);
  BuildClaimScreens(*menu, *canvas, content);
  BuildSettingsPanel(*menu, *canvas, *menuMusic);
  BuildVersus(*menu, *canvas);
  BuildLoading(*menu, *canvas);
  BuildFooter(*menu, *canvas);
  CaptionButtons(*canvas);
  // The whole home panel counts coins, the weapon panel's buys included.
  if (auto* weapons = menu->CharcterPanel->GetComponent<charcterSelection>())
    for (const Ref<Text>& t : menu->CoinsText) weapons->CoinText.push_back(t);
  // The controller is switched on after the music, so the source it may reach through Settings is
  // already awake.
  music->SetActive(true);
  controller->SetActive(true);
}

}  // namespace hunt::content
