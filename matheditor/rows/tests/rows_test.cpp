// The equation rows: focus movement among fields, the positioning window
// keeping its rows touching, the labelled field's prompt, conversion and
// notifications, and the row's layout, check box, title and validation.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "algebra/core/runtime/shell_services.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "matheditor/math_window.h"
#include "matheditor/rows/equation_line_control.h"
#include "matheditor/rows/field_focus.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "matheditor/rows/labeled_math_window.h"
#include "matheditor/rows/positioning_window.h"
#include "storage/memory/main_memory.h"
#include "system/kernel_start.h"
#include "system/messages.h"
#include "host/demo/demo_rows.h"
#include "testing/golden_png.h"
#include "testing/kit_fixture.h"
#include "testing/recording_thing.h"

namespace rows {
namespace {

using Recorder = qvtest::Recording<PegWindow>;

// Gives the tests a started algebra kernel and a recording window that serves as the parent of the
// rows. What a row or field sends upwards ends in the recorder's log, where Count finds it by
// type. Message boxes are caught by RecordBox instead of being shown, so a test can check both
// their number and their text.
class Rows : public ::testing::Test {
 protected:
  void SetUp() override {
    CasResetDefaultSetupFlags();
    McsInitArena();
    ASSERT_TRUE(shell::StartAlgebraKernel());
    // The list is static and outlives a test, so it is emptied before the next one counts its
    // boxes.
    Boxes().clear();
    shell::SetBoxRunner(RecordBox);
    recorder_ = new Recorder(PegRect::Make(0, 60, 319, 480), 0);
    kit_.manager().AddChild(recorder_);
  }
  // The recorder is detached before it is deleted because kit_, a member of the fixture, is
  // destroyed later than this and must not keep a pointer to it.
  void TearDown() override {
    kit_.manager().RemoveChild(recorder_);
    delete recorder_;
    shell::SetBoxRunner(nullptr);
  }
  // Static because the box runner is a plain function pointer and RecordBox has no fixture object
  // to store into.
  static std::vector<std::string>& Boxes() {
    static std::vector<std::string> boxes;
    return boxes;
  }
  // A row of fields (name and flags) in the recorder, shown.
  QVEquationLineControl* Row(int16_t top, uint16_t id, std::vector<const char*> names, bool box = true) {
    auto* row = new QVEquationLineControl(PegRect::Make(0, top, 300, static_cast<int16_t>(top + 30)), id);
    if (!box) row->RemoveCheckBox();
    for (size_t i = 0; i < names.size(); ++i) row->SetField(static_cast<int>(i), names[i], "", "", true, false);
    recorder_->AddChild(row);
    // Queued messages are delivered here, so callers see the row after its layout has settled.
    kit_.Flush();
    return row;
  }
  // The characters as keys to the field's math window.
  static void Type(LabeledMathWindow* field, const char* text) {
    MathWindowQV* math = field->GetMathWindow();
    for (const char* c = text; *c != 0; ++c) {
      PegMessage key(kMsgKey, math);
      // The cast keeps character codes above 127 from turning negative where char is signed.
      key.SetKey(static_cast<uint8_t>(*c));
      math->HandleMessage(key);
    }
  }
  PegThing* Focus() { return kit_.manager().GetFocus(); }
  int Count(uint16_t type) const { return recorder_->Count(type); }

  qvtest::KitRun kit_;
  Recorder* recorder_ = nullptr;

