// The lean macros against GoogleTest's own forms of the same assertions
// (the predicate-format and boolean macros, which test_macros.h leaves as
// they are): the same failures with the same texts, the same registration.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Runs assertions under a fake result reporter and checks what they report, how often they
// evaluate their arguments and where control goes afterwards. Capture takes a plain function,
// collects its failures as Recorded values and keeps them out of the running test, so a deliberate
// failure does not fail it. The table of pairs feeds it a lean macro and its counterpart, and a
// loop compares the two results. Lambdas handed to Capture cannot capture locals, so they share
// counters at namespace scope, which the tests reset before each use. The closing fixture tests
// run as one suite, whose last test inspects how all of them were registered.
struct Recorded {
  ::testing::TestPartResult::Type type;
  std::string file;
  std::string message;
};

// The statements run synchronously, and the result holds one entry per failure in the order
// reported; it is empty when everything passed.
std::vector<Recorded> Capture(void (*statements)()) {
  ::testing::TestPartResultArray results;
  {
    // Only failures of the calling thread are intercepted. The reporter's destructor puts the
    // previous one back, so the inner block ends before anything else can report.
    const ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    // A fatal assertion returns from this function only, so Capture still goes on to collect the
    // results.
    statements();
  }
  std::vector<Recorded> out;
  for (int i = 0; i < results.size(); ++i) {
    const ::testing::TestPartResult& r = results.GetTestPartResult(i);
    // A result may carry no file name, and a std::string built from null is undefined, hence the
    // empty string. Copying the texts lets them outlive the local results array.
    out.push_back({r.type(), r.file_name() ? r.file_name() : "", r.message()});
  }
  return out;
}

struct Point {
  int x, y;
  bool operator==(const Point& other) const { return x == other.x && y == other.y; }
};
// GoogleTest prints a Point in failure texts through this operator, as "(1, 2)"; without it the
// text would be a dump of the object's bytes.
std::ostream& operator<<(std::ostream& os, const Point& p) { return os << "(" << p.x << ", " << p.y << ")"; }

::testing::AssertionResult Odd(int n) {
  // The result carries its own text in both outcomes, since a failing EXPECT_TRUE(Odd(4)) quotes
  // "4 is even" and a failing EXPECT_FALSE(Odd(3)) quotes "3 is odd".
  if (n % 2) return ::testing::AssertionSuccess() << n << " is odd";
  return ::testing::AssertionFailure() << n << " is even";
}

// The null pointer pair also compares against this variable's address. Being one object for both
// sides, it prints the same address in both texts.
int calls = 0;
int Counted(int v) {
  ++calls;
  return v;
}

// Failure texts quote the source of the arguments, so both functions of a pair must spell them
// alike, local names included: v + 1 against 4 reports "v + 1", then "Which is: 3". The boolean
// form gets that spelling by hand as a string.
struct Pair {
  const char* what;
  void (*lean)();
  void (*reference)();
};

