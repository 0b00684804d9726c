// The flash-drive layer over a temporary home folder: path mapping and its
// confinement, entries, handles, searches and the storage-memory device.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>

#include "platform/files/files.h"
#include "storage/flash/flash_path.h"
#include "storage/flash/home_folder.h"
#include "storage/files/flash_functions.h"
#include "testing/flash_home.h"

namespace {

// The flash layer takes 16-bit paths; this lets the tests write them as ordinary strings.
std::u16string W(const std::string& text) { return WidenText(text); }
const std::string kDrive = "\\\\fls0\\";

TEST(FlashPath, DriveKinds) {
  // The bare name "fls0" counts as the flash drive, while any other name without a drive letter or
  // a leading double backslash is invalid here.
  struct Case {
    const char* path;
    int kind;
  } cases[] = {{"\\\\fls0\\a.txt", kDriveFlash}, {"fls0", kDriveFlash},       {"C:\\x", kDriveHost},
               {"\\\\server\\x", kDriveHost},    {"ab", kDriveInvalid},      {"abc", kDriveInvalid},
               {"fls1\\x", kDriveInvalid}};
  for (const Case& c : cases) EXPECT_EQ(FlashPath::GetDriveKind(W(c.path).c_str()), c.kind) << c.path;
}

TEST(FlashPath, MapsOnlyIntoTheHomeFolder) {
  qvtesting::FlashHome home;
  mkdir(home.Host("sub").c_str(), 0755);
  mkdir(home.Outside("elsewhere").c_str(), 0755);
  // One link leads out of the home folder and one stays inside, to show that the target decides
  // and not the link itself.
  symlink(home.Outside("elsewhere").c_str(), home.Host("out").c_str());
  symlink(home.Host("sub").c_str(), home.Host("in").c_str());
  FlashPath flash;
  // MapPath is stricter than GetDriveKind: "fls0\x" is refused because the full prefix with its
  // leading backslashes is required. Forward slashes are refused as well, since the host would
  // take them as separators.
  struct Case {
    std::string path;
    int code;
    std::string host;  // relative to the home folder
  } cases[] = {
      {kDrive + "a.txt", 0, "a.txt"},
      {kDrive + "sub\\b.txt", 0, "sub/b.txt"},
      {kDrive + "sub\\", 0, "sub"},
      {kDrive + "in\\x", 0, "sub/x"},                       // a link that stays inside
      {kDrive + "out\\x", kFlashAccessDenied, ""},          // a link that leads out
      {kDrive + "out", kFlashAccessDenied, ""},
      {kDrive + "..\\x", kFlashInvalidName, ""},
      {kDrive + "sub\\..\\..\\x", kFlashInvalidName, ""},
      {kDrive + ".", kFlashInvalidName, ""},
      {kDrive + "/etc/passwd", kFlashInvalidName, ""},
      {kDrive + "a\\\\b", kFlashInvalidName, ""},
      {kDrive + "C:\\x", kFlashInvalidName, ""},
      {kDrive + "sub/../../x", kFlashInvalidName, ""},
      {"C:\\x", kFlashInvalidName, ""},
      {"\\\\server\\share\\x", kFlashInvalidName, ""},
      {"fls0\\x", kFlashInvalidName, ""},
      {"/etc/passwd", kFlashInvalidName, ""},
      {"a.txt", kFlashInvalidName, ""},
  };
  for (const Case& c : cases) {
    std::string host;
    EXPECT_EQ(flash.MapPath(W(c.path).c_str(), true, host), c.code) << c.path;
    if (c.code == 0) {
      // Mapped paths have their links resolved, so the expected base is resolved too; the
      // temporary folder may itself lie behind a link. realpath allocates the result, which is
      // freed below.
      char* real = realpath(home.Host("").c_str(), nullptr);
      EXPECT_EQ(host, std::string(real) + "/" + c.host) << c.path;
      free(real);
    }
  }
  // Without a home folder nothing maps.
  SetHomeFolder("");
  // A new FlashPath is made after the home folder is cleared, so this one has no base to map into.
  FlashPath none;
  std::string host;
  EXPECT_EQ(none.MapPath(W(kDrive + "a.txt").c_str(), true, host), kFlashPathTooLong);
}

TEST(FlashPath, CreateEntry) {
  qvtesting::FlashHome home;
  FlashPath flash;
  // Device names are refused in upper case, with or without an extension, while lower-case "con"
  // is an ordinary file name.
  EXPECT_EQ(flash.CreateEntry(W(kDrive + "CON").c_str(), 1, nullptr), kFlashInvalidName);
  EXPECT_EQ(flash.CreateEntry(W(kDrive + "LPT3.dat").c_str(), 1, nullptr), kFlashInvalidName);
  EXPECT_EQ(flash.CreateEntry(W(kDrive + "con").c_str(), 1, nullptr), 0);
  EXPECT_TRUE(home.Exists("con"));

  home.Write("data.bin", "old contents here");
  // Creating over an existing file discards its 17 bytes and leaves exactly the requested 10, all
  // zero.
  uint32_t size = 10;
  EXPECT_EQ(flash.CreateEntry(W(kDrive + "data.bin").c_str(), 1, &size), 0);
  EXPECT_EQ(home.Read("data.bin"), std::string(10, '\0'));

  // Type 5 makes a folder and type 1 a file. A second folder of the same name is an error, unlike
  // a file, which is replaced.
  EXPECT_EQ(flash.CreateEntry(W(kDrive + "folder").c_str(), 5, nullptr), 0);
  EXPECT_EQ(flash.CreateEntry(W(kDrive + "folder").c_str(), 5, nullptr), kFlashExists);
  // A missing parent folder is reported with the path-too-long code, not as not found.
  EXPECT_EQ(flash.CreateEntry(W(kDrive + "missing\\folder").c_str(), 5, nullptr), kFlashPathTooLong);

  // Lengths count after the prefix: 245 bytes are too many for a folder,
  // 256 are allowed for a file (and then the home folder's path must still
  // leave room on the host).
  std::string a(128, 'a');
  // 128 + 1 + 116 = 245 is refused and 115 gives the allowed 244. The second argument is 1 for a
  // folder and 0 for a file, unlike the type numbers of CreateEntry.
  EXPECT_EQ(FlashPath::CheckPathLength(W(kDrive + a + "\\" + std::string(116, 'b')).c_str(), 1), kFlashPathTooLong);
  EXPECT_EQ(FlashPath::CheckPathLength(W(kDrive + a + "\\" + std::string(115, 'b')).c_str(), 1), 0);
  EXPECT_EQ(FlashPath::CheckPathLength(W(kDrive + a + "\\" + std::string(127, 'b')).c_str(), 0), 0);
  EXPECT_EQ(FlashPath::CheckPathLength(W(kDrive + a + "\\" + std::string(128, 'b')).c_str(), 0), kFlashPathTooLong);
  // The parent has to exist, or the calls below would fail for that reason and not for their
  // length.
  ASSERT_EQ(flash.CreateEntry(W(kDrive + a).c_str(), 5, nullptr), 0);
  EXPECT_EQ(flash.CreateEntry(W(kDrive + a + "\\" + std::string(116, 'b')).c_str(), 5, nullptr), kFlashPathTooLong);
  // Base, folder, one separator and file name may come to 264 together. With a base of 30
  // characters, room is 264 - 30 - 128 - 1 = 105.
  size_t room = 264 - flash.Base().size() - a.size() - 1;
  EXPECT_EQ(flash.CreateEntry(W(kDrive + a + "\\" + std::string(room, 'b')).c_str(), 1, nullptr), 0);
  // One character more than the room is refused, although the length after the prefix alone would
  // be allowed.
  EXPECT_EQ(flash.CreateEntry(W(kDrive + a + "\\" + std::string(room + 1, 'b')).c_str(), 1, nullptr),
            kFlashPathTooLong);
}

TEST(FlashPath, DeleteEntry) {
  qvtesting::FlashHome home;
  FlashPath flash;
  home.Write("ro.txt", "x");
  chmod(home.Host("ro.txt").c_str(), 0444);
  // The host would let a read-only file be removed, since that depends on the folder's
  // permissions. The refusal comes from this layer.
  EXPECT_EQ(flash.DeleteEntry(W(kDrive + "ro.txt").c_str()), kFlashAccessDenied);
  EXPECT_TRUE(home.Exists("ro.txt"));
  SetProtectReadOnly(0);
  EXPECT_EQ(flash.DeleteEntry(W(kDrive + "ro.txt").c_str()), 0);
  // The switch is shared by all callers, so it is put back for the tests that follow.
  SetProtectReadOnly(1);
  EXPECT_FALSE(home.Exists("ro.txt"));
  EXPECT_EQ(flash.DeleteEntry(W(kDrive + "ro.txt").c_str()), kFlashNotFound);

  // A folder goes with everything in it, but a link inside it is removed
  // without touching what it leads to.
  mkdir(home.Host("tree").c_str(), 0755);
  mkdir(home.Host("tree/sub").c_str(), 0755);
  home.Write("tree/sub/f", "1");
  mkdir(home.Outside("keep").c_str(), 0755);
  // The last argument is the number of bytes to write.
  platform::WriteWholeFile(home.Outside("keep/precious"), "p", 1);
  symlink(home.Outside("keep").c_str(), home.Host("tree/link").c_str());
  EXPECT_EQ(flash.DeleteEntry(W(kDrive + "tree").c_str()), 0);
  EXPECT_FALSE(home.Exists("tree"));
  EXPECT_TRUE(platform::FileExists(home.Outside("keep/precious")));

  // Never the home folder itself.
  EXPECT_EQ(flash.DeleteEntry(W(kDrive).c_str()), kFlashAccessDenied);
  EXPECT_TRUE(home.Exists(""));
}

// A host path carries single bytes: a name with a character from U+0100 up
// is refused, never narrowed (U+0100 would become a NUL that ends the host
// path early, so that "keep.txt\u0100.q2p" named keep.txt).
TEST(FlashPath, CharactersBeyondOneByteAreRefused) {
  qvtesting::FlashHome home;
  FlashPath flash;
  home.Write("keep.txt", "k");
  mkdir(home.Host("dir").c_str(), 0755);
  // W cannot produce this character, because it widens single bytes, so it is joined in as a
  // 16-bit literal.
  std::u16string file = W(kDrive + "keep.txt") + u"\u0100" + W(".q2p");
  // Cut to one byte, this name would become "dir" and the existing folder would be deleted.
  std::u16string folder = W(kDrive + "dir") + u"\u0100";
  // The low byte of U+4E2D is 0x2D, so cutting it down would create a file called "-.txt".
  std::u16string wide = W(kDrive) + u"\u4E2D.txt";
  EXPECT_EQ(flash.DeleteEntry(file.c_str()), kFlashInvalidName);
  EXPECT_EQ(flash.DeleteEntry(folder.c_str()), kFlashInvalidName);
  EXPECT_EQ(flash.CreateEntry(wide.c_str(), 1, nullptr), kFlashInvalidName);
  EXPECT_TRUE(home.Exists("keep.txt"));
  EXPECT_TRUE(home.Exists("dir"));
  // Characters up to U+00FF keep working.
  std::u16string latin = W(kDrive) + u"\u00E9.txt";
  EXPECT_EQ(flash.CreateEntry(latin.c_str(), 1, nullptr), 0);
}

TEST(FlashPath, ClearingTheDriveStaysInTheHomeFolder) {
  qvtesting::FlashHome home;
  home.Write("a", "1");
  mkdir(home.Host("f").c_str(), 0755);
  home.Write("f/b", "2");
  mkdir(home.Outside("keep").c_str(), 0755);
  platform::WriteWholeFile(home.Outside("keep/precious"), "p", 1);
  // Clearing has to remove this link as an entry and not walk through it into the folder outside.
  symlink(home.Outside("keep").c_str(), home.Host("link").c_str());
  FlashPath flash;
  // Only the flash drive can be cleared; a host path is turned away before anything is deleted.
  EXPECT_EQ(flash.DeleteAllFiles(u"C:\\x"), kFlashNotOnDrive);
  EXPECT_EQ(flash.DeleteAllFiles(u"fls0"), 0);
  EXPECT_TRUE(home.Exists(""));
  EXPECT_FALSE(home.Exists("a") || home.Exists("f") || home.Exists("link"));
  EXPECT_TRUE(platform::FileExists(home.Outside("keep/precious")));

  SetHomeFolder("");
  FlashPath unset;
  // With no home folder set, clearing reports an error and does not fall back to some other
  // folder.
  EXPECT_EQ(unset.DeleteAllFiles(u"fls0"), kFlashCannotSearch);
  // An empty path and the root are the two values that would make a clearing run disastrous.
  EXPECT_FALSE(IsHomeFolderSafeToClear(""));
  EXPECT_FALSE(IsHomeFolderSafeToClear("/"));
  EXPECT_TRUE(IsHomeFolderSafeToClear("/tmp/x"));
}

TEST(FlashPath, RenameEntry) {
  qvtesting::FlashHome home;
  FlashPath flash;
  home.Write("a", "1");
  home.Write("b", "2");
  // An existing target is not overwritten, which the contents of "b" confirm at the end.
  EXPECT_EQ(flash.RenameEntry(W(kDrive + "a").c_str(), W(kDrive + "b").c_str(), 0, 0), kFlashExists);
  // A missing source gives the cannot-search code, where DeleteEntry reports not found.
  EXPECT_EQ(flash.RenameEntry(W(kDrive + "zz").c_str(), W(kDrive + "c").c_str(), 0, 0), kFlashCannotSearch);
  // The new name has to meet the same rules as in CreateEntry, so neither a device name nor a step
  // upwards is accepted.
  EXPECT_EQ(flash.RenameEntry(W(kDrive + "a").c_str(), W(kDrive + "NUL").c_str(), 0, 0), kFlashInvalidName);
  EXPECT_EQ(flash.RenameEntry(W(kDrive + "a").c_str(), W(kDrive + "..\\a").c_str(), 0, 0), kFlashInvalidName);
  EXPECT_EQ(flash.RenameEntry(W(kDrive + "a").c_str(), W(kDrive + "c").c_str(), 0, 0), 0);
  EXPECT_EQ(home.Read("c"), "1");
  EXPECT_EQ(home.Read("b"), "2");
}

TEST(FlashPath, EntryInfoAndSearch) {
  qvtesting::FlashHome home;
  FlashPath flash;
  mkdir(home.Host("empty").c_str(), 0755);
  std::unique_ptr<FlashFind> find;
  // The search writes the name into this buffer, so it has the full path size.
  char16_t name[kFlashPathChars];
  FlashEntryInfo info;
  // Even an empty folder yields "." and ".." before the search ends, so callers have to skip these
  // two types.
  ASSERT_EQ(flash.FindFirst(W(kDrive + "empty\\*.*").c_str(), find, name, &info), 0);
  EXPECT_EQ(std::u16string(name), u".");
  EXPECT_EQ(info.type, kFlashTypeDot);
  ASSERT_EQ(flash.FindNext(find.get(), name, &info), 0);
  EXPECT_EQ(info.type, kFlashTypeDotDot);
  EXPECT_EQ(flash.FindNext(find.get(), name, &info), kFlashNoMoreEntries);
  EXPECT_EQ(flash.FindClose(find), 0);

  home.Write("WSHFWORK.tmp", "12345");
  home.Write(".hidden", "");
  mkdir(home.Host("dir").c_str(), 0755);
  mkdir(home.Outside("elsewhere").c_str(), 0755);
  symlink(home.Outside("elsewhere").c_str(), home.Host("out").c_str());
  // A map, because the order in which the host lists entries is not fixed.
  std::map<std::u16string, uint16_t> found;
  ASSERT_EQ(flash.FindFirst(W(kDrive + "*").c_str(), find, name, &info), 0);
  // FindFirst has already delivered an entry, so it is recorded before FindNext is asked for
  // another.
  do found[name] = info.type;
  while (flash.FindNext(find.get(), name, &info) == 0);
  EXPECT_EQ(found[u"WSHFWORK.tmp"], kFlashTypeWorkFile);
  // A leading dot adds the hidden bit to the file type, so comparing the whole value with the
  // plain file type would miss such files.
  EXPECT_EQ(found[u".hidden"], kFlashTypeFile | kFlashAttributeHidden);
  EXPECT_EQ(found[u"dir"], kFlashTypeFolder);
  EXPECT_EQ(found.count(u"out"), 0u);  // a link out of the home folder is not listed

  ASSERT_EQ(flash.GetEntryInfo(W(kDrive + "WSHFWORK.tmp").c_str(), &info), 0);
  // Asked for directly, the same file is a plain file; only the search reports the work-file type.
  EXPECT_EQ(info.type, kFlashTypeFile);
  EXPECT_EQ(info.size, 5u);
  EXPECT_EQ(info.secondSize, 5u);
  EXPECT_EQ(info.id, kFlashInfoId);
  EXPECT_EQ(info.marker, kFlashInfoMarker);
  ASSERT_EQ(flash.GetEntryInfo(W(kDrive + "dir").c_str(), &info), 0);
  // A folder has the fixed size 4096, whatever it contains.
  EXPECT_EQ(info.size, 4096u);
  EXPECT_EQ(flash.GetEntryInfo(W(kDrive + "none").c_str(), &info), kFlashNotFound);
  EXPECT_EQ(flash.GetEntryInfo(u"C:\\none", &info), kFlashNotOnDrive);
  int isFile = -1;
  EXPECT_EQ(flash.EntryExists(W(kDrive + "dir").c_str(), &isFile), 1);
  EXPECT_EQ(isFile, 0);
  // An entry behind a link that leads out counts as not existing, which matches the search above.
  EXPECT_EQ(flash.EntryExists(W(kDrive + "out\\x").c_str(), &isFile), 0);

  uint32_t free = 0;
  EXPECT_EQ(FlashPath::GetFreeSpace(u"fls0", &free), 0);
  // The free space is a constant for each kind of drive, not a measurement of the host disk.
  EXPECT_EQ(free, kFlashDriveFreeSpace);
  EXPECT_EQ(FlashPath::GetFreeSpace(u"C:\\", &free), 0);
  EXPECT_EQ(free, kHostPathFreeSpace);
  EXPECT_EQ(FlashPath::GetFreeSpace(u"xy", &free), kFlashNotOnDrive);
}

TEST(FlashPath, Handles) {
  qvtesting::FlashHome home;
  FlashPath flash;
  home.Write("f.bin", "0123456789");
  EXPECT_EQ(flash.OpenFile(W(kDrive + "missing").c_str(), 1), kFlashNotFound);
  // Mode 3 opens for reading and writing, which the steps below both need.
  int32_t handle = flash.OpenFile(W(kDrive + "f.bin").c_str(), 3);
  ASSERT_GT(handle, 0);
  // Bits 24 to 27 of a handle hold its kind, and 1 stands for a file on the flash drive.
  EXPECT_EQ((static_cast<uint32_t>(handle) >> 24) & 15, 1u);
  EXPECT_EQ(flash.GetFileLength(handle), 10);
  char buffer[8] = {};
  // Reads 4 bytes from position 3, "3456", and leaves the position at 7.
  EXPECT_EQ(flash.ReadFile(handle, buffer, 4, 3), 4);
  EXPECT_EQ(std::string(buffer, 4), "3456");
  EXPECT_EQ(flash.TellFile(handle), 7);
  // Origin 2 counts from the current position, 7 - 2 = 5, and not from the end as the C library's
  // value 2 does.
  EXPECT_EQ(flash.SeekFile(handle, -2, 2), 5);
  // A position before the start is refused, and the next call can still use the handle.
  EXPECT_EQ(flash.SeekFile(handle, -2, 0), kFlashBadPosition);
  EXPECT_EQ(flash.SeekFile(handle, 10, 0), 10);
  // The write at position 10, the end of the file, extends it to 12 bytes, so the read below finds
  // nothing left.
  EXPECT_EQ(flash.WriteFile(handle, "AB", 2), 2);
  EXPECT_EQ(flash.WriteFile(handle, "AB", 0), 0);
  EXPECT_EQ(flash.ReadFile(handle, buffer, 8, -1), 0);
  EXPECT_EQ(flash.CloseFile(handle), 0);
  EXPECT_EQ(home.Read("f.bin"), "0123456789AB");
  // A closed handle, a descriptor the layer did not open, a wrong kind.
  EXPECT_EQ(flash.CloseFile(handle), kFlashBadHandle);
  // The kind bits are right, but the number below them was not handed out by OpenFile, so it is
  // refused.
  EXPECT_EQ(flash.ReadFile((1 << 24) | 0, buffer, 1, 0), kFlashBadHandle);
  // Without the kind bits the value is not a flash handle at all, which has its own error code.
  EXPECT_EQ(flash.CloseFile(2), kFlashNotOnDrive);
  EXPECT_EQ(flash.WriteFile((1 << 24) | 1, "x", 1), kFlashAccessDenied);
  // Folders are not opened as files.
  mkdir(home.Host("dir").c_str(), 0755);
  // The host can open a folder for reading, so the layer has to refuse it itself.
  EXPECT_EQ(flash.OpenFile(W(kDrive + "dir").c_str(), 1), kFlashAccessDenied);
}

TEST(FlashPath, PairedFiles) {
  qvtesting::FlashHome home;
  // The pair's name puts "._" before the last part of the path, not before the whole path.
  EXPECT_EQ(PairedPath(kDrive + "d\\x.txt"), kDrive + "d\\._x.txt");
  // Two more characters would make this path 265 long, and the result is empty instead of cut
  // short.
  EXPECT_EQ(PairedPath(std::string(263, 'a')), "");
  home.Write("x.txt", "1");
  home.Write("._x.txt", "2");
  chmod(home.Host("._x.txt").c_str(), 0444);
  EXPECT_EQ(PairedFileExists(kDrive + "x.txt"), 1);
  // One call moves both files, even though the paired one is read-only.
  EXPECT_EQ(RenameWithPairedFile(kDrive + "x.txt", kDrive + "y.txt", 0), 0);
  EXPECT_TRUE(home.Exists("._y.txt"));
  DeletePairedFile(kDrive + "y.txt");  // read-only, yet it goes
  EXPECT_FALSE(home.Exists("._y.txt"));
  // Deleting the read-only pair must leave the protection switched on for everything else.
  EXPECT_EQ(ProtectReadOnly(), 1);
}

TEST(FlashPath, StorageMemoryDevice) {
  qvtesting::FlashHome home;
  FlashPath flash;
  // The path still has the drive prefix, but the device number sends it to storage memory.
  EXPECT_EQ(flash.CreateOnDevice(W(kDrive + "notes").c_str(), kStorageMemoryDevice, 5, nullptr), 0);
  EXPECT_EQ(flash.CreateOnDevice(W(kDrive + "notes").c_str(), kStorageMemoryDevice, 5, nullptr), kFlashExists);
  EXPECT_EQ(flash.CreateOnDevice(W(kDrive + "notes\\One").c_str(), kStorageMemoryDevice, 1, nullptr), 0);
  // Names are given without extensions: a folder gets .SHF and a file in it .WSX, so "notes\One"
  // is stored as notes.SHF\One.WSX.
  EXPECT_EQ(FlashExists("notes.SHF"), 1);
  uint32_t size = 0;
  uint8_t type = 0, attributes = 0;
  EXPECT_EQ(FlashGetInfo("notes.SHF\\One.WSX", &size, &type, &attributes), 0);

  FlashEntryInfo info;
  ASSERT_EQ(flash.GetEntryInfoOnDevice(W(kDrive + "notes\\One").c_str(), kStorageMemoryDevice, &info), 0);
  EXPECT_EQ(info.secondSize, 0u);
  ASSERT_EQ(flash.GetEntryInfoOnDevice(W(kDrive + "notes").c_str(), kStorageMemoryDevice, &info), 0);
  EXPECT_EQ(info.type, kFlashTypeFolder);
  EXPECT_EQ(flash.GetEntryInfoOnDevice(W(kDrive + "notes\\Two").c_str(), kStorageMemoryDevice, &info),
            kFlashNotFound);

  std::unique_ptr<FlashFind> find;
  char16_t name[kFlashPathChars];
  // Unlike the home folder, storage memory lists no "." or ".." entries, and the name comes back
  // with its extension.
  ASSERT_EQ(flash.FindFirstOnDevice(W(kDrive + "notes\\*").c_str(), find, kStorageMemoryDevice, name, &info), 0);
  EXPECT_EQ(std::u16string(name), u"One.WSX");
  EXPECT_EQ(flash.FindNextOnDevice(find.get(), kStorageMemoryDevice, name, &info), kFlashNoMoreEntries);
  EXPECT_EQ(flash.FindCloseOnDevice(find, kStorageMemoryDevice), 0);

  // Both names are again given without extensions, and the new one is found by the delete below.
  EXPECT_EQ(flash.RenameOnDevice(W(kDrive + "notes\\One").c_str(), W(kDrive + "notes\\Uno").c_str(),
                                 kStorageMemoryDevice, 0, 0),
            0);
  EXPECT_EQ(flash.DeleteOnDevice(W(kDrive + "notes\\Uno").c_str(), kStorageMemoryDevice), 0);
  EXPECT_EQ(flash.DeleteOnDevice(W(kDrive + "notes\\Uno").c_str(), kStorageMemoryDevice), kFlashNotFound);
  // Nothing of this touched the home folder.
  EXPECT_FALSE(home.Exists("notes"));
  // Any other device is the home folder.
  EXPECT_EQ(flash.CreateOnDevice(W(kDrive + "notes").c_str(), 2, 5, nullptr), 0);
  EXPECT_TRUE(home.Exists("notes"));
}

}  // namespace