 private:
  static uint32_t RecordBox(const char* title, const char* text, uint16_t) {
    Boxes().push_back(std::string(title) + "|" + text);
    return 1002;
  }
};

// Covers both ways of numbering. A name without kPlainName gets the row number appended, as "y" in
// row 3 gives "y3"; a plain name has its trailing digits replaced, and then only when renumbering
// is asked for.
TEST_F(Rows, PromptsCarryTheRowNumberAndFollowTheContent) {
  LabeledMathWindow numbered(PegRect::Make(0, 0, 200, 30), 3, "y", "");
  EXPECT_STREQ(numbered.PromptText(), "y3:");
  numbered.GetMathWindow()->SetText("x", 0);
  // SetText does not by itself bring this unattached field's prompt up to date in the test; the
  // explicit call turns ":" into "=".
  numbered.UpdatePrompt(true);
  EXPECT_STREQ(numbered.PromptText(), "y3=");

  LabeledMathWindow primed(PegRect::Make(0, 0, 200, 30), 2, "y1", "");
  primed.SetFlag(LabeledMathWindow::kPlainName, true);
  primed.SetSuffix("'");
  // SetFlag and SetSuffix just store their values, so the prompt has to be rebuilt. Without
  // renumbering "y1" stays although the row number is 2; the suffix goes between the name and the
  // colon.
  primed.UpdatePrompt(false);
  EXPECT_STREQ(primed.PromptText(), "y1':");
  primed.GetMathWindow()->SetText("x", 0);
  primed.UpdatePrompt(true);
  EXPECT_STREQ(primed.PromptText(), "y2'=");

  // The row number is 5, so a renumbered name would show a 5. Names ending in 0, names without a
  // digit and "t12" come back unchanged.
  for (const char* name : {"t0", "x0", "t", "abc", "t12"}) {
    LabeledMathWindow plain(PegRect::Make(0, 0, 200, 30), 5, name, "");
    plain.SetFlag(LabeledMathWindow::kPlainName, true);
    EXPECT_STREQ(plain.BuildPrompt(true).Text(), name) << name;
  }
  // Renumbering stops at 30 bytes.
  const std::string longName = std::string(29, 'a') + "1";
  // The name is 29 letters plus one digit, exactly 30 bytes. In row 4 a renumbered name would end
  // in 4, so the kept 1 shows that the limit applied.
  LabeledMathWindow tooLong(PegRect::Make(0, 0, 200, 30), 4, longName.c_str(), "");
  tooLong.SetFlag(LabeledMathWindow::kPlainName, true);
  EXPECT_EQ(std::string(tooLong.BuildPrompt(true).Text()), longName);
}

// Takes one field through a failed and then a successful EXE. The same message object serves both
// times, and the box count is cumulative, so it must stay at 1 after the success.
TEST_F(Rows, ExeConvertsChecksTheRowAndMovesOnOrKeepsTheCaretAtTheError) {
  QVEquationLineControl* first = Row(60, 1, {"y1", "y2"});
  LabeledMathWindow* a = first->GetField(0);
  LabeledMathWindow* b = first->GetField(1);
  PegSetFocus(a->GetFocusTarget());
  Type(a, "1+");
  kit_.Flush();
  // Built the way the input forwards it, with the math window as source, and handed to the field
  // directly so that no key handling is involved.
  PegMessage exe(kFieldExeSignal, a, a->GetMathWindow());
  a->HandleMessage(exe);
  kit_.Flush();
  ASSERT_EQ(Boxes().size(), 1u);
  // A failed conversion must stop the whole chain: one box, the focus still in the first field,
  // the row unchecked and no notification to the row's parent.
  EXPECT_EQ(Focus(), a->GetMathWindow());
  EXPECT_FALSE(first->IsChecked());
  EXPECT_EQ(Count(kRowCheckedNotification), 0);

  // Clears the broken "1+" first, since typed keys would otherwise join it.
  a->GetMathWindow()->SetText("", 0);
  Type(a, "1/2");
  kit_.Flush();
  a->HandleMessage(exe);
  kit_.Flush();
  EXPECT_TRUE(first->IsChecked());
  EXPECT_EQ(Count(kRowCheckedNotification), 1);
  // Success checks the row and moves the focus to the second field, which is still empty.
  EXPECT_EQ(Focus(), b->GetMathWindow());
  QVString text;
  GetFieldLinearText(a, text);
  // The 2D fraction's linear form.
  EXPECT_STREQ(text.Text(), "((1)/(2))");
  EXPECT_EQ(Boxes().size(), 1u);
}

// The parent here is a plain recording window instead of an equation row, so the field's signals
// are counted before any row logic can react to them.
TEST_F(Rows, FieldsNotifyTheirRowOfStoresAndConfirmations) {
  auto* row = new qvtest::Recording<PegWindow>(PegRect::Make(0, 60, 300, 200), 0);
  recorder_->AddChild(row);
  auto* field = new LabeledMathWindow(PegRect::Make(10, 70, 290, 100), 1, "y", "");
  row->AddChild(field);
  kit_.Flush();
  // Leaving an empty field reports nothing; a filled, unedited one confirms.
  EXPECT_FALSE(field->Validate(false));
  EXPECT_EQ(row->Count(kFieldConfirmedSignal), 0);
  Type(field, "x+1");
  kit_.Flush();
  EXPECT_TRUE(field->Validate(false));
  // The first validation after an edit reports a store, with data 1 for a valid value. Validating
  // again without an edit reports a confirmation instead, so the stored count must be read before
  // the second call.
  ASSERT_EQ(row->Count(kFieldStoredSignal), 1);
  EXPECT_EQ(row->log.back().iData, 1);
  EXPECT_TRUE(field->Validate(false));
  EXPECT_EQ(row->Count(kFieldConfirmedSignal), 1);
  // A conversion error without report shows nothing and stores with 0.
  field->GetMathWindow()->SetText("", 0);
  Type(field, "1+");
  kit_.Flush();
  // The input is invalid and report is false: the row still learns of the store, with data 0, but
  // no box appears.
  EXPECT_FALSE(field->Validate(false));
  EXPECT_EQ(row->log.back().type, kFieldStoredSignal);
  EXPECT_EQ(row->log.back().iData, 0);
  EXPECT_TRUE(Boxes().empty());
  // A numeric field becomes its number.
  auto* number = new LabeledMathWindow(PegRect::Make(10, 110, 290, 140), 1, "t0", "");
  // The flag is set before validation because it decides the conversion: "2*3" is replaced by "6",
  // where an ordinary field would keep an expression.
  number->SetFlag(LabeledMathWindow::kNumeric, true);
  row->AddChild(number);
  Type(number, "2*3");
  kit_.Flush();
  EXPECT_TRUE(number->Validate(true));
  QVString text;
  GetFieldLinearText(number, text);
  EXPECT_STREQ(text.Text(), "6");
}

// Compares three rows: one with a check box, one without and one with a title bar. Positions are
// checked relative to the client area, so frame width does not matter.
TEST_F(Rows, RowsLayTheirFieldsOutBesideTheBoxAndUnderTheTitle) {
  QVEquationLineControl* boxed = Row(60, 1, {"y1", "y2"});
  LabeledMathWindow* a = boxed->GetField(0);
  LabeledMathWindow* b = boxed->GetField(1);
  EXPECT_EQ(a->outer.top, boxed->client.top);
  // Edges are inclusive, so bottom + 1 means that the fields adjoin without sharing a pixel line,
  // unlike stacked rows, which share one.
  EXPECT_EQ(b->outer.top, a->outer.bottom + 1);
  EXPECT_EQ(a->outer.left, boxed->client.left + 30);
  EXPECT_EQ(b->outer.left, boxed->client.left + 30);
  EXPECT_EQ(a->outer.right, boxed->client.right - 1);
  EXPECT_EQ(boxed->GetFocusTarget(), a->GetMathWindow());
  QVEquationLineControl* plain = Row(200, 2, {"y"}, false);
  // Without the check box the left inset shrinks from 30 to 2 pixels.
  EXPECT_EQ(plain->GetField(0)->outer.left, plain->client.left + 2);
  EXPECT_GE(plain->client.bottom - plain->client.top + 1, 27 + 2);
  QVEquationLineControl* titled = Row(300, 3, {"t0", "x0"}, false);
  titled->SetTitle("Initial Condition", true);
  kit_.Flush();
  // The row number is appended to the title: row 3 turns "Initial Condition" into "Initial
  // Condition 3".
  EXPECT_EQ(titled->TitleText(), "Initial Condition 3");
  EXPECT_EQ(titled->GetField(0)->outer.top, titled->client.top + kTitleBarHeight);
  // Pixels can be read only after drawing. The samples take the second line of the title bar, its
  // last line, and a line below it that must have another colour.
  kit_.DrawAll();
  EXPECT_EQ(kit_.Pixel(titled->client.left + 1, titled->client.top + 1), kTitleBarColour);
  EXPECT_EQ(kit_.Pixel(titled->client.left + 1, titled->client.top + kTitleBarHeight - 1), kTitleBarColour);
  EXPECT_NE(kit_.Pixel(titled->client.left + 1, titled->client.top + kTitleBarHeight + 1), kTitleBarColour);
  // An id of 0 is raised to 1, so an unnumbered row still has a usable number. With no fields
  // there is nothing to give the focus to.
  QVEquationLineControl empty(PegRect::Make(0, 0, 100, 30), 0);
  EXPECT_EQ(empty.id, 1);
  EXPECT_EQ(empty.GetFocusTarget(), nullptr);
}

// The unchecked count runs on through the test: the refused check accounts for the first
// notification and emptying the field for the second.
TEST_F(Rows, AnEmptyFirstFieldRefusesTheCheckAndEmptyingItUnchecks) {
  QVEquationLineControl* row = Row(60, 4, {"y4"});
  PegMessage click(PegSignalType(kRowCheckBoxId, 9), row, row->CheckBox());
  // Checking the box itself exercises the path from the box to the row. With "y4" empty the row
  // takes the check back and reports unchecked, with its id 4 as data, and no checked notification
  // gets out.
  row->CheckBox()->SetChecked(true);
  kit_.Flush();
  EXPECT_FALSE(row->IsChecked());
  EXPECT_EQ(Count(kRowCheckedNotification), 0);
  EXPECT_EQ(Count(kRowUncheckedNotification), 1);
  EXPECT_EQ(recorder_->log.back().iData, 4);
  Type(row->GetField(0), "x");
  kit_.Flush();
  row->SetChecked(true);
  kit_.Flush();
  EXPECT_TRUE(row->IsChecked());
  EXPECT_EQ(Count(kRowCheckedNotification), 1);
  // The field's change to empty is enough to uncheck the row; nothing touches the check box here.
  row->GetField(0)->GetMathWindow()->SetText("", 0);
  kit_.Flush();
  EXPECT_FALSE(row->IsChecked());
  EXPECT_EQ(Count(kRowUncheckedNotification), 2);
}

// First a single row: empty, it answers 134 with one box; filled, it answers 0. Then a window of
// three recording children shows that the query stops at the first nonzero answer.
TEST_F(Rows, ValidationAnswers134ForAnEmptyFieldAndStopsThere) {
  QVEquationLineControl* row = Row(60, 1, {"y1"});
  EXPECT_EQ(row->HandleMessage(PegMessage(kMsgValidate, row)), 134);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "ERROR!|Please enter a value");
  Type(row->GetField(0), "x^2");
  EXPECT_EQ(row->HandleMessage(PegMessage(kMsgValidate, row)), 0);

