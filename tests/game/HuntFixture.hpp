#pragma once
// Small scenes for the hunt's components: a scene built by the test (its
// objects get their hooks once it is fully built, as a scene load gives
// them), a registry with a gameplay screen, a hunter's rig with its rifle,
// and a target animal with one hit zone.

#include <functional>
#include <string>

#include "game/hunt/AiController.hpp"
#include "game/hunt/GamePlay.hpp"
#include "game/hunt/PlayerController.hpp"
#include "game/shooting/AimAssist.hpp"
#include "game/shooting/FPSInputController.hpp"
#include "game/shooting/Gun.hpp"
#include "game/shooting/Hit_Body.hpp"
#include "game/shooting/HuntDamageReceiver.hpp"
#include "game/shooting/HuntProjectile.hpp"
#include "game/state/GameManager.hpp"
#include "game/state/constant.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/kits/Motor.hpp"
#include "platform/kits/RifleHolder.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {

class HuntTest : public EngineTest {
 protected:
  HuntTest() {
    constant::ResetToLaunchValues();
    // Build indices 0 to 5 as the game numbers them, empty: a screen loads
    // its hunting ground (4) on top of itself.
    for (int i = 0; i <= 5; ++i) registry().Add("Empty" + std::to_string(i), [](Scene) {});
  }
  ~HuntTest() override { constant::ResetToLaunchValues(); }

  // Builds a scene with `build` and loads it; hooks run once it is built.
  void Build(const std::function<void()>& build) {
    registry().Add("Hunt" + std::to_string(registry().buildCount()), [build](Scene) { build(); });
    engine().LoadFirstScene(registry().buildCount() - 1);
  }

  // The registry and a gameplay screen with the texts the tests read, and
  // an empty object for each level, rig and animal slot it activates.
  GamePlay* MakeScreen() {
    auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    auto* g = GameObject::Create("GamePlay")->AddComponent<GamePlay>();
    auto slot = [](const char* name) {
      GameObject* o = GameObject::Create(name);
      o->SetActive(false);
      return Ref<GameObject>(o);
    };
    g->levels = {nullptr, slot("level")};
    g->multiplayerslevel = {slot("challenge")};
    g->players = {nullptr, slot("player")};
    g->AiPlayers = {nullptr, slot("opponent")};
    for (Ref<Text>* text : {&g->givingCoinsTxt, &g->playerCounterTxt, &g->AICounterTxt, &g->PrecisionText,
                            &g->OffsetText, &g->OpponentPrecisionText, &g->OpponentOffsetText,
                            &g->DeerCounter, &g->BullteCounter_Text, &g->lvlcmpcoinTxt})
      *text = GameObject::Create("text")->AddComponent<Text>();
    for (Ref<GameObject>* panel :
         {&g->levelCompletePanel, &g->levelFailedPanel, &g->MultiplayerCompleteScreen,
          &g->MultiplayerFailScreen, &g->loadingPanel, &g->restartLoadingPanel, &g->TurnChangePopup,
          &g->EnemyEscaped, &g->Zoom_Button}) {
      *panel = GameObject::Create("panel");
      (*panel)->SetActive(false);
    }
    gm->gameplay = g;
    return g;
  }

  struct Rig {
    GameObject* root = nullptr;
    Camera* camera = nullptr;
    Gun* gun = nullptr;
    RifleHolder* holder = nullptr;
    AimAssist* view = nullptr;
    FPSInputController* input = nullptr;
    PlayerController* player = nullptr;
  };

  // A hunter's rig at the origin looking along +z, standing on flat ground:
  // the view camera at eye height and a semi-automatic rifle whose bullets
  // deal `damage`.
  Rig MakeRig(bool opponent = false, int damage = 50) {
    Rig rig;
    MakeGround();
    rig.root = GameObject::Create("rig");
    rig.root->setTag("Player");
    rig.root->AddComponent<CharacterController>()->center = {0, 0.9f, 0};
    auto* motor = rig.root->AddComponent<Motor>();
    GameObject* head = GameObject::Create("Head", &rig.root->transform());
    head->transform().setLocalPosition({0, 1.6f, 0});
    GameObject* cameraObject = GameObject::Create("Camera", &head->transform());
    cameraObject->setTag("MainCamera");
    rig.camera = cameraObject->AddComponent<Camera>();
    rig.view = rig.root->AddComponent<AimAssist>();
    rig.view->head = &head->transform();
    rig.view->viewCamera = rig.camera;
    rig.view->motor = motor;
    GameObject* rifle = GameObject::Create("Gun", &cameraObject->transform());
    rig.gun = rifle->AddComponent<Gun>();
    rig.gun->NormalCamera = rig.camera;
    rig.gun->SemiAuto = true;
    rig.gun->ZoomFOVLists = {20, 10, 8, 5};
    rig.gun->Bullets = Prefab(
        "Bullet", [damage](GameObject& root) { root.AddComponent<HuntProjectile>()->Damage = damage; });
    rig.holder = rig.root->AddComponent<RifleHolder>();
    rig.holder->rifles = {rig.gun};
    rig.input = rig.root->AddComponent<FPSInputController>();
    rig.input->isAiPlayer = opponent;
    rig.player = rig.root->AddComponent<PlayerController>();
    rig.player->FPSController = rig.view;
    rig.player->fpsInputController = rig.input;
    return rig;
  }

  // Flat ground under the origin, 400 m wide (once per scene).
  void MakeGround() {
    if (GameObject::Find("ground")) return;
    GameObject* ground = GameObject::Create("ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {400, 1, 400};
  }

  // A route object at the origin with waypoints at `points`.
  static Ref<GameObject> MakeRoute(const std::vector<Vector3>& points) {
    GameObject* route = GameObject::Create("route");
    for (Vector3 p : points) GameObject::Create("waypoint", &route->transform())->transform().setPosition(p);
    return route;
  }

  // A target animal at `at` with one hit zone (a box around its pivot),
  // standing on no ground: it does not walk unless a test gives it a route.
  struct Animal {
    AiController* ai = nullptr;
    Hit_Body* zone = nullptr;
    HuntDamageReceiver* damage = nullptr;
  };
  Animal MakeAnimal(Vector3 at, int code = 0, float multiplier = 2, int hitPoints = 100) {
    Animal a;
    GameObject* root = GameObject::Create("animal");
    root->transform().setPosition(at);
    root->setLayer(3);
    a.ai = root->AddComponent<AiController>();
    a.ai->isStartOnStartIndex = false;
    GameObject* zone = GameObject::Create("zone", &root->transform());
    zone->setLayer(3);
    zone->AddComponent<BoxCollider>()->size = {1, 1, 1};
    a.damage = zone->AddComponent<HuntDamageReceiver>();
    a.damage->HP = hitPoints;
    a.damage->Score = 6;
    a.damage->PartNumber = code + 1;
    a.damage->dieByAnimation = true;
    a.zone = zone->AddComponent<Hit_Body>();
    a.zone->Suffix = code;
    a.zone->DamageMult = multiplier;
    a.zone->damageManage = a.damage;
    return a;
  }

  ScriptedInput& input() { return engine().System<InputSystem>().scripted(); }
  static void RegisterGameControls() {
    TouchInput::RegisterVirtualButton("Zoom");
    TouchInput::RegisterVirtualButton("PressedForShoot");
  }
  int Records(const std::string& kind, const std::string& field, const std::string& value) {
    int n = 0;
    for (const Json& r : engine().transcript().records())
      n += r["k"] == kind && r.contains(field) && r[field] == value;
    return n;
  }
};

}  // namespace hunt::test
