#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/temp_folder.h"

namespace {

TEST(SafeOutputFile, CommitReplacesAndDiscardKeepsTheOldFile) {
  qvtesting::TempFolder folder;
  std::string path = folder.Path("state.bin");
  ASSERT_TRUE(platform::WriteWholeFile(path, "old", 3));

  {
    platform::SafeOutputFile file;
    ASSERT_TRUE(file.Open(path));
    ASSERT_TRUE(file.Write("new contents", 12));
    // Destroyed without Commit: the old file stays and no temporary remains.
  }
  std::string contents;
  ASSERT_TRUE(platform::ReadWholeFile(path, contents));
  EXPECT_EQ(contents, "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path("")), {}), 1);

  platform::SafeOutputFile file;
  ASSERT_TRUE(file.Open(path));
  ASSERT_TRUE(file.Write("new", 3));
  ASSERT_TRUE(file.Commit());
  ASSERT_TRUE(platform::ReadWholeFile(path, contents));
  EXPECT_EQ(contents, "new");
}

TEST(SafeOutputFile, FailsInAMissingFolder) {
  qvtesting::TempFolder folder;
  platform::SafeOutputFile file;
  EXPECT_FALSE(file.Open(folder.Path("no/such/folder/file")));
  EXPECT_FALSE(file.Commit());
}

TEST(InputFile, ReadsPeeksAndCountsWhatRemains) {
  qvtesting::TempFolder folder;
  std::string path = folder.Path("in.bin");
  ASSERT_TRUE(platform::WriteWholeFile(path, "abcdef", 6));
  platform::InputFile file;
  EXPECT_FALSE(file.Open(folder.Path("missing")));
  ASSERT_TRUE(file.Open(path));
  EXPECT_EQ(file.Remaining(), 6u);
  EXPECT_EQ(file.Peek(), 'a');
  EXPECT_EQ(file.Get(), 'a');
  char buffer[8] = {};
  EXPECT_EQ(file.Read(buffer, 8), 5u);
  EXPECT_EQ(std::string(buffer), "bcdef");
  EXPECT_EQ(file.Remaining(), 0u);
  EXPECT_EQ(file.Get(), -1);
  // A folder is no file to read.
  EXPECT_FALSE(file.Open(folder.Path("")));
}

}  // namespace
