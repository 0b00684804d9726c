// The wizard's distribution graphs over a recording graph window: the
// density texts the kernel evaluates (their tokens of e and π included),
// the kinds the factory knows, a Break during a discrete loop, and the
// View Window written into the View Window variables.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "apps/statistics/tests/wizard_kernel_fixture.h"
#include "apps/statistics/wizard/distribution.h"
#include "apps/statistics/wizard/generated/distribution_formulas.h"
#include "numbers/engine/host_double.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "platform/break_poll.h"
#include "plot/graphwindow/variants/stat_graph_services.h"
#include "system/messages.h"
#include "testing/dist_value_map.h"

namespace {

using Values = qvtesting::DistValueMap;

// The service lambdas capture nothing and RecordBox is a free function, so they share this one
// list instead of a fixture member. It outlives each test, which is why SetUp clears it.
std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

// Answering OK at once keeps a message box from waiting for a user; the event keeps the text and
// drops the title.
uint32_t RecordBox(const char*, const char* text, uint16_t) {
  Events().push_back(std::string("box ") + text);
  return kButtonOk;
}

class DistributionTest : public WizardKernelTest {
 protected:
  void SetUp() override {
    WizardKernelTest::SetUp();
    Events().clear();
    StatGraphServices s{};
    s.setDistGraphFunction = [](const char*, uint16_t) { Events().push_back("function"); };
    s.drawDistPointGraph = [](const char*, const char*) { Events().push_back("points"); };
    s.sendDistWindowMessage = [](uint16_t type) { Events().push_back("message " + std::to_string(type)); };
    SetStatDistServices(&s);
    shell::SetBoxRunner(RecordBox);
  }
  // The recorders and the break poll are process-wide, so they are taken out here; a poll left in
  // place would break the loops of later tests.
  void TearDown() override {
    SetStatDistServices(nullptr);
    shell::SetBoxRunner(nullptr);
    platform::SetBreakPoll(nullptr);
    WizardKernelTest::TearDown();
  }
  // The parentheses keep a signed x one operand inside powers and products. A result that isn't
  // finite becomes -1, a value no density can have, so the comparison fails instead of passing by
  // chance.
  static double At(const std::string& formula, const char* x) {
    const OBCD v = EvaluateText(SubstituteVariable(formula, 'x', std::string("(") + x + ")"));
    if (BcdClassify(&v) != kBcdClassFinite) return -1;
    return BcdObcdToDouble(&v);
  }
};

TEST_F(DistributionTest, TheKernelEvaluatesTheDensityTexts) {
  // The expected values are 1/√(2π) at the centre, then the density for μ = 1 and σ = 2 at x = 3,
  // which is one deviation out: 0.199471·e^(-1/2) = 0.120985. The F density with 1 and 1 degrees
  // of freedom is 1/(2π) at 1; it is built as a power of ten from a difference of logarithms.
  EXPECT_NEAR(At(kNormalStandardFormula, "0"), 0.398942280401433, 1e-13);
  EXPECT_NEAR(At(FormatFormula(kNormalFormula, {"1", "2", "2"}), "3"), 0.120985362259572, 1e-13);
  EXPECT_NEAR(At(std::string("10^(") + FormatFormula(kFLogFormula, {"1", "1", "1", "1", "1", "1"}) + "-" +
                     kFBetaPiFormula + ")",
                 "1"),
              0.159154943091895, 1e-13);
  // GeoPD at 0 is 0 through the piecewise text.
  EXPECT_EQ(DistNumberText(EvaluateText(SubstituteVariable(FormatFormula(kGeoFormula, {"0.3", "0.3"}), '#', "0"))),
            "0");
}

TEST_F(DistributionTest, KindsOutsideOneToNineCreateNothing) {
  const Values none({});
  for (int kind : {0, 10, -1}) EXPECT_EQ(CreateDistribution(kind, 2, none), nullptr) << kind;
  // The map is empty here, so creating a distribution must not depend on its values being present.
  for (int kind = 1; kind <= 9; ++kind) EXPECT_NE(CreateDistribution(kind, 4, none), nullptr) << kind;
}

TEST_F(DistributionTest, ContinuousDensityRedrawsOnceWithTheNewViewWindow) {
  const Values v({{"df", "4"}, {"x", "1"}, {"prob", "0.15"}});
  auto dist = CreateDistribution(kDistT, 2, v);
  ASSERT_EQ(dist->Run(), 0);
  // Comparing the whole list fixes the order as well as the count: the message goes out before the
  // function is set, and each happens once.
  EXPECT_EQ(Events(), (std::vector<std::string>{"message 48344", "function"}));
}

TEST_F(DistributionTest, DiscreteGraphPushesThePointGraphMessage) {
  const Values v({{"pos", "0.5"}, {"x", "3"}, {"prob", "0.06"}});
  auto dist = CreateDistribution(kDistGeo, 2, v);
  ASSERT_EQ(dist->Run(), 0);
  EXPECT_EQ(Events(), (std::vector<std::string>{"points", "message 48264"}));
  // The largest probability is P(1) = 0.5.
  EXPECT_EQ(DistNumberText(dist->View().ymax), "0.625");
}

TEST_F(DistributionTest, BreakEndsTheDiscreteLoopWithTheBreakBox) {
  // The poll reports a break on each call, so the loop can't finish. The box must be the single
  // event: no points are drawn and no message is sent after it.
  platform::SetBreakPoll([]() -> uint32_t { return 1; });
  const Values v({{"\xed\x71", "2"}, {"x", "3"}, {"prob", "0.18"}});
  auto dist = CreateDistribution(kDistPoisson, 2, v);
  dist->Run();
  ASSERT_EQ(Events().size(), 1u);
  EXPECT_EQ(Events()[0].substr(0, 4), "box ");
}

}  // namespace
