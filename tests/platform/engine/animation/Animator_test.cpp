// The state-machine animator: transitions on every parameter kind, triggers
// consumed once, exit times and speeds, any-state transitions, rebind,
// freezing, unknown parameters, the frame phase it runs in, and the
// controller's checks of its definition.

#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/animation/Animations.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

using Mode = AnimatorConditionMode;
using Controller = std::shared_ptr<RuntimeAnimatorController>;

// A deer: stands, walks while "Value" is 1, flinches on "Shot", dies at 3.
Controller Deer() {
  // States and parameters go in before the transitions that name them, because AddTransition
  // throws on a name it does not know. Idle is added first and no SetDefaultState follows, so Idle
  // is where an animator starts and where Rebind returns.
  auto c = std::make_shared<RuntimeAnimatorController>("Deer");
  c->AddIntParameter("Value");
  c->AddFloatParameter("Speed");
  c->AddBoolParameter("Alive", true);
  c->AddTriggerParameter("Shot");
  c->AddState({"Idle", 1, true});
  c->AddState({"Walk", 1, true});
  c->AddState({"Flinch", 0.5f, false});
  c->AddState({"Die", 2, false});
  c->AddTransition({"Idle", "Walk", {AnimatorCondition::Equals("Value", 1)}});
  c->AddTransition({"Walk", "Idle", {AnimatorCondition::NotEqual("Value", 1)}});
  c->AddTransition({"Idle", "Flinch", {AnimatorCondition::If("Shot")}});
  // No condition, so the exit time alone fires it: 1 means one full length of Flinch, which is 0.5
  // s or 30 frames at speed 1. With neither a condition nor an exit time the controller would
  // refuse the transition.
  c->AddTransition({"Flinch", "Idle", {}, true, 1});
  // Death can interrupt any of the states. The last argument forbids re-entry: Value stays at 3
  // after the deer dies, so without it Die would restart on every frame and its time would never
  // leave 0.
  c->AddTransition({std::string(RuntimeAnimatorController::kAnyState),
                    "Die",
                    {AnimatorCondition::Equals("Value", 3)},
                    false,
                    1,
                    false});
  return c;
}

// Gives each test an animator on its own fresh Deer controller, resting in Idle with no frame run
// yet. Tests that need another graph set a new controller on the same animator. The pointer is
// borrowed from the GameObject and is not deleted here.
class AnimatorTest : public EngineTest {
 protected:
  AnimatorTest() {
    animator = GameObject::Create("Deer")->AddComponent<Animator>();
    animator->setRuntimeAnimatorController(Deer());
  }
  Animator* animator = nullptr;
};

// One transition A -> B on one condition: what must not fire it, what must.
struct Kind {
  // Becomes the suffix of the test's name, so it must be unique in the suite and hold only
  // letters, digits and underscores.
  const char* name;
  // Declares the parameter and its default. It has to run before the transition is added, since
  // the condition is checked against the declared parameters at that point.
  std::function<void(RuntimeAnimatorController&)> parameter;
  AnimatorCondition condition;
  // Mostly the boundary value itself, such as 2 for "greater than 2", so that a comparison that
  // wrongly lets equality through is caught.
  std::function<void(Animator&)> notEnough;
  std::function<void(Animator&)> enough;
};

class AnimatorConditionTest : public EngineTest, public ::testing::WithParamInterface<Kind> {};

