// Notebook names in the storage memory: the extension rules, the notebook
// file system's names, the dialog's validator and the list of notebooks.
#include <gtest/gtest.h>

#include "storage/flash/notebook_names.h"
#include "storage/files/flash_functions.h"
#include "testing/flash_home.h"

namespace {

TEST(NotebookNames, Suffixes) {
  std::string name = "Note1.WSX";
  EXPECT_EQ(StripSuffix(".WSX", name), 1);
  EXPECT_EQ(name, "Note1");
  EXPECT_EQ(StripSuffix(".WSX", name), 0);
  EXPECT_EQ(name, "Note1");
  name = "Note1.wsx";
  EXPECT_EQ(StripSuffix(".WSX", name), 0);  // exact case

  struct Case {
    std::string text;
    std::string result;
  } cases[] = {{"Note1.WSX", "Note1.WSX"},
               {"Note1", "Note1.WSX"},
               {"", ""},
               {std::string(190, 'a'), std::string(190, 'a') + ".WSX"},
               {std::string(191, 'a'), std::string(191, 'a')}};
  for (const Case& c : cases) {
    std::string text = c.text;
    NormaliseSuffix(text, ".WSX");
    EXPECT_EQ(text, c.result) << c.text.size();
  }
  name = "main.SHF";
  EXPECT_EQ(StripFolderExtension(name, 2), 0);
  EXPECT_EQ(StripFolderExtension(name, 8), 1);
  EXPECT_EQ(name, "main");
  std::u16string wide;
  name = "Note1.WSX";
  EXPECT_TRUE(StripNotebookExtension(name, &wide, false));
  EXPECT_EQ(wide, u"Note1");
  EXPECT_FALSE(StripNotebookExtension(name, &wide, true));
}

TEST(NotebookNames, CompletePath) {
  struct Case {
    const char* path;
    bool folderFlag;
    const char* result;
  } cases[] = {
      {"main\\Note1", true, "main.SHF\\Note1.WSX"},
      {"main.SHF\\Note1.WSX", true, "main.SHF\\Note1.WSX"},
      {"main", true, "main.SHF"},
      {"main", false, "main.WSX"},
      {"*.*", true, "*.*"},
      {"main\\*.*", true, "main.SHF\\*.*"},
      {"*", true, "*.SHF"},
      {"abc\\x", true, "abc.SHF\\x.WSX"},
  };
  for (const Case& c : cases) {
    std::string path = c.path;
    CompleteNotebookPath(path, c.folderFlag);
    EXPECT_EQ(path, c.result) << c.path;
  }
}

TEST(NotebookNames, FileSystemNamesAndValidator) {
  WshfFlashFileSystem fs(0, 0);
  fs.SetItemName("Note1");
  fs.SetFolderName("main");
  EXPECT_STREQ(fs.ItemNameText(), "Note1.WSX");
  EXPECT_STREQ(fs.FolderNameText(), "main.SHF");
  QVString shown;
  fs.GetItemName(shown);
  EXPECT_STREQ(shown.Text(), "Note1");
  fs.GetFolderName(shown);
  EXPECT_STREQ(shown.Text(), "main");

  WshfNameValidator validator;
  EXPECT_EQ(validator.AcceptItem("main.SHF", "Worksheaf Save.WSX"), 0);
  EXPECT_EQ(validator.AcceptItem("main.SHF", "Worksheaf Load.WSX"), 0);
  EXPECT_EQ(validator.AcceptItem("other.SHF", "Worksheaf Save.WSX"), 1);
  EXPECT_EQ(validator.AcceptItem("main.SHF", "Note.WSX"), 1);
  EXPECT_EQ(validator.AcceptName("anything"), 1);
}

TEST(NotebookNames, FileList) {
  qvtesting::FlashHome home;
  FlashDelete("main.SHF");
  WshfFileList list;
  EXPECT_EQ(BuildNotebookFileList(list).count, 0);

  ASSERT_EQ(FlashCreateFolder("a.SHF"), 0);
  ASSERT_EQ(FlashCreateFolder("b.SHF"), 0);
  ASSERT_EQ(FlashCreateFolder("c.XYZ"), 0);
  ASSERT_EQ(FlashCreateFileDefault("a.SHF\\x.WSX"), 0);
  ASSERT_EQ(FlashCreateFileDefault("a.SHF\\y.WSX"), 0);
  ASSERT_EQ(FlashCreateFileDefault("a.SHF\\z.TXT"), 0);
  int handle = FlashOpen("a.SHF\\y.WSX", 2);
  ASSERT_GT(handle, 0);
  FlashWrite(handle, "12345", 5);
  FlashClose(handle);

  BuildNotebookFileList(list);
  ASSERT_EQ(list.count, 2);
  std::string path;
  EXPECT_EQ(NotebookDisplayPath(list, 1, path), 1);
  EXPECT_EQ(path, "a\\x");
  EXPECT_EQ(NotebookDisplayPath(list, 2, path), 1);
  EXPECT_EQ(path, "a\\y");
  EXPECT_EQ(NotebookFileSize(list, 2), 5u);
  EXPECT_EQ(NotebookFileSize(list, 3), 0u);
  EXPECT_EQ(NotebookDisplayPath(list, 0, path), 0);

  EXPECT_TRUE(DeleteNotebookFile(list, 1));
  EXPECT_FALSE(DeleteNotebookFile(list, 1));  // the slot is empty now
  EXPECT_EQ(NotebookFileSize(list, 1), 0u);
  EXPECT_EQ(FlashExists("a.SHF"), 1);

  ClearAllNotebooks();
  EXPECT_EQ(FlashExists("a.SHF"), 0);
  EXPECT_EQ(FlashExists("b.SHF"), 0);
  EXPECT_EQ(FlashExists("c.XYZ"), 1);
  EXPECT_EQ(StorageFreeKilobytes(), FlashFreeBytes() / 1024);
}

}  // namespace
