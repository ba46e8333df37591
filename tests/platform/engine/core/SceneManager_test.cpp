// Scene loads in place, additive and asynchronous with held activation, and
// objects that survive loads.

#include <gtest/gtest.h>

#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

// Registers small scenes that each make one root object named after the scene, so whether a scene
// is loaded can be read from whether its root is found. The four listed scenes take build indexes
// 0 to 3 in the order they are added, and the tests load by those numbers; "Sample" is unlisted
// and is reached by name. Requests are queued and carried out at the end of a frame, so the tests
// step frames between a request and its check. The listed roots carry a Probe, which also lets
// tests count them or follow their hooks.
class SceneTest : public EngineTest {
 protected:
  SceneTest() {
    for (const char* name : {"Startup", "Menu", "Gameplay", "Forest"}) {
      registry().Add(
          name, [name](Scene) { GameObject::Create(std::string(name) + "Root")->AddComponent<Probe>(); });
    }
    registry().AddUnlisted("Sample", [](Scene) { GameObject::Create("SampleRoot"); });
  }
  // Relies on Find, so it sees active objects only.
  bool Has(const char* name) { return GameObject::Find(name) != nullptr; }
  std::vector<std::string> SceneRecords() {
    std::vector<std::string> out;
    for (const Json& r : engine().transcript().records())
      if (r["k"] == "scene") out.push_back(r["call"].get<std::string>() + " " + r["name"].get<std::string>());
    return out;
  }
};

TEST_F(SceneTest, LoadInPlaceReplacesAtTheEndOfTheFrame) {
  engine().LoadFirstScene(0);
  SceneManager::LoadScene(1);
  EXPECT_TRUE(Has("StartupRoot"));  // nothing changes before the frame ends
  Frames(1);
  EXPECT_FALSE(Has("StartupRoot"));
  EXPECT_TRUE(Has("MenuRoot"));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
  SceneManager::LoadScene("Sample");
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), -1);  // outside the build list
  // The "load" record is written for the request, and "unload" and "loaded" when it is carried
  // out. The first scene has no "load" record.
  EXPECT_EQ(SceneRecords(),
            (std::vector<std::string>{"loaded Startup", "load Menu", "unload Startup", "loaded Menu",
                                      "load Sample", "unload Menu", "loaded Sample"}));
}

TEST_F(SceneTest, AdditiveLoadKeepsScenesAndTheActiveOne) {
  engine().LoadFirstScene(2);
  SceneManager::LoadScene(3, LoadSceneMode::Additive);
  Frames(1);
  EXPECT_TRUE(Has("GameplayRoot"));
  EXPECT_TRUE(Has("ForestRoot"));
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  // An additive load leaves the active scene as it was.
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Gameplay");
  EXPECT_EQ(SceneManager::GetSceneByBuildIndex(3).name(), "Forest");
}

TEST_F(SceneTest, HeldAsyncLoadStopsAtNinetyPercentUntilReleased) {
  engine().LoadFirstScene(0);
  AsyncOperation op = SceneManager::LoadSceneAsync(1);
  // Queued second to show that loads finish in order: while the first is held, this one cannot
  // complete either, though nothing holds it directly.
  AsyncOperation behind = SceneManager::LoadSceneAsync(2, LoadSceneMode::Additive);
  op.setAllowSceneActivation(false);
  Frames(30);
  EXPECT_FLOAT_EQ(op.progress(), 0.9f);
  EXPECT_FALSE(op.isDone());
  EXPECT_FALSE(behind.isDone());  // waits behind the held one
  EXPECT_TRUE(Has("StartupRoot"));
  bool completed = false;
  op.OnCompleted([&] { completed = true; });

  op.setAllowSceneActivation(true);
  Frames(1);  // released: completes at this frame's end
  EXPECT_TRUE(op.isDone());
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(op.progress(), 1.0f);
  EXPECT_TRUE(Has("MenuRoot"));
  EXPECT_FALSE(Has("StartupRoot"));
  // The frame that completes the released load does not also complete the next one.
  EXPECT_FALSE(behind.isDone());
  Frames(2);
  EXPECT_TRUE(behind.isDone());
  EXPECT_TRUE(Has("GameplayRoot"));
}