// Builds the two-state controller from the case, then walks it through three frames: defaults, a
// value that must not fire, and a value that must. B has no way back to A, so a transition fired
// too early cannot be hidden by a later frame.
TEST_P(AnimatorConditionTest, TransitionsWhenItsConditionHolds) {
  const Kind& k = GetParam();
  auto c = std::make_shared<RuntimeAnimatorController>("AB");
  k.parameter(*c);
  c->AddState({"A", 1, true});
  c->AddState({"B", 1, true});
  c->AddTransition({"A", "B", {k.condition}});
  auto* animator = GameObject::Create("Animal")->AddComponent<Animator>();
  animator->setRuntimeAnimatorController(c);

  // Runs on the default values alone. If they already met the condition, the animator would be in
  // B for good and the first check below would fail.
  Frames(1);
  k.notEnough(*animator);
  Frames(1);
  EXPECT_TRUE(animator->IsInState("A"));
  k.enough(*animator);
  EXPECT_TRUE(animator->IsInState("A"));  // not before the animator's turn
  Frames(1);
  EXPECT_TRUE(animator->IsInState("B"));
  // The frame that takes the transition adds no time to the new state; B starts counting from the
  // next one.
  EXPECT_EQ(animator->GetCurrentStateNormalizedTime(), 0);
  // A misspelt parameter or a setter of the wrong kind would log a warning, so an empty log shows
  // that the case really reached its parameter.
  EXPECT_TRUE(LogLines().empty());
}

// The cases that wait for a low or false value start from a default that does not satisfy them:
// IntLess starts at 5, FloatLess at 1 and BoolFalse at true. From 0 or false they would fire in
// the first frame, before notEnough is called.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorConditionTest,
    ::testing::Values(
        Kind{"IntEquals", [](auto& c) { c.AddIntParameter("Value"); }, AnimatorCondition::Equals("Value", 1),
             [](Animator& a) { a.SetInteger("Value", 2); }, [](Animator& a) { a.SetInteger("Value", 1); }},
        Kind{"IntNotEqual", [](auto& c) { c.AddIntParameter("Value"); },
             AnimatorCondition::NotEqual("Value", 0), [](Animator& a) { a.SetInteger("Value", 0); },
             [](Animator& a) { a.SetInteger("Value", -4); }},
        Kind{"IntGreater", [](auto& c) { c.AddIntParameter("Value"); },
             AnimatorCondition::Greater("Value", 2), [](Animator& a) { a.SetInteger("Value", 2); },
             [](Animator& a) { a.SetInteger("Value", 3); }},
        Kind{"IntLess", [](auto& c) { c.AddIntParameter("Value", 5); }, AnimatorCondition::Less("Value", 5),
             [](Animator& a) { a.SetInteger("Value", 5); }, [](Animator& a) { a.SetInteger("Value", 4); }},
        Kind{"FloatGreater", [](auto& c) { c.AddFloatParameter("Speed"); },
             AnimatorCondition::Greater("Speed", 0.5f), [](Animator& a) { a.SetFloat("Speed", 0.5f); },
             [](Animator& a) { a.SetFloat("Speed", 0.51f); }},
        Kind{"FloatLess", [](auto& c) { c.AddFloatParameter("Speed", 1); },
             AnimatorCondition::Less("Speed", 0.5f), [](Animator& a) { a.SetFloat("Speed", 0.5f); },
             [](Animator& a) { a.SetFloat("Speed", 0.49f); }},
        Kind{"BoolTrue", [](auto& c) { c.AddBoolParameter("Alarmed"); }, AnimatorCondition::If("Alarmed"),
             [](Animator& a) { a.SetBool("Alarmed", false); },
             [](Animator& a) { a.SetBool("Alarmed", true); }},
        Kind{"BoolFalse", [](auto& c) { c.AddBoolParameter("Alive", true); },
             AnimatorCondition::IfNot("Alive"), [](Animator& a) { a.SetBool("Alive", true); },
             [](Animator& a) { a.SetBool("Alive", false); }},
        Kind{"Trigger", [](auto& c) { c.AddTriggerParameter("Shot"); }, AnimatorCondition::If("Shot"),
             [](Animator& a) {
               // Both calls come before the next frame, so the animator has no turn in between: a
               // trigger taken back in time must leave nothing behind.
               a.SetTrigger("Shot");
               a.ResetTrigger("Shot");
             },
             [](Animator& a) { a.SetTrigger("Shot"); }}),
    [](const auto& each) { return std::string(each.param.name); });