  auto* window = new ValidatingPositioningWindow(PegRect::Make(0, 60, 300, 400), 2);
  recorder_->AddChild(window);
  qvtest::Recording<PegWindow>* children[3];
  for (int i = 0; i < 3; ++i) {
    children[i] = new qvtest::Recording<PegWindow>(
        PegRect::Make(0, static_cast<int16_t>(60 + 40 * i), 300, static_cast<int16_t>(99 + 40 * i)), 0);
    // Ids 1 to 3 are needed because the window skips children with id 0.
    children[i]->id = static_cast<uint16_t>(i + 1);
    children[i]->answers[kMsgValidate] = i == 1 ? 134 : 0;
    // Children are asked in child order, so appending them makes index 0 the first and index 2 the
    // last.
    window->AddChildToEnd(children[i]);
  }
  EXPECT_EQ(window->HandleMessage(PegMessage(kMsgValidate, window)), 134);
  EXPECT_EQ(children[0]->Count(kMsgValidate), 1);
  EXPECT_EQ(children[2]->Count(kMsgValidate), 0);
  // The count is still 1 from the row above: the window passes the answer up without a box of its
  // own.
  EXPECT_EQ(Boxes().size(), 1u) << Boxes().back();
  // These calls answer 0 although children[1] answers 134 to the message, since the validating
  // part was built without an owner and does not ask the window's children.
  EXPECT_EQ(window->ValidateAll(), 0u);
  EXPECT_EQ(window->ValidateControl(children[1]), 0u);
}

// Uses recording windows as rows so that nothing but the container moves them. Their heights are
// 40 pixels, and the third row's bottom of 179 lies 11 below the fourth row's top of 190.
TEST_F(Rows, AGrowingRowMovesTheRowsBelowAndKeepsTheirGaps) {
  auto* window = new PositioningWindow(PegRect::Make(0, 60, 300, 470), 1);
  window->RemoveStatus(kStatusAcceptsFocus);
  window->SetScrollMode(kScrollVAuto);
  recorder_->AddChild(window);
  const int16_t tops[4] = {60, 100, 140, 190};  // a gap of 10 above the last
  qvtest::Recording<PegWindow>* rowsIn[4];
  for (int i = 0; i < 4; ++i) {
    rowsIn[i] = new qvtest::Recording<PegWindow>(PegRect::Make(0, tops[i], 280, static_cast<int16_t>(tops[i] + 39)), 0);
    // Accepting the focus is what makes a child count as a row.
    rowsIn[i]->AddStatus(kStatusAcceptsFocus);
    window->AddChild(rowsIn[i]);
  }
  // Imitates a row's report: the size changes first and the message follows, because the window
  // reads the new bottom edge from the source.
  const auto grow = [&](int i, int16_t by) {
    PegRect r = rowsIn[i]->outer;
    r.bottom = static_cast<int16_t>(r.bottom + by);
    rowsIn[i]->Resize(r);
    window->HandleMessage(PegMessage(kMsgMathSizeChanged, window, rowsIn[i]));
  };
  // Rows that touch: the next starts at the grown row's bottom edge.
  grow(1, 12);
  EXPECT_EQ(rowsIn[0]->outer.top, 60);
  EXPECT_EQ(rowsIn[2]->outer.top, rowsIn[1]->outer.bottom);
  EXPECT_EQ(rowsIn[3]->outer.top - rowsIn[2]->outer.bottom, 10 + 1);
  const int16_t third = rowsIn[2]->outer.top;
  // The rows share an edge by now, so shrinking by 12 moves the ones below by the full 12.
  grow(1, -12);
  EXPECT_EQ(rowsIn[2]->outer.top, third - 12);
  EXPECT_EQ(rowsIn[0]->outer.top, 60);
  // The last row moves nothing.
  const int16_t before = rowsIn[3]->outer.top;
  // No row starts below the last one, so the move ends early. Its bottom is then 248, well inside
  // the window's 470, which is why no scroll bar exists.
  grow(3, 20);
  EXPECT_EQ(rowsIn[3]->outer.top, before);
  EXPECT_EQ(window->VScrollBar(), nullptr);
}

// A conversion into a taller object that the row partly hides: with the
// active window's rule the row grows at once, by the hidden height and the
// rule's extra pixels, and its parent hears of the new size before anything
// else happens; the rows' own fitting may settle the height afterwards.
TEST_F(Rows, AConvertedInputTheRowHidesMakesTheRowGrowByTheRule) {
  // The parent keeps the row's height when it first hears of a new size.
  struct Parent : PegWindow {
    using PegWindow::PegWindow;
    int32_t HandleMessage(const PegMessage& message) override {
      // Keeps the first report after a reset, measured on arrival, because later fitting may
      // change the height again.
      if (message.type == kMsgMathSizeChanged && heard < 0 && message.source != nullptr)
        heard = message.source->outer.bottom - message.source->outer.top + 1;
      return PegWindow::HandleMessage(message);
    }
    int32_t heard = -1;
  };
  // A rule is a plain function pointer, so its lambda cannot capture; a static variable can be
  // read without a capture.
  static int32_t extra = 0;
  std::vector<int32_t> heard;
  // Both values ask for growth, since only -1 declines it. The runs differ in nothing but the
  // extra pixels.
  for (const int32_t rule : {0, 20}) {
    extra = rule;
    SetRowGrowthRule([] { return extra; });
    auto* parent = new Parent(PegRect::Make(0, 60, 319, 400), 0);
    recorder_->AddChild(parent);
    auto* row = new QVEquationLineControl(PegRect::Make(0, 60, 300, 90), 1);
    row->RemoveCheckBox();
    row->SetField(0, "y1", "", "", true, false);
    parent->AddChild(row);
    kit_.Flush();
    LabeledMathWindow* field = row->GetField(0);
    Type(field, "1/2");
    kit_.Flush();
    // Layout and typing may already have sent size reports, so the record is reset just before the
    // conversion under test.
    parent->heard = -1;
    ASSERT_TRUE(field->Validate(false));
    heard.push_back(parent->heard);
    recorder_->RemoveChild(parent);
    delete parent;
  }
  // The rule is global and would otherwise act on later tests.
  SetRowGrowthRule(nullptr);
  EXPECT_GT(heard[0], 30);
  // The exact difference of 20 shows that the extra is added once, on top of the same hidden
  // height.
  EXPECT_EQ(heard[1], heard[0] + 20);
}

// An empty field is one text line high, as a field holding a number is:
// its prompt lies inside it, and the fields of a row do not overlap.
TEST_F(Rows, AnEmptyFieldIsOneLineHighWithItsPromptInside) {
  QVEquationLineControl* row = Row(60, 1, {"xi", "yi"}, false);
  LabeledMathWindow* x = row->GetField(0);
  LabeledMathWindow* y = row->GetField(1);
  for (LabeledMathWindow* f : {x, y}) {
    EXPECT_TRUE(f->outer.ContainsRect(f->Prompt()->outer)) << f->PromptText();
  }
  // With inclusive edges, equal values would already be an overlap of one line, hence the strict
  // comparison.
  EXPECT_GT(y->outer.top, x->outer.bottom);
  // One less than the pixel height, which does no harm because the later measurement is taken the
  // same way.
  const int32_t empty = x->outer.bottom - x->outer.top;
  Type(x, "0");
  kit_.Flush();
  EXPECT_EQ(x->outer.bottom - x->outer.top, empty);
}

// Two rows of two fields, a and b above c and d. Down from b reaches c, Up from c returns to b, Up
// from a has nowhere to go, and with c unfocusable Down from b lands on d.
TEST_F(Rows, UpAndDownCrossRowsSkipFieldsThatTakeNoFocusAndStopAtTheTop) {
  auto* window = new PositioningWindow(PegRect::Make(0, 60, 300, 470), 1);
  window->RemoveStatus(kStatusAcceptsFocus);
  recorder_->AddChild(window);
  auto* one = new QVEquationLineControl(PegRect::Make(0, 60, 290, 90), 1);
  one->SetField(0, "a", "", "", true, false);
  one->SetField(1, "b", "", "", true, false);
  window->AddChild(one);
  // The bottom edge is read after both fields are set, since the row may have outgrown its initial
  // 90.
  auto* two = new QVEquationLineControl(PegRect::Make(0, one->outer.bottom, 290, one->outer.bottom + 30), 2);
  two->SetField(0, "c", "", "", true, false);
  two->SetField(1, "d", "", "", true, false);
  window->AddChild(two);
  kit_.Flush();
  PegSetFocus(one->GetField(1)->GetFocusTarget());
  PegMessage down(kMsgKey, one->GetField(1));
  down.SetKey(kKeyDown);
  one->GetField(1)->HandleMessage(down);
  EXPECT_EQ(Focus(), two->GetField(0)->GetMathWindow());
  PegMessage up(kMsgKey, two->GetField(0));
  up.SetKey(kKeyUp);
  two->GetField(0)->HandleMessage(up);
  EXPECT_EQ(Focus(), one->GetField(1)->GetMathWindow());
  // Up on the top field passes the key on and keeps the focus.
  PegSetFocus(one->GetField(0)->GetFocusTarget());
  const int keys = Count(kMsgKey);
  // With no field above, the key travels beyond the window to the recorder, where it adds one to
  // the count.
  one->GetField(0)->HandleMessage(up);
  EXPECT_EQ(Focus(), one->GetField(0)->GetMathWindow());
  EXPECT_EQ(Count(kMsgKey), keys + 1);
  // A field that takes no focus is skipped.
  two->GetField(0)->RemoveStatus(kStatusAcceptsFocus);
  PegSetFocus(one->GetField(1)->GetFocusTarget());
  one->GetField(1)->HandleMessage(down);
  EXPECT_EQ(Focus(), two->GetField(1)->GetMathWindow());
}

// The focus is in an edited field when the box is checked, so the row has to convert that text
// before it can announce itself as checked.
TEST_F(Rows, CheckingWhileEditingStoresTheEditedFieldFirst) {
  QVEquationLineControl* row = Row(60, 2, {"y2"});
  LabeledMathWindow* field = row->GetField(0);
  PegSetFocus(field->GetFocusTarget());
  Type(field, "x+1");
  kit_.Flush();
  // A baseline is taken so that just the store caused by the check is counted.
  const int stored = Count(kFieldStoredSignal);
  row->CheckBox()->SetChecked(true);
  kit_.Flush();
  EXPECT_TRUE(row->IsChecked());
  // The field's store reached the parent before the row's checked notification.
  ASSERT_EQ(Count(kFieldStoredSignal), stored + 1);
  // The loop keeps the last index of both types. If no checked notification came, checkedAt stays
  // 0 and the comparison fails.
  size_t storedAt = 0, checkedAt = 0;
  for (size_t i = 0; i < recorder_->log.size(); ++i) {
    if (recorder_->log[i].type == kFieldStoredSignal) storedAt = i;
    if (recorder_->log[i].type == kRowCheckedNotification) checkedAt = i;
  }
  EXPECT_LT(storedAt, checkedAt);
  QVString text;
  GetFieldLinearText(field, text);
  EXPECT_STREQ(text.Text(), "x+1");
}

// Eight rows in a window that ends at 200 force a scroll bar, so a show request that is honoured
// visibly moves the rows.
TEST_F(Rows, TabMovesOnWithTheCaretAtTheEndAndForeignShowRequestsAreIgnored) {
  auto* window = new PositioningWindow(PegRect::Make(0, 60, 300, 200), 1);
  window->RemoveStatus(kStatusAcceptsFocus);
  window->SetScrollMode(kScrollVAuto);
  recorder_->AddChild(window);
  QVEquationLineControl* rowsIn[8];
  int16_t top = 60;
  for (int i = 0; i < 8; ++i) {
    rowsIn[i] = new QVEquationLineControl(PegRect::Make(0, top, 280, static_cast<int16_t>(top + 30)),
                                          static_cast<uint16_t>(i + 1));
    // Row 2 alone has text, the three characters "x+2", so a caret index of 3 after Tab means the
    // end of the text.
    rowsIn[i]->SetField(0, "y", "", i == 1 ? "x+2" : "", false, false);
    window->AddChildToEnd(rowsIn[i]);
    // The next row starts on the real bottom edge, whatever height the field gave this one.
    top = rowsIn[i]->outer.bottom;
  }
  window->Resize(window->outer);
  kit_.Flush();
  ASSERT_NE(window->VScrollBar(), nullptr);
  PegSetFocus(rowsIn[0]->GetField(0)->GetFocusTarget());
  PegMessage tab(kMsgKey, rowsIn[0]->GetField(0));
  tab.SetKey(kKeyTab);
  rowsIn[0]->GetField(0)->HandleMessage(tab);
  MathWindowQV* second = rowsIn[1]->GetField(0)->GetMathWindow();
  EXPECT_EQ(Focus(), second);
  EXPECT_EQ(second->CaretTextIndex(), 3);
  // A show request from a window outside, or from a hidden one, moves nothing.
  const PegRect before = rowsIn[7]->outer;
  PegWindow foreign(PegRect::Make(0, 0, 10, 10), 0);
  // The rectangle is that of the last row, which would cause scrolling if the source were
  // accepted. The foreign window was not added to this one, so the ancestor test rejects it.
  PegMessage show(kMsgShowRectangle, window, &foreign);
  show.SetRect(rowsIn[7]->outer);
  window->HandleMessage(show);
  EXPECT_TRUE(rowsIn[7]->outer.Equals(before));
  rowsIn[7]->RemoveStatus(kStatusVisible);
  PegMessage hidden(kMsgShowRectangle, window, rowsIn[7]);
  hidden.SetRect(rowsIn[7]->outer);
  window->HandleMessage(hidden);
  EXPECT_TRUE(rowsIn[7]->outer.Equals(before));
  rowsIn[7]->AddStatus(kStatusVisible);
  // The same message as before, with just the visible status restored, now scrolls. This proves
  // that visibility was the reason for the refusal.
  window->HandleMessage(hidden);
  EXPECT_FALSE(rowsIn[7]->outer.Equals(before));
}

// The framework demo's three rows, drawn before and after a fraction is
// entered into row 1: the rows below move down by the row's growth.
TEST_F(Rows, TheDemoRowsBeforeAndAfterAFraction) {
  auto* window = new ValidatingPositioningWindow(PegRect::Make(0, 60, 300, 470), 2);
  window->RemoveStatus(kStatusAcceptsFocus);
  window->SetScrollMode(kScrollVAuto);
  AddDemoRows(window);
  recorder_->AddChild(window);
  kit_.Flush();
  std::vector<QVEquationLineControl*> found;
  // Inserting at the front reverses the child order, and the two edge checks below confirm that
  // the result runs from top to bottom.
  for (PegThing* c = window->first_child; c != nullptr; c = c->next)
    if (auto* row = dynamic_cast<QVEquationLineControl*>(c)) found.insert(found.begin(), row);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[1]->outer.top, found[0]->outer.bottom);
  EXPECT_EQ(found[2]->outer.top, found[1]->outer.bottom);
  const PegRect area = PegRect::Make(0, 60, 300, 260);
  kit_.DrawAll();
  EXPECT_TRUE(qvtest::MatchesGolden(kit_, area, "matheditor/rows/tests/golden/demo_rows.png"));
  // Positions and height are saved before the edit, so that the rows' shift can be compared with
  // the growth.
  const int16_t tops[2] = {found[1]->outer.top, found[2]->outer.top};
  const int16_t height = found[0]->outer.Height();
  LabeledMathWindow* field = found[0]->GetField(0);
  PegSetFocus(field->GetFocusTarget());
  Type(field, "1/2");
  // EXE converts the typed text into the taller fraction; the flush then delivers the size report
  // that moves the other rows.
  field->HandleMessage(PegMessage(kFieldExeSignal, field, field->GetMathWindow()));
  kit_.Flush();
  const int growth = found[0]->outer.Height() - height;
  EXPECT_GT(growth, 0);
  // The rows share edges before the edit, so both lower rows must move by exactly the first row's
  // growth.
  EXPECT_EQ(found[1]->outer.top, tops[0] + growth);
  EXPECT_EQ(found[2]->outer.top, tops[1] + growth);
  EXPECT_TRUE(found[0]->IsChecked());
  kit_.DrawAll();
  EXPECT_TRUE(qvtest::MatchesGolden(kit_, area, "matheditor/rows/tests/golden/demo_rows_fraction.png"));
}

}  // namespace
}  // namespace rows
