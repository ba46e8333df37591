/*
 * Builds the playable hunting scene in code: routes, animals, interface, levels and hunter rigs,
 * all wired into one GamePlay component. BuildGameplayScene reads the chosen level, mode and
 * ground, then works in dependency order: animals first, then the HUD, then the timer, levels and
 * rigs that use what came before. The helpers fill GamePlay's fields as they create each object,
 * so the object tree and the fields grow together. All levels, and two rigs for each, are built up
 * front. Lists numbered by level get an empty first slot, so index n means level n.
 */
#include "content/GameplayScene.hpp"

#include <cmath>

#include "content/Animals.hpp"
#include "content/BuildSettings.hpp"
#include "content/HuntContent.hpp"
#include "content/RewardScreens.hpp"
#include "content/Rigs.hpp"
#include "content/ScreenEffects.hpp"
#include "content/Sounds.hpp"
#include "content/Widgets.hpp"
#include "content/World.hpp"
#include "game/hunt/CountdownController.hpp"
#include "game/hunt/EnableHitPointsAnimal.hpp"
#include "game/hunt/Env_Enabler.hpp"
#include "game/hunt/GamePlay.hpp"
#include "game/hunt/LevelController.hpp"
#include "game/hunt/TimeScript.hpp"
#include "game/hunt/checkPoints.hpp"
#include "game/menus/Loading.hpp"
#include "game/shooting/EnableHitLine.hpp"
#include "game/state/GameManager.hpp"
#include "game/state/constant.hpp"
#include "platform/engine/core/Debug.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/text/JsonStrict.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "platform/input/Input.hpp"

