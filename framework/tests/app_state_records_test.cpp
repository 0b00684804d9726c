#include "framework/documents/app_state_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "storage/memory/main_memory.h"

namespace {

struct StateRecords : ::testing::Test {
  void SetUp() override {
    McsInitArena();
    SetStateRecordServices({});
  }
  void TearDown() override { SetStateRecordServices({}); }

  static bool Has(const char* folder, const char* name) {
    return McsFindItem(folder, name, nullptr, nullptr, nullptr, nullptr) == 0;
  }
  static std::string Data(const char* folder, const char* name) {
    uint8_t* data = nullptr;
    uint32_t size = 0;
    if (McsFindItem(folder, name, nullptr, nullptr, &data, &size) != 0) return "<none>";
    return std::string(reinterpret_cast<const char*>(data), size);
  }
  static std::string CurrentFolder() {
    char name[9] = {};
    McsGetCurrentFolder(name, nullptr, nullptr);
    return name;
  }
};

TEST_F(StateRecords, WriteItemInPlaceOrReplacing) {
  ASSERT_EQ(WriteItem("@REV3", "Rec", 5, 8, "ABCDEFGH"), 0);
  uint8_t* before = nullptr;
  McsFindItem("@REV3", "Rec", nullptr, &before, nullptr, nullptr);
  McsClearChanged();
  ASSERT_EQ(WriteItem("@REV3", "Rec", 5, 8, "12345678"), 0);  // same size and type: in place
  uint8_t* after = nullptr;
  McsFindItem("@REV3", "Rec", nullptr, &after, nullptr, nullptr);
  EXPECT_EQ(before, after);
  EXPECT_EQ(Data("@REV3", "Rec"), "12345678");
  ASSERT_EQ(WriteItem("@REV3", "Rec", 6, 8, "abcdefgh"), 0);  // another type: replaced
  uint8_t type = 0;
  McsFindItem("@REV3", "Rec", &type, nullptr, nullptr, nullptr);
  EXPECT_EQ(type, 6);
  EXPECT_EQ(Data("@REV3", "Rec"), "abcdefgh");
  ASSERT_EQ(WriteItem("@REV3", "Odd", 5, 6, "xyzxyz"), 0);  // rounded up to 8, zero-filled
  EXPECT_EQ(Data("@REV3", "Odd"), std::string("xyzxyz\0\0", 8));
}

TEST_F(StateRecords, FolderContextFallsBackToMain) {
  ASSERT_EQ(McsCreateFolder("Work", nullptr), 0);
  ASSERT_EQ(McsSelectFolder("Work", nullptr, nullptr), 0);
  ASSERT_EQ(SaveFolderContext(), 0);
  EXPECT_EQ(Data("@REV3", "SaveCtxt").substr(0, 4), "Work");
  ASSERT_EQ(McsSelectFolder("main", nullptr, nullptr), 0);
  ASSERT_EQ(RestoreFolderContext(), 0);
  EXPECT_EQ(CurrentFolder(), "Work");
  EXPECT_FALSE(Has("@REV3", "SaveCtxt"));

  ASSERT_EQ(SaveFolderContext(), 0);
  ASSERT_EQ(McsSelectFolder("main", nullptr, nullptr), 0);
  ASSERT_EQ(McsDeleteFolder("Work"), 0);
  McsCreateFolder("Other", nullptr);
  McsSelectFolder("Other", nullptr, nullptr);
  EXPECT_EQ(RestoreFolderContext(), 0);  // the saved folder vanished: "main"
  EXPECT_EQ(CurrentFolder(), "main");
  EXPECT_FALSE(Has("@REV3", "SaveCtxt"));
  EXPECT_EQ(RestoreFolderContext(), 0);  // nothing to restore
}

TEST_F(StateRecords, SetupFlagBackups) {
  const std::string flags1(40, '1'), flags2(12, '2'), flags3(8, '3');
  ASSERT_EQ(McsStoreItem("system", "StupFLG1", 5, 40, flags1.data()), 0);
  ASSERT_EQ(McsStoreItem("@REV3", "StupFLG2", 5, 12, flags2.data()), 0);
  ASSERT_EQ(McsStoreItem("system", "StupFLG3", 5, 8, flags3.data()), 0);
  ASSERT_EQ(McsStoreItem("@REV2", "StupCPY1", 5, 4, "old1"), 0);
  ASSERT_EQ(McsStoreItem("@REV2", "StupCPY3", 5, 4, "old3"), 0);
  EXPECT_EQ(BackupSetupFlags(false), 0);
  EXPECT_EQ(Data("@REV2", "StupCPY1"), "old1");  // untouched without all
  EXPECT_EQ(Data("@REV2", "StupCPY3"), "old3");
  EXPECT_EQ(Data("@REV2", "StupCPY2"), flags2);
  EXPECT_EQ(BackupSetupFlags(true), 0);
  EXPECT_EQ(Data("@REV2", "StupCPY1"), flags1);

  const std::string changed(12, 'x');
  McsWriteItemData("@REV3", "StupFLG2", 0, 12, changed.data());
  EXPECT_EQ(RestoreAndDeleteSetupFlagBackups(true), 0);
  EXPECT_EQ(Data("@REV3", "StupFLG2"), flags2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(LiveSetupBytes()) + 40, 12), flags2);  // reloaded
  EXPECT_FALSE(Has("@REV2", "StupCPY1"));
  EXPECT_FALSE(Has("@REV2", "StupCPY2"));
  EXPECT_EQ(DeleteSetupFlagBackups(), kMcsItemNotFound);
}

