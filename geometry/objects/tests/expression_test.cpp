// Expressions: the pieces of a formula and its expanded text, references to
// point values, refused references (unknown, "@@", self and mutual), blanks
// only, a syntax error that keeps the old formula, the snapshot copy, a
// stored cycle of two expressions, and the stream form with its references.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "algebra/core/entries/obcd_value_services.h"
#include "algebra/core/entries/expressions/qv_expression.h"
#include "algebra/core/runtime/shell_services.h"
#include "geometry/objects/gannotation2d.h"
#include "geometry/objects/gexpression.h"
#include "geometry/objects/gmeasurement.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/tests/fake_selection.h"
#include "geometry/objects/tests/test_objects.h"
#include "platform/break_poll.h"
#include "system/busy_state.h"
#include "system/install_shell.h"
#include "testing/bcd_literals.h"
#include "testing/cas_kernel_fixture.h"

namespace {

using geomtest::FakeSelection;
using qvtest::Num;

// Each test starts with three measurements in the drawing: 3 is the number 2, 5 is the number 0.5,
// and 6 is the point (4, -1). The expected texts below follow from these values.
class Expression : public qvtest::CasEvaluationTest {
 protected:
  void SetUp() override {
    // The base is set up first and torn down last, so what this fixture installs and the objects
    // in the drawing exist only while the base fixture is up.
    qvtest::CasEvaluationTest::SetUp();
    shell::InstallSystemShell();
    CasInstallObcdValueServices();
    // Measurements are streamed with their selections, and a selection can be read back only if
    // its kind is registered.
    geomtest::RegisterFakeSelection();
    AddNumber("3", "2");
    AddNumber("5", "0.5");
    auto* point = new FakeSelection(FakeSelection::kPoint);
    point->point = OBCDPoint(Num("4"), Num("-1"));
    Add(new gmeasurement(point, OBCDPoint(), gmeasurement::kNoAttachment), "6");
  }
  void TearDown() override {
    gob_iterator it;
    // Objects are detached before the list is cleared, since expressions refer to other members of
    // the same list, in one test even in a ring.
    for (gobject* o = drawing.First(it); o != nullptr; o = drawing.Next(it)) o->Detach();
    drawing.Clear();
    CasSetShellServices(nullptr);
    qvtest::CasEvaluationTest::TearDown();
  }

  template <typename T>
  T* Add(T* o, const char* name) {
    o->SetName(QVString(name));
    // The object's own number format is cleared so that the shown texts don't depend on it. The
    // name matters too: formulas find an object by it, as in "@3".
    o->ClearNumberFormat();
    drawing.Append(o);
    return o;
  }
  void AddNumber(const char* name, const char* value) {
    auto* s = new FakeSelection(FakeSelection::kNumber);
    s->number = Num(value);
    Add(new gmeasurement(s, OBCDPoint(), gmeasurement::kNoAttachment), name);
  }
  gexpression* NewExpression(const char* name) { return Add(new gexpression(OBCDPoint()), name); }
  static std::vector<std::string> Pieces(const gexpression* e) {
    std::vector<std::string> out;
    for (const auto& p : e->CurrentList().pieces) out.push_back(p->text.Text());
    return out;
  }
  static std::string Shown(gexpression* e) {
    // The display text is a stored result, so it is refreshed here before it is read.
    e->RefreshText();
    return e->GetDisplayText().Text();
  }
  // The result is -1 on acceptance and otherwise a position in the text, with the reason in the
  // message.
  int32_t Set(gexpression* e, const char* text, std::string* error = nullptr) {
    QVString message;
    const int32_t result = e->SetExpressionText(&drawing, QVString(text), &message);
    if (error != nullptr) *error = message.Text();
    return result;
  }

