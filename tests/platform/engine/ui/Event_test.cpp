// Widget events: changes to the listener list while a run is under way,
// removal by id and by key, listeners on destroyed components, and bindings
// that survive cloning.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Event.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

using Lines = std::vector<std::string>;

TEST(EventTest, ChangesDuringARunTakeEffectFromTheNextRun) {
  Event<> e;
  Lines log;
  ListenerId b, c;
  bool firstRun = true;
  e.AddListener([&] {
    log.push_back("A");
    if (!firstRun) return;
    firstRun = false;
    e.AddListener([&] { log.push_back("D"); });
    e.RemoveListener(c);
  });
  b = e.AddListener([&] {
    log.push_back("B");
    e.RemoveListener(b);  // itself, while running
  });
  c = e.AddListener([&] { log.push_back("C"); });

  e.Invoke();
  EXPECT_EQ(log, (Lines{"A", "B", "C"}));  // the list as it was when the run began
  log.clear();
  e.Invoke();
  EXPECT_EQ(log, (Lines{"A", "D"}));
  EXPECT_EQ(e.listenerCount(), 2);

  e.AddListener([&] { e.RemoveAllListeners(); });
  log.clear();
  e.Invoke();
  EXPECT_EQ(log, (Lines{"A", "D"}));
  EXPECT_EQ(e.listenerCount(), 0);
}

TEST(EventTest, ANestedRunSeesTheListAsItIsWhenItBegins) {
  Event<int> e;
  Lines log;
  e.AddListener([&](int depth) {
    log.push_back("A" + std::to_string(depth));
    if (depth > 0) return;
    e.AddListener([&](int d) { log.push_back("E" + std::to_string(d)); });
    e.Invoke(1);
  });
  e.AddListener([&](int depth) { log.push_back("B" + std::to_string(depth)); });
  e.Invoke(0);
  EXPECT_EQ(log, (Lines{"A0", "A1", "B1", "E1", "B0"}));
}

struct Counter {
  int calls = 0;
  float last = 0;
  void Hit() { ++calls; }
  void Take(float v) {
    ++calls;
    last = v;
  }
};

TEST(EventTest, RemovingByKeyRemovesEveryMatchAndByIdOnlyThatOne) {
  Event<float> e;
  Counter a, b;
  e.AddListener(&a, &Counter::Take);
  e.AddListener(&a, &Counter::Take);
  e.AddListener(&a, &Counter::Hit);  // a method without the argument listens too
  e.AddListener(&b, &Counter::Take);
  const ListenerKey tagged = ListenerKey::Of(&b, 7);
  e.AddListener(tagged, [&](float) { b.calls += 100; });
  int plain = 0;
  const ListenerId first = e.AddListener([&] { ++plain; });
  e.AddListener([&] { plain += 10; });

  e.Invoke(0.5f);
  EXPECT_EQ(a.calls, 3);
  EXPECT_FLOAT_EQ(a.last, 0.5f);
  EXPECT_EQ(b.calls, 101);
  EXPECT_EQ(plain, 11);

  EXPECT_TRUE(e.RemoveListener(&a, &Counter::Take));   // both copies
  EXPECT_FALSE(e.RemoveListener(&a, &Counter::Take));  // none left
  EXPECT_TRUE(e.RemoveListener(tagged));
  EXPECT_TRUE(e.RemoveListener(first));
  EXPECT_FALSE(e.RemoveListener(first));
  a.calls = b.calls = plain = 0;
  e.Invoke(1);
  EXPECT_EQ(a.calls, 1);  // Hit stays: another method of the same target
  EXPECT_EQ(b.calls, 1);
  EXPECT_EQ(plain, 10);
}

class Listener : public Behaviour {
 public:
  int* calls = nullptr;
  void OnClick() { ++*calls; }
};

class EventEngineTest : public EngineTest {};

TEST_F(EventEngineTest, AListenerOnADestroyedComponentIsNoLongerCalled) {
  int calls = 0;
  Event<> e;
  Listener* l = GameObject::Create("L")->AddComponent<Listener>();
  l->calls = &calls;
  e.AddListener(l, &Listener::OnClick);
  Object::Destroy(&l->gameObject());
  e.Invoke();  // alive until the end of the frame
  EXPECT_EQ(calls, 1);
  Frames(1);
  e.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(e.listenerCount(), 0);
}

TEST_F(EventEngineTest, AClonedButtonKeepsItsBindings) {
  int calls = 0;
  Listener* l = GameObject::Create("L")->AddComponent<Listener>();
  l->calls = &calls;
  GameObject* original = GameObject::Create("Btn");
  original->AddComponent<Button>()->onClick.AddListener(l, &Listener::OnClick);
  GameObject* copy = Object::Instantiate(*original);
  ASSERT_TRUE(copy->GetComponent<Button>()->Click());
  EXPECT_EQ(calls, 1);
  copy->GetComponent<Button>()->onClick.RemoveListener(l, &Listener::OnClick);
  original->GetComponent<Button>()->Click();  // its own list is untouched
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace hunt::test