// Each pair fails once with the lean macro and once with GoogleTest's form.
const Pair kPairs[] = {
    {"EXPECT_EQ ints", [] { int v = 2; EXPECT_EQ(v + 1, 4); },
     [] { int v = 2; EXPECT_PRED_FORMAT2(::testing::internal::EqHelper::Compare, v + 1, 4); }},
    {"EXPECT_EQ strings and a note",
     [] { const std::string s = "ab"; EXPECT_EQ(s, "abc") << "note " << 7 << std::endl << Point{1, 2}; },
     [] {
       const std::string s = "ab";
       // The streamed note is "note 7", a line break and "(1, 2)", which covers a string, a
       // number, a manipulator and a type with its own operator<<.
       EXPECT_PRED_FORMAT2(::testing::internal::EqHelper::Compare, s, "abc") << "note " << 7 << std::endl
                                                                            << Point{1, 2};
     }},
    {"EXPECT_EQ objects", [] { EXPECT_EQ((Point{1, 2}), (Point{2, 1})); },
     [] { EXPECT_PRED_FORMAT2(::testing::internal::EqHelper::Compare, (Point{1, 2}), (Point{2, 1})); }},
    {"EXPECT_EQ null pointer", [] { EXPECT_EQ(nullptr, &calls); },
     [] { EXPECT_PRED_FORMAT2(::testing::internal::EqHelper::Compare, nullptr, &calls); }},
    {"EXPECT_NE", [] { EXPECT_NE(3, 3) << "same"; },
     [] { EXPECT_PRED_FORMAT2(::testing::internal::CmpHelperNE, 3, 3) << "same"; }},
    {"EXPECT_LT", [] { EXPECT_LT(5, 2); }, [] { EXPECT_PRED_FORMAT2(::testing::internal::CmpHelperLT, 5, 2); }},
    {"EXPECT_LE", [] { EXPECT_LE(5.5, 2); }, [] { EXPECT_PRED_FORMAT2(::testing::internal::CmpHelperLE, 5.5, 2); }},
    {"EXPECT_GT", [] { EXPECT_GT(1u, 2u); }, [] { EXPECT_PRED_FORMAT2(::testing::internal::CmpHelperGT, 1u, 2u); }},
    {"EXPECT_GE", [] { EXPECT_GE('a', 'b'); },
     [] { EXPECT_PRED_FORMAT2(::testing::internal::CmpHelperGE, 'a', 'b'); }},
    {"EXPECT_TRUE bool", [] { int v = 1; EXPECT_TRUE(v == 2) << "v"; },
     [] { int v = 1; GTEST_TEST_BOOLEAN_(v == 2, "v == 2", false, true, GTEST_NONFATAL_FAILURE_) << "v"; }},
    {"EXPECT_TRUE assertion result", [] { EXPECT_TRUE(Odd(4)); },
     [] { GTEST_TEST_BOOLEAN_(Odd(4), "Odd(4)", false, true, GTEST_NONFATAL_FAILURE_); }},
    {"EXPECT_TRUE pointer", [] { const char* p = nullptr; EXPECT_TRUE(p); },
     [] { const char* p = nullptr; GTEST_TEST_BOOLEAN_(p, "p", false, true, GTEST_NONFATAL_FAILURE_); }},
    {"EXPECT_FALSE assertion result", [] { EXPECT_FALSE(Odd(3)); },
     [] { GTEST_TEST_BOOLEAN_(!(Odd(3)), "Odd(3)", true, false, GTEST_NONFATAL_FAILURE_); }},
    {"EXPECT_FALSE int", [] { EXPECT_FALSE(7); },
     [] { GTEST_TEST_BOOLEAN_(!(7), "7", true, false, GTEST_NONFATAL_FAILURE_); }},
    {"EXPECT_STREQ", [] { const char* a = "x"; EXPECT_STREQ(a, "y"); },
     [] { const char* a = "x"; EXPECT_PRED_FORMAT2(::testing::internal::CmpHelperSTREQ, a, "y"); }},
    {"EXPECT_STREQ null", [] { const char* a = nullptr; EXPECT_STREQ(a, "y"); },
     [] { const char* a = nullptr; EXPECT_PRED_FORMAT2(::testing::internal::CmpHelperSTREQ, a, "y"); }},
    {"EXPECT_STREQ wide", [] { EXPECT_STREQ(L"x", L"y"); },
     [] { EXPECT_PRED_FORMAT2(::testing::internal::CmpHelperSTREQ, L"x", L"y"); }},
    {"EXPECT_NEAR", [] { EXPECT_NEAR(1.0, 1.5, 0.25) << "near"; },
     [] { EXPECT_PRED_FORMAT3(::testing::internal::DoubleNearPredFormat, 1.0, 1.5, 0.25) << "near"; }},
    {"EXPECT_DOUBLE_EQ", [] { EXPECT_DOUBLE_EQ(0.1 + 0.2, 0.31); },
     [] { EXPECT_PRED_FORMAT2(::testing::internal::CmpHelperFloatingPointEQ<double>, 0.1 + 0.2, 0.31); }},
    {"ASSERT_EQ", [] { ASSERT_EQ(1, 2) << "fatal"; },
     [] { ASSERT_PRED_FORMAT2(::testing::internal::EqHelper::Compare, 1, 2) << "fatal"; }},
    {"ASSERT_NE", [] { ASSERT_NE(1, 1); }, [] { ASSERT_PRED_FORMAT2(::testing::internal::CmpHelperNE, 1, 1); }},
    {"ASSERT_LT", [] { ASSERT_LT(2, 1); }, [] { ASSERT_PRED_FORMAT2(::testing::internal::CmpHelperLT, 2, 1); }},
    {"ASSERT_LE", [] { ASSERT_LE(2, 1); }, [] { ASSERT_PRED_FORMAT2(::testing::internal::CmpHelperLE, 2, 1); }},
    {"ASSERT_GT", [] { ASSERT_GT(1, 2); }, [] { ASSERT_PRED_FORMAT2(::testing::internal::CmpHelperGT, 1, 2); }},
    {"ASSERT_GE", [] { ASSERT_GE(1, 2); }, [] { ASSERT_PRED_FORMAT2(::testing::internal::CmpHelperGE, 1, 2); }},
    {"ASSERT_TRUE", [] { ASSERT_TRUE(false) << 1; },
     [] { GTEST_TEST_BOOLEAN_(false, "false", false, true, GTEST_FATAL_FAILURE_) << 1; }},
    {"ASSERT_FALSE", [] { ASSERT_FALSE(true); },
     [] { GTEST_TEST_BOOLEAN_(!(true), "true", true, false, GTEST_FATAL_FAILURE_); }},
    {"ASSERT_STREQ", [] { ASSERT_STREQ("a", "b"); },
     [] { ASSERT_PRED_FORMAT2(::testing::internal::CmpHelperSTREQ, "a", "b"); }},
    {"ASSERT_NEAR", [] { ASSERT_NEAR(0, 1, 0.5); },
     [] { ASSERT_PRED_FORMAT3(::testing::internal::DoubleNearPredFormat, 0, 1, 0.5); }},
    {"ASSERT_DOUBLE_EQ", [] { ASSERT_DOUBLE_EQ(1, 2); },
     [] { ASSERT_PRED_FORMAT2(::testing::internal::CmpHelperFloatingPointEQ<double>, 1, 2); }},
};