// A and B lead to each other on the same trigger, so a trigger that outlived its transition would
// show as a bounce. Wait then checks the opposite: a trigger that no transition has used is kept.
TEST_F(AnimatorTest, ATriggerIsConsumedOnceByTheTransitionThatUsesIt) {
  auto c = std::make_shared<RuntimeAnimatorController>("PingPong");
  c->AddTriggerParameter("Go");
  c->AddBoolParameter("Hold");
  c->AddState({"A", 1, true});
  c->AddState({"B", 1, true});
  c->AddState({"Wait", 1, true});
  c->AddTransition({"A", "B", {AnimatorCondition::If("Go")}});
  c->AddTransition({"B", "A", {AnimatorCondition::If("Go")}});
  c->AddTransition({"B", "Wait", {AnimatorCondition::If("Hold")}});
  // Both conditions must hold together. While Hold is on, Go alone neither fires this transition
  // nor is used up by it.
  c->AddTransition({"Wait", "A", {AnimatorCondition::IfNot("Hold"), AnimatorCondition::If("Go")}});
  animator->setRuntimeAnimatorController(c);

  animator->SetTrigger("Go");
  Frames(1);
  EXPECT_TRUE(animator->IsInState("B"));
  // The odd count matters. A trigger that was never consumed would swing B, A, B, A and end in A,
  // whereas two or four frames would land back in B and hide it.
  Frames(3);
  EXPECT_TRUE(animator->IsInState("B"));  // consumed: no bounce back

  animator->SetBool("Hold", true);
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Wait"));
  animator->SetTrigger("Go");  // nothing here uses it while Hold is on: it stays set
  Frames(5);
  EXPECT_TRUE(animator->IsInState("Wait"));
  animator->SetBool("Hold", false);
  Frames(1);
  EXPECT_TRUE(animator->IsInState("A"));
  // One more frame in A, whose way out also waits for Go: staying here shows that leaving Wait
  // used the trigger up.
  Frames(1);
  EXPECT_TRUE(animator->IsInState("A"));
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheStateToEndAtTheAnimatorsSpeeds) {
  struct Case {
    float speed;
    // Follows from 0.5 s at 60 frames a second divided by the speed: 30 / 1 = 30, 30 / 0.5 = 60,
    // 30 / 2 = 15.
    int frames;  // in Flinch (0.5 s) before it returns to Idle
  };
  for (const Case c : {Case{1, 30}, Case{0.5f, 60}, Case{2, 15}}) {
    // Puts every round at the same start, in Idle with no trigger pending and the clock at 0.
    animator->Rebind();
    animator->setSpeed(c.speed);
    animator->SetTrigger("Shot");
    Frames(1);
    ASSERT_TRUE(animator->IsInState("Flinch"));
    // The frame that entered Flinch left its time at 0, so after n - 1 more frames the time is (n
    // - 1) / n, for example 29 / 30 = 0.967 at speed 1. The next frame reaches 1 and takes the
    // exit.
    Frames(c.frames - 1);
    EXPECT_TRUE(animator->IsInState("Flinch")) << c.speed;
    EXPECT_NEAR(animator->GetCurrentStateNormalizedTime(), 1 - 1.0f / static_cast<float>(c.frames), 1e-4)
        << c.speed;
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Idle")) << c.speed;
  }
}

