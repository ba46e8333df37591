// The set of outside services handed to the application: refused until one
// is bound, and answering with what stands behind the set now, so a world
// configured again after binding is the one the services reach.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "platform/outside/OutsideBinding.hpp"
#include "platform/sim/OutsideWorld.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

class OutsideBindingTest : public EngineTest {
 protected:
  OutsideBinding& binding() { return engine().System<OutsideBinding>(); }

  // The tracking prompt's answer through the bound set.
  std::optional<int> PromptAnswer() {
    std::optional<int> answer;
    binding().sdks().trackingAuthorization().RequestAuthorization([&](int status) { answer = status; });
    engine().RunSeconds(1);
    return answer;
  }
};

TEST_F(OutsideBindingTest, NothingBoundIsRefusedWithAClearError) {
  EXPECT_FALSE(binding().bound());
  try {
    binding().sdks();
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "no outside services were handed to the application");
  }
  OutsideWorld& world = engine().System<OutsideWorld>();
  binding().Bind(world);
  EXPECT_EQ(&binding().sdks(), &world);
  binding().Unbind();
  EXPECT_THROW(binding().sdks(), std::logic_error);
}

TEST_F(OutsideBindingTest, TheBoundWorldAnswersAsItIsConfiguredNow) {
  OutsideWorld& world = engine().System<OutsideWorld>();
  binding().Bind(world);
  EXPECT_EQ(PromptAnswer(), 3);
  world.Configure(Profile::Parse(R"({"tracking_authorization": {"status": 2}})"));
  EXPECT_EQ(PromptAnswer(), 2);
}

}  // namespace
}  // namespace hunt::test
