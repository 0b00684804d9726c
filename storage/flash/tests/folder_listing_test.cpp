// The flash file dialog's listing rules: folders first, case-blind order,
// extensions per device, the notebook names of the storage memory, a full
// list, the notebook folder picker, and the dialog's names and folder
// creation.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "storage/flash/screens/file_dialog_model.h"
#include "storage/flash/screens/folder_listing.h"
#include "storage/files/flash_functions.h"
#include "storage/flash/notebook_names.h"
#include "testing/flash_home.h"

namespace {

// The storage memory outlives a test's home folder: tests that add
// notebooks start and end with none.
struct NotebookScope {
  NotebookScope() { ClearAllNotebooks(); }
  ~NotebookScope() { ClearAllNotebooks(); }
};

std::vector<std::string> Shown(const FileListRecord& record, const ListFolderCounts& counts) {
  std::vector<std::string> out;
  for (uint32_t i = counts.first; i < counts.first + counts.folders + counts.files; ++i)
    out.push_back(std::string(record.entries[i].displayName) +
                  ((record.entries[i].flags & kFileListFolderBit) ? "/" : ""));
  return out;
}

TEST(FolderListing, FlagFieldAndLastByte) {
  uint32_t flags = 0xFFFFFFFF;
  SetFlagField(flags, 1, 3);
  EXPECT_EQ(flags & 0xF0, 0x30u);
  SetFlagField(flags, 6, 0);
  EXPECT_EQ(flags & (1u << 24), 0u);
  uint32_t zero = 0;
  SetFlagField(zero, 7, 9);
  EXPECT_EQ(zero, 1u << 25);
  SetFlagField(zero, 14, 1);
  EXPECT_EQ(zero, 1u << 25);
  const char* text = "a.b.c";
  EXPECT_EQ(FindLastByte(text, '.'), text + 3);
  EXPECT_EQ(FindLastByte(text, 'z'), nullptr);
  EXPECT_EQ(FindLastByte(text, 300), nullptr);
}

TEST(FolderListing, HostFolderFoldersFirstCaseBlind) {
  qvtesting::FlashHome home;
  mkdir(home.Host("docs").c_str(), 0755);
  mkdir(home.Host("docs/b").c_str(), 0755);
  mkdir(home.Host("docs/A").c_str(), 0755);
  home.Write("docs/zeta.csv", "1");
  home.Write("docs/Alpha.csv", "22");
  home.Write("docs/mid.txt", "333");
  FlashFileDialogModel any(0, 1, "", "");
  ListFolderCounts counts;
  ASSERT_EQ(any.FillList("docs", false, counts), 0);
  EXPECT_EQ(Shown(any.List(), counts),
            (std::vector<std::string>{"A/", "b/", "Alpha.csv", "mid.txt", "zeta.csv"}));
  EXPECT_EQ(any.List().entries[counts.first + 2].size, 2u);

  // CSV tables: only *.csv, extensions kept.
  FlashFileDialogModel csv(0, 11, "", "");
  ASSERT_EQ(csv.FillList("docs", false, counts), 0);
  EXPECT_EQ(Shown(csv.List(), counts), (std::vector<std::string>{"A/", "b/", "Alpha.csv", "zeta.csv"}));
  // Folders only on device 4.
  FlashFileDialogModel folders(0, 4, "", "");
  ASSERT_EQ(folders.FillList("docs", false, counts), 0);
  EXPECT_EQ(Shown(folders.List(), counts), (std::vector<std::string>{"A/", "b/"}));
}

TEST(FolderListing, FullListKeeps200AndReportsIt) {
  qvtesting::FlashHome home;
  mkdir(home.Host("many").c_str(), 0755);
  for (int i = 0; i < 205; ++i) home.Write("many/f" + std::to_string(i) + ".txt", "");
  FlashFileDialogModel dialog(0, 1, "", "");
  ListFolderCounts counts;
  EXPECT_EQ(dialog.FillList("many", false, counts), -1);
  EXPECT_EQ(dialog.List().count, 201u);
  EXPECT_EQ(counts.files, 200u);
}

TEST(FolderListing, StorageMemoryNotebookNames) {
  qvtesting::FlashHome home;
  NotebookScope notebooks;
  ASSERT_EQ(FlashCreateFolder("Notes.SHF"), 0);
  ASSERT_EQ(FlashCreateFileDefault("Notes.SHF\\Plan.WSX"), 0);
  FlashCreateFolder("main.SHF");
  ASSERT_EQ(FlashCreateFileDefault("main.SHF\\Worksheaf Save.WSX"), 0);
  ASSERT_EQ(FlashCreateFileDefault("main.SHF\\Keep.WSX"), 0);

  FlashFileDialogModel folders(5, -1, "Notes.SHF", "Plan.WSX");
  EXPECT_EQ(folders.Device(), 8);
  EXPECT_EQ(folders.FolderName(), "Notes");
  EXPECT_EQ(folders.FileName(), "Plan");
  ListFolderCounts counts;
  ASSERT_EQ(folders.FillList("", false, counts), 0);
  std::vector<std::string> top = Shown(folders.List(), counts);
  EXPECT_NE(std::find(top.begin(), top.end(), "Notes/"), top.end());

  FlashFileDialogModel files(5, -1, "", "");
  ASSERT_EQ(files.FillList("Notes", true, counts), 0);
  EXPECT_EQ(Shown(files.List(), counts), std::vector<std::string>{"Plan"});
  ASSERT_EQ(files.FillList("main", true, counts), 0);
  EXPECT_EQ(Shown(files.List(), counts), std::vector<std::string>{"Keep"});
}

int PickSecond(const std::string&, const std::string&, const std::vector<std::string>& names) {
  return names.size() > 1 ? 1 : -1;
}

TEST(FolderListing, NotebookFolderPicker) {
  qvtesting::FlashHome home;
  NotebookScope notebooks;
  for (const char* folder : {"beta.SHF", "Alpha.SHF", "gamma.XYZ", "alpha2.SHF"}) FlashCreateFolder(folder);
  std::vector<std::string> names = FillNotebookFolderNames();
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "alpha2", "beta"}));
  EXPECT_EQ(CountNotebookFolders(), 3);
  std::string chosen = "old";
  EXPECT_EQ(GetSelectedFlashFolderName("Move", "Move items to\ranother folder", chosen), 0);
  EXPECT_EQ(chosen, "");
  SetFolderPicker(PickSecond);
  EXPECT_EQ(GetSelectedFlashFolderName("Move", "Move items to\ranother folder", chosen), 1);
  SetFolderPicker(nullptr);
  EXPECT_EQ(chosen, "alpha2");
}

