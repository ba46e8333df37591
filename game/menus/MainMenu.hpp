#pragma once
// MainMenu: the controller of the menu scene. Each time it is shown it sets
// the main-menu ad context, starts the facade (or, once started, asks for the
// menu banner), seeds the first stored values (level 1 and rifle 1 unlocked,
// 300 coins at the first launch, level 1 to play), consumes the one-shot
// flags the game scenes left for it, and shows one panel at a time. Its
// buttons route the menu, log the menu's events, show its interstitials, and
// play the 6.7 s versus screen before a challenge.
//
//   Panels (one shown at a time)   MainMenuPanel, CharcterPanel, BulletPanel, LevelPanel, LoadingPanel,
//                                  ModePanel, MedalsPanel, MultiplayerSelectionScreen,
//                                  EnvironmentSelectionScreen
//   Outside the rule               SettingsPanel (over the home panel's place), VsScreen
//   Buttons                        TapToPlay, GunsButtonPressed, PlaybtnPressed, BulletbtnPressed,
//                                  MedalsButtonPressed, EnvirnmentSelectedBtnPressed(index),
//                                  modeBtnPressed(index), backofmodepanel, backCharacterPressed,
//                                  CharcterPlaybtnPressed, backLevelSelection, levelBtnPressed(levelno),
//                                  directplaybtn, Enable_Multiplayer, settingsbuttonPressed,
//                                  BackSettings, LoseitMultiplayerSelection, LoseitEnvironmentSelection,
//                                  EnvButtonClicked(index), highlighterBtnPressed(index)
//
// Every road that loads a career hunt says so in `constant.ModeNo` (1); only
// a challenge that passed its checks says 2. A locked unlockable (the claimable
// ground, the challenge mode) leads to its claim screen, never into play.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Text.hpp"

namespace hunt {

class MainMenu : public Behaviour {
 public:
  static inline Ref<MainMenu> instance;

  Ref<GameObject> MainMenuPanel, CharcterPanel, BulletPanel, LevelPanel, LoadingPanel, ModePanel, MedalsPanel,
      SettingsPanel, VsScreen, MultiplayerSelectionScreen, EnvironmentSelectionScreen;
  std::vector<Ref<Text>> CoinsText;
  Ref<Text> LevelNoText;
  std::vector<Ref<GameObject>> highlighterFooterBtns;

  // The hunting ground that the claim screen unlocks (its "EnvClaim" key);
  // the other grounds are open.
  int ClaimableEnvironment = 5;

  static constexpr float kVsScreenSeconds = 6.7f;
  static constexpr int kFirstCoins = 300;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // ---- buttons ----
  void TapToPlay();
  void GunsButtonPressed();
  void PlaybtnPressed();
  void BulletbtnPressed();
  void MedalsButtonPressed();
  void EnvirnmentSelectedBtnPressed(int index);
  void modeBtnPressed(int index);
  void backofmodepanel();
  void backCharacterPressed();
  void CharcterPlaybtnPressed();
  void backLevelSelection();
  void levelBtnPressed(int levelno);
  void directplaybtn();
  void Enable_Multiplayer();
  void settingsbuttonPressed();
  void BackSettings();
  void LoseitMultiplayerSelection();
  void LoseitEnvironmentSelection();
  void EnvButtonClicked(int index);
  void highlighterBtnPressed(int index);

 private:
  void disableEnablePanel(std::string_view panelName);
  void SetFirstValues();
  void LoadScene();
  void LoadCareer();
  void click();
  void WriteCoins();
  Sequence VSScreenDelay();
};

}  // namespace hunt
