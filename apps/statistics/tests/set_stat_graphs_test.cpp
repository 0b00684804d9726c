// Set StatGraphs without its modal loop: the one page window moving between
// the nine pages, what Set and Cancel leave in "STATSYS", and the page's
// edits of its entry in memory.
#include <gtest/gtest.h>

#include <cstring>

#include "apps/statistics/graphs/set_stat_graphs.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/windows/notebook.h"
#include "statistics/app/list_sys.h"
#include "statistics/app/stat_graph_setting.h"
#include "statistics/app/stat_records.h"
#include "storage/memory/main_memory.h"
#include "testing/kit_fixture.h"

namespace {

class SetStatGraphsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    uint8_t index = 0;
    McsCreateFolder("system", &index);
    McsCreateFolder("main", &index);
    ASSERT_TRUE(ListSysEnsure());
    ASSERT_EQ(StatSysEntry::CreateRecord(kStatSysDefaultCount), 0);
  }
  static StatSysEntry Stored(uint32_t k) {
    StatSysEntry e;
    e.Load(k);
    return e;
  }
  static void TurnTo(SetStatGraphs& dialog, uint8_t page) {
    dialog.Notebook()->SetCurrentPage(page);
    dialog.HandleMessage(PegMessage(PegSignalType(kSetStatGraphsNotebookId, kSignalClicked), &dialog));
  }
  qvtest::KitRun kit_;
};

TEST_F(SetStatGraphsTest, ThePageWindowFollowsTheNotebookAndEditsItsEntry) {
  SetStatGraphs dialog(3, 3);
  EXPECT_EQ(dialog.Page()->Entry(), &dialog.EntryOf(0));
  TurnTo(dialog, 4);
  EXPECT_EQ(dialog.PageIndex(), 4);
  EXPECT_EQ(dialog.Notebook()->GetPageClient(4), dialog.Page());
  EXPECT_EQ(dialog.Notebook()->GetPageClient(0), nullptr);
  EXPECT_EQ(dialog.Page()->Entry(), &dialog.EntryOf(4));
  // Entry 5 is Off: its On button is not selected; selecting it edits the
  // entry in memory only.
  dialog.Page()->HandleMessage(PegMessage(PegSignalType(kStatGraphOnId, 11), dialog.Page()));
  EXPECT_EQ(dialog.EntryOf(4).on, 1u);
  EXPECT_EQ(Stored(5).on, 0u);
}

TEST_F(SetStatGraphsTest, CancelKeepsEveryEntryAndSetWritesAllNine) {
  // Set and Cancel end the dialog, which then goes through the queue.
  auto close = [&](SetStatGraphs* dialog, uint16_t button) {
    dialog->HandleMessage(PegMessage(PegSignalType(button, kSignalClicked), dialog));
    kit_.Flush();
  };
  auto* dialog = new SetStatGraphs(3, 3);
  TurnTo(*dialog, 2);
  dialog->Page()->HandleMessage(PegMessage(PegSignalType(kStatGraphOnId, 11), dialog->Page()));
  TurnTo(*dialog, 7);
  close(dialog, kSetStatGraphsCancelId);
  for (uint32_t k = 1; k <= 9; ++k) EXPECT_EQ(Stored(k).on, k == 1 ? 1u : 0u) << k;
  // Set writes the pages not visited too: entry 9 changed behind the
  // dialog's back is overwritten with what the dialog loaded.
  dialog = new SetStatGraphs(3, 3);
  TurnTo(*dialog, 2);
  dialog->Page()->HandleMessage(PegMessage(PegSignalType(kStatGraphOnId, 11), dialog->Page()));
  StatSysEntry changed = Stored(9);
  changed.on = 1;
  changed.Save(9);
  close(dialog, kSetStatGraphsSetId);
  EXPECT_EQ(Stored(3).on, 1u);
  EXPECT_EQ(Stored(9).on, 0u);
}

TEST_F(SetStatGraphsTest, ModBoxOpensAsMedBoxWithTheTickAndUntickingMakesMedBox) {
  StatSysEntry e = Stored(1);
  e.graphType = kStatGraphModBox;
  e.Save(1);
  SetStatGraphs dialog(3, 3);
  SetStatGraphWindow* page = dialog.Page();
  ASSERT_NE(page->OutliersBox(), nullptr);
  EXPECT_TRUE(page->OutliersBox()->IsChecked());
  EXPECT_EQ(page->YListCombo(), nullptr);
  EXPECT_EQ(page->MarkCombo(), nullptr);
  page->HandleMessage(PegMessage(PegSignalType(kStatGraphOutliersId, 10), page));
  EXPECT_EQ(dialog.EntryOf(0).graphType, kStatGraphMedBox);
  page->HandleMessage(PegMessage(PegSignalType(kStatGraphOutliersId, 9), page));
  EXPECT_EQ(dialog.EntryOf(0).graphType, kStatGraphModBox);
}

TEST_F(SetStatGraphsTest, RowsByType) {
  const struct {
    uint32_t type;
    bool yList, freq, mark, outliers;
  } cases[] = {{1, true, true, true, false},  {3, false, false, true, false}, {4, false, true, false, false},
               {5, false, true, false, true}, {7, false, true, false, false}, {11, true, true, false, false},
               {18, true, false, false, false}};
  SetStatGraphs dialog(3, 3);
  SetStatGraphWindow* page = dialog.Page();
  for (const auto& c : cases) {
    page->ShowRowsForType(c.type);
    EXPECT_EQ(page->YListCombo() != nullptr, c.yList) << c.type;
    EXPECT_EQ(page->FreqCombo() != nullptr, c.freq) << c.type;
    EXPECT_EQ(page->MarkCombo() != nullptr, c.mark) << c.type;
    EXPECT_EQ(page->OutliersBox() != nullptr, c.outliers) << c.type;
  }
  // NPPlot's Mark stands in row 4, where Scatter's YList stands.
  page->ShowRowsForType(1);
  const int16_t row4 = page->YListCombo()->outer.top;
  page->ShowRowsForType(3);
  EXPECT_EQ(page->MarkCombo()->outer.top, row4);
}

}  // namespace
