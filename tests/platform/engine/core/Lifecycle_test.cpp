// The order of lifecycle hooks: scene loads, objects made or activated during
// a frame, disabled components, deactivation and destruction.

#include <gtest/gtest.h>

#include <functional>

#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

using Lines = std::vector<std::string>;

// Compares the exact sequence of hook calls that probes write to a shared journal as "name.hook"
// lines. Journal_.Take() hands over the lines so far and empties the journal, so each check sees
// only what happened since the previous one, and a bare Take() discards the setup's lines. The
// tests turn on the split between what happens inside a call, such as Awake and OnEnable on
// activation, and what waits for a frame, such as Start, Update and the removal of destroyed
// objects.
class LifecycleTest : public EngineTest {};

TEST_F(LifecycleTest, SceneLoadCreatesAndActivatesAllThenStartsBeforeAnyUpdate) {
  registry().Add("Level", [](Scene) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Probe>();
    GameObject* child = GameObject::Create("C", &a->transform());
    child->AddComponent<Probe>();
    GameObject* sleeper = GameObject::Create("B");
    sleeper->AddComponent<Probe>();
    sleeper->SetActive(false);  // inactive at load: no creation at all
    // A's second probe is added last to tell two orders apart. Awake and OnEnable go object by
    // object, so both of A's probes come before C's; Start and the updates go in the order the
    // components were made, so C's falls between them.
    a->AddComponent<Probe>();
  });
  engine();
  SceneManager::AddSceneLoaded([this](Scene s, LoadSceneMode) { journal_.Add("loaded " + s.name()); });
  engine().LoadFirstScene(0);
  EXPECT_EQ(journal_.Take(), (Lines{"A.Awake", "A.OnEnable", "A.Awake", "A.OnEnable", "C.Awake", "C.OnEnable",
                                    "loaded Level"}));
  Frames(1);
  EXPECT_EQ(journal_.Take(), (Lines{"A.Start", "C.Start", "A.Start", "A.Update", "C.Update", "A.Update",
                                    "A.LateUpdate", "C.LateUpdate", "A.LateUpdate"}));

  // GameObject::Find skips inactive objects, so B has to be picked out of the root list.
  GameObject* b = nullptr;
  for (GameObject* root : GameObject::AllRootObjects())
    if (root->name() == "B") b = root;
  ASSERT_NE(b, nullptr);
  b->SetActive(true);
  EXPECT_EQ(journal_.Take(), (Lines{"B.Awake", "B.OnEnable"}));
}

// Made or activated during frame N: creation and activation at once, first
// start and update in frame N+1.
class Spawner : public Behaviour {
 public:
  bool spawn = false;
  void Update() override {
    if (!spawn) return;
    spawn = false;
    GameObject* o = GameObject::Create("New");
    o->AddComponent<Probe>();
    // Written after AddComponent, so its place in the journal shows that Awake and OnEnable ran
    // inside that call.
    Probe::testJournal->Add("spawned");
  }
};