TEST_F(SceneTest, UnloadingDestroysTheScenesObjectsButNeverTheLastScene) {
  engine().LoadFirstScene(2);
  SceneManager::LoadScene(3, LoadSceneMode::Additive);
  Frames(1);
  AsyncOperation op = SceneManager::UnloadSceneAsync(3);
  Frames(1);
  EXPECT_TRUE(op.isDone());
  EXPECT_FALSE(Has("ForestRoot"));
  // With Forest gone, Gameplay is the only scene left, so the returned operation is empty and
  // tests false.
  EXPECT_FALSE(SceneManager::UnloadSceneAsync(2));  // none: the last scene stays
  EXPECT_TRUE(Has("GameplayRoot"));
}

TEST_F(SceneTest, ObjectsMarkedToSurviveLoadsLiveInThePersistentScene) {
  engine().LoadFirstScene(0);
  GameObject* keeper = GameObject::Find("StartupRoot");
  GameObject* child = GameObject::Create("Child", &keeper->transform());
  Object::DontDestroyOnLoad(child);  // only roots can survive on their own
  // Passing a component marks the object it sits on, and the child goes along with its parent.
  Object::DontDestroyOnLoad(keeper->GetComponent<Probe>());
  Ref<GameObject> ref = keeper;
  // Two loads are queued at once, and the object has to outlive both.
  SceneManager::LoadScene(1);
  SceneManager::LoadScene(2);
  Frames(2);
  EXPECT_TRUE(ref);
  EXPECT_TRUE(Has("StartupRoot/Child"));
  EXPECT_EQ(keeper->scene().name(), "DontDestroyOnLoad");
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Gameplay");
  // One probe is the keeper's and one is GameplayRoot's; the child has none, and Menu's went with
  // its scene.
  EXPECT_EQ(Object::FindObjectsOfType<Probe>().size(), 2u);
}

TEST_F(SceneTest, SceneLoadedNotificationComesAfterActivationAndBeforeStarts) {
  engine();
  SceneManager::AddSceneLoaded([this](Scene s, LoadSceneMode mode) {
    journal_.Add(std::string("loaded ") + s.name() + (mode == LoadSceneMode::Additive ? " additive" : ""));
  });
  engine().LoadFirstScene(2);
  SceneManager::LoadScene(3, LoadSceneMode::Additive);
  Frames(2);
  const auto lines = journal_.Take();
  const std::vector<std::string> expected = {
      "GameplayRoot.Awake",     "GameplayRoot.OnEnable",   "loaded Gameplay",  "GameplayRoot.Start",
      "GameplayRoot.Update",    "GameplayRoot.LateUpdate", "ForestRoot.Awake", "ForestRoot.OnEnable",
      "loaded Forest additive", "ForestRoot.Start"};
  // Only the opening lines are compared, because the second frame goes on to write updates. The
  // size check keeps the iterator range below within the journal.
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(expected.size())),
            expected);
}

// Destroys another root of its scene when it goes.
class TakesAnotherWithIt : public Behaviour {
 public:
  Ref<GameObject> other;
  // The reference gives null once the other object is gone, so no dangling pointer is passed on.
  void OnDestroy() override { Object::Destroy(other.get()); }
};

TEST_F(SceneTest, UnloadingSurvivesHooksThatDestroyOtherRoots) {
  registry().Add("Linked", [](Scene) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    // A and B point at each other, so whichever is destroyed first asks for the other while the
    // scene is being unloaded.
    a->AddComponent<TakesAnotherWithIt>()->other = b;
    b->AddComponent<TakesAnotherWithIt>()->other = a;
  });
  engine().LoadFirstScene("Linked");
  SceneManager::LoadScene(0);
  Frames(1);
  EXPECT_FALSE(Has("A"));
  EXPECT_TRUE(Has("StartupRoot"));
}

TEST_F(SceneTest, UnknownScenesAreRefusedWithAnError) {
  engine().LoadFirstScene(0);
  // Build indexes end at 3, so this is refused. Each refusal logs one line naming what was asked
  // for, and the current scene stays.
  SceneManager::LoadScene(17);
  SceneManager::LoadScene("Nowhere");
  Frames(1);
  EXPECT_TRUE(Has("StartupRoot"));
  const auto logs = LogLines();
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_NE(logs[0].find("build index 17"), std::string::npos);
  EXPECT_NE(logs[1].find("'Nowhere'"), std::string::npos);
}

}  // namespace
}  // namespace hunt::test
