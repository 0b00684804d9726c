// The file-list widgets in a kit run: pointer zones and check toggles,
// folder trees, opening and closing, the moves, sizes, search and the
// messages the lines send to the dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/file_list/line_visitors.h"
#include "framework/file_list/qv_file_list.h"
#include "framework/file_list/qv_line_item.h"
#include "guikit/core/shell_hooks.h"
#include "storage/messages/message_text.h"
#include "testing/kit_fixture.h"
#include "testing/recording_thing.h"

namespace {

using qvtest::KitRun;
using qvtest::RecordingWindow;

constexpr uint16_t kStyle = 0xA041;

class FileList : public ::testing::Test {
 protected:
  void SetUp() override {
    KitHooks().GetMessageText = [](uint32_t id) -> const char* { return GetMessageText(static_cast<int>(id)); };
    dialog = new RecordingWindow(PegRect::Make(0, 60, 319, 460), kFramePlain);
    list = new QVFileWindow(PegRect::Make(3, 100, 316, 400), dialog, 0, kFrameThin);
    dialog->AddChild(list, false);
    // folder "F" holding "a" and "b", then the plain line "p".
    folder = AddLine(list, "F", 2);
    auto* sub = new QVFileList(PegRect::Make(list->client.left, 0, list->client.right, 0), folder, 0, 0);
    a = AddLine(sub, "a", 3, 1);
    b = AddLine(sub, "b", 4, 1);
    sub->FitToContent();
    folder->AttachSubList(sub);
    plain = AddLine(list, "p", 5);
    run.manager().AddChild(dialog, false);
    run.Flush();
    dialog->log.clear();
  }
  void TearDown() override { ResetKitHooks(); }

  QVLineItem* AddLine(QVFileList* to, const char* name, uint16_t id, uint8_t level = 0) {
    auto* line = new QVLineItem(name, id, kStyle);
    line->SetLocked(false);
    line->SetLevel(level);
    int top = to->client.top;
    for (PegThing* c = to->first_child; c != nullptr; c = c->next)
      if (IsLineItem(c)) top = c->outer.bottom + 1;
    line->Resize(PegRect::Make(to->client.left, top, to->client.right, top + line->outer.Height() - 1));
    to->AddChildToEnd(line, false);
    return line;
  }
  // A pen press (and, unless told otherwise, release) dx pixels into the line's row.
  void Press(QVLineItem* line, int dx, bool release = true) {
    const PegRect row = line->LineRect();
    PegMessage down(kMsgPointerDown, line);
    down.SetPoint(static_cast<int16_t>(row.left + dx), static_cast<int16_t>((row.top + row.bottom) / 2));
    line->HandleMessage(down);
    if (release) line->HandleMessage(PegMessage(kMsgPointerUp, line));
  }
  void Key(QVLineItem* line, uint16_t key) {
    PegMessage m(kMsgKey, line);
    m.iData = key;
    line->HandleMessage(m);
  }
  std::vector<uint16_t> Notices() const {
    std::vector<uint16_t> out;
    for (const PegMessage& m : dialog->log)
      if (m.type >= kMsgLineUnchecked && m.type <= kMsgLineSelected) out.push_back(m.type);
    return out;
  }