TEST_F(AnimatorTest, NormalizedTimeKeepsCountingPastTheEnd) {
  animator->SetInteger("Value", 3);
  Frames(1);
  ASSERT_TRUE(animator->IsInState("Die"));
  // 5 s / 2 s = 2.5. Die does not loop, yet its time is neither held at 1 nor wrapped back to 0.
  Frames(300);  // 5 s into a 2 s state that goes nowhere
  EXPECT_NEAR(animator->GetCurrentStateNormalizedTime(), 2.5f, 1e-4);
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndMayReenterOnlyWhenAllowed) {
  animator->SetInteger("Value", 1);
  Frames(1);
  ASSERT_TRUE(animator->IsInState("Walk"));
  animator->SetInteger("Value", 3);  // both Walk -> Idle and Any -> Die hold
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Die"));
  // 30 frames are 0.5 s of a 2 s state, hence 0.25. A re-entry on the way would have put the time
  // back to 0.
  Frames(30);
  EXPECT_NEAR(animator->GetCurrentStateNormalizedTime(), 0.25f, 1e-5);  // not re-entered

  auto c = Deer();
  // Leaves out the last argument that the Die transition sets to false, so the default applies and
  // re-entry is allowed.
  c->AddTransition(
      {std::string(RuntimeAnimatorController::kAnyState), "Walk", {AnimatorCondition::Equals("Value", 2)}});
  animator->setRuntimeAnimatorController(c);
  animator->SetInteger("Value", 2);
  // With Value at 2, Walk -> Idle holds as well, since 2 is not 1. The any-state transition is
  // looked at first, so it wins each time and Walk restarts instead of giving way to Idle.
  Frames(30);
  EXPECT_TRUE(animator->IsInState("Walk"));
  EXPECT_EQ(animator->GetCurrentStateNormalizedTime(), 0);  // re-entered every frame
}

// On is a bool, which a transition does not use up, so both links of the chain hold from the first
// frame. Passing through B for a whole frame therefore comes from the limit of one transition and
// not from a missing condition.
TEST_F(AnimatorTest, OneTransitionPerFrame) {
  auto c = std::make_shared<RuntimeAnimatorController>("Chain");
  c->AddBoolParameter("On");
  c->AddState({"A", 1, true});
  c->AddState({"B", 1, true});
  c->AddState({"C", 1, true});
  c->AddTransition({"A", "B", {AnimatorCondition::If("On")}});
  c->AddTransition({"B", "C", {AnimatorCondition::If("On")}});
  animator->setRuntimeAnimatorController(c);
  animator->SetBool("On", true);
  Frames(1);
  EXPECT_TRUE(animator->IsInState("B"));
  Frames(1);
  EXPECT_TRUE(animator->IsInState("C"));
}

TEST_F(AnimatorTest, RebindReturnsToTheDefaultStateAndParameterValues) {
  animator->SetInteger("Value", 1);
  animator->SetFloat("Speed", 4);
  animator->SetBool("Alive", false);
  Frames(20);
  ASSERT_TRUE(animator->IsInState("Walk"));
  // Set after the last frame and from Walk, which has no use for it, so it is still pending when
  // Rebind is called. Had it survived, the next frame would go from Idle to Flinch.
  animator->SetTrigger("Shot");

  animator->Rebind();
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_EQ(animator->GetCurrentStateNormalizedTime(), 0);
  EXPECT_EQ(animator->GetInteger("Value"), 0);
  EXPECT_EQ(animator->GetFloat("Speed"), 0);
  // Alive was declared with true, so this tells a return to the declared defaults from a plain
  // reset to zero.
  EXPECT_TRUE(animator->GetBool("Alive"));
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Idle"));  // the trigger went too
}

TEST_F(AnimatorTest, PlayJumpsToAState) {
  // Play needs neither a transition nor a frame: state and time are changed when it returns. The
  // second argument is the normalized time to start at, here halfway through Die.
  animator->Play("Die", 0.5f);
  EXPECT_TRUE(animator->IsInState("Die"));
  EXPECT_EQ(animator->GetCurrentStateNormalizedTime(), 0.5f);
  // An unknown state leaves the animator where it is and logs one line.
  animator->Play("Sleep");
  EXPECT_TRUE(animator->IsInState("Die"));
  EXPECT_EQ(LogLines().size(), 1u);
}

struct AnimatorFreeze {
  const char* name;
  std::function<void(Animator&)> freeze;
  // Must undo freeze completely, since the test expects a transition one frame after it.
  std::function<void(Animator&)> thaw;
};

class AnimatorFreezeTest : public AnimatorTest, public ::testing::WithParamInterface<AnimatorFreeze> {};

