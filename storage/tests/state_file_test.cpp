#include "storage/files/state_file.h"

#include <gtest/gtest.h>

#include "testing/generator_check.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "storage/files/flash_file_system.h"
#include "storage/files/flash_name_sanitise.h"
#include "storage/memory/main_memory.h"
#include "storage/files/memory_images.h"
#include "testing/sample_state.h"
#include "testing/temp_folder.h"

namespace {

using qvtesting::DescribeState;

// Writes state-file text by hand, keeping the running sum.
class Text {
 public:
  Text& Hex(uint32_t value, int digits) {
    char buffer[9];
    std::snprintf(buffer, sizeof buffer, "%0*x", digits, value);
    text += buffer;
    for (int i = 0; i < digits / 2; ++i) sum = static_cast<uint8_t>(sum + (value >> (8 * i)));
    return *this;
  }
  Text& Raw(const std::string& bytes) {
    text += bytes;
    for (unsigned char c : bytes) sum = static_cast<uint8_t>(sum + c);
    return *this;
  }
  Text& Folder(const std::string& name, int files) { return Hex(1, 2).Hex(name.size(), 4).Raw(name).Hex(files, 4); }
  Text& File(const std::string& name, const std::string& contents) {
    return Hex(2, 2).Hex(name.size(), 4).Raw(name).Hex(1, 2).Hex(0, 2).Hex(contents.size(), 8).Raw(contents);
  }
  Text& Checksum() {
    Hex(4, 2);
    return Hex(static_cast<uint8_t>(256 - sum), 2);
  }
  std::string text;
  uint8_t sum = 0;
};

class StateFileTest : public ::testing::Test {
 protected:
  void SetUp() override { qvtesting::FillSampleState(fs); }
  std::string Write(const std::string& contents) {
    std::string path = folder.Path("state.qvz");
    platform::WriteWholeFile(path, contents.data(), contents.size());
    return path;
  }
  std::string Saved() {
    std::string path = folder.Path("saved.qvz");
    EXPECT_EQ(SaveStateFile(fs, path), 1);
    std::string contents;
    platform::ReadWholeFile(path, contents);
    return contents;
  }