TEST(FileDialogModel, NamesAndFolderCreation) {
  qvtesting::FlashHome home;
  NotebookScope notebooks;
  FlashFileDialogModel notebook(5, -1, "", "");
  EXPECT_EQ(notebook.SetFileName("Plan"), 0);
  EXPECT_EQ(notebook.FileName(), "Plan.WSX");
  EXPECT_EQ(notebook.FileNameWithoutExtension(), "Plan");
  EXPECT_EQ(notebook.SetFolderName("Work.SHF"), 0);
  EXPECT_EQ(notebook.FolderNameWithoutExtension(), "Work");
  EXPECT_EQ(notebook.CreateFolder("", false, "", {}), -2);
  EXPECT_EQ(notebook.CreateFolder(std::string(21, 'n'), false, "", {}), -3);
  EXPECT_EQ(notebook.CreateFolder("a/b", false, "", {}), -3);
  EXPECT_EQ(notebook.CreateFolder(" lead", false, "", {}), -3);
  EXPECT_EQ(notebook.CreateFolder(std::string(20, 'n'), false, "", {}), 0);
  EXPECT_EQ(notebook.CreateFailureText(-4), "Insufficient Storage Memory");

  FlashFileDialogModel host(0, 1, "", "");
  EXPECT_EQ(host.SetFileName("x.csv"), 1);
  EXPECT_EQ(host.FileName(), "x.csv");
  EXPECT_EQ(host.CreateFolder("pics", true, "", {}), 0);
  EXPECT_TRUE(home.Exists("pics"));
  EXPECT_EQ(host.CreateFolder("pics", true, "", {"pics"}), -13);
  EXPECT_EQ(host.CreateFolder(".hidden", true, "", {}), -2);
  EXPECT_EQ(host.CreateFailureText(-7), "Can't Create");
}

}  // namespace