  gob_list drawing;
};

TEST_F(Expression, PiecesExpandedTextAndValue) {
  gexpression* e = NewExpression("7");
  EXPECT_EQ(Set(e, "@3 + @5"), -1);
  // Blanks are dropped, and an empty piece closes the list. Each value is put in parentheses in
  // the expanded text, so a negative one such as (-1) stays a single operand.
  EXPECT_EQ(Pieces(e), (std::vector<std::string>{"@3", "+", "@5", ""}));
  EXPECT_EQ(std::string(e->GetSourceText().Text()), "@3+@5");
  EXPECT_EQ(std::string(e->GetExpandedText().Text()), "(2)+(0.5)");
  EXPECT_EQ(Shown(e), "2.5");
  // For an expression this sets the caption in front of the value; the formula is not touched.
  e->SetText(QVString("Sum: "));
  EXPECT_EQ(Shown(e), "Sum: 2.5");
  EXPECT_EQ(std::string(gexpression::ReferenceTextFor(e).Text()), "@7");
}

TEST_F(Expression, PointValuesNeedACoordinate) {
  gexpression* e = NewExpression("7");
  EXPECT_EQ(Set(e, "@6X*@6Y"), -1);
  EXPECT_EQ(Pieces(e), (std::vector<std::string>{"@6X", "*", "@6Y", ""}));
  EXPECT_EQ(Shown(e), "-4");
  std::string error;
  // Object 6 has two coordinates, so "@6" alone gives no number. The position 2 lies just after
  // the reference, and the earlier formula, 4 times -1, stays in force.
  EXPECT_EQ(Set(e, "@6", &error), 2);
  EXPECT_EQ(error, "Invalid Measurement @6");
  EXPECT_EQ(std::string(e->GetSourceText().Text()), "@6X*@6Y");
}

TEST_F(Expression, RefusedReferences) {
  gexpression* a = NewExpression("8");
  gexpression* b = NewExpression("9");
  ASSERT_EQ(Set(a, "@3*2"), -1);
  ASSERT_EQ(Set(b, "@8+1"), -1);
  EXPECT_EQ(Shown(b), "5");
  struct Case {
    gexpression* target;
    const char* text;
    int32_t result;
    const char* error;
  };
  // The positions follow the text: "@@3" stops after the first "@" at 1, and "1+@42" after the
  // unknown reference at 5. "@8" names the target itself, and "@9" is an expression that already
  // uses 8, so both would close a ring.
  const Case cases[] = {
      {a, "@@3", 1, "Invalid Measurement @"},
      {a, "1+@42", 5, "Invalid Measurement @42"},
      {a, "@8", 2, "Invalid Measurement @8"},
      {a, "@9-1", 2, "Invalid Measurement @9"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(Set(c.target, c.text, &error), c.result) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    // Each refusal must leave the old formula, which also keeps the cases independent of one
    // another.
    EXPECT_EQ(std::string(a->GetSourceText().Text()), "@3*2") << c.text;
  }
}

TEST_F(Expression, BlanksOnlyAndSyntaxErrorsKeepTheFormula) {
  gexpression* e = NewExpression("7");
  ASSERT_EQ(Set(e, "@3"), -1);
  // Blanks alone count as accepted, yet they do not empty the formula.
  EXPECT_EQ(Set(e, "   "), -1);
  EXPECT_EQ(std::string(e->GetSourceText().Text()), "@3");
  std::string error;
  const int32_t at = Set(e, "@3+*2", &error);
  EXPECT_EQ(error, "Invalid Syntax");
  // The kernel's position in the expanded text, not in the source.
  int32_t status = 0;
  uint32_t position = 0;
  // The expected position comes from parsing the same text directly, with the value 2 put in for
  // @3 and the approx call around it. It therefore counts those characters as well.
  QVExpression parsed(QVString("approx((2)+*2)"), &status, 0, &position, 1);
  EXPECT_NE(status, 0);
  EXPECT_EQ(at, static_cast<int32_t>(position));
  EXPECT_EQ(std::string(e->GetSourceText().Text()), "@3");
  EXPECT_EQ(Shown(e), "2");
}

TEST_F(Expression, CopyIsAMarkedSnapshotOfTheShownText) {
  gexpression* e = NewExpression("7");
  ASSERT_EQ(Set(e, "@3*@3"), -1);
  gob_list target;
  gobject* copy = e->CloneInto(target);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(target.Count(), 1u);
  EXPECT_TRUE(copy->IsMarked());
  auto* shown = dynamic_cast<gannotation2D*>(copy);
  ASSERT_NE(shown, nullptr);
  // The copy holds the result 4 as text and not "@3*@3", so it needs none of the measurements,
  // which are absent from the target list.
  EXPECT_EQ(std::string(shown->GetFormulaText().Text()), "4");
}

TEST_F(Expression, AStoredCycleShowsInvalidMeasurementAndReturns) {
  gexpression* a = NewExpression("8");
  gexpression* b = NewExpression("9");
  // The pieces are put in by hand because SetExpressionText refuses mutual references; a stored
  // document could still contain them.
  a->CurrentList().Add().text = QVString("@9");
  a->CurrentList().At(0).reference.Assign(b);
  b->CurrentList().Add().text = QVString("@8");
  b->CurrentList().At(0).reference.Assign(a);
  bool cycle = false;
  EXPECT_EQ(std::string(a->GetExpandedText(&cycle).Text()), "");
  EXPECT_TRUE(cycle);
  EXPECT_EQ(Shown(a), "Invalid Measurement");
  // In a ring the search answers true even for a name that no piece uses, so a true result is not
  // proof of a real reference.
  EXPECT_TRUE(a->ReferencesName(QVString("none")));
  // This walk follows the references too and must come to an end; neither expression is marked, so
  // no mark may appear.
  a->InheritDoomed();
  EXPECT_FALSE(a->IsDoomed());
}

TEST_F(Expression, StreamFormKeepsThePiecesAndTheirReferences) {
  gexpression* e = NewExpression("7");
  ASSERT_EQ(Set(e, "@3/@5+@6Y"), -1);
  gob_list back;
  ASSERT_EQ(geomtest::ReadList(geomtest::WriteList(drawing), back), 0);
  gexpression* read = nullptr;
  gob_iterator it;
  for (gobject* o = back.First(it); o != nullptr; o = back.Next(it))
    if (auto* x = dynamic_cast<gexpression*>(o)) read = x;
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(std::string(read->GetSourceText().Text()), "@3/@5+@6Y");
  // 2 / 0.5 + (-1) = 3, which needs the values of all three measurements to survive the stream.
  EXPECT_EQ(Shown(read), "3");
  for (const auto& p : read->CurrentList().pieces) {
    const gobject* ref = HeldObject(p->reference);
    if (ref != nullptr) {
      // References must lead to the objects read into the new list, not to those still in the
      // drawing. Operator pieces hold no reference and are skipped.
      EXPECT_TRUE(back.Contains(const_cast<gobject*>(ref)));
    }
  }
  // The iterator is reset for a second walk, and the objects are detached before the local list
  // goes, as in TearDown.
  for (gobject* o = back.First(it = gob_iterator()); o != nullptr; o = back.Next(it)) o->Detach();
}

// The host's poll: Break for the first calculation that asks, then never.
int g_breakPolls = 0;
uint32_t BreakOnce() { return g_breakPolls++ == 0 ? 1 : 0; }

TEST_F(Expression, ABreakRunsTheEvaluationOnceMoreAndKeepsTheRequest) {
  gexpression* e = NewExpression("7");
  ASSERT_EQ(Set(e, "@3+@5^100"), -1);
  // The counter is set to zero so that the first poll of this evaluation gets the break. The first
  // run is cut off and the second must complete: 2 + 0.5^100 exceeds 2 by less than 1E-30, so "2"
  // is shown.
  g_breakPolls = 0;
  platform::SetBreakPoll(BreakOnce);
  const std::string shown = Shown(e);
  platform::SetBreakPoll(nullptr);
  EXPECT_GT(g_breakPolls, 0);
  EXPECT_EQ(shown, "2");
  // The repeated run must not swallow the user's request, which is still pending here. It is then
  // reset so that later tests don't start with a break.
  EXPECT_NE(shell::BreakPressed(), 0);
  shell::ResetBusyState();
}

TEST_F(Expression, APieceCountBeyondTheBytesLeftIsRefused) {
  gexpression* e = NewExpression("7");
  ASSERT_EQ(Set(e, "@3+7"), -1);
  gob_list one;
  one.Append(e);
  std::string bytes = geomtest::WriteList(one);
  // The count stands before the first piece's length and text "@3".
  const size_t text = bytes.find("@3");
  ASSERT_NE(text, std::string::npos);
  ASSERT_GE(text, 8u);
  // The count and the length are four bytes each, so the count begins 8 bytes before the text. The
  // new value claims 0x10000000 pieces, about 268 million, which the reader must refuse by
  // comparing it with the bytes left.
  bytes.replace(text - 8, 4, std::string("\x10\x00\x00\x00", 4));
  gob_list back;
  EXPECT_EQ(geomtest::ReadList(bytes, back), kStreamErrorUnknownType);
}

}  // namespace
