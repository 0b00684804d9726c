// The validating line fields: the empty check, expressions, decimal numbers
// with a range, integers, the validate request, the numbering of display
// formats, and the default evaluation of a typed number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/output/number_text.h"
#include "framework/dialogs/input_text_evaluation.h"
#include "framework/dialogs/qv_validating_edits.h"
#include "numbers/obcd.h"
#include "storage/messages/message_box.h"
#include "testing/cas_entry_fixture.h"
#include "testing/kit_fixture.h"
#include "testing/recording_thing.h"

namespace {

std::vector<std::string>& Boxes() {
  static std::vector<std::string> boxes;
  return boxes;
}

int RecordValidationBox(const char* title, const char* text, int) {
  Boxes().push_back(std::string(title) + "|" + text);
  return 1002;
}

std::string FullText(const OBCD& value) {
  char text[64] = {};
  ObcdToTextFull(&value, text);
  return text;
}

// A kernel ready for typed numbers, a kit run, and message boxes recorded
// instead of shown.
class ValidatingEditTest : public qvtest::CasEntryTest {
 protected:
  void SetUp() override {
    CasEntryTest::SetUp();
    Boxes().clear();
    saved_ = RunMessageBoxHook();
    SetRunMessageBoxHook(RecordValidationBox);
    window_ = qvtest::MakeWindow(0, 0, 319, 300, kFramePlain);
    run_.manager().AddChild(window_, false);
  }
  void TearDown() override {
    SetRunMessageBoxHook(saved_);
    CasEntryTest::TearDown();
  }
  template <class Field>
  Field* Add(Field* field) {
    window_->AddChild(field, false);
    return field;
  }
  static uint32_t Ask(PegThing* field) {
    return static_cast<uint16_t>(field->HandleMessage(PegMessage(kMsgValidateRequest, field)));
  }

  qvtest::KitRun run_;
  qvtest::RecordingWindow* window_ = nullptr;
  RunMessageBoxFn saved_ = nullptr;
};

TEST_F(ValidatingEditTest, AnEmptyFieldIsRefusedOnceUnlessEmptyIsAllowed) {
  auto* field = Add(new QVValidateString(100, nullptr, 1));
  EXPECT_EQ(Ask(field), kValidateRefused);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"ERROR!|Please enter a value"});
  Boxes().clear();
  field->SetEmptyAllowed(true);
  EXPECT_EQ(Ask(field), 0u);
  auto* number = Add(new QVOBCDEdit(100, static_cast<const char*>(nullptr), 2));
  number->SetEmptyAllowed(true);
  EXPECT_EQ(Ask(number), 0u);  // not evaluated
  field->SetEmptyAllowed(false);
  field->SetText("x");
  EXPECT_EQ(Ask(field), 0u);
  EXPECT_TRUE(Boxes().empty());
  // A validate request meant for another object is not the field's.
  EXPECT_EQ(field->HandleMessage(PegMessage(kMsgValidateRequest, window_)), 0);
}

TEST_F(ValidatingEditTest, ANumberOutsideTheRangeIsRefusedAfterOneBox) {
  auto* field = Add(new QVOBCDEdit(100, "3", 1));
  EXPECT_EQ(field->GetIntValue(), 3);
  field->SetIntRange(1, 10);
  field->SetText("11");
  EXPECT_EQ(Ask(field), kValidateRefused);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"ERROR!|Value must be between 1 and 10"});
  EXPECT_STREQ(field->DataGet(), "11");
}

TEST_F(ValidatingEditTest, TextThatIsNoNumberAnswersTheEvaluationsCodeWithoutABox) {
  auto* field = Add(new QVOBCDEdit(100, "abc", 1));
  EXPECT_EQ(field->GetIntValue(), 0);  // the failed evaluation keeps 0
  field->SetIntRange(1, 10);
  EXPECT_STREQ(field->DataGet(), "1");  // 0 lies below the range
  field->SetText("abc");
  EXPECT_EQ(Ask(field), static_cast<uint32_t>(kInputTextNotNumber));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_STREQ(field->DataGet(), "abc");
}

TEST_F(ValidatingEditTest, AnAcceptedNumberShowsItsNormalForm) {
  auto* field = Add(new QVOBCDEdit(100, "1", 1));
  field->SetIntRange(0, 10);
  field->SetText("2+3/4");
  EXPECT_EQ(Ask(field), 0u);
  EXPECT_STREQ(field->DataGet(), "2.75");
  EXPECT_EQ(FullText(field->Value()), "2.75");
}

TEST_F(ValidatingEditTest, SetRangeOrdersItsEndsAndShowsTheNearerEnd) {
  auto* field = Add(new QVOBCDEdit(100, "15", 1));
  field->SetIntRange(10, 1);
  EXPECT_EQ(FullText(field->Minimum()), "1");
  EXPECT_EQ(FullText(field->Maximum()), "10");
  EXPECT_STREQ(field->DataGet(), "10");
  EXPECT_EQ(field->GetIntValue(), 15);  // the kept value does not change
  auto* low = Add(new QVOBCDEdit(100, "-4", 2));
  low->SetIntRange(1, 10);
  EXPECT_STREQ(low->DataGet(), "1");
}

