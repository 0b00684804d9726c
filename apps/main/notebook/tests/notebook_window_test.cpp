// The notebook window on its frame, without the loop: its first strip, the
// column's layout limits, page keys, the work copy and New.
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

#include "apps/main/notebook/notebook_frame.h"
#include "apps/main/notebook/worksheaf_module_window.h"
#include "apps/main/text_strip_window.h"
#include "apps/main/worksheaf_math_window.h"
#include "framework/documents/app_state_records.h"
#include "framework/clipboard/qv_clipboard.h"
#include "mathobjects/string_math_object.h"
#include "storage/hooks/setup_services.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/kernel_start.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "apps/main/notebook/tests/notebook_window_fixture.h"
#include "testing/kit_fixture.h"

namespace {

using notebookwindow::NotebookWindowTest;

TEST_F(NotebookWindowTest, ANewWindowHoldsOneEmptyTextStrip) {
  ASSERT_EQ(window->Notebook()->strips.size(), 1u);
  EXPECT_TRUE(WorksheafModuleWindow::IsTextStrip(window->FirstStrip()));
  EXPECT_TRUE(window->IsEmptyNotebook());
}

TEST_F(NotebookWindowTest, GainingTheFocusWithoutStripsAppendsATextStrip) {
  window->ClearNotebook(true);
  ASSERT_TRUE(window->Notebook()->strips.empty());
  // The focus message is what fills the cleared notebook; clearing alone leaves it without strips,
  // as checked above.
  window->HandleMessage(PegMessage(kMsgGainFocus, window));
  ASSERT_EQ(window->Notebook()->strips.size(), 1u);
  EXPECT_TRUE(WorksheafModuleWindow::IsTextStrip(window->FirstStrip()));
}

TEST_F(NotebookWindowTest, StripsPastTheColumnLimitAreParkedLeftOfTheWindow) {
  // Tall math strips (stacked fractions) add up past the limit.
  for (int i = 0; i < 900; ++i)
    ASSERT_TRUE(window->InsertStripAfter(nullptr, window->NewMathStrip("((1/2)/(3/4))/((5/6)/(7/8))", false), false, false));
  window->LayoutStrips(false, false);
  // This is the precondition of the test: unless the column is higher than the limit, no strip
  // would have to be parked.
  EXPECT_GT(window->StripsHeight(), kStripColumnLimit);
  EXPECT_LE(window->LayoutPasses(), kLayoutPassLimit);
  int shown = 0, parked = 0;
  int32_t height = 0;
  for (PegThing* strip : window->Notebook()->strips) {
    // Both edges belong to the strip, hence the added one: top 10 and bottom 42 make 33 pixels.
    height += strip->outer.bottom - strip->outer.top + 1;
    // The sum already includes the strip itself, so one that starts within the limit but ends past
    // it counts as parked.
    if (height <= kStripColumnLimit) {
      EXPECT_GE(strip->outer.right, window->outer.left);
      ++shown;
    } else {
      // Parked means that the right edge lies one pixel left of the window: with the window's left
      // edge at 0, it is -1.
      EXPECT_EQ(strip->outer.right, window->outer.left - 1);
      ++parked;
    }
  }
  // Both counts must be above zero, or one branch of the loop would never have been checked.
  EXPECT_GT(shown, 0);
  EXPECT_GT(parked, 0);
}

TEST_F(NotebookWindowTest, PageKeysMoveTheCaretByTheClientHeightAndOne) {
  Append(60);
  window->LayoutStrips(false, false);
  window->FocusStrip(window->FirstStrip(), true);
  // The client edges are inclusive, so the page is bottom minus top plus one: edges 0 and 99 give
  // a shift of 100.
  const int32_t page = window->client.bottom - window->client.top + 1;
  window->MoveByPage(1);
  EXPECT_EQ(window->LastPageShift(), page);
  window->MoveByPage(1);
  EXPECT_EQ(window->LastPageShift(), page);
  // Going back comes after two pages forward, so there is a full page above the caret and the
  // shift is not cut short.
  window->MoveByPage(-1);
  EXPECT_EQ(window->LastPageShift(), -page);
}

TEST_F(NotebookWindowTest, ASecondWorkCopySaveWithoutChangeWritesNothing) {
  // The first save needs a change to write; without the mark it could return 0 and leave no item
  // to find.
  window->MarkModified();
  ASSERT_EQ(window->SaveWorkCopy(false), 0);
  ASSERT_EQ(McsFindItem("@REV1", "WshfSave", nullptr, nullptr, nullptr, nullptr), kMcsOk);
  // Deleting the item makes a second write visible: had the next save stored anything, the item
  // would be found again. That save returns 0 as well, so the return value alone does not tell.
  McsDeleteItem("@REV1", "WshfSave");
  EXPECT_EQ(window->SaveWorkCopy(false), 0);
  EXPECT_NE(McsFindItem("@REV1", "WshfSave", nullptr, nullptr, nullptr, nullptr), kMcsOk);
}

TEST_F(NotebookWindowTest, TheWorkCopyIsLoadedFromWshfLoadWhichIsThenDeleted) {
  window->InsertStripAfter(nullptr, window->NewTextStrip("kept"), false, false);
  ASSERT_EQ(window->SaveWorkCopy(false), 0);
  // Saving and loading use different folders and names, so the test moves the item itself between
  // the two steps.
  ASSERT_EQ(McsMoveItem("@REV1", "WshfSave", "main", "WshfLoad"), kMcsOk);
  // The notebook is emptied so that the strips counted below can come only from the loaded copy:
  // the window's first empty strip and "kept".
  window->ClearNotebook(true);
  const uint32_t shows = NotebookProgressShows();
  ASSERT_TRUE(window->LoadWorkCopy(false));
  EXPECT_GT(NotebookProgressShows(), shows);
  ASSERT_EQ(window->Notebook()->strips.size(), 2u);
  QVString text;
  WorksheafDocument::StripWindow(window->LastStrip())->CopyLinearText(text, false);
  EXPECT_STREQ(text.Text(), "kept");
  EXPECT_NE(McsFindItem("main", "WshfLoad", nullptr, nullptr, nullptr, nullptr), kMcsOk);
}

TEST_F(NotebookWindowTest, ASaveOf2000StripsShowsProgressUpTo100) {
  WorksheafDocument* notebook = window->Notebook();
  // The window already holds its first strip, so 1999 more make 2000.
  for (int i = 0; i < 1999; ++i) {
    auto* strip = new WorksheafTextWindowQV(PegRect::Make(3, 1, 300, 20), 0);
    strip->GetMathWindow()->SetMathObject(LMORef(new StringMathObject(QVString("s"))));
    // The strip goes directly into the document and then into the window, not through
    // InsertStripAfter. Both calls are needed, and the change is marked by hand after the loop.
    notebook->InsertStrip(notebook->strips.size(), strip);
    window->AddChild(strip, false);
  }
  window->MarkModified();
  ASSERT_EQ(window->SaveWorkCopy(false), 0);
  EXPECT_EQ(window->LastProgress(), 100);
}

TEST_F(NotebookWindowTest, NewRestoresTheSetupOfWhenTheWindowWasBuilt) {
  const uint8_t before = shell::GetSetupFlag(4);
  // The flag is flipped to a value that surely differs from the one at construction: 0 becomes 1,
  // anything else becomes 0. Otherwise the check after NewNotebook would pass without a restore.
  shell::SetSetupFlag(4, before == 0 ? 1 : 0);
  window->InsertStripAfter(nullptr, window->NewTextStrip("x"), false, false);
  window->NewNotebook();
  EXPECT_EQ(shell::GetSetupFlag(4), before);
  EXPECT_TRUE(window->IsEmptyNotebook());
}

// Texts of the strips, one a line.
std::string Texts(WorksheafModuleWindow* window) {
  std::string out;
  for (PegThing* strip : window->Notebook()->strips) {
    QVString text;
    WorksheafDocument::StripWindow(strip)->CopyLinearText(text, false);
    // The letter tells text strips from the others, so a comparison catches a wrong strip kind as
    // well as a wrong text or order.
    out += std::string(WorksheafModuleWindow::IsTextStrip(strip) ? "T " : "M ") + text.Text() + "\n";
  }
  return out;
}

TEST_F(NotebookWindowTest, PastedLinesBecomeTextStripsAtTheCaret) {
  WorksheafTextWindowQV* strip = window->NewTextStripOf(LMORef(new StringMathObject(QVString("ab"))));
  window->ClearNotebook(true);
  ASSERT_TRUE(window->InsertStripAfter(nullptr, strip, true, true));
  MathWindowQV* inner = strip->GetMathWindow();
  // The caret stands between "a" and "b", so the paste has to split the strip: "a" stays before
  // the two pasted lines and "b" follows in a strip of its own.
  inner->SetCursorAt(1, true);
  run.manager().SetClipboard(new QVTextClipboard("l1\rl2"), false);
  // The paste command reaches the text strip's window first; it leaves
  // lines to the notebook.
  inner->HandleMessage(PegMessage(PegSignalType(kCmdWshfPaste, 8), inner));
  EXPECT_EQ(Texts(window), "T a\nT l1\nT l2\nT b\n");
  // A single line goes into the strip at its caret.
  run.manager().SetClipboard(new QVTextClipboard("z"), false);
  // The strip is looked up again because the split made a new last one, holding "b"; with the
  // caret at its end, "z" gives "bz".
  MathWindowQV* last = WorksheafDocument::StripWindow(window->LastStrip());
  window->FocusStrip(window->LastStrip(), false);
  last->PlaceCursorAtEnd();
  last->HandleMessage(PegMessage(PegSignalType(kCmdWshfPaste, 8), last));
  EXPECT_EQ(Texts(window), "T a\nT l1\nT l2\nT bz\n");
}

TEST_F(NotebookWindowTest, TheStatusBarSizesItsFieldsByTheCalculationMode) {
  auto* bar = dynamic_cast<WshfStatusBar*>(window->StatusBar());
  ASSERT_NE(bar, nullptr);
  const auto width = [&](uint16_t id) { return bar->FindField(id)->outer.right - bar->FindField(id)->outer.left + 1; };
  // The mode field gains the 13 pixels that the decimal field loses, and the sum stays 149 (53 +
  // 96, 66 + 83). The third row repeats the first to show that the widths also go back.
  for (const auto& [assistant, mode, decimal] : {std::tuple{0, 53, 96}, std::tuple{1, 66, 83}, std::tuple{0, 53, 96}}) {
    shell::SetSetupFlag(5, static_cast<uint8_t>(assistant));
    bar->Refresh();
    EXPECT_EQ(width(kStatusFieldMode), mode) << assistant;
    EXPECT_EQ(width(kStatusFieldDecimal), decimal) << assistant;
    // The edges are inclusive, so a left edge three past the neighbour's right edge leaves two
    // pixels between the fields.
    EXPECT_EQ(bar->FindField(kStatusFieldDecimal)->outer.left, bar->FindField(kStatusFieldMode)->outer.right + 3);
  }
  ASSERT_NE(bar->FindField(10), nullptr);
  EXPECT_STREQ(bar->FindField(10)->DataGet(), " ");
  bar->SetLocked(true);
  EXPECT_STREQ(bar->FindField(10)->DataGet(), "\xEE\x7B");
}

}  // namespace
