// The list editor's child window on its own: which keys start an edit, and
// how a typed list name is read (an existing list, a new one, a system list
// that does not exist, a variable of another type).
#include <gtest/gtest.h>

#include <vector>

#include "apps/statistics/listeditor/list_editor_child.h"
#include "apps/statistics/listeditor/list_editor_grid.h"
#include "algebra/core/entries/number_results.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "guikit/core/peg_message.h"
#include "numbers/obcd.h"
#include "statistics/app/list_cell_value.h"
#include "statistics/app/list_sys.h"
#include "statistics/app/list_variables.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/kernel_start.h"
#include "testing/kit_fixture.h"

namespace {

TEST(ListEditorChildKeys, TypingStartsAnEditCursorKeysDoNot) {
  const struct {
    uint16_t code;
    bool starts;
  } cases[] = {{8, true},       {'1', true},     {'~', true},     {13, false},     {27, false},
               {606, false},    {609, false},    {0xEC01, true},  {0xECEC, false}, {0xEDEF, false},
               {0xEE05, true},  {0xEEEE, false}, {0xEF01, false}};
  for (const auto& c : cases) {
    PegMessage key(kMsgKey);
    key.SetKey(c.code);
    EXPECT_EQ(ListEditorChild::StartsEditing(key), c.starts) << c.code;
  }
  EXPECT_FALSE(ListEditorChild::StartsEditing(PegMessage(kMsgPaste)));
}

class ListNameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    uint8_t index = 0;
    McsCreateFolder("system", &index);
    McsCreateFolder("main", &index);
    ASSERT_TRUE(shell::StartAlgebraKernel());
    ListSysEnsure();
  }
  qvtest::KitRun kit_;
  ListGridRowCounts counts_;
};

TEST_F(ListNameTest, NamesReadAsTheNameRowReadsThem) {
  ListEditorChild child(PegRect::Make(3, 69, 316, 495), 2, 1, 1, &counts_);
  char folder[9], name[9];
  int32_t code = 0;
  // list1 of "system" does not exist.
  EXPECT_EQ(child.ParseListName("list1", folder, name, &code), kListRefused);
  EXPECT_EQ(code, 33);
  ASSERT_EQ(ListCreateEmptyCode("system", SystemListName(1)), 0);
  EXPECT_EQ(child.ParseListName("list1", folder, name, &code), kListExisting);
  EXPECT_STREQ(folder, "system");
  EXPECT_STREQ(name, SystemListName(1));
  // A plain name in the current folder: new, then existing.
  EXPECT_EQ(child.ParseListName("abc", folder, name, &code), kListNew);
  EXPECT_STREQ(folder, "main");
  ASSERT_TRUE(ListCreateEmpty("main", "abc"));
  EXPECT_EQ(child.ParseListName("main\\abc", folder, name, &code), kListExisting);
  // A folder that does not exist.
  EXPECT_EQ(child.ParseListName("nofold\\abc", folder, name, &code), kListRefused);
  EXPECT_EQ(code, 111);
  // A locked variable of another type.
  OBCD five;
  BcdFromDigit(5, &five);
  ASSERT_EQ(McsCreateNumberVariable("main", "n", &five), 0);
  ASSERT_EQ(McsLockItem("main", "n"), 0);
  EXPECT_EQ(child.ParseListName("n", folder, name, &code), kListRefused);
  EXPECT_EQ(code, 47);
}

TEST_F(ListNameTest, ApproximatingACellMakesItANumber) {
  ASSERT_EQ(ListCreateEmptyCode("system", SystemListName(1)), 0);
  std::vector<uint8_t> image(30720);
  ASSERT_EQ(CasEvaluateTextToImage("x+1", image.data()), 0u);
  CasHeapReset();
  ListCellValue expression(image.data(), true);
  ASSERT_TRUE(ListSysWriteCell(1, 1, expression));
  ASSERT_EQ(CasEvaluateTextToImage("\xee\x04", image.data()), 0u);  // pi
  CasHeapReset();
  ListCellValue pi(image.data(), true);
  ASSERT_TRUE(ListSysWriteCell(1, 2, pi));
  // x+1 has no value: refused, the element stays; pi becomes a real.
  EXPECT_EQ(ListSysApproximateCell(1, 1), 32);
  EXPECT_EQ(ListSysApproximateCell(1, 2), 0);
  ListCellValue back;
  ASSERT_TRUE(ListSysReadCell(1, 2, &back));
  EXPECT_EQ(back.Type(), kCellReal);
  EXPECT_STREQ(back.EditText(), "3.14159265358979");
  ASSERT_TRUE(ListSysReadCell(1, 1, &back));
  EXPECT_EQ(back.Type(), kCellExpression);
  EXPECT_EQ(ListSysApproximateCell(1, 3), 4);
}

}  // namespace
