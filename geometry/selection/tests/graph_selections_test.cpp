// The selections of graphs, texts, measurements and expressions: the
// definitions they show (with "y=" or "r="), typed definitions with or
// without the prefix, refused ones in the error box, the text editor's
// outcome, and labels that change while the values follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/objects/gannotation2d.h"
#include "geometry/objects/gexpression.h"
#include "geometry/objects/ggraph.h"
#include "geometry/objects/gmeasurement.h"
#include "geometry/objects/gparametric_curve.h"
#include "geometry/objects/gpoint.h"
#include "geometry/selection/generated/selection_tables.h"
#include "geometry/selection/graph_selections.h"
#include "geometry/selection/selection_host.h"
#include "geometry/selection/single_selections.h"
#include "geometry/selection/tests/selection_fixture.h"
#include "mathobjects/string_math_object.h"
#include "storage/messages/message_box.h"

namespace {

using geomseltest::SelectionFigure;
using qvtest::Num;

// Builds one object at a time, wraps it in its selection and compares the text read through
// GetText before and after ApplyEdit or OnCodeChosen. Refusals are seen through a message box hook
// that appends to this shared vector; the fixture installs the hook after the base SetUp and takes
// it out before the base TearDown. TextHost plays the text dialog: a test sets its answer and
// button beforehand and reads its counters and the text it was opened with afterwards. An edit
// goes to the code last given to SetValueIndex, so that call comes first where an object has
// several editable texts.
std::vector<std::string> g_boxes;

// Joins title and text with a bar, so one string comparison checks both, as in "ERROR!|Invalid
// Function". It returns 1002 at once and so no test waits for a user.
int RecordBox(const char* title, const char* text, int) {
  g_boxes.push_back(std::string(title) + "|" + text);
  return 1002;
}

// Reads into a fresh string on each call, so the text of an earlier call cannot be mistaken for a
// new one.
std::string GraphTextOf(GeometrySelection& s, int32_t code) {
  QVString out;
  s.GetText(&out, code);
  return out.Text();
}

// A host whose text dialog answers with a prepared text.
class TextHost : public GeometrySelectionHost {
 public:
  explicit TextHost(constraint_engine& e) : engine(e) {}
  constraint_engine& Engine() override { return engine; }
  // Keeps the text the dialog is opened with, then replaces the math with an object built from
  // answer, whatever the button is. A cancelled run therefore hands back changed math too, and the
  // caller has to look at the returned button before using it.
  uint32_t RunTextDialog(LMORef* math) override {
    // A null reference is recorded as an empty text, because LinearTextOf dereferences its
    // argument.
    seen = math->Get() != nullptr ? std::string(LinearTextOf(*math)) : "";
    *math = LMORef(new StringMathObject(QVString(answer.c_str())));
    return button;
  }
  // Counted apart from the finished edits because the two differ: a cancelled dialog adds an undo
  // point but no finished edit.
  void SaveUndoPoint() override { ++undoPoints; }
  void FinishSelectionEdit() override { ++finished; }
  static std::string LinearTextOf(const LMORef& m) {
    QVString t;
    m->GetLinearText(t);
    return t.Text();
  }
  // Held by reference, so a host must not outlive the fixture's engine.
  constraint_engine& engine;
  std::string answer;
  std::string seen;
  uint32_t button = 1002;
  int undoPoints = 0;
  int finished = 0;
};

class GraphSelections : public SelectionFigure {
 protected:
  void SetUp() override {
    SelectionFigure::SetUp();
    // The vector outlives a single test; without this, boxes of an earlier test would reach the
    // comparisons of the next.
    g_boxes.clear();
    SetRunMessageBoxHook(RecordBox);
  }
  void TearDown() override {
    SetRunMessageBoxHook(nullptr);
    SelectionFigure::TearDown();
  }
};

TEST_F(GraphSelections, TypedFunctionsWithOrWithoutThePrefix) {
  auto* f = new gfunction("x^2");
  engine.AddObject(f);
  geomsel::FunctionGeometrySelection s(f);
  EXPECT_EQ(GraphTextOf(s, geomsel::kEquationCode), "y=x^2");
  EXPECT_EQ(GraphTextOf(s, geomsel::kDefinitionCode), "y=x^2");
  // The cases run in order on one selection, each replacing the definition before it. A leading
  // blank and a typed "y=" are taken off before the prefix is put back, so " y = 3x" does not show
  // the prefix twice. "f(x)=" is not taken off, and "y=f(x)=x+5" is the text the refusals further
  // down must find unchanged.
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {
      {"2x+1", "y=2\xEE\x92x+1"}, {"y=2x+1", "y=2\xEE\x92x+1"}, {" y = 3x", "y=3\xEE\x92x"}, {"f(x)=x+5", "y=f(x)=x+5"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(s.ApplyEdit(engine, c.typed)) << c.typed;
    EXPECT_EQ(GraphTextOf(s, 0), c.shown) << c.typed;
  }
  EXPECT_TRUE(g_boxes.empty());
  // Refused: a text the kernel cannot read, infinity, a complex number;
  // each in the error box, the definition unchanged.
  for (const char* typed : {"2x+", "x+\xEE\x05", "x+\xE4\x05"}) {
    // Emptied for each typed text, so the comparison proves one box per refusal and not a sum over
    // the loop.
    g_boxes.clear();
    EXPECT_FALSE(s.ApplyEdit(engine, typed)) << typed;
    EXPECT_EQ(g_boxes, (std::vector<std::string>{"ERROR!|Invalid Function"})) << typed;
    EXPECT_EQ(GraphTextOf(s, 0), "y=f(x)=x+5");
  }
}

TEST_F(GraphSelections, PolarAndParametricCurves) {
  auto* r = new gpolar_function("2", Num("0"), Num("6.283185307"));
  engine.AddObject(r);
  geomsel::PolarFunctionGeometrySelection polar(r);
  EXPECT_EQ(polar.GetKind(), 9u);
  EXPECT_EQ(GraphTextOf(polar, 0), "r=2");
  ASSERT_TRUE(polar.ApplyEdit(engine, "r=3"));
  EXPECT_EQ(GraphTextOf(polar, 0), "r=3");

  auto* c = new gparametric_curve("t", "t^2", Num("0"), Num("1"));
  engine.AddObject(c);
  geomsel::ParametricCurveGeometrySelection curve(c);
  EXPECT_EQ(GraphTextOf(curve, 0), "[t,t^2]");
  // The linear text above puts the pair in one bracket; the math text gives each component a
  // bracket of its own inside the outer one.
  EXPECT_EQ(geomseltest::MathText(curve), "[[t],[t^2]]");
  // Round brackets are accepted and come back square, with the product sign put into 2t.
  ASSERT_TRUE(curve.ApplyEdit(engine, "(2t,t+1)"));
  EXPECT_EQ(GraphTextOf(curve, 0), "[2\xEE\x92t,t+1]");
  // The accepted definition leaves the curve locked. The refused one that follows, the same pair
  // without its brackets, ends unlocked although the curve keeps its former text.
  EXPECT_TRUE(curve.IsLocked(engine));
  EXPECT_FALSE(curve.ApplyEdit(engine, "2t,t+1"));
  EXPECT_EQ(g_boxes, (std::vector<std::string>{"ERROR!|Invalid Function"}));
  EXPECT_EQ(GraphTextOf(curve, 0), "[2\xEE\x92t,t+1]");
  EXPECT_FALSE(curve.IsLocked(engine));
}

TEST_F(GraphSelections, TheDefinitionCodeActsOnlyForItsCode) {
  auto* f = new gfunction("x");
  engine.AddObject(f);
  geomsel::FunctionGeometrySelection s(f);
  s.SetValueIndex(geomsel::kEquationCode);
  TextHost host(engine);
  // Starts with a text in it, so the check below proves that OnCodeChosen empties the error even
  // when it declines the code.
  QVString error("old");
  EXPECT_FALSE(s.OnCodeChosen(host, &error));
  EXPECT_STREQ(error.Text(), "");
  EXPECT_EQ(GraphTextOf(s, 0), "y=x");
}

TEST_F(GraphSelections, TheTextEditorReplacesOrRemovesTheText) {
  auto* a = new gannotation2D(OBCDPoint{Num("0"), Num("0")}, LMORef(new StringMathObject(QVString("hello"))));
  engine.AddObject(a);
  geomsel::Annotation2DGeometrySelection s(a);
  // OnCodeChosen takes no code as an argument; it acts on the one set here.
  s.SetValueIndex(geomsel::kTextCode);
  EXPECT_EQ(GraphTextOf(s, 0), "hello");
  TextHost host(engine);
  QVString error;
  // Cancelled: nothing changes, and the code is taken.
  host.button = 1003;
  host.answer = "ignored";
  EXPECT_TRUE(s.OnCodeChosen(host, &error));
  EXPECT_EQ(host.seen, "hello");
  EXPECT_EQ(GraphTextOf(s, 0), "hello");
  EXPECT_EQ(host.finished, 0);
  host.button = 1002;
  host.answer = "world";
  EXPECT_TRUE(s.OnCodeChosen(host, &error));
  EXPECT_EQ(GraphTextOf(s, 0), "world");
  // One cancelled and one accepted run so far: the undo point does not depend on the button, while
  // the edit is finished for the accepted run alone.
  EXPECT_EQ(host.undoPoints, 2);
  EXPECT_EQ(host.finished, 1);
  // A typed text is the content too.
  ASSERT_TRUE(s.ApplyEdit(engine, "typed"));
  EXPECT_EQ(GraphTextOf(s, 0), "typed");
  // Emptied: the text leaves the figure.
  host.answer = "  ";
  EXPECT_TRUE(s.OnCodeChosen(host, &error));
  // Two blanks count as no text. The object is marked as removed but can still be asked through a.
  EXPECT_TRUE(a->IsRemoved());
  EXPECT_EQ(host.finished, 2);
}

TEST_F(GraphSelections, MeasurementLabelsChangeAndValuesFollow) {
  gpoint* a = Point("3", "4");
  ASSERT_EQ(engine.Solve(), 0u);
  // Made with new and handed to the measurement, which takes its value from it; the test does not
  // delete it.
  auto* measured = new geomsel::PointGeometrySelection(a);
  measured->SetValueIndex(geomsel::kCoordinatesCode);
  auto* m = new gmeasurement(measured, OBCDPoint{Num("0"), Num("0")}, gmeasurement::kNoAttachment);
  engine.AddObject(m);
  m->SetText(QVString("P: "));
  m->RefreshText();
  geomsel::MeasurementGeometrySelection s(m);
  EXPECT_EQ(s.GetKind(), 22u);
  s.SetValueIndex(geomsel::kNameCode);
  EXPECT_EQ(GraphTextOf(s, geomsel::kNameCode), "P: ");
  // The display text is the value without the label. It is copied here so that the check after
  // relabelling compares with the value from before the edit.
  const std::string value = m->GetDisplayText().Text();
  EXPECT_EQ(GraphTextOf(s, 0), "P: " + value);
  ASSERT_TRUE(s.ApplyEdit(engine, "Q= "));
  EXPECT_EQ(GraphTextOf(s, geomsel::kNameCode), "Q= ");
  EXPECT_EQ(GraphTextOf(s, 0), "Q= " + value);
}

TEST_F(GraphSelections, ExpressionsTakeTextsTheEngineChecks) {
  auto* e = new gexpression(OBCDPoint{Num("0"), Num("0")});
  engine.AddObject(e);
  geomsel::ExpressionGeometrySelection s(e);
  // The chosen code decides what ApplyEdit changes: the expression here, the label after the
  // switch to the name code. Without switching back further down, "@99+1" would be taken as a
  // label.
  s.SetValueIndex(geomsel::kExpressionCode);
  ASSERT_TRUE(s.ApplyEdit(engine, "1+2"));
  EXPECT_EQ(GraphTextOf(s, geomsel::kExpressionCode), "1+2");
  s.SetValueIndex(geomsel::kNameCode);
  ASSERT_TRUE(s.ApplyEdit(engine, "sum="));
  EXPECT_EQ(GraphTextOf(s, geomsel::kNameCode), "sum=");
  EXPECT_EQ(GraphTextOf(s, 0), "sum=" + std::string(e->GetDisplayText().Text()));
  s.SetValueIndex(geomsel::kExpressionCode);
  EXPECT_FALSE(s.ApplyEdit(engine, "@99+1"));
  // An assert, since the next line reads the first entry. The count of one also shows that the two
  // accepted edits opened no box.
  ASSERT_EQ(g_boxes.size(), 1u);
  // Compares the title and the bar, seven characters, and leaves the message itself open.
  EXPECT_EQ(g_boxes[0].substr(0, 7), "ERROR!|");
  EXPECT_EQ(GraphTextOf(s, geomsel::kExpressionCode), "1+2");
}

}  // namespace