TEST_P(AnimatorFreezeTest, NothingMovesOrTransitionsWhileFrozen) {
  // Moves the clock off 0 first, so that a freeze which reset the time would not pass for one that
  // held it.
  Frames(15);
  const float t = animator->GetCurrentStateNormalizedTime();
  GetParam().freeze(*animator);
  animator->SetInteger("Value", 1);
  Frames(60);
  EXPECT_TRUE(animator->IsInState("Idle"));
  // An exact comparison, because a frozen clock must not move even by a rounding error.
  EXPECT_EQ(animator->GetCurrentStateNormalizedTime(), t);
  EXPECT_EQ(animator->GetInteger("Value"), 1);  // parameters are still taken
  GetParam().thaw(*animator);
  // Value was set during the freeze and is acted on in the first frame after it, so thawing does
  // not rebind the animator.
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Walk"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorFreezeTest,
    ::testing::Values(AnimatorFreeze{"Disabled", [](Animator& a) { a.setEnabled(false); },
                                     [](Animator& a) { a.setEnabled(true); }},
                      AnimatorFreeze{"Inactive", [](Animator& a) { a.gameObject().SetActive(false); },
                                     [](Animator& a) { a.gameObject().SetActive(true); }},
                      AnimatorFreeze{"TimeScaleZero", [](Animator&) { Time::setTimeScale(0); },
                                     [](Animator&) { Time::setTimeScale(1); }}),
    [](const auto& each) { return std::string(each.param.name); });

// Sets the animal walking in its Update and looks again in LateUpdate.
class AnimatedWalker : public Behaviour {
 public:
  // Must be set before the first frame, since Update uses it unchecked. The walker does not own
  // it.
  Animator* animator = nullptr;
  std::vector<std::string> seen;
  void Update() override {
    seen.push_back("update " + animator->GetCurrentStateName());
    animator->SetInteger("Value", 1);
  }
  void LateUpdate() override { seen.push_back("late " + animator->GetCurrentStateName()); }
};

// The walker is created after the animator and on another object. Update still sees Idle and sets
// Value, the animator takes its turn, and LateUpdate finds Walk. Had the animator run before
// Update, the second entry would read "late Idle".
TEST_F(AnimatorTest, EvaluatesAfterTheBehavioursUpdateInTheSameFrame) {
  auto* walker = GameObject::Create("AiController")->AddComponent<AnimatedWalker>();
  walker->animator = animator;
  Frames(1);
  EXPECT_EQ(walker->seen, (std::vector<std::string>{"update Idle", "late Walk"}));
}

TEST_F(AnimatorTest, UnknownParametersAreIgnoredWithOneWarningPerName) {
  // Misspelt on purpose. The two sets and the read that follows share one warning, as they use the
  // same unknown name.
  animator->SetInteger("Valeu", 1);
  animator->SetInteger("Valeu", 1);
  EXPECT_EQ(animator->GetInteger("Valeu"), 0);
  animator->SetFloat("Value", 1);  // an int parameter
  animator->SetFloat("Value", 2);
  animator->SetTrigger("Alive");  // a bool
  EXPECT_EQ(animator->GetInteger("Value"), 0);
  EXPECT_TRUE(animator->GetBool("Alive"));
  Frames(1);
  // Had SetFloat been converted to the int parameter, Value would have been 1 at its first call,
  // and a stored 1 would lead to Walk.
  EXPECT_TRUE(animator->IsInState("Idle"));
  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("'Valeu' does not exist"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("'Value' is not a float"), std::string::npos) << lines[1];

  // An animator without a controller has no parameters and no state. It survives setters and a
  // frame, and its two sets add a single line to the three above. IsInState("") is false although
  // the current state's name is empty.
  auto* bare = GameObject::Create("Clock")->AddComponent<Animator>();
  bare->SetInteger("Value", 1);
  bare->SetInteger("Value", 1);
  Frames(1);
  EXPECT_EQ(bare->GetCurrentStateName(), "");
  EXPECT_FALSE(bare->IsInState(""));
  EXPECT_EQ(LogLines().size(), 4u);
}

