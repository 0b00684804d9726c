// The entry line, the alpha toolbar's character strip and the cell viewer:
// pointing from a typed formula (sum( becomes =sum(, a whole selection
// does not point), the up and down keys inside the line, ESC and the focus
// notices; the strip in place of the pages and back, its groups; the
// viewer's value and formula lines and its check boxes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "guikit/core/peg_message.h"
#include "guikit/core/peg_window.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "framework/qv_window.h"
#include "sheet/edit/alpha_toolbar.h"
#include "sheet/edit/cell_viewer.h"
#include "sheet/edit/spreadsheet_edit.h"
#include "sheet/grid/spreadsheet_window.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "testing/cas_entry_fixture.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"

namespace {

// The entry line's owner: counts the notices it gets and keeps the signals
// (a window closes on its Cancel button's).
class Owner final : public PegWindow {
 public:
  Owner() : PegWindow(PegRect::Make(0, 0, 319, 527), 0) {}
  int32_t HandleMessage(const PegMessage& message) override {
    notices.push_back(message.type);
    if (message.type >= kMsgFirstSignal) return 0;
    return PegWindow::HandleMessage(message);
  }
  int Count(uint16_t type) const {
    int n = 0;
    for (uint16_t t : notices) n += t == type ? 1 : 0;
    return n;
  }
  std::vector<uint16_t> notices;
};

class EntryLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner = new Owner;
    edit = new QVSpreadSheetEdit(PegRect::Make(0, 480, 319, 504), 2);
    edit->SetOwner(owner);
    owner->AddChild(edit, false);
    run.manager().AddChild(owner, false);
  }
  void TearDown() override {
    run.manager().RemoveChild(owner, false);
    run.queue().PurgeObject(owner);
    delete owner;
  }
  void Type(const char* text) {
    for (const char* c = text; *c != '\0'; ++c) qvtest::RouteKey(run, static_cast<uint8_t>(*c));
  }

  qvtest::KitRun run;
  Owner* owner = nullptr;
  QVSpreadSheetEdit* edit = nullptr;
};

TEST_F(EntryLineTest, TheFieldsFocusIsReportedToTheOwner) {
  edit->FocusField();
  EXPECT_EQ(owner->Count(kEntryFocusGained), 1);
  run.manager().SetFocus(owner);
  EXPECT_EQ(owner->Count(kEntryFocusLost), 1);
}

TEST_F(EntryLineTest, AnOpenParenthesisBecomesAFormulaThatPoints) {
  edit->FocusField();
  Type("sum(");
  ASSERT_EQ(edit->Field()->Caret(), 4);
  EXPECT_TRUE(edit->CanPoint());
  EXPECT_EQ(edit->Text(), "=sum(");
  // The caret stays behind "(".
  EXPECT_EQ(edit->Field()->Caret(), 5);
  // A formula points as it is; plain text and numbers do not.
  EXPECT_TRUE(edit->CanPoint());
  EXPECT_EQ(edit->Text(), "=sum(");
  for (const char* text : {"12", "abc", ""}) {
    edit->SetText(text);
    edit->SetCaret(static_cast<uint16_t>(std::string(text).size()));
    EXPECT_FALSE(edit->CanPoint()) << text;
    EXPECT_EQ(edit->Text(), text);
  }
}

TEST_F(EntryLineTest, AWhollySelectedTextDoesNotPoint) {
  edit->FocusField();
  Type("=A1+");
  edit->Field()->SelectAll();
  EXPECT_FALSE(edit->CanPoint());
  edit->SetCaret(4);
  EXPECT_TRUE(edit->CanPoint());
}

TEST_F(EntryLineTest, UpAndDownMoveTheCaretLikeLeftAndRight) {
  edit->FocusField();
  Type("abc");
  edit->SetCaret(1);
  qvtest::RouteKey(run, 607);
  EXPECT_EQ(edit->Field()->Caret(), 2);
  qvtest::RouteKey(run, 606);
  qvtest::RouteKey(run, 606);
  EXPECT_EQ(edit->Field()->Caret(), 0);
  EXPECT_EQ(edit->Text(), "abc");
}

TEST_F(EntryLineTest, EscAndTheButtonsReachTheOwner) {
  edit->FocusField();
  Type("7");
  qvtest::RouteKey(run, kKeyEsc);
  EXPECT_EQ(owner->Count(kEntryCancelClick), 1);
  // OK is EXE in the field: its signal 13, message 1757.
  edit->HandleMessage(PegMessage(kEntryOkClick, edit));
  run.Flush();
  EXPECT_EQ(owner->Count(kEntryConfirmMessage), 1);
}

TEST(FormulaPrefix, OnlyATextEndingInAParenthesisGetsTheEqualsSign) {
  struct Case {
    const char* text;
    const char* after;
  };
  for (const Case& c : {Case{"sum(", "=sum("}, Case{"=sum(", "=sum("}, Case{"(", "("}, Case{"sum", "sum"},
                        Case{"", ""}}) {
    std::string text = c.text;
    EXPECT_EQ(ApplyFormulaPrefix(text), std::string(c.after) != c.text) << c.text;
    EXPECT_EQ(text, c.after);
  }
}

// ---- the alpha toolbar --------------------------------------------------------------------------

