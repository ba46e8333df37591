#pragma once
// A start-up world for the facade's tests: an engine on the virtual clock,
// the simulated outside world from a profile, and a scene with the facade
// and its service objects, as a build's start-up scene has them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/outside/OutsideBinding.hpp"
#include "platform/sim/OutsideWorld.hpp"
#include "platform/sim/Profile.hpp"
#include "services/analytics/ByteBrewHelper.hpp"
#include "services/analytics/ByteBrewRemoteConfig.hpp"
#include "services/analytics/DataSetter.hpp"
#include "services/analytics/FirebaseManager.hpp"
#include "services/analytics/GooglePlayReviewManager.hpp"
#include "services/analytics/Zentavo_AppsFlyer.hpp"
#include "services/facade/Zentavo.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {

class FacadeTest : public EngineTest {
 protected:
  // The services are handed the simulated world (default profile until
  // Launch configures it) as their SDKs, as the application's host does.
  FacadeTest() {
    FirebaseManager::ResetInstance();
    engine().System<OutsideBinding>().Bind(engine().System<OutsideWorld>());
  }
  ~FacadeTest() override { FirebaseManager::ResetInstance(); }

  // Builds the start-up scene (build index 0, "Startup") and a main menu
  // (index 1), with the outside world from `profileJson`, and loads index 0.
  void Launch(const std::string& profileJson = "{}", bool enableLogs = true) {
    engine().System<OutsideWorld>().Configure(Profile::Parse(profileJson));
    registry().Add("Startup", [enableLogs](Scene) {
      Zentavo* z = MakeFacadeAndServices({{0, 5}, {1, 6}, {2, 7}});
      z->EnableLogs = enableLogs;
      z->TestAdmobInterID = "test-inter";
      z->AdmobInterID = "inter";
    });
    registry().Add("MainMenu", [](Scene) { GameObject::Create("MainMenu"); });
    engine().LoadFirstScene(0);
  }

  // The facade on its object "Zentavo", with its scene references, and the
  // service objects of a start-up scene; the remote configuration's built-in
  // level data is `levels`.
  static Zentavo* MakeFacadeAndServices(std::vector<Data> levels) {
    GameObject* o = GameObject::Create("Zentavo");
    Zentavo* z = o->AddComponent<Zentavo>();
    z->SplashSceneName = "Startup";
    z->MainMenuSceneName = "MainMenu";
    z->ApplovinSDKKey = "key";
    GameObject* tracking = GameObject::Create("ByteBrewHelperObj");
    tracking->SetActive(false);
    tracking->AddComponent<ByteBrewHelper>();
    z->ByteBrewHelperObj = tracking;
    z->NoInternetDialog = GameObject::Create("NoInternetDialog");
    z->NoInternetDialog->SetActive(false);
    GameObject::Create("DataSetter")->AddComponent<DataSetter>();
    GameObject::Create("Zentavo_AppsFlyer")->AddComponent<Zentavo_AppsFlyer>()->AppsFlyerDevKey = "dev-key";
    GameObject::Create("GooglePlayReviewManager")->AddComponent<GooglePlayReviewManager>();
    GameObject::Create("RemoteConfig")->AddComponent<ByteBrewRemoteConfig>()->Default_LevelData.Levels =
        std::move(levels);
    return z;
  }

  Zentavo& facade() { return *Zentavo::Instance(); }
  FirebaseManager& analytics() { return FirebaseManager::Instance(); }

  // Runs until the primary remote configuration's fetch has been applied.
  void UntilFetched(double seconds = 5) { engine().RunSeconds(seconds); }

  // The transcript's records of a kind, in order.
  std::vector<Json> Records(std::string_view kind) {
    std::vector<Json> out;
    for (const Json& r : engine().transcript().records())
      if (r["k"] == kind) out.push_back(r);
    return out;
  }
  int CountLog(std::string_view line) {
    int n = 0;
    for (const std::string& l : LogLines()) n += l == line;
    return n;
  }
  // The analytics events sent, by name, with their parameters.
  std::vector<Json> Events(std::string_view name) {
    std::vector<Json> out;
    for (const Json& r : Records("analytics"))
      if (r.value("event", "") == name) out.push_back(r);
    return out;
  }
};

}  // namespace hunt::test