  qvtesting::TempFolder folder;
  FlashFileSystem fs;
};

TEST_F(StateFileTest, SaveAndLoadGiveTheSameState) {
  std::string file = Saved();
  EXPECT_EQ(file.substr(0, 8), "00020002");  // version 2, two folders
  EXPECT_EQ(MemoryChanged(fs), 0);

  FlashFileSystem loaded;
  loaded.Memory().SetBase(0x30000000);
  ASSERT_EQ(LoadStateFile(loaded, folder.Path("saved.qvz")), 1);
  EXPECT_EQ(DescribeState(loaded), DescribeState(fs));
  EXPECT_EQ(qvtesting::ItemBytes(loaded, "main", "comp"), qvtesting::ItemBytes(fs, "main", "comp"));
  EXPECT_EQ(MemoryChanged(loaded), 0);
  EXPECT_FALSE(loaded.LoadFailed());
}

TEST_F(StateFileTest, OneByteCorruptionAnywhereFailsAndKeepsTheOldState) {
  std::string file = Saved();
  FlashFileSystem target;
  qvtesting::FillSampleState(target);
  ASSERT_EQ(McsStoreItem("main", "keep", 1, 12, "keepkeepkeep"), 0);
  std::vector<std::string> before = DescribeState(target);
  // Every region: header, folder and file records, the memory record's
  // fields and zlib data, and the checksum.
  size_t memory = file.find("03", file.find("ro.txt"));
  std::vector<size_t> positions = {1, 5, 9, 12, 20, file.find("notes"), file.find("line two"), memory + 1,
                                   memory + 5, memory + 14, memory + 22, memory + 30, memory + 200,
                                   file.size() - 3, file.size() - 1};
  for (size_t at : positions) {
    std::string damaged = file;
    damaged[at] = static_cast<char>(damaged[at] ^ 0x04);
    std::string path = Write(damaged);
    EXPECT_EQ(LoadStateFile(target, path), 0) << at;
    EXPECT_TRUE(target.LoadFailed());
    EXPECT_EQ(DescribeState(target), before) << at;
    std::string after;
    platform::ReadWholeFile(path, after);
    EXPECT_EQ(after, damaged);
  }
}

TEST_F(StateFileTest, TruncationAtEveryRecordBoundary) {
  std::string file = Saved();
  std::vector<size_t> cuts = {0, 4, 8};
  for (size_t at = file.find("01", 8); at != std::string::npos && at < file.size();) {
    cuts.push_back(at);
    size_t next = std::string::npos;
    // Record boundaries: each folder and file record starts with its tag.
    for (const std::string& marker : {std::string("010008docs.SHF"), std::string("020005empty"),
                                      std::string("020006ro.txt"), std::string("010008main.SHF"),
                                      std::string("020005notes"), std::string("03")}) {
      size_t found = file.find(marker, at + 1);
      if (found != std::string::npos && found < next) next = found;
    }
    at = next;
  }
  size_t checksum = file.size() - 4;
  cuts.push_back(checksum);
  FlashFileSystem target;
  NewCalculatorState(target);
  std::vector<std::string> before = DescribeState(target);
  for (size_t cut : cuts) {
    if (cut >= checksum) continue;
    EXPECT_EQ(LoadStateFile(target, Write(file.substr(0, cut))), 0) << cut;
    EXPECT_EQ(DescribeState(target), before);
  }
}

// A whole state ends in its checksum record, right, with nothing after it;
// otherwise the load fails, changes nothing and leaves the file alone.
TEST_F(StateFileTest, AWholeStateMustEndInItsChecksum) {
  const std::string file = Saved();
  const size_t end = file.size();
  ASSERT_EQ(file.substr(end - 4, 2), "04");
  std::string edited = file;  // a byte of a file's contents changed, checksum cut
  edited[file.find("line two")] ^= 0x04;
  std::string replaced = file.substr(0, end - 2) + (file.substr(end - 2) == "5a" ? "5b" : "5a");
  struct Case {
    const char* what;
    std::string contents;
    uint64_t zeroTail;  // zero bytes added behind the contents (a sparse file)
  };
  const Case cases[] = {
      {"checksum record cut", file.substr(0, end - 4), 0},
      {"checksum cut to its tag", file.substr(0, end - 2), 0},
      {"checksum cut to one digit", file.substr(0, end - 1), 0},
      {"data edited and checksum cut", edited.substr(0, end - 4), 0},
      {"checksum replaced by a wrong one", replaced, 0},
      {"checksum replaced by empty records", file.substr(0, end - 4) + "0506", 0},
      {"checksum replaced by text", file.substr(0, end - 4) + "zz", 0},
      {"a line end after the checksum", file + "\n", 0},
      {"a second checksum record", file + "0400", 0},
      {"a zero byte after the checksum", file + std::string(1, '\0'), 0},
      {"5 GB of zeros after the checksum", file, uint64_t{5} << 30},
  };
  FlashFileSystem target;
  qvtesting::FillSampleState(target);
  ASSERT_EQ(McsStoreItem("main", "keep", 1, 12, "keepkeepkeep"), 0);
  const std::vector<std::string> before = DescribeState(target);
  const std::string path = folder.Path("state.qvz");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(c.contents);
    if (c.zeroTail != 0) std::filesystem::resize_file(path, c.contents.size() + c.zeroTail);
    EXPECT_EQ(LoadStateFile(target, path), 0);
    EXPECT_TRUE(target.LoadFailed());
    EXPECT_EQ(DescribeState(target), before);
    EXPECT_EQ(std::filesystem::file_size(path), c.contents.size() + c.zeroTail);
  }
  std::filesystem::remove(path);
  // The file as saved loads.
  EXPECT_EQ(LoadStateFile(target, Write(file)), 1);
  EXPECT_EQ(DescribeState(target), DescribeState(fs));
}

// Readers open regular files only: a FIFO neither blocks nor loads.
TEST_F(StateFileTest, AFifoIsRefusedWithoutWaiting) {
  const std::string fifo = folder.Path("pipe.qvz");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::vector<std::string> before = DescribeState(fs);
  EXPECT_EQ(LoadStateFile(fs, fifo), 0);
  EXPECT_EQ(DescribeState(fs), before);
  EXPECT_EQ(ReadMemoryImageFile(fs, fifo), 0);
  EXPECT_EQ(DescribeState(fs), before);
}

