#include "testing/test_macros/test_macros.h"

#include <memory>
#include <string>
#include <utility>

namespace qvtest {

namespace {

thread_local std::string failure_text;

class FunctionFactory final : public ::testing::internal::TestFactoryBase {
 public:
  explicit FunctionFactory(TestFactory create) : create_(create) {}
  ::testing::Test* CreateTest() override { return create_(); }

 private:
  TestFactory create_;
};

}  // namespace

bool Passed(const ::testing::AssertionResult& result) {
  if (result) return true;
  failure_text = result.failure_message();
  return false;
}

bool FailedBool(const ::testing::AssertionResult& result, const char* text, const char* actual,
                const char* expected) {
  failure_text = ::testing::internal::GetBoolAssertionFailureMessage(result, text, actual, expected);
  return false;
}

bool StrEq(const char* a_text, const char* b_text, const char* a, const char* b) {
  return Passed(::testing::internal::CmpHelperSTREQ(a_text, b_text, a, b));
}

bool StrEq(const char* a_text, const char* b_text, const wchar_t* a, const wchar_t* b) {
  return Passed(::testing::internal::CmpHelperSTREQ(a_text, b_text, a, b));
}

bool DoubleEq(const char* a_text, const char* b_text, double a, double b) {
  return Passed(::testing::internal::CmpHelperFloatingPointEQ<double>(a_text, b_text, a, b));
}

bool Near(const char* a_text, const char* b_text, const char* error_text, double a, double b, double error) {
  return Passed(::testing::internal::DoubleNearPredFormat(a_text, b_text, error_text, a, b, error));
}

struct Report::State {
  ::testing::TestPartResult::Type type;
  const char* file;
  int line;
  std::string text;
  std::unique_ptr<::testing::Message> streamed;
};

Report::Report(::testing::TestPartResult::Type type, const char* file, int line)
    : state_(new State{type, file, line, std::move(failure_text), nullptr}) {
  failure_text.clear();
}

::testing::Message& Report::Stream() {
  if (!state_->streamed) state_->streamed = std::make_unique<::testing::Message>();
  return *state_->streamed;
}

Report::~Report() noexcept(false) {
  const std::unique_ptr<State> state(state_);
  const ::testing::internal::AssertHelper helper(state->type, state->file, state->line, state->text.c_str());
  if (state->streamed) {
    helper = *state->streamed;
  } else {
    helper = ::testing::Message();
  }
}

Registration::Registration(const char* suite, const char* name, const char* file, int line,
                           ::testing::internal::TypeId fixture, ::testing::internal::SetUpTestSuiteFunc set_up,
                           ::testing::internal::TearDownTestSuiteFunc tear_down, TestFactory create) {
  ::testing::internal::MakeAndRegisterTestInfo(suite, name, nullptr, nullptr,
                                               ::testing::internal::CodeLocation(file, line), fixture, set_up,
                                               tear_down, new FunctionFactory(create));
}

}  // namespace qvtest
