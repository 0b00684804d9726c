// The test and assertion macros every test source is compiled with (the
// test executables' shared precompiled header includes this file after
// GoogleTest and GoogleMock).
//
// They are GoogleTest's own TEST, TEST_F and comparison assertions with less
// code at each use. GoogleTest expands every assertion into an
// AssertionResult, an AssertHelper and a Message with their destructors and
// exception cleanups, and every test into a factory class of its own and a
// registration that builds its source location as a std::string; the
// sanitizers then instrument all of that, at each of the suite's tens of
// thousands of uses. Here a use is a call to one shared checking function
// (the same GoogleTest comparison and message helpers inside) and, only on
// the failing branch, one Report object that collects the streamed text; a
// test is its class and one call that registers it.
//
// What a test sees is unchanged: the same comparisons and printed values,
// the same failure messages with any streamed text, the same test names and
// order, fatal assertions returning from the function. A source compiled
// without this header gets GoogleTest's own macros and behaves the same.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

namespace qvtest {

// True if the comparison held; otherwise keeps its failure text for this
// thread's next Report, the failing branch of the same assertion.
bool Passed(const ::testing::AssertionResult& result);
bool FailedBool(const ::testing::AssertionResult& result, const char* text, const char* actual,
                const char* expected);

template <class A, class B>
bool Eq(const char* a_text, const char* b_text, const A& a, const B& b) {
  return Passed(::testing::internal::EqHelper::Compare(a_text, b_text, a, b));
}
template <class A, class B>
bool Ne(const char* a_text, const char* b_text, const A& a, const B& b) {
  return Passed(::testing::internal::CmpHelperNE(a_text, b_text, a, b));
}
template <class A, class B>
bool Lt(const char* a_text, const char* b_text, const A& a, const B& b) {
  return Passed(::testing::internal::CmpHelperLT(a_text, b_text, a, b));
}
template <class A, class B>
bool Le(const char* a_text, const char* b_text, const A& a, const B& b) {
  return Passed(::testing::internal::CmpHelperLE(a_text, b_text, a, b));
}
template <class A, class B>
bool Gt(const char* a_text, const char* b_text, const A& a, const B& b) {
  return Passed(::testing::internal::CmpHelperGT(a_text, b_text, a, b));
}
template <class A, class B>
bool Ge(const char* a_text, const char* b_text, const A& a, const B& b) {
  return Passed(::testing::internal::CmpHelperGE(a_text, b_text, a, b));
}
bool StrEq(const char* a_text, const char* b_text, const char* a, const char* b);
bool StrEq(const char* a_text, const char* b_text, const wchar_t* a, const wchar_t* b);
bool DoubleEq(const char* a_text, const char* b_text, double a, double b);
bool Near(const char* a_text, const char* b_text, const char* error_text, double a, double b, double error);

// EXPECT_TRUE and EXPECT_FALSE: a plain bool needs no AssertionResult.
inline bool Bool(bool value, const char* text, const char* actual, const char* expected) {
  return value || FailedBool(::testing::AssertionResult(false), text, actual, expected);
}
template <class T>
bool Bool(const T& value, const char* text, const char* actual, const char* expected) {
  const ::testing::AssertionResult result(value);
  return result || FailedBool(result, text, actual, expected);
}

// The failing branch of an assertion: collects what is streamed into it and
// reports the failure, with the failed comparison's text, when the statement
// ends.
class Report {
 public:
  Report(::testing::TestPartResult::Type type, const char* file, int line);
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;
  ~Report() noexcept(false);

  template <class T>
  Report& operator<<(const T& value) {
    Stream() << value;
    return *this;
  }
  Report& operator<<(std::ostream& (*manipulator)(std::ostream&)) {
    Stream() << manipulator;
    return *this;
  }

 private:
  struct State;
  ::testing::Message& Stream();
  State* state_;
};

// `return Fatal() = Report(...) << ...;` returns from a void function once
// the streamed text is in.
struct Fatal {
  void operator=(const Report&) const {}
};

using TestFactory = ::testing::Test* (*)();
template <class T>
::testing::Test* Create() {
  return new T;
}

// Registers one test, as GoogleTest's own TEST does.
struct Registration {
  Registration(const char* suite, const char* name, const char* file, int line,
               ::testing::internal::TypeId fixture, ::testing::internal::SetUpTestSuiteFunc set_up,
               ::testing::internal::TearDownTestSuiteFunc tear_down, TestFactory create);
};

}  // namespace qvtest

#define QVTEST_NONFATAL_ ::qvtest::Report(::testing::TestPartResult::kNonFatalFailure, __FILE__, __LINE__)
#define QVTEST_FATAL_ \
  return ::qvtest::Fatal() = ::qvtest::Report(::testing::TestPartResult::kFatalFailure, __FILE__, __LINE__)
#define QVTEST_CHECK_(check, on_failure) \
  GTEST_AMBIGUOUS_ELSE_BLOCKER_          \
  if (check)                             \
    ;                                    \
  else                                   \
    on_failure

