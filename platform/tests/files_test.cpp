#include "platform/files/files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/files/folders.h"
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

// A size bound refuses a larger file before reading it: a 2 GB sparse file
// would otherwise be read whole.
TEST(ReadWholeFile, RefusesAFileAboveTheBoundBeforeReading) {
  qvtesting::TempFolder folder;
  std::string path = folder.Path("big.qxz");
  ASSERT_TRUE(platform::WriteWholeFile(path, "x", 1));
  std::filesystem::resize_file(path, uint64_t{2} << 30);
  std::string contents;
  EXPECT_FALSE(platform::ReadWholeFile(path, contents, 8u << 20));
  EXPECT_TRUE(contents.empty());
  std::filesystem::resize_file(path, 8u << 20);
  EXPECT_TRUE(platform::ReadWholeFile(path, contents, 8u << 20));
  EXPECT_EQ(contents.size(), size_t{8} << 20);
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

// Only regular files open, and opening never waits: a FIFO with nobody at
// its other end would otherwise block the reader (or writer) forever.
TEST(Files, AFifoIsNoFileToReadOrWrite) {
  qvtesting::TempFolder folder;
  const std::string fifo = folder.Path("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  platform::InputFile in;
  EXPECT_FALSE(in.Open(fifo));
  std::string contents;
  EXPECT_FALSE(platform::ReadWholeFile(fifo, contents));
  EXPECT_EQ(platform::OpenDescriptor(fifo, platform::OpenMode::kRead), -EINVAL);
  // Writing alone fails already at the open (ENXIO: no reader).
  for (platform::OpenMode mode :
       {platform::OpenMode::kWrite, platform::OpenMode::kReadWrite, platform::OpenMode::kCreateTruncate}) {
    EXPECT_LT(platform::OpenDescriptor(fifo, mode), 0);
  }
  EXPECT_EQ(platform::OpenDescriptor(folder.Path(""), platform::OpenMode::kRead), -EISDIR);
  platform::SafeOutputFile out;
  EXPECT_FALSE(out.Open(fifo));
  EXPECT_EQ(out.Error(), EINVAL);
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

}  // namespace