TEST_F(StateRecords, SetupFlagBackupsOfAMemoryWithoutSetupRecords) {
  // A new memory holds none of the setup records: nothing to keep is no error.
  EXPECT_EQ(BackupSetupFlags(false), 0);
  EXPECT_EQ(BackupSetupFlags(true), 0);
  for (const char* copy : {"StupCPY1", "StupCPY2", "StupCPY3"}) EXPECT_FALSE(Has("@REV2", copy)) << copy;
  // One record there is kept, the missing ones are still left alone.
  const std::string flags2(12, '2');
  ASSERT_EQ(McsStoreItem("@REV3", "StupFLG2", 5, 12, flags2.data()), 0);
  EXPECT_EQ(BackupSetupFlags(true), 0);
  EXPECT_EQ(Data("@REV2", "StupCPY2"), flags2);
  EXPECT_FALSE(Has("@REV2", "StupCPY1"));
}

void CreateDefaults() { McsStoreItem("system", "Default", 5, 4, "dflt"); }

int g_version_checks = 0;
int VersionIsCurrent() {
  ++g_version_checks;
  return 1;
}

// The services the reset of the system folder calls: the version check and
// the default settings.
void InstallResetServices() {
  StateRecordServices services;
  services.systemVersionIsCurrent = VersionIsCurrent;
  SetStateRecordServices(services);
  SetupServices setup;
  setup.createDefaultSettings = CreateDefaults;
  SetSetupServices(setup);
}

TEST_F(StateRecords, ResetSystemFolderOnceRebuildsThenRestores) {
  InstallResetServices();
  ASSERT_EQ(McsStoreItem("@REV3", "StupFLG2", 5, 12, "setup-flags2"), 0);
  ASSERT_EQ(McsStoreItem("system", "Junk", 5, 4, "junk"), 0);
  ASSERT_EQ(McsStoreItem("system", "eScreen", 5, 4, "scrn"), 0);
  ASSERT_EQ(McsStoreItem("@APLWORK", "History", 5, 4, "hist"), 0);
  EXPECT_EQ(ResetSystemFolderOnce(), 0);  // no snapshot yet: rebuilt
  EXPECT_FALSE(Has("system", "Junk"));
  EXPECT_EQ(Data("system", "eScreen"), "scrn");  // set aside and back
  EXPECT_EQ(Data("@APLWORK", "History"), "hist");
  EXPECT_FALSE(Has("@APLWORK", "SaveHist"));
  EXPECT_TRUE(Has("@REV2", "InitSys"));

  ASSERT_EQ(McsStoreItem("system", "Later", 5, 4, "late"), 0);
  const int checks = g_version_checks;
  EXPECT_EQ(ResetSystemFolderOnce(), 0);  // same version: restored from "InitSys"
  EXPECT_EQ(g_version_checks, checks + 1);
  EXPECT_FALSE(Has("system", "Later"));
  EXPECT_EQ(Data("@APLWORK", "History"), "hist");
  EXPECT_EQ(Data("system", "Default"), "dflt");
  SetSetupServices({});
}

