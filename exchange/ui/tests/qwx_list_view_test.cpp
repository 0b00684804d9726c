// The exchange list view over the home folder of a temporary calculator:
// rows that follow the tree (a new file listed, a removed object leaving
// its row and the selection, a renamed one sorted into place), Select All,
// the focused object with no row selected, and the alias mark of the
// current state file's row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/exported_data_file.h"
#include "exchange/objects/qwx_object_functions.h"
#include "exchange/ui/qwx_exchange_document.h"
#include "exchange/ui/qwx_list_view.h"
#include "exchange/ui/qwx_scripted_dialogs.h"
#include "platform/files/files.h"
#include "platform/files/folders.h"
#include "storage/files/flash_functions.h"
#include "storage/files/state_file.h"
#include "storage/flash/formats/exchange_record.h"
#include "testing/flash_home.h"
#include "testing/kit_fixture.h"

namespace {

std::vector<std::string> Names(const QWXListView& view) {
  std::vector<std::string> names;
  for (const QWXObjectRef& row : view.Rows()) names.push_back(row->GetName());
  return names;
}

void WriteListedQxz(const std::string& path) {
  ASSERT_TRUE(exchange::WriteExportedDataFile(path, kExchangeTagMainMemory, "main", "A",
                                              MainMemoryItemHeader("main", "A", 4, 3, false),
                                              std::string("\x00\x00\x00\x07", 4)));
}

class ListViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MakeFolder(home_.Host(""));
    WriteListedQxz(home_.Host("b.qxz"));
    WriteListedQxz(home_.Host("d.qxz"));
    ASSERT_EQ(SaveStateFile(FlashGetFileSystem(), home_.Host("current.qvz")), 1);
    SetCurrentDocumentPath(platform::CanonicalFolder(home_.Host("")) + "/current.qvz");
    view_ = new QWXListView(PegRect::Make(0, 40, 319, 527), &document_);
    kit_.manager().AddChild(view_, false);
    QWXObjectRef computer = document_.GetComputerRoot();
    computer->CreateChildren();
    for (const QWXObjectRef& child : computer->Children())
      if (child->GetObjectType() == QWXObjectTypes::kRootSystemFolder) home_object_ = child;
    ASSERT_TRUE(home_object_);
    view_->ShowFolder(home_object_);
  }
  void TearDown() override {
    kit_.manager().RemoveChild(view_, false);
    delete view_;
    ResetCurrentDocumentPath();
  }

  qvtest::KitRun kit_;
  qvtesting::FlashHome home_;
  QWXScriptedDialogs dialogs_;
  QWXDialogRunnerScope installed_{&dialogs_};
  QWExchangeDocument document_;
  QWXListView* view_ = nullptr;
  QWXObjectRef home_object_;
};

TEST_F(ListViewTest, RowsFollowTheTree) {
  EXPECT_EQ(Names(*view_), (std::vector<std::string>{"b", "current", "d"}));
  // The current state file's row is its alias, marked as one under Computer.
  EXPECT_TRUE(view_->Rows()[1]->IsProxy());
  // A file made outside: listed again, it gets its row (sorted with the others).
  WriteListedQxz(home_.Host("c.qxz"));
  home_object_->ClearListed();
  home_object_->Refresh();
  EXPECT_EQ(Names(*view_), (std::vector<std::string>{"b", "c", "current", "d"}));
  // A removed object leaves its row and the selection; the folder is the context.
  view_->SelectRow(view_->FindRow(view_->Rows()[1]), false);
  QWXObjectRef c = view_->Rows()[1];
  ASSERT_TRUE(c->Delete());
  c->Detach();
  EXPECT_EQ(Names(*view_), (std::vector<std::string>{"b", "current", "d"}));
  EXPECT_TRUE(view_->Selection().IsEmpty());
  EXPECT_EQ(view_->Selection().GetFocusObject(), home_object_);
  // A renamed object is sorted into its new place.
  QWXObjectRef b = view_->Rows()[0];
  ASSERT_TRUE(b->Rename("z"));
  b->RaiseUpdate(QWXUpdates::kRenamed);
  EXPECT_EQ(Names(*view_), (std::vector<std::string>{"current", "d", "z"}));
}

TEST_F(ListViewTest, SelectAllAndTheFocusedObject) {
  // Nothing selected: Open's object is the folder itself.
  EXPECT_EQ(view_->FocusedObject(), home_object_);
  view_->SelectAll();
  EXPECT_EQ(view_->Selection().Selected().size(), view_->Rows().size());
  view_->SelectRow(2, false);
  EXPECT_EQ(view_->Selection().Selected().size(), 1u);
  EXPECT_EQ(view_->FocusedObject(), view_->Rows()[2]);
  // Update 19 selects a row, update 22 and 23 mark and unmark it as cut.
  QWXObjectRef b = view_->Rows()[0];
  b->RaiseUpdate(QWXUpdates::kDocumentUpdate19);
  EXPECT_TRUE(view_->Selection().Contains(b));
  b->RaiseUpdate(QWXUpdates::kCut);
  EXPECT_TRUE(view_->IsCut(b));
  b->RaiseUpdate(QWXUpdates::kUncut);
  EXPECT_FALSE(view_->IsCut(b));
}

TEST_F(ListViewTest, ColumnsAreMeasuredOnTheirSampleTexts) {
  EXPECT_GT(QWXListView::ColumnWidth(0), 0);
  EXPECT_GT(QWXListView::ColumnWidth(1), QWXListView::ColumnWidth(3) / 2);
  EXPECT_GT(QWXListView::ColumnWidth(2), 0);
}

}  // namespace