#define QVTEST_TEST_(suite, name, parent, parent_id)                                                      \
  static_assert(sizeof(GTEST_STRINGIFY_(suite)) > 1, "test_suite_name must not be empty");                \
  static_assert(sizeof(GTEST_STRINGIFY_(name)) > 1, "test_name must not be empty");                       \
  class GTEST_TEST_CLASS_NAME_(suite, name) : public parent {                                             \
   public:                                                                                                \
    GTEST_TEST_CLASS_NAME_(suite, name)() = default;                                                      \
                                                                                                          \
   private:                                                                                               \
    void TestBody() override;                                                                             \
  };                                                                                                      \
  [[maybe_unused]] static const ::qvtest::Registration suite##_##name##_Registration_(                    \
      #suite, #name, __FILE__, __LINE__, (parent_id),                                                     \
      ::testing::internal::SuiteApiResolver<parent>::GetSetUpCaseOrSuite(__FILE__, __LINE__),             \
      ::testing::internal::SuiteApiResolver<parent>::GetTearDownCaseOrSuite(__FILE__, __LINE__),          \
      &::qvtest::Create<GTEST_TEST_CLASS_NAME_(suite, name)>);                                            \
  void GTEST_TEST_CLASS_NAME_(suite, name)::TestBody()

#undef TEST
#undef TEST_F
#define TEST(suite, name) QVTEST_TEST_(suite, name, ::testing::Test, ::testing::internal::GetTestTypeId())
#define TEST_F(fixture, name) QVTEST_TEST_(fixture, name, fixture, ::testing::internal::GetTypeId<fixture>())

#undef EXPECT_EQ
#undef EXPECT_NE
#undef EXPECT_LT
#undef EXPECT_LE
#undef EXPECT_GT
#undef EXPECT_GE
#undef ASSERT_EQ
#undef ASSERT_NE
#undef ASSERT_LT
#undef ASSERT_LE
#undef ASSERT_GT
#undef ASSERT_GE
#define EXPECT_EQ(a, b) QVTEST_CHECK_(::qvtest::Eq(#a, #b, a, b), QVTEST_NONFATAL_)
#define EXPECT_NE(a, b) QVTEST_CHECK_(::qvtest::Ne(#a, #b, a, b), QVTEST_NONFATAL_)
#define EXPECT_LT(a, b) QVTEST_CHECK_(::qvtest::Lt(#a, #b, a, b), QVTEST_NONFATAL_)
#define EXPECT_LE(a, b) QVTEST_CHECK_(::qvtest::Le(#a, #b, a, b), QVTEST_NONFATAL_)
#define EXPECT_GT(a, b) QVTEST_CHECK_(::qvtest::Gt(#a, #b, a, b), QVTEST_NONFATAL_)
#define EXPECT_GE(a, b) QVTEST_CHECK_(::qvtest::Ge(#a, #b, a, b), QVTEST_NONFATAL_)
#define ASSERT_EQ(a, b) QVTEST_CHECK_(::qvtest::Eq(#a, #b, a, b), QVTEST_FATAL_)
#define ASSERT_NE(a, b) QVTEST_CHECK_(::qvtest::Ne(#a, #b, a, b), QVTEST_FATAL_)
#define ASSERT_LT(a, b) QVTEST_CHECK_(::qvtest::Lt(#a, #b, a, b), QVTEST_FATAL_)
#define ASSERT_LE(a, b) QVTEST_CHECK_(::qvtest::Le(#a, #b, a, b), QVTEST_FATAL_)
#define ASSERT_GT(a, b) QVTEST_CHECK_(::qvtest::Gt(#a, #b, a, b), QVTEST_FATAL_)
#define ASSERT_GE(a, b) QVTEST_CHECK_(::qvtest::Ge(#a, #b, a, b), QVTEST_FATAL_)

#undef EXPECT_TRUE
#undef EXPECT_FALSE
#undef ASSERT_TRUE
#undef ASSERT_FALSE
#define EXPECT_TRUE(c) QVTEST_CHECK_(::qvtest::Bool(c, #c, "false", "true"), QVTEST_NONFATAL_)
#define EXPECT_FALSE(c) QVTEST_CHECK_(::qvtest::Bool(!(c), #c, "true", "false"), QVTEST_NONFATAL_)
#define ASSERT_TRUE(c) QVTEST_CHECK_(::qvtest::Bool(c, #c, "false", "true"), QVTEST_FATAL_)
#define ASSERT_FALSE(c) QVTEST_CHECK_(::qvtest::Bool(!(c), #c, "true", "false"), QVTEST_FATAL_)

#undef EXPECT_STREQ
#undef ASSERT_STREQ
#undef EXPECT_DOUBLE_EQ
#undef ASSERT_DOUBLE_EQ
#undef EXPECT_NEAR
#undef ASSERT_NEAR
#define EXPECT_STREQ(a, b) QVTEST_CHECK_(::qvtest::StrEq(#a, #b, a, b), QVTEST_NONFATAL_)
#define ASSERT_STREQ(a, b) QVTEST_CHECK_(::qvtest::StrEq(#a, #b, a, b), QVTEST_FATAL_)
#define EXPECT_DOUBLE_EQ(a, b) QVTEST_CHECK_(::qvtest::DoubleEq(#a, #b, a, b), QVTEST_NONFATAL_)
#define ASSERT_DOUBLE_EQ(a, b) QVTEST_CHECK_(::qvtest::DoubleEq(#a, #b, a, b), QVTEST_FATAL_)
#define EXPECT_NEAR(a, b, error) QVTEST_CHECK_(::qvtest::Near(#a, #b, #error, a, b, error), QVTEST_NONFATAL_)
#define ASSERT_NEAR(a, b, error) QVTEST_CHECK_(::qvtest::Near(#a, #b, #error, a, b, error), QVTEST_FATAL_)