  KitRun run;
  RecordingWindow* dialog = nullptr;
  QVFileWindow* list = nullptr;
  QVLineItem* folder = nullptr;
  QVLineItem* a = nullptr;
  QVLineItem* b = nullptr;
  QVLineItem* plain = nullptr;
};

TEST_F(FileList, PressZonesCheckSelectAndOpen) {
  // Level 0: check box 2..28, icon 28..54 (a folder), name beyond.
  struct Case {
    const char* what;
    bool onFolder;
    bool selectFirst;
    int dx;
    bool checked;
    bool expanded;
    std::vector<uint16_t> notices;
  };
  const std::vector<Case> cases = {
      {"check box of an unselected line", false, false, 10, true, false, {142, 142, 138}},
      {"name of an unselected line", false, false, 100, false, false, {142, 142}},
      {"name of a selected line", false, true, 100, true, false, {142, 142, 138}},
      {"folder icon (139 stops at the list)", true, false, 40, false, true, {142, 142}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    QVLineItem* line = c.onFolder ? folder : plain;
    if (c.selectFirst) list->SelectItem(line);
    dialog->log.clear();
    Press(line, c.dx);
    EXPECT_EQ(line->IsChecked(), c.checked);
    EXPECT_EQ(line->IsExpanded(), c.expanded);
    EXPECT_TRUE(line->IsSelected());
    EXPECT_EQ(list->SelectedLine(), line);
    EXPECT_EQ(Notices(), c.notices);
  }
}

TEST_F(FileList, DraggingOffTheCheckBoxUndoesTheToggle) {
  Press(plain, 10, false);
  EXPECT_TRUE(plain->IsChecked());
  plain->HandleMessage(PegMessage(kMsgPointerLeave, plain));
  EXPECT_FALSE(plain->IsChecked());
  plain->HandleMessage(PegMessage(kMsgPointerEnter, plain));
  plain->HandleMessage(PegMessage(kMsgPointerLeave, plain));
  plain->HandleMessage(PegMessage(kMsgPointerUp, plain));
  EXPECT_FALSE(plain->IsChecked());
}

TEST_F(FileList, FolderChecksItsTreeAndShowsPartly) {
  folder->CheckTree(true);
  EXPECT_TRUE(a->IsChecked());
  EXPECT_TRUE(b->IsChecked());
  EXPECT_EQ(folder->CheckMarkShown(), 1);
  b->CheckTree(false);
  EXPECT_EQ(folder->ChildCheckState(), -1);
  EXPECT_EQ(folder->CheckMarkShown(), 2);
  folder->DrawLine();
  EXPECT_FALSE(folder->IsChecked());
  // A storage folder shows its own check and leaves its contents alone.
  folder->root = 8;
  folder->CheckTree(false);
  a->CheckTree(false);
  folder->CheckTree(true);
  EXPECT_FALSE(a->IsChecked());
  EXPECT_EQ(folder->CheckMarkShown(), 1);
}

TEST_F(FileList, PartlyCheckedFolderDrawsItsOwnBox) {
  // The middle of the folder line's check box: pale when unchecked, the
  // filled square when its contents are partly checked.
  const PegRect row = folder->LineRect();
  const int x = row.left + 2 + 12;
  const int h = row.Height() - 9;  // the name's height less one
  const int y = row.top + (h + 8) / 2 - 12 + 1 + 12;
  run.DrawAll();
  const uint16_t unchecked = run.Pixel(x, y);
  a->CheckTree(true);
  run.DrawAll();
  EXPECT_NE(run.Pixel(x, y), unchecked);
  b->CheckTree(true);
  run.DrawAll();
  EXPECT_EQ(folder->CheckMarkShown(), 2);  // all contents checked, its own check clear
  folder->CheckTree(true);
  run.DrawAll();
  EXPECT_EQ(folder->CheckMarkShown(), 1);
  a->CheckTree(false);
  run.DrawAll();
  EXPECT_EQ(folder->CheckMarkShown(), 2);
  EXPECT_FALSE(folder->IsChecked());
}

TEST_F(FileList, EmptyFolderTakesTheClosingPath) {
  auto* empty = AddLine(list, "E", 6);
  auto* sub = new QVFileList(PegRect::Make(list->client.left, 0, list->client.right, 0), empty, 0, 0);
  sub->FitToContent();
  empty->AttachSubList(sub);
  ASSERT_TRUE(empty->IsSubListEmpty());
  dialog->log.clear();
  empty->SetExpanded(true);
  EXPECT_TRUE(empty->IsExpanded());
  EXPECT_EQ(sub->parent, nullptr);
  EXPECT_EQ(Notices(), std::vector<uint16_t>{});  // 140 stops at the list, which restacks
  EXPECT_EQ(empty->outer.Height(), empty->LineRect().Height());
}

TEST_F(FileList, OpenFolderStacksItsContentsBelowItsRow) {
  folder->SetExpandedAndRedraw(true);
  EXPECT_EQ(folder->subList->parent, folder);
  EXPECT_EQ(a->outer.top, folder->LineRect().bottom + 1);
  EXPECT_GT(plain->outer.top, b->outer.bottom);
  folder->SetExpandedAndRedraw(false);
  EXPECT_EQ(folder->subList->parent, nullptr);
  EXPECT_EQ(plain->outer.top, folder->outer.bottom + 1);
}

TEST_F(FileList, DownKeyLeavesAFolderAndPassesOnAtTheEnd) {
  folder->SetExpandedAndRedraw(true);
  list->SelectItem(b);
  Key(b, 607);
  EXPECT_EQ(list->SelectedLine(), plain);
  dialog->log.clear();
  Key(plain, 607);
  EXPECT_EQ(list->SelectedLine(), plain);
  ASSERT_FALSE(dialog->log.empty());
  EXPECT_EQ(dialog->log.back().type, kMsgKey);
  Key(plain, 606);
  EXPECT_EQ(list->SelectedLine(), b);
  Key(b, 608);  // left: to the folder line
  EXPECT_EQ(list->SelectedLine(), folder);
}

TEST_F(FileList, RoutingOfLineMessages) {
  folder->SetExpandedAndRedraw(true);
  dialog->log.clear();
  Key(a, 42);  // a check change inside a folder stops at the folder line
  EXPECT_TRUE(a->IsChecked());
  EXPECT_EQ(Notices(), std::vector<uint16_t>{});
  Key(plain, 42);
  EXPECT_EQ(Notices(), std::vector<uint16_t>{138});
  dialog->log.clear();
  list->SelectItem(a);  // selections reach the dialog from any depth
  EXPECT_EQ(Notices(), (std::vector<uint16_t>{142, 142}));
  a->root = 8;
  dialog->log.clear();
  Key(a, 608);  // a storage line's left key goes to the dialog as 1736
  ASSERT_FALSE(dialog->log.empty());
  EXPECT_EQ(dialog->log.back().type, kMsgStorageLineLeft);
}

TEST_F(FileList, SizesAndUnits) {
  const struct {
    uint32_t size;
    const char* text;
    const char* unit;
  } cases[] = {{9999, "9999", " "},
               {10000, "9", GetMessageText(1026)},
               {1048576, "1", GetMessageText(1027)},
               {1073741824, "---", "G"}};
  for (const auto& c : cases) {
    QVLineItem line("x", 9, c.size, kStyle, "x", 8, 0, 0);
    EXPECT_STREQ(line.sizeText, c.text) << c.size;
    EXPECT_STREQ(line.unitText, c.unit) << c.size;
    line.ToggleFileNameView();
    EXPECT_STREQ(line.sizeText, "");
  }
}

TEST_F(FileList, SearchFindsTheNextNameContainingTheText) {
  QVString empty;
  SearchVisitor first(list, nullptr, empty);
  first.Visit(list);
  EXPECT_EQ(first.Found(), folder);
  SearchVisitor afterFolder(list, folder, empty);
  afterFolder.Visit(list);
  EXPECT_EQ(afterFolder.Found(), a);  // closed folders are searched too
  SearchVisitor upper(list, nullptr, QVString("P"));
  upper.Visit(list);
  EXPECT_EQ(upper.Found(), plain);
  EXPECT_EQ(list->FindItem("B", true, true), b);
  EXPECT_EQ(list->FindItem("B", true, false), nullptr);
  EXPECT_EQ(list->FindItem("", true, true), nullptr);
}

TEST_F(FileList, ClearingAllLinesForgetsTheSelection) {
  folder->SetExpandedAndRedraw(true);
  list->SelectItem(a);
  list->ClearSelection(nullptr);
  ClearAllVisitor(list).Visit(list);
  EXPECT_EQ(list->SelectedLine(), nullptr);
  EXPECT_EQ(list->FindItem("p", true, false), nullptr);
}

// A dialog that rebuilds its list when it hears of a selection, as the
// storage screen does when it enters a folder.
class RebuildingDialog : public PegWindow {
 public:
  using PegWindow::PegWindow;
  int32_t HandleMessage(const PegMessage& message) override {
    if (message.type == kMsgLineSelected && list != nullptr && rebuilds > 0) {
      --rebuilds;
      list->ClearSelection(nullptr);
      ClearAllVisitor(list).Visit(list);
      auto* fresh = new QVLineItem("fresh", 9, kStyle);
      fresh->Resize(PegRect::Make(list->client.left, list->client.top, list->client.right,
                                  list->client.top + fresh->outer.Height() - 1));
      list->AddChildToEnd(fresh, false);
      list->selectState = kSelectRebuilt;
      return 0;
    }
    return PegWindow::HandleMessage(message);
  }
  QVFileList* list = nullptr;
  int rebuilds = 0;
};

TEST(FileListRebuild, StoppingPathsTouchNoLineAfterARebuild) {
  KitRun run;
  auto* dialog = new RebuildingDialog(PegRect::Make(0, 60, 319, 460), kFramePlain);
  auto* list = new QVFileWindow(PegRect::Make(3, 100, 316, 400), dialog, 0, kFrameThin);
  dialog->AddChild(list, false);
  dialog->list = list;
  auto* line = new QVLineItem("old", 2, kStyle);
  line->Resize(PegRect::Make(list->client.left, list->client.top, list->client.right,
                             list->client.top + line->outer.Height() - 1));
  list->AddChildToEnd(line, false);
  run.manager().AddChild(dialog, false);
  run.Flush();
  // A press on the line: its selection makes the dialog rebuild the list,
  // deleting the line; the press stops there (the sanitizers would see a
  // touch of the deleted line).
  dialog->rebuilds = 1;
  const PegRect row = line->LineRect();
  PegMessage down(kMsgPointerDown, line);
  down.SetPoint(static_cast<int16_t>(row.left + 10), static_cast<int16_t>((row.top + row.bottom) / 2));
  line->HandleMessage(down);
  EXPECT_EQ(list->selectState, kSelectIdle);
  QVLineItem* fresh = list->FindItem("fresh", false, false);
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->IsChecked());
  // SelectItem and the expand toggle stop the same way.
  dialog->rebuilds = 1;
  EXPECT_EQ(list->SelectItem(fresh), 2);
  EXPECT_EQ(list->selectState, kSelectIdle);
  QVLineItem* again = list->FindItem("fresh", false, false);
  ASSERT_NE(again, nullptr);
  dialog->rebuilds = 1;
  again->root = 8;  // a storage line selects itself again when it opens
  auto* sub = new QVFileList(PegRect::Make(list->client.left, 0, list->client.right, 0), again, 0, 0);
  sub->FitToContent();
  again->AttachSubList(sub);
  again->style |= kLineSelected;
  again->SetExpandedAndRedraw(true);
  EXPECT_NE(list->FindItem("fresh", false, false), nullptr);
}

}  // namespace