TEST_F(ValidatingEditTest, ShowValueWritesFifteenDigitsAndZeroForSpecialValues) {
  OBCD third;
  ASSERT_EQ(EvaluateInputText("1/3", &third, 1), 0);
  auto* field = Add(new QVOBCDEdit(100, third, 1));
  EXPECT_STREQ(field->DataGet(), "0.333333333333333");
  OBCD error;
  BcdSetError(3, &error);
  field->ShowValue(error, true);
  EXPECT_STREQ(field->DataGet(), "0");
}

TEST_F(ValidatingEditTest, AnIntegerFieldRefusesAFractionAfterNormalisingIt) {
  auto* field = Add(new QVIntEdit(100, "5/2", 1));
  field->SetIntRange(0, 10);
  EXPECT_EQ(Ask(field), kValidateRefused);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"ERROR!|Value must be an integer"});
  EXPECT_STREQ(field->DataGet(), "2.5");
  Boxes().clear();
  auto* whole = Add(new QVIntEdit(100, int32_t{7}, 2));
  EXPECT_STREQ(whole->DataGet(), "7");
  whole->SetText("8/2");
  EXPECT_EQ(Ask(whole), 0u);
  EXPECT_EQ(whole->GetIntValue(), 4);
  whole->SetText("20");
  whole->SetIntRange(0, 10);
  EXPECT_EQ(Ask(whole), kValidateRefused);  // the range box, not the integer box
  EXPECT_EQ(Boxes(), std::vector<std::string>{"ERROR!|Value must be between 0 and 10"});
}

TEST_F(ValidatingEditTest, AnExpressionFieldParsesOrAnswersTheParsersCode) {
  auto* field = Add(new QVExpressionEdit(100, QVExpression("x+1", 0), 1));
  EXPECT_STREQ(field->DataGet(), "x+1");
  field->SetText("2*x^2");
  EXPECT_EQ(Ask(field), 0u);
  QVString text, expected;
  int32_t status = 0;
  field->Expression().GetText(&text, &status);
  QVExpression("2*x^2", 0).GetText(&expected, &status);
  EXPECT_FALSE(text.IsEmpty());
  EXPECT_STREQ(text.Text(), expected.Text());
  field->SetText("2+*3");
  EXPECT_EQ(Ask(field), static_cast<uint32_t>(kCasErrInvalidSyntax));
  EXPECT_TRUE(field->Expression().IsEmpty());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ValidatingEditTest, TheDefaultEvaluationMapsItsResults) {
  struct Case {
    const char* text;
    int32_t code;
    const char* value;
  };
  const Case cases[] = {
      {"2+3", 0, "5"},
      {"{1,2}", kInputTextNotNumber, nullptr},
      {"abc", kInputTextNotNumber, nullptr},
      {"2+*3", kInputTextSyntax, nullptr},
      {"\"", kInputTextSyntax, nullptr},
      {"1/0", kInputTextNotNumber, nullptr},
  };
  for (const Case& c : cases) {
    OBCD value;
    EXPECT_EQ(EvaluateInputText(c.text, &value, 1), c.code) << c.text;
    if (c.value != nullptr) {
      EXPECT_EQ(FullText(value), c.value) << c.text;
    }
    if (c.code != 0) {
      EXPECT_EQ(BcdClassify(&value), 240) << c.text;
    }
  }
}

TEST_F(ValidatingEditTest, AnInstalledEvaluationReplacesTheDefault) {
  SetEvaluateInputTextHook([](const char*, OBCD* out, uint32_t) -> int32_t {
    BcdFromInt32(9, out);
    return 0;
  });
  auto* field = Add(new QVOBCDEdit(100, "anything", 1));
  SetEvaluateInputTextHook(nullptr);
  EXPECT_EQ(field->GetIntValue(), 9);
}

TEST(DisplayFormatNumbers, MapAndComposeAreInverse) {
  struct Case {
    int32_t n;
    uint32_t kind, digits, answer;
  };
  const Case cases[] = {{0, 3, 1, 1}, {-5, 3, 1, 1}, {1, 0, 1, 0}, {2, 0, 2, 0}, {3, 1, 0, 0},
                        {12, 1, 9, 0}, {13, 2, 0, 0}, {22, 2, 9, 0}, {23, 2, 10, 1}};
  for (const Case& c : cases) {
    uint32_t kind = 99, digits = 99;
    EXPECT_EQ(MapStyleIndex(c.n, &kind, &digits), c.answer) << c.n;
    EXPECT_EQ(kind, c.kind) << c.n;
    EXPECT_EQ(digits, c.digits) << c.n;
    if (c.answer == 0) {
      EXPECT_EQ(ComposeStyleIndex(kind, digits), c.n);
    }
  }
  EXPECT_EQ(ComposeStyleIndex(0, 7), 2);
  EXPECT_EQ(ComposeStyleIndex(3, 1), 0);
}

}  // namespace