TEST(AlphaToolbar, TheStripTakesThePagesPlaceAndGivesItBack) {
  qvtest::KitRun run;
  auto* bar = new QVAlphaToolbar(PegRect::Make(0, 28, 319, 63));
  run.manager().AddChild(bar, false);
  bar->AppendButton(new PegBitmapButton(GetToolbarButtonRect(), nullptr, 2630, 0x8000, 12, true), false);
  bar->ShowFirstPanel();
  ASSERT_EQ(bar->ShownPanel(), 0);
  bar->ShowAlphaPane();
  EXPECT_TRUE(bar->ShowsAlphaPane());
  EXPECT_EQ(bar->Pane()->parent, bar);
  EXPECT_EQ(bar->ShownPanel(), -1);
  // A second request changes nothing; the pages come back once.
  bar->ShowAlphaPane();
  EXPECT_EQ(bar->State(), 0);
  bar->ShowPages();
  EXPECT_FALSE(bar->ShowsAlphaPane());
  EXPECT_EQ(bar->Pane()->parent, nullptr);
  EXPECT_EQ(bar->ShownPanel(), 0);
  bar->ShowPages();
  EXPECT_EQ(bar->ShownPanel(), 0);
  // Left the strip shown, the toolbar still lets go of it.
  bar->ShowAlphaPane();
  run.manager().RemoveChild(bar, false);
  delete bar;
}

TEST(AlphaToolbar, TheScrollKeysStepThroughTheGroupsWithinTheirEnds) {
  qvtest::KitRun run;
  auto* bar = new QVAlphaToolbar(PegRect::Make(0, 28, 319, 63));
  run.manager().AddChild(bar, false);
  bar->ShowAlphaPane();
  QVAlphaToolbarPane* pane = bar->Pane();
  ASSERT_GT(pane->GroupCount(), 1);
  auto press = [&](bool right) {
    PegThing* key = nullptr;
    for (PegThing* c = pane->first_child; c != nullptr; c = c->next)
      if (c->id == kAlphaScrollKeyId && ((c->outer.left > pane->client.left + 100) == right)) key = c;
    ASSERT_NE(key, nullptr);
    pane->HandleMessage(PegMessage(PegSignalType(kAlphaScrollKeyId, kSignalClicked), pane, key));
  };
  press(false);
  EXPECT_EQ(pane->FirstGroup(), 0);
  for (int i = 0; i < pane->GroupCount() + 2; ++i) press(true);
  EXPECT_EQ(pane->FirstGroup(), pane->GroupCount() - 1);
  press(false);
  EXPECT_EQ(pane->FirstGroup(), pane->GroupCount() - 2);
  run.manager().RemoveChild(bar, false);
  delete bar;
}

// A1*2 as the kernel prints it: 2, the product dot, A1.
constexpr const char* kFormula = "2\xEE\x92" "A1";

// ---- the cell viewer ----------------------------------------------------------------------------

class CellViewerTest : public qvtest::CasEntryTest {
 protected:
  void SetUp() override {
    qvtest::CasEntryTest::SetUp();
    run = std::make_unique<qvtest::KitRun>();
    doc = new QVSpreadSheetDocument(1, 1);
    Set(1, 1, "5");
    Set(3, 2, "=A1*2");
    Set(1, 3, "hello");
    RecalculateSheet(doc);
    grid = new SpreadSheetWindow(PegRect::Make(0, 60, 319, 300), doc);
    run->manager().AddChild(grid, false);
    viewer = new SpreadSheetEditModuleWindow(PegRect::Make(0, 301, 319, 480), nullptr, nullptr, grid, doc);
    run->manager().AddChild(viewer, false);
  }
  void TearDown() override {
    run->manager().RemoveChild(viewer, false);
    delete viewer;
    run->manager().RemoveChild(grid, false);
    delete grid;
    run.reset();
    qvtest::CasEntryTest::TearDown();
  }
  void Set(int row, int column, const char* text) {
    SheetDataCell* cell = doc->NewCellAt(row, column);
    cell->SetInputQuiet(text);
    doc->SetCellAt(row, column, cell);
  }
  void Show(int row, int column) {
    grid->SelectCell({static_cast<int16_t>(row), static_cast<int16_t>(column)});
    viewer->HandleMessage(PegMessage(3850, viewer, grid));
  }
  void Toggle(uint16_t box, bool on) {
    SpreadSheetEditWindow* view = viewer->View();
    PegCheckBox* check = box == kViewerValueBoxId ? view->ValueBox() : view->FormulaBox();
    check->SetChecked(on);
    view->HandleMessage(PegMessage(PegSignalType(box, on ? 9 : 10), view, check));
  }

  std::unique_ptr<qvtest::KitRun> run;
  QVSpreadSheetDocument* doc = nullptr;
  SpreadSheetWindow* grid = nullptr;
  SpreadSheetEditModuleWindow* viewer = nullptr;
};

TEST_F(CellViewerTest, TheViewerFollowsTheCurrentCell) {
  Show(3, 2);
  EXPECT_EQ(PrintCellName(viewer->Address()), "B3");
  EXPECT_EQ(viewer->View()->ValueText(), "10");
  // The formula in the kernel's printed form.
  EXPECT_EQ(viewer->View()->FormulaText(), kFormula);
  Show(1, 3);
  EXPECT_EQ(viewer->View()->ValueText(), "hello");
  // A cell without a formula shows its text on the formula line.
  EXPECT_EQ(viewer->View()->FormulaText(), "hello");
  // A missing cell shows blanks.
  Show(7, 7);
  EXPECT_EQ(viewer->View()->ValueText(), "");
  EXPECT_EQ(viewer->View()->FormulaText(), "");
}

TEST_F(CellViewerTest, ClearingTheFormulaBoxBlanksTheLowerLine) {
  Show(3, 2);
  Toggle(kViewerFormulaBoxId, false);
  EXPECT_EQ(viewer->View()->FormulaText(), "");
  EXPECT_EQ(viewer->View()->ValueText(), "10");
  Toggle(kViewerFormulaBoxId, true);
  EXPECT_EQ(viewer->View()->FormulaText(), kFormula);
  Toggle(kViewerValueBoxId, false);
  EXPECT_EQ(viewer->View()->ValueText(), "");
}

}  // namespace
