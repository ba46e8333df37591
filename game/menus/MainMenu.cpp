/*
 * Routes the menu scene. OnEnable prepares ads, stored defaults and the home panel, then lets the
 * one-shot flags in constant replace that panel; the button handlers later switch panels mostly
 * through disableEnablePanel. A hunt is handed over through shared state: the mode, and where
 * needed the level or ground, is written before LoadScene shows the loading panel, whose Loading
 * component does the actual load. A challenge passes through VSScreenDelay first.
 */
#include "game/menus/MainMenu.hpp"

#include "game/hunt/ScreenObjects.hpp"
#include "game/menus/soundManager.hpp"
#include "game/state/GameServices.hpp"
#include "game/state/constant.hpp"
#include "platform/device/Device.hpp"
#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/Debug.hpp"
#include "platform/engine/store/PlayerPrefs.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "platform/engine/time/Time.hpp"

namespace hunt {
namespace {

using screen::Show;

void LogMenuEvent(const std::string& name) {
  if (ByteBrewHelper* b = ByteBrewHelper::Instance()) b->Custom_Event_ByteBrew(name);
}

void MainMenuContext() { game::SetAdContext(game::AdContext::MainMenu); }

// The context is set before the request, so that the interstitial is asked for under the main
// menu's ad context.
void MenuInterstitial(const std::string& placement) {
  MainMenuContext();
  if (Zentavo* z = Zentavo::Instance()) z->ShowInterestitial(placement, {});
}

}  // namespace

void MainMenu::Awake() {
  // The first menu to wake becomes the one other screens reach through instance; a later one does
  // not replace it while that reference is set.
  if (!instance) instance = this;
}

void MainMenu::OnEnable() {
  MainMenuContext();
  if (Zentavo* z = Zentavo::Instance()) {
    if (!z->initCallSent) {
      z->initZentavo(NetworkBannerPosition::Top, MediationBannerPosition::TopCenter, false);
    } else {
      z->ShowBanner("MainMenu_Banner", AdSize::Banner(), NetworkBannerPosition::TopRight,
                    MediationBannerPosition::TopRight, true, false);
    }
  }
  // Restores normal time before the versus wait can start: WaitForSeconds runs on scaled time,
  // unlike WaitForSecondsRealtime, and would not end at a scale of 0.
  Time::setTimeScale(1);
  QualitySettings::setVSyncCount(0);
  // Runs before this method shows a panel, because the level panel reads the unlocked level as it
  // opens.
  SetFirstValues();
  // The home panel comes first as the default; the flag checks below run after it so that a flag's
  // panel can take its place. Each flag is cleared as it is used, so it acts on one showing.
  disableEnablePanel(MainMenuPanel ? MainMenuPanel->name() : "MainMenuPanel");
  if (constant::isNextChallenge) {
    constant::isNextChallenge = false;
    StartCoroutine(VSScreenDelay());
  }
  if (constant::isLevelSelectionFromGamePlay) {
    constant::isLevelSelectionFromGamePlay = false;
    if (LevelPanel) disableEnablePanel(LevelPanel->name());
  }
  std::string screenEvent = "MainMenu_Screen";
  if (constant::IsMultiplayerSelectionScreen) {
    constant::IsMultiplayerSelectionScreen = false;
    Show(MainMenuPanel, false);
    Show(MultiplayerSelectionScreen, true);
    screenEvent = "Multiplayer_Screen";
  }
  LogMenuEvent(screenEvent);
  if (constant::IsEnvironmentSelectionScreen) {
    constant::IsEnvironmentSelectionScreen = false;
    if (EnvironmentSelectionScreen) disableEnablePanel(EnvironmentSelectionScreen->name());
  }
  highlighterBtnPressed(0);
  WriteCoins();
  // "FirstTime" guards the gift: once it is 1, later showings leave the player's coins alone. The
  // texts are written again because the call above drew the amount held before the gift.
  if (constant::getPrefs("FirstTime") == 0) {
    constant::setPrefs(constant::coins, kFirstCoins);
    constant::setPrefs("FirstTime", 1);
    WriteCoins();
  }
  // Has to come before the caption, which is built from the stored level.
  if (constant::GetCurrentLevelNo() == 0) constant::SetCurrentLevelNo(1);
  // The caption names the level the gameplay screen will play: a stored
  // value out of range is played as the nearest level.
  if (LevelNoText) LevelNoText->setText("LEVEL NO. " + ToString(constant::ClampedLevelNo()));
}

void MainMenu::OnDisable() {
  if (ByteBrewHelper* b = ByteBrewHelper::Instance()) b->LogTotalAdsEventMainMenu();
}

// Tests for a missing key, not for a low value, so progress that is already stored is not
// overwritten on later showings.
void MainMenu::SetFirstValues() {
  if (!PlayerPrefs::HasKey(constant::unlockLevel)) constant::setPrefs(constant::unlockLevel, 1);
  if (!PlayerPrefs::HasKey(constant::unlockCharcter + "1"))
    constant::setPrefs(constant::unlockCharcter, 1, 1);
}

void MainMenu::WriteCoins() {
  const std::string coins = ToString(constant::getPrefs(constant::coins));
  for (const Ref<Text>& t : CoinsText)
    if (t) t->setText(coins);
}

// Shows the listed panels whose object name equals panelName and hides the others. Matching is by
// name alone: two panels with the same name would open together, and a name that matches none
// closes them all. SettingsPanel and VsScreen are not in the list, so their state is left as it
// was.
void MainMenu::disableEnablePanel(std::string_view panelName) {
  for (const Ref<GameObject>& panel :
       {MainMenuPanel, CharcterPanel, BulletPanel, LevelPanel, LoadingPanel, ModePanel, MedalsPanel,
        MultiplayerSelectionScreen, EnvironmentSelectionScreen})
    if (panel) panel->SetActive(panel->name() == panelName);
}

// Loads nothing itself: showing the panel starts its Loading component, which fills the bar and
// then loads the scene. Without a loading panel the call does nothing.
void MainMenu::LoadScene() {
  if (LoadingPanel) disableEnablePanel(LoadingPanel->name());
}

// The mode is written before the loading panel appears, so a challenge chosen earlier cannot carry
// over into a career hunt.
void MainMenu::LoadCareer() {
  constant::ModeNo = 1;
  LoadScene();
}

void MainMenu::click() {
  if (soundManager* s = soundManager::instance.get()) s->Click();
}

// ------------------------------------------------------------------ buttons

void MainMenu::TapToPlay() {
  click();
  // The tap offers a choice of mode only once the challenge is claimed; until then it goes
  // straight to a career hunt.
  if (constant::getPrefs("MultiplayerClaim") == 1) {
    if (ModePanel) disableEnablePanel(ModePanel->name());
  } else {
    LoadCareer();
  }
}

void MainMenu::GunsButtonPressed() {
  click();
  if (CharcterPanel) disableEnablePanel(CharcterPanel->name());
  FirebaseManager::Instance().logEvent("Guns_Button_Pressed");
}

void MainMenu::PlaybtnPressed() {
  click();
  if (CharcterPanel) disableEnablePanel(CharcterPanel->name());
  game::LogEvent("Play_Button_Pressed");
}

void MainMenu::BulletbtnPressed() {
  click();
  if (BulletPanel) disableEnablePanel(BulletPanel->name());
  game::LogEvent("Bullet_Button_Pressed");
}

void MainMenu::MedalsButtonPressed() {
  click();
  if (MedalsPanel) disableEnablePanel(MedalsPanel->name());
  game::LogEvent("Medals_Button_Pressed");
}

void MainMenu::EnvirnmentSelectedBtnPressed(int index) {
  // The claimable ground is not played before it is claimed: its button
  // leads to the claim screen, which sets the ground once it is claimed.
  const bool locked = index == ClaimableEnvironment && constant::getPrefs("EnvClaim") != 1;
  // With ClaimableEnvironment at 5 and no claim, index 5 leaves the chosen ground as it was and
  // opens the claim screen; index 3 is stored at once and leads to the mode panel.
  if (!locked) constant::currentEnvirnment = index;
  click();
  if (locked) {
    if (EnvironmentSelectionScreen) disableEnablePanel(EnvironmentSelectionScreen->name());
  } else if (ModePanel) {
    disableEnablePanel(ModePanel->name());
  }
  switch (index) {
    case 3:
      game::LogEvent("Forest_Environment_Selected");
      break;
    case 4:
      game::LogEvent("Snow_Environment_Selected");
      break;
    case 5:
      game::LogEvent("Desert_Environment_Selected");
      break;
    default:
      break;
  }
}

// Career needs no checks. A challenge must pass the index, the claim and the network test in that
// order, and ModeNo becomes 2 only after the last, so a refused press keeps the mode chosen
// before.
void MainMenu::modeBtnPressed(int index) {
  if (index == 1) {
    constant::ModeNo = 1;
    click();
    LoadScene();
    MenuInterstitial("Mode_Selection_Interstial");
    game::LogEvent("Career_Mode_Selected");
    LogMenuEvent("Career_Mode_Selected");
    return;
  }
  if (index != 2) {
    click();
    Debug::LogWarning("MainMenu: mode " + ToString(index) +
                      " is not a mode (1 career, 2 challenge); nothing is played.");
    return;
  }
  click();
  // An unclaimed challenge mode is offered, not played.
  if (constant::getPrefs("MultiplayerClaim") != 1) {
    if (MultiplayerSelectionScreen) disableEnablePanel(MultiplayerSelectionScreen->name());
    return;
  }
  if (Device::internetReachability() == NetworkReachability::NotReachable) {
    if (Zentavo* z = Zentavo::Instance()) Show(z->NoInternetDialog, true);
    return;
  }
  constant::ModeNo = 2;
  MenuInterstitial("Mode_Selection_Interstial");
  StartCoroutine(VSScreenDelay());
  game::LogEvent("Multiplayer_Selected");
  LogMenuEvent("Multiplayer_Selected");
}

void MainMenu::backofmodepanel() {
  click();
  if (MainMenuPanel) disableEnablePanel(MainMenuPanel->name());
  highlighterBtnPressed(0);
}

void MainMenu::backCharacterPressed() {
  click();
  if (MainMenuPanel) disableEnablePanel(MainMenuPanel->name());
}

void MainMenu::CharcterPlaybtnPressed() {
  click();
  if (LevelPanel) disableEnablePanel(LevelPanel->name());
}

void MainMenu::backLevelSelection() {
  click();
  if (ModePanel) disableEnablePanel(ModePanel->name());
}

void MainMenu::levelBtnPressed(int levelno) {
  click();
  // The gameplay screen plays the stored level: the chosen one is stored, and
  // only a level the player has unlocked can be chosen.
  const int unlocked = constant::getPrefs(constant::unlockLevel);
  // With 4 levels unlocked, level 4 is accepted and level 5 refused. The totallevel bound still
  // holds when the stored unlocked number is larger than the number of levels.
  if (levelno < 1 || levelno > constant::totallevel || levelno > unlocked) {
    Debug::LogWarning("MainMenu: level " + ToString(levelno) + " is locked (levels 1 to " +
                      ToString(unlocked) + " are unlocked); nothing is loaded.");
    return;
  }
  constant::currentLevel = levelno;
  constant::SetCurrentLevelNo(levelno);
  LoadCareer();
  game::LogEvent("Level_No_" + ToString(levelno) + "_Selected");
}

void MainMenu::directplaybtn() {
  click();
  LoadCareer();
}

// Leaves ModeNo alone: MultiplayerSelection, which calls this after a claim, has already set it to
// 2.
void MainMenu::Enable_Multiplayer() { StartCoroutine(VSScreenDelay()); }

// Both panels are switched directly, since disableEnablePanel does not handle SettingsPanel and
// would leave it open on the way back.
void MainMenu::settingsbuttonPressed() {
  click();
  Show(SettingsPanel, true);
  Show(MainMenuPanel, false);
}

void MainMenu::BackSettings() {
  click();
  Show(SettingsPanel, false);
  Show(MainMenuPanel, true);
}

void MainMenu::LoseitMultiplayerSelection() {
  click();
  Show(MultiplayerSelectionScreen, false);
  LoadCareer();
  MenuInterstitial("Lose_It_Multiplayer");
  LogMenuEvent("Lose_It_Multiplayer_Btn_pressed");
}

void MainMenu::LoseitEnvironmentSelection() {
  click();
  MenuInterstitial("Lose_It_Enviroment");
  LogMenuEvent("Lose_It_Enviroment_Btn_pressed");
  LoadCareer();
}

void MainMenu::EnvButtonClicked(int index) {
  click();
  constant::currentEnvirnment = index;
  LoadCareer();
}

// Clears all the marks before lighting one, so at most one stays lit; an index outside the list,
// such as -1, leaves none lit.
void MainMenu::highlighterBtnPressed(int index) {
  for (const Ref<GameObject>& mark : highlighterFooterBtns) Show(mark, false);
  if (index >= 0 && index < static_cast<int>(highlighterFooterBtns.size()))
    Show(highlighterFooterBtns[static_cast<size_t>(index)], true);
}

// Holds the versus screen for its time, hides it, asks for an interstitial and opens the loading
// panel. It does not set ModeNo, so whoever starts it must have the mode in place: modeBtnPressed
// and the challenge's claim screen both write 2 first.
Sequence MainMenu::VSScreenDelay() {
  Show(VsScreen, true);
  co_await WaitForSeconds(kVsScreenSeconds);
  Show(VsScreen, false);
  MainMenuContext();
  if (Zentavo* z = Zentavo::Instance()) z->ShowInterestitial_WO_GB("Multiplayer_Screen_Interstial", {});
  LoadScene();
}

}  // namespace hunt