namespace hunt::content {
namespace {

constexpr int kScreenAnimals = 3;
// Opponent pictures, named Avatar0 to Avatar5.
constexpr int kAvatars = 6;
constexpr int kHitLines = 6;  // by part number: 0 no part, then body, head, arm, leg, rear

// Names an object after the list slot it fills: field levels and index 3 give levels[3].
std::string Indexed(const char* field, int i) { return std::string(field) + "[" + ToString(i) + "]"; }

// rgb must hold at least three values; further ones are ignored and alpha is fixed at 1.
Material Look(const std::string& name, const std::vector<float>& rgb) {
  return Material(name, {rgb[0], rgb[1], rgb[2], 1});
}

// The bullets the scene gives level `n`: the build's level data.
int SceneBullets(const BuildSettings& settings, int n) {
  const std::vector<Data>& entries = settings.Default_LevelData.Levels;
  // n is used as the index as it stands, so level 1 is the second entry, and levels 1 to kLevels
  // need kLevels + 1 entries in the data. A missing entry stops the scene from being built instead
  // of giving a level without bullets.
  if (n < 0 || n >= static_cast<int>(entries.size()))
    throw ContentError("content/data/build.json", "Default_LevelData.Levels[" + ToString(n) + "]",
                       "level " + ToString(n) + " has no bullets in the level data");
  if (entries[static_cast<size_t>(n)].bullets_No <= 0)
    throw ContentError("content/data/build.json", "Default_LevelData.Levels[" + ToString(n) + "].bullets_No",
                       "must be above 0");
  return entries[static_cast<size_t>(n)].bullets_No;
}

// ------------------------------------------------------------- the screen

struct Screen {
  GamePlay* gameplay = nullptr;
  GameObject* canvas = nullptr;
};

// Suits GamePlay operations that take no arguments. The zoom and 4x buttons are not bound through
// it, since they act on a rig and not on GamePlay.
void Bind(Button* button, GamePlay* gameplay, void (GamePlay::*operation)()) {
  button->onClick.AddListener(gameplay, operation);
}

// The level-complete and challenge screens' model of the animal with the
// line of the part that made the kill.
void BuildHitDisplay(GameObject& screen) {
  // Each screen that calls this gets a display of its own. The deer model is at index 0 and the
  // wolf at 1, the same numbers BuildAnimal gives AnimalNo.
  GameObject* display = Panel("HitDisplay", screen, {-360, 40}, {300, 220});
  auto* kinds = display->AddComponent<EnableHitPointsAnimal>();
  for (int kind = 0; kind < 2; ++kind) {
    GameObject* model = Panel(Indexed("Animals", kind), *display, {0, 0}, {300, 220}, false);
    Picture(model->AddComponent<Image>(), kind == 0 ? "Deer" : "Wolf", Color::white());
    auto* lines = model->AddComponent<EnableHitLine>();
    for (int part = 0; part < kHitLines; ++part) {
      // Six marks centred on the model, 48 apart, from -120 to 120. The head has zone code 1 and
      // so part number 2, which puts its line at -120 + 96 = -24.
      GameObject* line = Panel(Indexed("hitlineobjects", part), *model,
                               {-120.0f + 48.0f * static_cast<float>(part), -90}, {40, 8});
      line->setTag("line");
      line->AddComponent<Image>()->setColor(looks::kAccent);
      // Added in part order, so a part number is also the index of its line.
      lines->hitlineobjects.emplace_back(line);
    }
    kinds->Animals.emplace_back(model);
  }
}

// Fills GamePlay's HUD fields. It must run before the steps in BuildGameplayScene that read
// innerPanel, TimeText, Zoom_Button and FourXScopeButton.
void BuildHud(GamePlay& g, GameObject& canvas) {
  GameObject* inner = Panel("innerPanel", canvas, {0, 0}, {1280, 720}, false);
  g.innerPanel = inner;
  g.PauseButton = &Caption(MakeButton("PauseButton", *inner, {590, 310}, {80, 80}), "II")->gameObject();
  Bind(g.PauseButton->GetComponent<Button>(), &g, &GamePlay::PausebtnPressed);
  Bind(Caption(MakeButton("ResponePositonPlayer", *inner, {590, 210}, {80, 80}), "<>"), &g,
       &GamePlay::ResponePositonPlayer);
  // No listener is bound here: BuildGameplayScene adds one for each player rig once the rigs
  // exist. The same goes for the 4x button below.
  g.Zoom_Button = &MakeButton("Zoom_Button", *inner, {520, -200}, {140, 140})->gameObject();
  Picture(g.Zoom_Button->GetComponent<Image>(), "ring", {1, 1, 1, 0.75f});
  g.FourXScopeButton =
      &Caption(MakeButton("FourXScopeButton", *inner, {520, -30}, {140, 80}, false), "4x")->gameObject();
  GameObject* controls = Panel("playerControls", *inner, {0, 0}, {1280, 720});
  Picture(MakeImage("PressedForShoot", *controls, {380, -260}, {120, 120}), "disc",
          {0.85f, 0.2f, 0.14f, 0.6f});
  // The look pad is a touch area, not a picture.
  MakeImage("LookPad", *controls, {250, 0}, {500, 500})->setColor({1, 1, 1, 0});
  Picture(MakeImage("WalkStick", *controls, {-480, -220}, {200, 200}), "ring", {1, 1, 1, 0.4f});
  g.playerControls = controls;

  GameObject* timerBg = &MakeImage("TimerBg", *inner, {0, 320}, {200, 60})->gameObject();
  g.TimerBg = timerBg;
  // TimeScript is later pointed at this same text through TimerText.
  g.TimeText = MakeText("TimeText", *timerBg, {0, 0}, {200, 60}, "00:00");
  g.DeerCounterBg = &MakeImage("DeerCounterBg", *inner, {-520, 320}, {180, 60}, false)->gameObject();
  g.DeerCounter = MakeText("DeerCounter", *g.DeerCounterBg, {0, 0}, {180, 60}, "0/0");
  g.BullteCounterBg = &MakeImage("BullteCounterBg", *inner, {-520, 250}, {180, 60})->gameObject();
  g.BullteCounter_Text = MakeText("BullteCounter_Text", *g.BullteCounterBg, {0, 0}, {180, 60}, "0/0");

  GameObject* opponent = Panel("OpponentAvatarAndCounter", *inner, {-300, 320}, {400, 80});
  g.OpponentAvatarImage = MakeImage("OpponentAvatarImage", *opponent, {-150, 0}, {70, 70});
  g.playerCounterTxt = MakeText("playerCounterTxt", *opponent, {0, 0}, {100, 60}, "0");
  g.AICounterTxt = MakeText("AICounterTxt", *opponent, {120, 0}, {100, 60}, "0");
  g.OpponentAvatarAndCounter = opponent;

  g.givingCoinsTxt = MakeText("givingCoinsTxt", *inner, {0, 120}, {400, 60}, "", false);
  g.PrecisionText = MakeText("PrecisionText", *inner, {-420, -300}, {300, 40});
  g.OffsetText = MakeText("OffsetText", *inner, {-420, -340}, {300, 40});
  g.OpponentPrecisionText = MakeText("OpponentPrecisionText", *inner, {-100, -300}, {300, 40});
  g.OpponentOffsetText = MakeText("OpponentOffsetText", *inner, {-100, -340}, {300, 40});

  // This notice, the opponent's turn notice, the popup and the two hit demos hang from the canvas
  // and not from innerPanel, so they do not depend on that panel being shown.
  g.EnemyEscaped =
      &MakeText("EnemyEscaped", canvas, {0, 200}, {500, 80}, "The animal escaped!", false)->gameObject();
  g.showOppentPlayed =
      &MakeText("showOppentPlayed", canvas, {0, 260}, {500, 80}, "Opponent's turn", false)->gameObject();
  GameObject* popup = Panel("TurnChangePopup", canvas, {0, 0}, {500, 260}, false);
  Backdrop(*popup);
  MakeText("TurnChangeText", *popup, {0, 50}, {480, 80}, "Out of bullets! Next turn...");
  auto* countdown = popup->AddComponent<CountdownController>();
  countdown->countdownText = MakeText("countdownText", *popup, {0, -50}, {100, 80}, "2");
  // Matches the 2 already written in countdownText; change the two together.
  countdown->initialCountdownValue = 2;
  countdown->countdownDuration = 2;
  g.TurnChangePopup = popup;
  g.playerHitDemo = &MakeImage("playerHitDemo", canvas, {-200, 0}, {200, 200}, false)->gameObject();
  g.enemyHitDemo = &MakeImage("enemyHitDemo", canvas, {200, 0}, {200, 200}, false)->gameObject();
}

// Creates the panels once and keeps each in a GamePlay field, so later code reaches a panel by
// field and not by name. The reward builders add to panels made here, so each is called after the
// panel it extends.
void BuildPanels(GamePlay& g, GameObject& canvas, const RewardContent& rewards) {
  GameObject* start = Panel("startPanel", canvas, {0, 0}, {700, 400});
  Backdrop(*start);
  g.startPanel = start;
  g.objectivetxt = MakeText("objectivetxt", *start, {0, 80}, {660, 160});
  Button* startBtn = Caption(MakeButton("startBtn", *start, {0, -120}, {240, 80}), "Start");
  Bind(startBtn, &g, &GamePlay::startbtnPressed);
  g.startBtn = &startBtn->gameObject();

  GameObject* pause = Panel("pausePanel", canvas, {0, 0}, {600, 460}, false);
  Backdrop(*pause);
  g.pausePanel = pause;
  Bind(Caption(MakeButton("ResumeBtnPressed", *pause, {0, 130}, {260, 70}), "Resume"), &g,
       &GamePlay::ResumeBtnPressed);
  Bind(Caption(MakeButton("Restartbtn", *pause, {0, 40}, {260, 70}), "Restart"), &g, &GamePlay::Restartbtn);
  Bind(Caption(MakeButton("homebtnpressed", *pause, {0, -50}, {260, 70}), "Home"), &g,
       &GamePlay::homebtnpressed);
  Bind(Caption(MakeButton("QuitButtonPressed", *pause, {0, -140}, {260, 70}), "Quit"), &g,
       &GamePlay::QuitButtonPressed);

  GameObject* complete = Panel("levelCompletePanel", canvas, {0, 0}, {1100, 620}, false);
  Backdrop(*complete);
  // The result screens run nearly frozen; their slides are on real time.
  SlideIn(*complete, {0, 720}, 0.4f, 0.1f, EffectSound::Whoosh);
  g.levelCompletePanel = complete;
  g.lvlcmpcoinTxt = MakeText("lvlcmpcoinTxt", *complete, {0, 230}, {300, 60}, "0");
  g.LevelCompletePrecisionText = MakeText("LevelCompletePrecisionText", *complete, {200, 150}, {240, 50});
  g.LevelCompleteAverageOffsetText =
      MakeText("LevelCompleteAverageOffsetText", *complete, {200, 90}, {240, 50});
  BuildLevelCompleteRewards(g, *complete, rewards);
  BuildHitDisplay(*complete);

  GameObject* failed = Panel("levelFailedPanel", canvas, {0, 0}, {700, 460}, false);
  Backdrop(*failed);
  SlideIn(*failed, {0, 720}, 0.5f);
  g.levelFailedPanel = failed;
  MakeText("FailedText", *failed, {0, 130}, {600, 80}, "Level failed");
  Bind(Caption(MakeButton("Restartbtn", *failed, {0, 0}, {260, 70}), "Restart"), &g, &GamePlay::Restartbtn);
  Bind(Caption(MakeButton("homebtnpressed", *failed, {0, -100}, {260, 70}), "Home"), &g,
       &GamePlay::homebtnpressed);
  BuildCountdownPanel(g, *failed, rewards);

  // The challenge's win and loss screens are laid out alike but have separate fields, the first
  // ending in CMP and the second in Fail or Failed. A figure added to one needs its own field and
  // text on the other.
  GameObject* won = Panel("MultiplayerCompleteScreen", canvas, {0, 0}, {1100, 620}, false);
  Backdrop(*won);
  g.MultiplayerCompleteScreen = won;
  g.OpponentAvatarCompleteScreen = MakeImage("OpponentAvatarCompleteScreen", *won, {300, 200}, {120, 120});
  g.MultiplayerShotPrecision_Player_CMP =
      MakeText("MultiplayerShotPrecision_Player_CMP", *won, {-100, 100}, {200, 50});
  g.MultiplayerOffset_Player_CMP = MakeText("MultiplayerOffset_Player_CMP", *won, {-100, 40}, {200, 50});
  g.MultiplayerTotalScore_Player_CMP =
      MakeText("MultiplayerTotalScore_Player_CMP", *won, {-100, -20}, {200, 50});
  g.MultiplayerShotPrecision_Opponent_CMP =
      MakeText("MultiplayerShotPrecision_Opponent_CMP", *won, {300, 100}, {200, 50});
  g.MultiplayerOffset_Opponent_CMP = MakeText("MultiplayerOffset_Opponent_CMP", *won, {300, 40}, {200, 50});
  g.MultiplayerTotalScore_Opponent_CMP =
      MakeText("MultiplayerTotalScore_Opponent_CMP", *won, {300, -20}, {200, 50});
  Bind(Caption(MakeButton("NextChallengeButtonPressed", *won, {100, -230}, {260, 70}), "Next challenge"), &g,
       &GamePlay::NextChallengeButtonPressed);
  Bind(Caption(MakeButton("homebtnpressed", *won, {-200, -230}, {200, 70}), "Home"), &g,
       &GamePlay::homebtnpressed);
  BuildHitDisplay(*won);

  GameObject* lost = Panel("MultiplayerFailScreen", canvas, {0, 0}, {1100, 620}, false);
  Backdrop(*lost);
  g.MultiplayerFailScreen = lost;
  g.OpponentAvatarFailedScreen = MakeImage("OpponentAvatarFailedScreen", *lost, {300, 200}, {120, 120});
  g.MultiplayerShotPrecision_Player_Failed =
      MakeText("MultiplayerShotPrecision_Player_Failed", *lost, {-100, 100}, {200, 50});
  g.MultiplayerOffset_Player_Failed =
      MakeText("MultiplayerOffset_Player_Failed", *lost, {-100, 40}, {200, 50});
  g.MultiplayerTotalScore_Player_Fail =
      MakeText("MultiplayerTotalScore_Player_Fail", *lost, {-100, -20}, {200, 50});
  g.MultiplayerShotPrecision_Opponent_Failed =
      MakeText("MultiplayerShotPrecision_Opponent_Failed", *lost, {300, 100}, {200, 50});
  g.MultiplayerOffset_Opponent_Failed =
      MakeText("MultiplayerOffset_Opponent_Failed", *lost, {300, 40}, {200, 50});
  g.MultiplayerTotalScore_Opponent_Fail =
      MakeText("MultiplayerTotalScore_Opponent_Fail", *lost, {300, -20}, {200, 50});
  Bind(Caption(MakeButton("NextChallengeButtonPressed", *lost, {100, -230}, {260, 70}), "Next challenge"), &g,
       &GamePlay::NextChallengeButtonPressed);
  Bind(Caption(MakeButton("homebtnpressed", *lost, {-200, -230}, {200, 70}), "Home"), &g,
       &GamePlay::homebtnpressed);
  BuildHitDisplay(*lost);

  BuildRewardOverlays(g, canvas, rewards);

  // The two loading panels differ only in name, target scene and field, so a pointer to member
  // tells the shared body which field to fill. Scene 1 is the main menu and 2 is GamePlay, by the
  // order in which BuildScenes adds them; keep these numbers in step with it.
  for (const auto& [name, scene, field] :
       {std::tuple{"loadingPanel", 1, &GamePlay::loadingPanel},
        std::tuple{"restartLoadingPanel", 2, &GamePlay::restartLoadingPanel}}) {
    GameObject* panel = Panel(name, canvas, {0, 0}, {1280, 720}, false);
    Backdrop(*panel);
    auto* loading = panel->AddComponent<Loading>();
    loading->SceneIndex = scene;
    loading->fillbar = MakeImage("fillbar", *panel, {0, -250}, {800, 30});
    // The Filled type is what lets the bar be drawn in part as loading goes on.
    loading->fillbar->setType(Image::Type::Filled);
    loading->fillbar->setColor(looks::kButton);
    g.*field = panel;
  }
}

// ------------------------------------------------------------- the levels

struct LevelWorld {
  // This pointer and the terrain are borrowed: BuildGameplayScene keeps both alive while the
  // levels are built.
  const HuntContent* content = nullptr;
  const TerrainData* terrain = nullptr;
  // Starting values only. BuildLevel copies them and sets the speeds of its own level.
  AnimalSetup deer, wolf;
  // One stand, shared by the levels that have a check point.
  Ref<GameObject> betterStand;
};

// The four trigger walls around the hunting area: walking out fails.
void BuildBounds(GameObject& level) {
  GameObject* bounds = GameObject::Create("Bounds", &level.transform());
  const float midX = (world::kAreaMinX + world::kAreaMaxX) * 0.5f,
              midZ = (world::kAreaMinZ + world::kAreaMaxZ) * 0.5f;
  const float spanX = world::kAreaMaxX - world::kAreaMinX, spanZ = world::kAreaMaxZ - world::kAreaMinZ;
  struct Wall {
    const char* name;
    Vector3 at, size;
  };
  // Each wall is 4 thick and centred on the border. The extra 8 in length runs 4 past each corner,
  // so neighbouring walls overlap and leave no gap. Centred at height 60 and 200 tall, they reach
  // from -40 to 160.
  for (const Wall& w : {Wall{"BoundsWest", {world::kAreaMinX, 60, midZ}, {4, 200, spanZ + 8}},
                        Wall{"BoundsEast", {world::kAreaMaxX, 60, midZ}, {4, 200, spanZ + 8}},
                        Wall{"BoundsSouth", {midX, 60, world::kAreaMinZ}, {spanX + 8, 200, 4}},
                        Wall{"BoundsNorth", {midX, 60, world::kAreaMaxZ}, {spanX + 8, 200, 4}}}) {
    GameObject* wall = GameObject::Create(w.name, &bounds->transform());
    wall->setTag("failed");
    wall->transform().setPosition(w.at);
    auto* box = wall->AddComponent<BoxCollider>();
    // A trigger reports the contact but does not block the way, so the hunter can walk into the
    // wall.
    box->isTrigger = true;
    box->size = w.size;
  }
}

// A null spec makes the challenge level: one animal, the challenge's objective, and none of the
// timing, animals or check point set further down. number has no effect in that case.
GameObject* BuildLevel(std::string name, const LevelSpec* spec, int number, int bullets,
                       const LevelWorld& w) {
  GameObject* level = Inactive(std::move(name));
  auto* controller = level->AddComponent<LevelController>();
  const TerrainData& terrain = *w.terrain;
  GameObject* start = GameObject::Create("Startposition", &level->transform());
  // The ground height at the origin, raised by 0.05 so the start lies just above the surface and
  // not in it.
  start->transform().setPosition({0, world::SurfaceHeight(terrain, 0, 0) + 0.05f, 0});
  controller->Startposition = &start->transform();
  controller->TotalBullets = bullets;
  BuildBounds(*level);
  if (!spec) {
    controller->ObjectiveText = w.content->challenge.objective;
    controller->TotalEnemy = 1;
    return level;
  }
  controller->ObjectiveText = spec->objective;
  // Counts the whole list, the first animal included, although the loop below starts from the
  // second.
  controller->TotalEnemy = static_cast<int>(spec->animals.size());
  controller->LevelTime = spec->time_limit;
  // A limit of 0 means an untimed level.
  controller->TimeBasedLevel = spec->time_limit > 0;
  // Copies, because w is const and serves all the levels. The setups arrive with the speeds of the
  // level or challenge being played, while these animals need those of level number.
  AnimalSetup deer = w.deer, wolf = w.wolf;
  deer.walkSpeed = wolf.walkSpeed = w.content->walkSpeed(number);
  deer.slowSpeed = wolf.slowSpeed = w.content->slowSpeed(number);
  // Starts at 1 because the first entry does not go into enemies, while the names still count from
  // 0. A list of wolf, deer, deer gives enemies[0], enemies[1] and the separate Wolf below.
  // Entries after the first are built as deer whatever they say.
  for (size_t i = 1; i < spec->animals.size(); ++i)
    controller->enemies.emplace_back(BuildAnimal(Indexed("enemies", static_cast<int>(i) - 1),
                                                 &level->transform(), AnimalKind::Deer, deer));
  // A wolf is looked for in first place only, and front() needs the level to list at least one
  // animal.
  if (spec->animals.front() == "wolf") {
    controller->IsWolfLevel = true;
    controller->Wolf = BuildAnimal("Wolf", &level->transform(), AnimalKind::Wolf, wolf);
  }
  if (spec->check_point) {
    // On the way down the hill: touching it makes the lower stand the
    // respawn point.
    GameObject* point = GameObject::Create("checkPoints", &level->transform());
    // The box is 4 tall and centred 1.5 above the ground, so at its middle it dips 0.5 below the
    // surface and leaves no room to pass under. It covers x from -6 to 6 and z from 12 to 16.
    point->transform().setPosition({0, world::SurfaceHeight(terrain, 0, 14) + 1.5f, 14});
    auto* box = point->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {12, 4, 4};
    auto* check = point->AddComponent<checkPoints>();
    GameObject* reset = GameObject::Create("resetPosition", &point->transform());
    // The same spot as betterStand, which BuildGameplayScene puts at z 34. The stand is 0.1 thick
    // and centred on the surface, so its top is 0.05 up, exactly the height used here. Move the
    // two together.
    reset->transform().setPosition({0, world::SurfaceHeight(terrain, 0, 34) + 0.05f, 34});
    check->resetPosition = &reset->transform();
    level->AddComponent<Env_Enabler>()->Env_Obj = w.betterStand;
  }
  return level;
}

}  // namespace

// Keeps 3, 4 and 5 and answers 4 for anything else, so 5 stays 5 and 0 becomes 4. These are the
// numbers BuildScenes passes for Forest, Snow and Desert.
int GroundFor(int environment) { return environment >= 3 && environment <= 5 ? environment : 4; }

// Keep the order of the steps: later ones read fields and objects that earlier ones made, such as
// the setups in w, the HUD widgets in g and the list of screen animals.
void BuildGameplayScene() {
  const HuntContent& content = HuntContent::Load();
  const BuildSettings settings = BuildSettings::Load();
  // The layer name and the two virtual buttons are registered before an animal, widget or rig
  // exists, so nothing built below can ask for them too early.
  LayerMask::SetLayerName(kAnimalsLayer, "Animals");
  TouchInput::RegisterVirtualButton("Zoom");
  TouchInput::RegisterVirtualButton("PressedForShoot");

  // The scene is laid out for the level about to be played and the ground
  // it is played on.
  const int levelNo = constant::ClampedLevelNo();
  const GroundSpec& ground = content.ground(GroundFor(constant::currentEnvirnment));
  const std::shared_ptr<const TerrainData> terrain = world::GroundTerrain(ground);
  const LevelSpec& current = content.level(levelNo);
  // Mode 2 is the challenge. It brings its own distance, speeds and route time, while the level
  // number still decides how many bullets it gets.
  const bool challenge = constant::ModeNo == 2;
  const float distance = challenge ? content.challenge.distance : current.distance;
  const float walkSpeed = challenge ? content.challenge.walk_speed : content.walkSpeed(levelNo);
  const float slowSpeed = challenge ? content.challenge.slow_speed : content.slowSpeed(levelNo);
  // Long enough to walk at full pace for the given time: a speed of 3 for 40 seconds asks for 120,
  // which at spacing 12 BuildRoutes turns into 11 points.
  const float routeLength =
      walkSpeed * (challenge ? content.challenge.route_seconds : content.routes.seconds);

  // The registry first: every later hook may look for it.
  auto* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
  BuildSoundManager();

  LevelWorld w;
  w.content = &content;
  w.terrain = terrain.get();
  // One state machine, shared by the deer and the wolf setups.
  const auto states = AnimalStates();
  const Material marker("AnimalMarker", {1, 0.55f, 0.1f}, 3001);
  // Routes are made once per kind, and copying the setup copies only references to them, so the
  // deer of all levels share one set, laid at the distance of the level or challenge being played.
  // The values must follow the field order of AnimalSetup.
  w.deer = AnimalSetup{
      &content,  BuildRoutes("DeerRoutes", AnimalKind::Deer, distance, routeLength, content.routes, *terrain),
      walkSpeed, slowSpeed,
      states,    Material("DeerCoat", {0.55f, 0.38f, 0.22f}),
      marker};
  w.wolf = AnimalSetup{
      &content,  BuildRoutes("WolfRoutes", AnimalKind::Wolf, distance, routeLength, content.routes, *terrain),
      walkSpeed, slowSpeed,
      states,    Material("WolfCoat", {0.42f, 0.42f, 0.44f}),
      marker};
  GameObject* betterStand = Inactive("betterStand");
  betterStand->transform().setPosition({0, world::SurfaceHeight(*terrain, 0, 34), 34});
  auto* standLook = betterStand->AddComponent<MeshRenderer>();
  standLook->mesh = {MeshKind::Box, {2, 0.1f, 2}};
  standLook->setMaterial(Material("Stand", {0.5f, 0.35f, 0.2f}));
  w.betterStand = betterStand;

  // The screen's three deer, before anything refers to them.
  std::vector<Ref<GameObject>> animals;
  animals.reserve(kScreenAnimals);
  // These have no level as parent and keep the speeds already in w.deer, those of the level or
  // challenge being played.
  for (int i = 0; i < kScreenAnimals; ++i)
    animals.emplace_back(BuildAnimal(Indexed("enemies", i), nullptr, AnimalKind::Deer, w.deer));

  // The interface.
  GameObject* canvas = GameObject::Create("Canvas");
  RectTransform::Of(*canvas).setSizeDelta({1280, 720});
  GameObject* gameplayObject = GameObject::Create("GamePlay");
  auto* g = gameplayObject->AddComponent<GamePlay>();
  BuildHud(*g, *canvas);
  BuildPanels(*g, *canvas, RewardContent::Load());
  GameObject* crosshair = Panel("MyCrosshair", *canvas, {0, 0}, {1280, 720}, false);
  Picture(crosshair->AddComponent<Image>(), "scope", Color::white());
  Picture(MakeImage("Mark", *crosshair, {0, 0}, {24, 24}), "mark", Color::white());
  // Hangs from innerPanel, so BuildHud must have set that field by now. The rigs receive the bar
  // through RigSetup.
  Image* scopeBar = MakeImage("Fillbarofzoom", *g->innerPanel, {520, -300}, {160, 20});
  scopeBar->setColor(looks::kButton);
  scopeBar->setType(Image::Type::Filled);

  auto* timer = GameObject::Create("Timer")->AddComponent<TimeScript>();
  timer->TimerText = g->TimeText;
  timer->mm_ss = true;
  // Built stopped, so the clock does not run while the scene is still being set up.
  timer->Stop = true;

  // The levels and the challenge.
  g->levels.emplace_back();
  // Slot 0 was left empty above, so levels[n] is level n. All levels are built and not just the
  // current one, so a missing or zero bullet count in one of them is reported here.
  for (int n = 1; n <= HuntContent::kLevels; ++n)
    g->levels.emplace_back(
        BuildLevel(Indexed("levels", n), &content.level(n), n, SceneBullets(settings, n), w));
  // This list does start at 0. The challenge has no spec of its own and takes the bullets of the
  // level being played.
  g->multiplayerslevel.emplace_back(
      BuildLevel(Indexed("multiplayerslevel", 0), nullptr, levelNo, SceneBullets(settings, levelNo), w));

  // The hunters: one rig per level for the player and for the opponent.
  const int rifle = constant::GunIndex >= 1 && constant::GunIndex <= 3 ? constant::GunIndex : 1;
  // One setup is reused for all the rigs; partNames is the only field that changes from call to
  // call.
  RigSetup rigs;
  rigs.content = &content;
  // The damage is that of the chosen rifle, or of rifle 1 when GunIndex is outside 1 to 3. The
  // opponents' rigs get the same bullet.
  rigs.bullet = BulletPrefab(content.rifle(rifle).damage, content.projectile_speed);
  rigs.shell = ShellPrefab();
  rigs.muzzleFlash = MuzzleFlashPrefab();
  rigs.crosshair = crosshair;
  rigs.fourX = g->FourXScopeButton;
  rigs.scopeBar = scopeBar;
  rigs.screenAnimals = animals;
  rigs.crosshairImage = Texture2D("crosshair", 64, 64);
  rigs.scopeImage = Texture2D("scope", 1280, 720);
  // Takes slot 0, so GunMaterials[r] is the look of rifle r.
  g->GunMaterials.emplace_back("GunLook0");
  for (int r = 1; r <= 3; ++r)
    g->GunMaterials.push_back(Look("GunLook" + ToString(r), content.rifle(r).color));
  // Must come after the loop, which fills slot 1.
  rigs.rifleLook = g->GunMaterials[1];
  Button* zoomButton = g->Zoom_Button->GetComponent<Button>();
  Button* fourXButton = g->FourXScopeButton->GetComponent<Button>();
  // Rigs count from 1 as the levels do, so slot 0 stays empty in this list and in AiPlayers.
  g->players.emplace_back();
  g->AiPlayers.emplace_back();
  for (int n = 1; n <= HuntContent::kLevels; ++n) {
    rigs.partNames.clear();
    // The parts of all player rigs share one flat list, six to a rig, so level n starts at 6 * (n
    // - 1): level 2, part 3 is GunMainTexture[9].
    for (int part = 0; part < 6; ++part)
      rigs.partNames.push_back(Indexed("GunMainTexture", 6 * (n - 1) + part));
    const Rig player = BuildRig(Indexed("players", n), false, rigs);
    g->players.emplace_back(player.root);
    // Appended level by level, so a part's name gives its index as long as BuildRig returns six
    // parts in the order of the names.
    for (MeshRenderer* part : player.rifleParts) g->GunMainTexture.emplace_back(part);
    // The screen's scope and 4x buttons serve the rig in play.
    zoomButton->onClick.AddListener([input = Ref<FPSInputController>(player.input)] {
      // Each level adds a listener to the same button, so a press reaches all of them, and one
      // answers only if its own input still exists and is active. The reference is captured by
      // value because player is gone by the time of a press.
      if (input && input->isActiveAndEnabled()) input->Zoom_In_Btn_Pressed();
    });
    // The 4x button works the same way, but goes to the rig's gun instead of its input.
    fourXButton->onClick.AddListener([gun = Ref<Gun>(player.gun)] {
      if (gun && gun->isActiveAndEnabled()) gun->FourXZoom();
    });
    // Cleared so the opponent's rig is not given the player's part names; its parts are not added
    // to GunMainTexture either.
    rigs.partNames.clear();
    g->AiPlayers.emplace_back(BuildRig(Indexed("AiPlayers", n), true, rigs).root);
  }

  // The same references the rigs received as screenAnimals, so GamePlay and the rigs deal with the
  // same three deer.
  g->enemies = animals;
  g->changeRenderQueue = marker;
  for (int i = 0; i < kAvatars; ++i)
    g->OpponentAvatars.emplace_back("Avatar" + ToString(i), Vector2{128, 128});
  // Linked last, once g's lists and widgets are filled, so code that goes through the manager does
  // not find a half-built GamePlay.
  manager->gameplay = g;
  manager->Timer = timer;
}

}  // namespace hunt::content