// Saving over an existing target: a read-only file is refused and left as
// it was; a file keeps its permission bits; a symbolic link keeps being a
// link, and the file it names (also one not there yet) gets the state.
TEST_F(StateFileTest, SavingRespectsTheTarget) {
  namespace fsys = std::filesystem;
  const std::string state = Saved();
  const fsys::path dir = folder.Path("");
  fsys::create_directory(dir / "real");
  struct Case {
    const char* what;
    const char* saveTo;   // the path given to the save
    const char* written;  // the file that must hold the state afterwards ("" for none)
    fsys::perms mode;     // the permissions of the existing file before and after
    int error;            // the host error the save reports
  };
  const Case cases[] = {
      {"read-only file", "ro.qvz", "", fsys::perms::owner_read | fsys::perms::group_read, EACCES},
      {"file of mode 640", "own.qvz", "own.qvz", fsys::perms::owner_read | fsys::perms::owner_write |
                                                     fsys::perms::group_read, 0},
      {"link to a file", "link.qvz", "real/linked.qvz", fsys::perms::owner_read | fsys::perms::owner_write, 0},
      {"link to a link to a read-only file", "link2.qvz", "", fsys::perms::owner_read, EACCES},
      {"link to a missing file", "dangling.qvz", "real/new.qvz", fsys::perms::none, 0},
  };
  std::vector<std::string> existing = {"ro.qvz", "own.qvz", "real/linked.qvz", "real/ro.qvz"};
  for (const std::string& name : existing) platform::WriteWholeFile((dir / name).string(), "old", 3);
  fsys::permissions(dir / "ro.qvz", cases[0].mode);
  fsys::permissions(dir / "own.qvz", cases[1].mode);
  fsys::permissions(dir / "real/linked.qvz", cases[2].mode);
  fsys::permissions(dir / "real/ro.qvz", cases[3].mode);
  fsys::create_symlink("real/linked.qvz", dir / "link.qvz");
  fsys::create_symlink("ro.qvz", dir / "real/ro-link.qvz");
  fsys::create_symlink("real/ro-link.qvz", dir / "link2.qvz");
  fsys::create_symlink("new.qvz", dir / "real/dangling");
  fsys::create_symlink("real/dangling", dir / "dangling.qvz");

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fsys::path given = dir / c.saveTo;
    const bool wasLink = fsys::is_symlink(given);
    int error = -1;
    EXPECT_EQ(SaveStateFile(fs, given.string(), &error), c.error == 0 ? 1 : 0);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(fsys::is_symlink(given), wasLink);
    std::string contents;
    if (c.written[0] != 0) {
      ASSERT_TRUE(platform::ReadWholeFile((dir / c.written).string(), contents));
      EXPECT_EQ(contents, state);
      if (c.mode != fsys::perms::none) {
        EXPECT_EQ(fsys::status(dir / c.written).permissions(), c.mode);
      }
    } else {
      ASSERT_TRUE(platform::ReadWholeFile(given.string(), contents));
      EXPECT_EQ(contents, "old");
      EXPECT_EQ(fsys::status(given).permissions(), c.mode);
    }
  }
  // No temporary file is left behind anywhere.
  for (const auto& entry : fsys::recursive_directory_iterator(dir)) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

TEST_F(StateFileTest, VersionOneCarriesStorageMemoryOnly) {
  std::vector<std::string> memory;
  for (const std::string& line : DescribeState(fs))
    if (line.find('\\') == std::string::npos) memory.push_back(line);
  Text v1;
  v1.Hex(1, 4).Hex(2, 4).Folder("a.SHF", 1).File("one", "1").Folder("b.SHF", 1).File("two", "22");
  ASSERT_EQ(LoadStateFile(fs, Write(v1.text)), 1);
  std::vector<std::string> state = DescribeState(fs);
  ASSERT_EQ(state.size(), memory.size() + 2);
  EXPECT_TRUE(std::equal(memory.begin(), memory.end(), state.begin()));
  EXPECT_EQ(state[memory.size()].substr(0, 9), "a.SHF\\one");
  // A checksum record, or any tag from 3 on, does not belong in version 1.
  Text tagged = v1;
  tagged.Checksum();
  EXPECT_EQ(LoadStateFile(fs, Write(tagged.text)), 0);
}

TEST_F(StateFileTest, RecordsThatCannotBeLoaded) {
  const std::string cases[] = {
      Text().Hex(2, 4).Hex(1, 4).Folder("a.SHF", 0).Checksum().text,        // version 2 without memory
      Text().Hex(3, 4).Hex(0, 4).text,                                      // unknown version
      Text().Hex(1, 4).Hex(1, 4).File("lost", "x").text,                    // file before any folder
      Text().Hex(1, 4).Hex(1, 4).Hex(7, 2).text,                            // unknown tag
      Text().Hex(1, 4).Hex(1, 4).Hex(1, 2).Hex(0, 4).text,                  // empty name
      Text().Hex(1, 4).Hex(1, 4).Hex(1, 2).Hex(300, 4).Raw(std::string(300, 'a')).Hex(0, 4).text,
      Text().Hex(1, 4).Hex(1, 4).Hex(1, 2).Hex(3, 4).Raw(std::string("a\0b", 3)).Hex(0, 4).text,
      Text().Hex(1, 4).Hex(1, 4).Folder("a.SHF", 1).Hex(2, 2).Hex(1, 4).Raw("f").Hex(1, 2).Hex(0, 2)
          .Hex(0xFFFFFFF0, 8).Raw("short").text,                            // size beyond the file
      "",
  };
  std::vector<std::string> before = DescribeState(fs);
  for (const std::string& file : cases) {
    EXPECT_EQ(LoadStateFile(fs, Write(file)), 0) << file;
    EXPECT_EQ(DescribeState(fs), before);
  }
  EXPECT_EQ(LoadStateFile(fs, folder.Path("missing.qvz")), 0);
}

