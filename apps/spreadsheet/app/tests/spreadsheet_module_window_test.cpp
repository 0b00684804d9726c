// The Spreadsheet's module window on its frame: an entry held while another
// window has the focus comes back with its text, caret and cell; a file
// left pending by another application opens instead of "SSSave"; a window
// on an item of its own writes that item and leaves "SSSave" alone; the
// older "SheetSys" place of the sheet is moved over.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/spreadsheet/app/spreadsheet_application.h"
#include "apps/spreadsheet/app/spreadsheet_module_window.h"
#include "framework/controls/qv_peg_string.h"
#include "framework/controls/qv_tabbed_window.h"
#include "guikit/core/destroy_processing.h"
#include "guikit/core/peg_message.h"
#include "guikit/widgets/text/peg_string.h"
#include "sheet/edit/spreadsheet_edit.h"
#include "sheet/grid/spreadsheet_window.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"
#include "testing/spreadsheet_app_fixture.h"
#include "testing/kit_input.h"
#include "system/messages.h"

namespace {

class SheetWindowTest : public qvtest::SpreadsheetAppTest {
 protected:
  void TearDown() override {
    Close();
    PegSetPendingFile(nullptr, nullptr);
    qvtest::SpreadsheetAppTest::TearDown();
  }
  void Type(const char* text) {
    for (const char* c = text; *c != '\0'; ++c) qvtest::RouteKey(*run, static_cast<uint8_t>(*c));
  }
  static std::string Cell(SpreadSheetModuleWindow* window, const char* name) {
    CellAddress a;
    ParseCellName(name, &a);
    const SheetDataCell* cell = window->Sheet()->DataCellAt(a.row, a.column);
    return cell != nullptr ? cell->EditText() : std::string("-");
  }
  static bool Exists(const char* folder, const char* item) { return McsItemExists(folder, item) != 0; }
};

TEST_F(SheetWindowTest, TheToolbarHoldsTheTwelveButtonsEachWithItsOwnCommands) {
  SpreadSheetModuleWindow* window = Open();
  auto* bar = dynamic_cast<QVTabbedWindow*>(window->Toolbar());
  ASSERT_NE(bar, nullptr);
  // The buttons that do not fit the first page are on the second.
  auto shows = [bar](std::initializer_list<uint16_t> ids) {
    int found = 0;
    for (uint16_t id : ids) {
      for (PegThing* page : {static_cast<PegThing*>(bar->FirstPanel()), static_cast<PegThing*>(bar->SecondPanel())})
        found += page->FindChildById(id, true) != nullptr ? 1 : 0;
    }
    return found;
  };
  // A multi-button shows one of its entries; the others are single buttons
  // or drop-downs showing their current item.
  EXPECT_EQ(shows({2614, 2615}), 1);
  EXPECT_EQ(shows({1035, 1036}), 1);
  EXPECT_EQ(shows({2631, 2632}), 1);
  for (uint16_t id : {2630, 2603, 2604, 2601, 2602}) EXPECT_EQ(shows({id}), 1) << id;
}

TEST_F(SheetWindowTest, AnEntryHeldByAnotherWindowComesBackWithItsCaretAndCell) {
  SpreadSheetModuleWindow* window = Open();
  window->Entry()->FocusField();
  Type("123");
  window->Entry()->SetCaret(1);
  ASSERT_TRUE(window->EntryActive());
  // A dialog takes the focus: the entry is held.
  auto* dialog = new QVPegString(PegRect::Make(10, 10, 100, 30), "", 77, kStringEditable);
  run->manager().AddChild(dialog, false);
  run->manager().SetFocus(dialog);
  run->Flush();
  EXPECT_TRUE(window->EntryHeld());
  EXPECT_FALSE(window->EntryActive());
  // Meanwhile the grid's cursor moves on; the held cell is what the
  // application sees.
  window->Grid()->SelectCell({4, 3});
  EXPECT_EQ(PrintCellName(window->CurrentCell()), "A1");
  run->manager().RemoveChild(dialog, false);
  delete dialog;
  run->manager().SetFocus(window->Grid());
  run->Flush();
  EXPECT_FALSE(window->EntryHeld());
  EXPECT_TRUE(window->EntryActive());
  EXPECT_EQ(window->Entry()->Text(), "123");
  EXPECT_EQ(window->Entry()->Field()->Caret(), 1);
  EXPECT_EQ(PrintCellName(window->Grid()->GetCurrentCell()), "A1");
  Type("9");
  qvtest::RouteKey(*run, kKeyEnter);
  EXPECT_EQ(Cell(window, "A1"), "1923");
}

TEST_F(SheetWindowTest, APendingFileOpensInsteadOfTheKeptSheet) {
  // A sheet in an item of its own, and the application's kept one.
  {
    SpreadSheetModuleWindow* own = new SpreadSheetModuleWindow(PegRect::Make(0, 0, 319, 400), nullptr, "main",
                                                                "mine", false);
    own->Sheet()->SetTextAt("41", 1, 1, 2);
    delete own;
  }
  ASSERT_TRUE(Exists("main", "mine"));
  EXPECT_FALSE(Exists("system", "SSSave"));
  {
    SpreadSheetModuleWindow* kept = new SpreadSheetModuleWindow(PegRect::Make(0, 0, 319, 400), nullptr, nullptr, true);
    kept->Sheet()->SetTextAt("7", 2, 2, 2);
    delete kept;
  }
  ASSERT_TRUE(Exists("system", "SSSave"));
  PegSetPendingFile("main", "mine");
  SpreadSheetModuleWindow* window = Open();
  EXPECT_EQ(Cell(window, "A1"), "41");
  EXPECT_EQ(Cell(window, "B2"), "-");
  EXPECT_EQ(PegGetPendingFileFirst(), nullptr);
  // The pending item stays; "SSSave" was not consumed.
  EXPECT_TRUE(Exists("main", "mine"));
  EXPECT_TRUE(Exists("system", "SSSave"));
}

TEST_F(SheetWindowTest, AWindowOnItsOwnItemReadsAndWritesOnlyThatItem) {
  {
    SpreadSheetModuleWindow* own = new SpreadSheetModuleWindow(PegRect::Make(0, 0, 319, 400), nullptr, "main",
                                                                "strip", false);
    own->Sheet()->SetTextAt("3", 1, 1, 2);
    delete own;
  }
  SpreadSheetModuleWindow* again = new SpreadSheetModuleWindow(PegRect::Make(0, 0, 319, 400), nullptr, "main",
                                                              "strip", false);
  EXPECT_EQ(Cell(again, "A1"), "3");
  // Read in place, left unchanged: nothing written, the item stays.
  delete again;
  EXPECT_TRUE(Exists("main", "strip"));
  EXPECT_FALSE(Exists("system", "SSSave"));
  EXPECT_FALSE(Exists("system", "SSLoad"));
}

TEST_F(SheetWindowTest, AFailedSaveKeepsTheSheetMarkedSoTheNextSaveWritesIt) {
  // The window's item is in a folder that is not there yet: the save fails.
  SpreadSheetModuleWindow* own = new SpreadSheetModuleWindow(PegRect::Make(0, 0, 319, 400), nullptr, "later",
                                                              "strip", false);
  own->Sheet()->SetTextAt("3", 1, 1, 2);
  EXPECT_NE(own->SaveState(), 0);
  EXPECT_TRUE(own->Sheet()->Modified());
  // Once the folder exists the next save writes the sheet.
  McsCreateFolder("later", nullptr);
  EXPECT_EQ(own->SaveState(), 0);
  EXPECT_FALSE(own->Sheet()->Modified());
  EXPECT_TRUE(Exists("later", "strip"));
  delete own;
}

TEST_F(SheetWindowTest, TheOlderPlaceOfTheSheetIsMovedOver) {
  McsCreateFolder("SheetSys", nullptr);
  {
    SpreadSheetModuleWindow* own = new SpreadSheetModuleWindow(PegRect::Make(0, 0, 319, 400), nullptr, "SheetSys",
                                                                "SSSave", false);
    own->Sheet()->SetTextAt("8", 1, 1, 2);
    delete own;
  }
  ASSERT_TRUE(Exists("SheetSys", "SSSave"));
  SpreadSheetModuleWindow* window = Open();
  EXPECT_EQ(Cell(window, "A1"), "8");
  uint8_t index = 0;
  EXPECT_NE(McsFindFolder("SheetSys", nullptr, &index), 0) << "the emptied folder goes";
}

TEST_F(SheetWindowTest, LoadingWithLittleRoomLeftWarnsOnce) {
  {
    SpreadSheetModuleWindow* own = new SpreadSheetModuleWindow(PegRect::Make(0, 0, 319, 400), nullptr, "main",
                                                                "mine", false);
    own->Sheet()->SetTextAt("41", 1, 1, 2);
    delete own;
  }
  uint32_t size = 0;
  ASSERT_EQ(McsFindItem("main", "mine", nullptr, nullptr, nullptr, &size), kMcsOk);
  struct Case {
    uint32_t roomLeft;  // free bytes after the filler
    const char* warning;
  };
  for (const Case& c : {Case{size + 4096, nullptr}, Case{size + 1024, "Main Memory is low"},
                        Case{size / 2, "Though you can continue"}}) {
    Boxes().clear();
    McsDeleteItem("main", "fill");
    const uint32_t free = McsGetFreeBytes(nullptr);
    ASSERT_GT(free, c.roomLeft + 256);
    // The filler's own record takes a little more than its data.
    std::vector<uint8_t> filler((free - c.roomLeft) & ~3u, 0);
    ASSERT_EQ(McsStoreItem("main", "fill", 5, static_cast<uint32_t>(filler.size()), filler.data()), kMcsOk);
    SpreadSheetModuleWindow* window =
        new SpreadSheetModuleWindow(PegRect::Make(0, 0, 319, 400), nullptr, "main", "mine", false);
    EXPECT_EQ(Cell(window, "A1"), "41");
    delete window;
    if (c.warning == nullptr) {
      EXPECT_TRUE(Boxes().empty()) << Boxes().front();
    } else {
      ASSERT_EQ(Boxes().size(), 1u);
      EXPECT_EQ(Boxes()[0].rfind("WARNING!|", 0), 0u) << Boxes()[0];
      EXPECT_NE(Boxes()[0].find(c.warning), std::string::npos) << Boxes()[0];
    }
  }
  McsDeleteItem("main", "fill");
}

}  // namespace