TEST_F(LifecycleTest, ObjectMadeDuringAFrameStartsAndUpdatesOnTheNext) {
  GameObject::Create("S", nullptr);
  Spawner* s = GameObject::Find("S")->AddComponent<Spawner>();
  // Lets the spawner start first, so the next frame's Update is the one that spawns.
  Frames(1);
  s->spawn = true;
  Frames(1);
  EXPECT_EQ(journal_.Take(), (Lines{"New.Awake", "New.OnEnable", "spawned"}));
  Frames(1);
  EXPECT_EQ(journal_.Take(), (Lines{"New.Start", "New.Update", "New.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabledOrStarted) {
  registry().Add("Level", [](Scene) {
    GameObject* o = GameObject::Create("D");
    // The scene's objects are activated after the builder returns, so the probe is already
    // disabled by then: it gets Awake but no OnEnable.
    o->AddComponent<Probe>()->setEnabled(false);
  });
  engine().LoadFirstScene(0);
  Frames(2);
  EXPECT_EQ(journal_.Take(), (Lines{"D.Awake"}));
  Probe* p = GameObject::Find("D")->GetComponent<Probe>();
  // Enabling calls OnEnable at once, but Start still waits for the next frame.
  p->setEnabled(true);
  EXPECT_EQ(journal_.Take(), (Lines{"D.OnEnable"}));
  Frames(1);
  EXPECT_EQ(journal_.Take(), (Lines{"D.Start", "D.Update", "D.LateUpdate"}));
  p->setEnabled(false);
  Frames(1);
  EXPECT_EQ(journal_.Take(), (Lines{"D.OnDisable"}));
}

TEST_F(LifecycleTest, ComponentOnAnInactiveObjectWaitsForActivation) {
  GameObject* o = GameObject::Create("I");
  o->SetActive(false);
  o->AddComponent<Probe>();
  Frames(2);
  EXPECT_TRUE(journal_.Take().empty());
  o->SetActive(true);
  EXPECT_EQ(journal_.Take(), (Lines{"I.Awake", "I.OnEnable"}));
  Frames(1);
  EXPECT_EQ(journal_.Take(), (Lines{"I.Start", "I.Update", "I.LateUpdate"}));
}

TEST_F(LifecycleTest, ReactivationRepeatsOnlyEnableAndOnlyOnHierarchyChanges) {
  Probe* parent = MakeProbe("P");
  Probe* child = MakeProbe("C", &parent->transform());
  Frames(1);
  journal_.Take();

  child->gameObject().SetActive(false);
  EXPECT_EQ(journal_.Take(), (Lines{"C.OnDisable"}));
  // Only the parent reports, because the child was already disabled by its own flag.
  parent->gameObject().SetActive(false);
  EXPECT_EQ(journal_.Take(), (Lines{"P.OnDisable"}));
  child->gameObject().SetActive(true);  // still inactive in the hierarchy
  EXPECT_TRUE(journal_.Take().empty());
  EXPECT_FALSE(child->gameObject().activeInHierarchy());
  // Both flags are now set, so both probes are enabled again, parent first. Neither Awake nor
  // Start is repeated.
  parent->gameObject().SetActive(true);
  EXPECT_EQ(journal_.Take(), (Lines{"P.OnEnable", "C.OnEnable"}));
  Frames(1);
  EXPECT_EQ(journal_.Take(), (Lines{"P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  Probe* parent = MakeProbe("P");
  Probe* child = MakeProbe("C", &parent->transform());
  Ref<GameObject> ref = &parent->gameObject();
  Ref<Probe> childRef = child;
  Frames(1);
  journal_.Take();

  Object::Destroy(&parent->gameObject());
  EXPECT_TRUE(ref);  // alive until the frame ends
  EXPECT_TRUE(journal_.Take().empty());
  Frames(1);
  // The doomed objects still get their full frame. At its end the whole tree is disabled before
  // any of it gets OnDestroy, with the parent ahead of the child in both passes.
  EXPECT_EQ(journal_.Take(), (Lines{"P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate", "P.OnDisable",
                                    "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(ref, nullptr);
  EXPECT_EQ(GameObject::Find("C"), nullptr);
  Frames(1);
  EXPECT_TRUE(journal_.Take().empty());
}

TEST_F(LifecycleTest, DelayedDestroyCountsScaledGameTime) {
  Probe* p = MakeProbe("P");
  Ref<Probe> ref = p;
  Object::Destroy(&p->gameObject(), 1.0f);
  // 0.9 s falls short of the 1 s delay, and the next 0.2 s brings it to 1.1 s.
  engine().RunSeconds(0.9);
  EXPECT_TRUE(ref);
  engine().RunSeconds(0.2);
  EXPECT_FALSE(ref);

  Probe* q = MakeProbe("Q");
  Ref<Probe> qref = q;
  Object::Destroy(&q->gameObject(), 0.5f);
  Time::setTimeScale(0);
  // Five seconds pass with no game time, so the 0.5 s delay has not moved and needs the 0.6 s run
  // below.
  engine().RunSeconds(5);
  EXPECT_TRUE(qref);  // frozen with the time scale
  Time::setTimeScale(1);
  engine().RunSeconds(0.6);
  EXPECT_FALSE(qref);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  Probe* p = MakeProbe("P");
  Ref<Probe> ref = p;
  Frames(1);
  journal_.Take();
  Object::Destroy(p);
  Frames(1);
  EXPECT_FALSE(ref);
  ASSERT_NE(GameObject::Find("P"), nullptr);
  EXPECT_EQ(GameObject::Find("P")->GetComponent<Probe>(), nullptr);
  // The transform cannot go on its own.
  Object::Destroy(&GameObject::Find("P")->transform());
  Frames(1);
  EXPECT_NE(GameObject::Find("P"), nullptr);
  // Searching with rfind from position 0 tests for a prefix, so the rest of the message is free to
  // change.
  EXPECT_EQ(LogLines().back().rfind("Can't destroy Transform", 0), 0u);
}

// Hooks that change the world while the engine walks it.
class SelfDestroyer : public Behaviour {
 public:
  void Update() override { Object::Destroy(&gameObject()); }
  // Adds an object and a component while the engine is in the middle of destroying this one.
  void OnDestroy() override {
    GameObject* o = GameObject::Create("Phoenix");
    o->AddComponent<Probe>();
  }
};

TEST_F(LifecycleTest, HooksMayCreateAndDestroyWhileTheEngineWalks) {
  for (int i = 0; i < 20; ++i) GameObject::Create("X" + ToString(i))->AddComponent<SelfDestroyer>();
  Frames(3);
  EXPECT_EQ(GameObject::FindObjectsOfType<SelfDestroyer>().size(), 0u);
  // Exactly one Probe for each of the 20 destroyed objects, so each OnDestroy ran once. The new
  // objects do not destroy themselves, so the count stays put over the remaining frames.
  EXPECT_EQ(GameObject::FindObjectsOfType<Probe>().size(), 20u);
}

// Phase order inside one frame, including a fixed step and a sequence.
class PhaseProbe : public Behaviour {
 public:
  void FixedUpdate() override { Probe::testJournal->Add("FixedUpdate"); }
  void Update() override { Probe::testJournal->Add("Update"); }
  void LateUpdate() override { Probe::testJournal->Add("LateUpdate"); }
  void OnGUI() override { Probe::testJournal->Add("OnGUI"); }
  Sequence Tick() {
    for (;;) {
      // Waiting before the first line means the sequence writes nothing when it is started. It is
      // also what hands control back from the endless loop.
      co_await NextFrame();
      Probe::testJournal->Add("sequence");
    }
  }
};

TEST_F(LifecycleTest, PhasesRunInTheEngineOrder) {
  auto* p = GameObject::Create("P")->AddComponent<PhaseProbe>();
  p->StartCoroutine(p->Tick());
  Frames(1);  // 1/60 s: no fixed step yet
  EXPECT_EQ(journal_.Take(), (Lines{"Update", "sequence", "LateUpdate", "OnGUI"}));
  Frames(1);  // 2/60 s: one 0.02 s step is due
  EXPECT_EQ(journal_.Take(), (Lines{"FixedUpdate", "Update", "sequence", "LateUpdate", "OnGUI"}));
  // These 60 frames bring game time to 62/60 = 1.033 s, which holds 51 whole steps of 0.02 s. One
  // was taken above, leaving 50.
  engine().RunSeconds(1.0);
  int fixed = 0;
  for (const auto& l : journal_.Take()) fixed += l == "FixedUpdate";
  EXPECT_EQ(fixed, 50);  // 0.02 s steps in one second of game time
}

TEST_F(LifecycleTest, FindsSkipInactiveObjectsUnlessAsked) {
  Probe* active = MakeProbe("A");
  Probe* hidden = MakeProbe("H");
  hidden->gameObject().SetActive(false);
  active->setEnabled(false);  // a disabled component on an active object is found
  EXPECT_EQ(Object::FindObjectOfType<Probe>(), active);
  EXPECT_EQ(Object::FindObjectsOfType<Probe>().size(), 1u);
  EXPECT_EQ(Object::FindObjectsOfType<Probe>(true).size(), 2u);
  EXPECT_EQ(GameObject::Find("H"), nullptr);

  GameObject* root = GameObject::Create("Root");
  GameObject* mid = GameObject::Create("Mid", &root->transform());
  GameObject* leaf = GameObject::Create("Leaf", &mid->transform());
  leaf->setTag("Player");
  AddProbe(*leaf);
  AddProbe(*root);
  EXPECT_EQ(GameObject::Find("Root/Mid/Leaf"), leaf);
  EXPECT_EQ(GameObject::FindWithTag("Player"), leaf);
  GameObject* other = GameObject::Create("Other");
  other->setTag("Player");
  // The search into a caller's list (a per-frame search) finds the same, in
  // the same order, and empties the list first.
  std::vector<GameObject*> found{root};
  // The list starts out holding root, which lacks the tag, so leftovers would show in the
  // comparison.
  GameObject::FindGameObjectsWithTag("Player", found);
  EXPECT_EQ(found, GameObject::FindGameObjectsWithTag("Player"));
  EXPECT_EQ(found, (std::vector<GameObject*>{leaf, other}));
  other->SetActive(false);
  GameObject::FindGameObjectsWithTag("Player", found);
  EXPECT_EQ(found, std::vector<GameObject*>{leaf});
  const auto inChildren = root->GetComponentsInChildren<Probe>();
  ASSERT_EQ(inChildren.size(), 2u);
  // The leaf's probe was added before the root's, so this order comes from the hierarchy and not
  // from creation.
  EXPECT_EQ(&inChildren[0]->gameObject(), root);  // depth first, self first
  // The leaf's own active flag is untouched; it is hidden because an object above it is inactive.
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 2u);
}

// The same order a plain walk of every loaded scene gives.
void WalkTagged(GameObject& o, std::string_view tag, std::vector<GameObject*>& out) {
  // Returning here leaves out the whole subtree, since nothing below an inactive object is active
  // in the hierarchy.
  if (!o.activeInHierarchy()) return;
  if (o.CompareTag(tag)) out.push_back(&o);
  for (size_t i = 0; i < o.childCount(); ++i) WalkTagged(*o.child(i), tag, out);
}

std::vector<GameObject*> WalkTagged(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* root : GameObject::AllRootObjects()) WalkTagged(*root, tag, out);
  return out;
}

// A search repeated every frame may keep its result while nothing changes:
// each change that alters what it can see must show at the next search.
TEST_F(LifecycleTest, ARepeatedTagSearchSeesEveryChangeOfTheHierarchy) {
  // Each change is applied between two searches for the same tag, and the second must agree with a
  // fresh walk. The lambdas get the tagged child, its untagged sibling and their parent; a second
  // tagged root, "Last", stands after them.
  struct Case {
    const char* change;
    std::function<void(GameObject& a, GameObject& b, GameObject& holder)> apply;
    bool frame = false;  // a destruction shows once the frame has ended
  };
  const Case cases[] = {
      {"a tag set", [](GameObject&, GameObject& b, GameObject&) { b.setTag("Player"); }},
      {"a tag cleared", [](GameObject& a, GameObject&, GameObject&) { a.setTag("Untagged"); }},
      {"deactivated", [](GameObject& a, GameObject&, GameObject&) { a.SetActive(false); }},
      {"parent deactivated", [](GameObject&, GameObject&, GameObject& h) { h.SetActive(false); }},
      {"moved under an inactive parent",
       [](GameObject& a, GameObject& b, GameObject&) {
         b.SetActive(false);
         a.transform().SetParent(&b.transform());
       }},
      {"reordered", [](GameObject&, GameObject&, GameObject& h) { h.transform().SetAsLastSibling(); }},
      {"copied", [](GameObject& a, GameObject&, GameObject&) { Object::Instantiate(a); }},
      {"made", [](GameObject&, GameObject&, GameObject&) { GameObject::Create("New")->setTag("Player"); }},
      {"destroyed", [](GameObject& a, GameObject&, GameObject&) { Object::Destroy(&a); }, true},
  };
  registry().Add("Level", [](Scene) {});
  engine().LoadFirstScene(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // The load happens at the end of the frame, so the objects below must be made after Frames(1)
    // or they would go with the old scene.
    SceneManager::LoadScene(0);  // a fresh scene for each case
    Frames(1);
    GameObject* holder = GameObject::Create("Holder");
    GameObject* a = GameObject::Create("A", &holder->transform());
    GameObject* b = GameObject::Create("B", &holder->transform());
    GameObject* last = GameObject::Create("Last");
    a->setTag("Player");
    last->setTag("Player");
    std::vector<GameObject*> found;
    // This first search gives the engine a result it could keep and wrongly return again.
    GameObject::FindGameObjectsWithTag("Player", found);
    ASSERT_EQ(found, (std::vector<GameObject*>{a, last}));
    c.apply(*a, *b, *holder);
    if (c.frame) Frames(1);
    const std::vector<GameObject*> expected = WalkTagged("Player");
    // Guards the table: a change that left the result the same would pass even with a stale
    // answer. Reordering, for example, has to turn {a, last} into {last, a}.
    ASSERT_NE(expected, (std::vector<GameObject*>{a, last})) << "the case changes nothing";
    GameObject::FindGameObjectsWithTag("Player", found);
    EXPECT_EQ(found, expected);
  }
}

}  // namespace
}  // namespace hunt::test