TEST_F(StateFileTest, FolderRecordsOfTheSameNameMerge) {
  Text v1;
  v1.Hex(1, 4).Hex(2, 4).Folder("a.SHF", 2).File("x", "first").File("y", "y").Folder("a.SHF", 2)
      .File("x", "second").File("z", "z");
  ASSERT_EQ(LoadStateFile(fs, Write(v1.text)), 1);
  ASSERT_EQ(fs.Folders().size(), 1u);
  const auto& files = fs.Folders()[0]->files;
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(std::string(files[0]->data.begin(), files[0]->data.end()), "first");
  EXPECT_EQ(files[2]->Name(), "z");
}

TEST_F(StateFileTest, OpenSanitisesNamesSavesAgainAndKeepsCollidingNamesApart) {
  Text v1;
  v1.Hex(1, 4).Hex(1, 4).Folder("main.SHF", 3).File("\xEC\x02.txt", "accented").File("A.txt", "plain")
      .File("a:b", "colon");
  // Open gives a version-2 file back; start from a version-1 one.
  std::string path = Write(v1.text);
  ASSERT_EQ(OpenStateFile(fs, path), 1);
  std::vector<std::string> names;
  for (const auto& file : fs.Folders()[0]->files) names.push_back(file->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"A~2.txt", "A.txt", "a_b"}));
  std::string saved;
  platform::ReadWholeFile(path, saved);
  EXPECT_EQ(saved.substr(0, 4), "0002");
  FlashFileSystem again;
  ASSERT_EQ(OpenStateFile(again, path), 1);
  EXPECT_EQ(DescribeState(again), DescribeState(fs));
  // A failed open leaves a fresh state and the file untouched.
  std::string broken = Write("0002zz");
  EXPECT_EQ(OpenStateFile(again, broken), 0);
  ASSERT_EQ(again.Folders().size(), 1u);
  EXPECT_EQ(again.Folders()[0]->Name(), "main.SHF");
  EXPECT_TRUE(again.LoadFailed());
}

TEST_F(StateFileTest, AFailedSaveKeepsTheOldFile) {
  std::string path = folder.Path("keep.qvz");
  platform::WriteWholeFile(path, "old", 3);
  FlashFileSystem empty;  // no main memory: the memory record cannot be written
  ASSERT_EQ(empty.CreateFolder("a.SHF"), 0);
  EXPECT_EQ(SaveStateFile(empty, path), 0);
  std::string contents;
  platform::ReadWholeFile(path, contents);
  EXPECT_EQ(contents, "old");
  EXPECT_TRUE(empty.IsModified());
}

TEST(SanitiseFlashName, Cases) {
  struct Case {
    std::string name, expected;
  };
  const Case cases[] = {
      {"\xEC\x02", "A"},
      {"\xED\x07x", "aex"},
      {"\xEC\xA1\xED\xBA", "Az"},
      {"\xEE\x04r", "pir"},
      {"\xEC\x11", "EC11"},
      {"\xED\xE0", "EDE0"},
      {"a\"*/:<>?|b", "a________b"},
      {"\xEC", "\xEC"},
      {"\x90*", "\x90*"},  // the second byte of another two-byte character is kept
      {std::string(26, 'n') + ".abc", std::string(20, 'n') + ".abc"},
      {std::string(25, 'n') + ".abcd", std::string(20, 'n')},
      {std::string(20, 'n'), std::string(20, 'n')},
      {std::string(21, 'n'), std::string(20, 'n')},
      {"a\\" + std::string(22, 'n'), "a\\" + std::string(20, 'n')},
  };
  for (const Case& c : cases) {
    std::string name = c.name;
    SanitiseFlashName(name);
    EXPECT_EQ(name, c.expected) << c.name;
  }
}

TEST(FlashNameTable, GeneratedFileIsCurrent) {
  QV_EXPECT_GENERATED_CURRENT("gen_flash_name_table.py", "storage/generated/flash_name_table.h");
}

}  // namespace