TEST(TestMacros, FailuresMatchGoogleTestsOwnForms) {
  for (const Pair& pair : kPairs) {
    // GoogleTest appends the open trace to each failure's message, captured ones included. Opened
    // once before both captures, it adds the same lines to both, and the messages stay comparable.
    SCOPED_TRACE(pair.what);
    const std::vector<Recorded> lean = Capture(pair.lean);
    const std::vector<Recorded> reference = Capture(pair.reference);
    // GoogleTest's own form here: a lean ASSERT_EQ that never failed would
    // let the loop read past the end.
    ASSERT_PRED_FORMAT2(::testing::internal::EqHelper::Compare, lean.size(), 1u);
    ASSERT_PRED_FORMAT2(::testing::internal::EqHelper::Compare, reference.size(), 1u);
    // The source line is left out of Recorded and of this comparison, because the two functions of
    // a pair may stand on different lines.
    EXPECT_EQ(lean[0].type, reference[0].type);
    EXPECT_EQ(lean[0].file, reference[0].file);
    EXPECT_EQ(lean[0].message, reference[0].message);
    EXPECT_FALSE(lean[0].message.empty());
  }
}

TEST(TestMacros, PassingAssertionsReportNothingAndEvaluateOnce) {
  calls = 0;
  const std::vector<Recorded> results = Capture([] {
    // Streamed text is evaluated only on failure. If Counted(9) ran here, the total below would be
    // 13.
    EXPECT_EQ(Counted(1), 1) << "never streamed " << Counted(9);
    EXPECT_NE(Counted(1), 2);
    EXPECT_LT(Counted(1), 2);
    EXPECT_LE(Counted(2), 2);
    EXPECT_GT(Counted(3), 2);
    EXPECT_GE(Counted(2), 2);
    EXPECT_TRUE(Counted(1) == 1);
    EXPECT_FALSE(Counted(1) == 2);
    EXPECT_TRUE(Odd(Counted(3)));
    EXPECT_STREQ("a", "a");
    EXPECT_NEAR(Counted(1), 1.1, 0.2);
    EXPECT_DOUBLE_EQ(Counted(1), 1.0);
    ASSERT_EQ(Counted(1), 1);
    ASSERT_TRUE(true);
  });
  EXPECT_TRUE(results.empty());
  // One call for each Counted argument above, the streamed one excepted; a macro that evaluated
  // its argument twice would raise the count.
  EXPECT_EQ(calls, 12);
}