// The copy takes the settings, which are the controller and the speed, but not the running state:
// the original is walking with Value at 1 while the copy begins in Idle with 0.
TEST_F(AnimatorTest, ACopySharesTheControllerAndStartsFromItsDefaults) {
  animator->SetInteger("Value", 1);
  animator->setSpeed(0.5f);
  Frames(10);
  auto* copy = Object::Instantiate(animator->gameObject())->GetComponent<Animator>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->runtimeAnimatorController(), animator->runtimeAnimatorController());
  EXPECT_TRUE(copy->IsInState("Idle"));
  EXPECT_EQ(copy->GetInteger("Value"), 0);
  EXPECT_EQ(copy->speed(), 0.5f);
  // If Value had come along unseen, this frame would have set the copy walking too.
  Frames(1);
  EXPECT_TRUE(copy->IsInState("Idle"));
  EXPECT_TRUE(animator->IsInState("Walk"));
}

TEST(RuntimeAnimatorControllerTest, RefusesDefinitionsThatCouldNotWork) {
  const std::string any(RuntimeAnimatorController::kAnyState);
  struct Case {
    // A fragment that the exception's message must contain, so that a case cannot pass by being
    // refused for some other reason.
    const char* fault;
    std::function<void(RuntimeAnimatorController&)> build;
  };
  const Case cases[] = {
      {"no state 'Run'",
       [](auto& c) {
         c.AddTransition({"Idle", "Run", {AnimatorCondition::If("Alive")}});
       }},
      {"no state 'Swim'",
       [](auto& c) {
         c.AddTransition({"Swim", "Idle", {AnimatorCondition::If("Alive")}});
       }},
      {"no parameter 'Dead'",
       [](auto& c) {
         c.AddTransition({"Idle", "Walk", {AnimatorCondition::If("Dead")}});
       }},
      {"does not fit",
       [](auto& c) {
         // Conditions are tied to kinds of parameter. This case and the next three show it: Equals
         // refuses a float, Greater a bool, IfNot a trigger and If an int.
         c.AddTransition({"Idle", "Walk", {AnimatorCondition::Equals("Speed", 1)}});
       }},
      {"does not fit",
       [](auto& c) {
         c.AddTransition({"Idle", "Walk", {AnimatorCondition::Greater("Alive", 0)}});
       }},
      {"does not fit",
       [](auto& c) {
         c.AddTransition({"Idle", "Walk", {AnimatorCondition::IfNot("Shot")}});
       }},
      {"does not fit",
       [](auto& c) {
         c.AddTransition({"Idle", "Walk", {AnimatorCondition::If("Value")}});
       }},
      {"needs a condition or an exit time",
       [](auto& c) {
         c.AddTransition({"Idle", "Walk", {}});
       }},
      {"defined twice",
       [](auto& c) {
         c.AddState({"Idle", 1, true});
       }},
      {"defined twice", [](auto& c) { c.AddIntParameter("Value"); }},
      {"a name of its own",
       [any](auto& c) {
         // The any-state name stands for every state when used as a transition's source, so a real
         // state may not carry it.
         c.AddState({any, 1, true});
       }},
      {"no valid length",
       [](auto& c) {
         c.AddState({"Run", -1, true});
       }},
      {"no state 'Run' to start in", [](auto& c) { c.SetDefaultState("Run"); }},
  };
  for (const Case& k : cases) {
    // A new controller for each case, so that nothing one build step left behind can affect the
    // next.
    Controller c = Deer();
    try {
      k.build(*c);
      // Reached only when the step did not throw. It records the failure without leaving the loop,
      // so the other cases still run.
      ADD_FAILURE() << "accepted: " << k.fault;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(k.fault), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("'Deer'"), std::string::npos) << e.what();
    }
  }
  Controller c = Deer();
  c->SetDefaultState("Walk");
  EXPECT_EQ(c->state(c->defaultState()).name, "Walk");
}

}  // namespace
}  // namespace hunt::test
