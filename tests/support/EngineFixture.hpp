#pragma once
// Test fixtures for the component runtime: an engine on the virtual clock
// with an in-memory settings store, and a behaviour that writes every hook
// it receives into a shared journal.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Runtime.hpp"
#include "platform/engine/store/SettingsStore.hpp"

namespace hunt::test {

// Every hook of every Probe lands here as "<object>.<Hook>", in order.
struct Journal {
  std::vector<std::string> lines;
  void Add(const std::string& line) { lines.push_back(line); }
  // The lines since the last Take, then clears.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

class Probe : public Behaviour {
 public:
  // The journal of the running test; a probe's hooks can run inside
  // AddComponent, before any field could be set.
  static inline Journal* testJournal = nullptr;
  Journal* journal = testJournal;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Note(const std::string& hook) {
    if (journal) journal->Add(name() + "." + hook);
  }
};

class EngineTest : public ::testing::Test {
 protected:
  explicit EngineTest(EngineOptions options = {}) : registry_(std::make_shared<SceneRegistry>()) {
    options.scenes = registry_;
    Probe::testJournal = &journal_;
    engine_ = std::make_unique<Engine>(std::move(options), SettingsStore::InMemory());
    engine_->transcript().SetKeepInMemory(true);  // the tests check the records
  }
  ~EngineTest() override {
    engine_.reset();
    Probe::testJournal = nullptr;
  }

  Engine& engine() { return *engine_; }
  // Scenes can be added at any time: the engine shares the registry.
  SceneRegistry& registry() { return *registry_; }
  void Frames(int n) { engine().RunFrames(n); }

  // A probe on a new object (root of the active scene, or under parent).
  Probe* MakeProbe(const std::string& name, Transform* parent = nullptr) {
    engine();
    GameObject* o = GameObject::Create(name, parent);
    return AddProbe(*o);
  }
  Probe* AddProbe(GameObject& o) { return o.AddComponent<Probe>(); }

  // Log lines of the transcript, in order.
  std::vector<std::string> LogLines() {
    std::vector<std::string> out;
    for (const Json& r : engine().transcript().records())
      if (r["k"] == "log") out.push_back(r["msg"].get<std::string>());
    return out;
  }

  Journal journal_;

 private:
  std::shared_ptr<SceneRegistry> registry_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace hunt::test