int after_fatal = 0;

TEST(TestMacros, FatalAssertionsReturnAndNonFatalOnesGoOn) {
  after_fatal = 0;
  const std::vector<Recorded> results = Capture([] {
    EXPECT_EQ(1, 2);
    ++after_fatal;
    ASSERT_EQ(1, 2);
    ++after_fatal;
  });
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].type, ::testing::TestPartResult::kNonFatalFailure);
  EXPECT_EQ(results[1].type, ::testing::TestPartResult::kFatalFailure);
  // The first increment runs because EXPECT_EQ goes on; the second is skipped because ASSERT_EQ
  // has returned from the lambda.
  EXPECT_EQ(after_fatal, 1);
}

// A failing assertion in the text streamed into another keeps each text
// with its own failure.
bool InnerFails() {
  EXPECT_EQ(10, 20);
  return true;
}

TEST(TestMacros, AFailureInsideStreamedTextKeepsItsOwnText) {
  // InnerFails runs while the outer message is still being built, so its failure is reported
  // first: index 0 is 10 against 20, index 1 is 1 against 2.
  const std::vector<Recorded> results = Capture([] { EXPECT_EQ(1, 2) << InnerFails(); });
  ASSERT_EQ(results.size(), 2u);
  EXPECT_NE(results[0].message.find("10"), std::string::npos) << results[0].message;
  EXPECT_NE(results[1].message.find("  1\n  2\n"), std::string::npos) << results[1].message;
  EXPECT_EQ(results[1].message.find("20"), std::string::npos) << results[1].message;
}

TEST(TestMacros, AnElseAfterTheMacroBelongsToTheCallersIf) {
  int branch = 0;
  for (int flag = 0; flag < 2; ++flag) {
    // The missing braces are the point of the test. Should the macro expand to an if with no else
    // of its own, this else would pair with it, and flag 0 would leave branch at 0.
    if (flag)
      EXPECT_EQ(1, 1);
    else
      branch = 1;
  }
  EXPECT_EQ(branch, 1);
}

// Registration: the tests of a suite in source order, with their file and
// line, as a test GoogleTest's own macro registers.
int set_up_suite_calls = 0;

// GoogleTest requires the tests of one suite to share a fixture type, so the lean TEST_F and
// GoogleTest's own macro must register the same type id to be mixed here.
class MacroFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ++set_up_suite_calls; }
  int value_ = 5;
};

// The layout below is part of the test: First must directly follow this line, and no line may be
// added or removed before Fourth. Offsets from First are 0, 1 and 2, then 5, as the third test
// takes three lines.
constexpr int kFirstLine = __LINE__ + 1;
TEST_F(MacroFixture, First) { EXPECT_EQ(value_, 5); }
TEST_F(MacroFixture, Second) { EXPECT_EQ(set_up_suite_calls, 1); }
GTEST_TEST_(MacroFixture, ThirdByGoogleTest, MacroFixture, ::testing::internal::GetTypeId<MacroFixture>()) {
  EXPECT_EQ(value_, 5);
}
TEST_F(MacroFixture, Fourth) {
  const ::testing::TestSuite* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
  // Counts the registered tests, including those a filter leaves out. It is fatal because the loop
  // below indexes four entries.
  ASSERT_EQ(suite->total_test_count(), 4);
  const char* names[] = {"First", "Second", "ThirdByGoogleTest", "Fourth"};
  for (int i = 0; i < 4; ++i) {
    const ::testing::TestInfo* info = suite->GetTestInfo(i);
    EXPECT_STREQ(info->name(), names[i]);
    EXPECT_STREQ(info->test_suite_name(), "MacroFixture");
    EXPECT_STREQ(info->file(), __FILE__);
    EXPECT_EQ(info->line(), kFirstLine + (i == 3 ? 5 : i));
    EXPECT_EQ(info->type_param(), nullptr);
    EXPECT_EQ(info->value_param(), nullptr);
  }
  // Still 1 after tests registered by both macros, as the set-up runs once for the whole suite.
  EXPECT_EQ(set_up_suite_calls, 1);
}

}  // namespace