TEST_F(StateRecords, ResetSystemFolderOnceWithoutSetupRecords) {
  InstallResetServices();
  ASSERT_EQ(McsStoreItem("system", "Junk", 5, 4, "junk"), 0);
  EXPECT_EQ(ResetSystemFolderOnce(), 0);
  EXPECT_FALSE(Has("system", "Junk"));
  EXPECT_EQ(Data("system", "Default"), "dflt");
  EXPECT_TRUE(Has("@REV2", "InitSys"));
  SetSetupServices({});
}

TEST_F(StateRecords, GuardsKeepChangeFlagsAndSetupBytes) {
  McsClearChanged();
  McsChangeFlagSet clear;
  clear.Take();
  {
    SetupAndChangeFlagsGuard guard;
    SetupFlagsSnapshot::SetLiveSetupByte(3, 0x42);
  }
  McsChangeFlagSet after;
  after.Take();
  EXPECT_TRUE(after.Equals(clear));  // writing the records back is not a change
  EXPECT_TRUE(Has("system", "StupFLG1"));
  EXPECT_TRUE(Has("@REV3", "StupFLG2"));

  EXPECT_EQ(ResetAnswer(false), 0);
  after.Take();
  EXPECT_TRUE(after.Equals(clear));
  EXPECT_EQ(Data("@APLWORK", "Answer"), std::string("0\0\0\0", 4));
  EXPECT_EQ(ResetAnswer(true), 0);
  after.Take();
  EXPECT_FALSE(after.Equals(clear));
}

TEST_F(StateRecords, NotebookMemoryWithoutTheShellStopsAtPacking) {
  EXPECT_EQ(NotebookMemoryEnter(), kStateServiceNotDone);
  EXPECT_FALSE(Has("@REV3", "SaveCtxt"));
  EXPECT_EQ(ClearFolderItems("NoSuch", true), kMcsFolderNotFound);
}

}  // namespace

#include "framework/install_framework_services.h"
#include "guikit/core/shell_hooks.h"
#include "framework/framework_services.h"
#include "storage/messages/message_box.h"
#include "storage/hooks/heap_check.h"
#include "storage/hooks/system_item_park.h"

namespace {

TEST(FrameworkServices, InstalledInTheHooksBelow) {
  McsInitArena();
  InstallFrameworkServices();
  EXPECT_EQ(RunMessageBoxHook(), &RunMessageBoxWindow);
  EXPECT_EQ(::RunMessageBox("T", "no window system", 0), 1005);
  // The kit's leave step runs the notebook leave: "@REV2" is emptied.
  ASSERT_EQ(McsStoreItem("@REV2", "Stale", 5, 4, "old!"), 0);
  kit_shell::NotebookMemoryLeave();
  EXPECT_NE(McsFindItem("@REV2", "Stale", nullptr, nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(McsStoreItem("system", "eScreen", 5, 4, "scrn"), 0);
  ParkSystemItem("eScreen");
  EXPECT_EQ(McsFindItem("@APLWORK", "eScreen", nullptr, nullptr, nullptr, nullptr), 0);
  UnparkSystemItem("eScreen");
  SetRunMessageBoxHook(nullptr);
  SetCheckHeapAvailableHook(nullptr);
  SetSystemItemParking({});
  ResetKitHooks();
}

}  // namespace
