// The services the desktop program installs for its run, seen from inside a
// run in the calculator window: the save callback that writes the state
// file when a storage file appended to is closed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "exchange/objects/qwx_object_functions.h"
#include "host/desktop_host.h"
#include "host/tests/desktop/desktop_test_support.h"
#include "host/demo/widget_demo.h"
#include "storage/files/flash_file_system.h"
#include "storage/files/flash_functions.h"
#include "storage/files/state_file.h"
#include "storage/flash/home_folder.h"
#include "storage/flash/host_key_state.h"
#include "testing/temp_folder.h"

namespace {

// One run of the calculator window with the launcher, its settings and
// home folder (where the state file lies) private to the test.
DesktopResult RunWithPrivateHome(const qvtesting::TempFolder& home, ApplicationLauncher launcher) {
  setenv("XDG_CONFIG_HOME", home.Path("").c_str(), 1);
  const char* saved_home = std::getenv("HOME");
  const std::string old_home = saved_home != nullptr ? saved_home : "";
  setenv("HOME", home.Path("").c_str(), 1);
  DesktopOptions options;
  options.window_mode = 1;
  options.close_after_ms = 600;
  options.launcher = launcher;
  const DesktopResult result = RunDesktopCalculator(options);
  setenv("HOME", old_home.c_str(), 1);
  return result;
}

std::string& AppendedFile() {
  static std::string name;
  return name;
}

// What the state file held right after the append: the size of the
// appended file in it, -1 when the file or the state is missing.
long& SizeSavedAtClose() {
  static long size = -1;
  return size;
}

// The widget demo, then a storage file appended to and closed; the state
// file is read back at once, long before the program saves at its end.
void LaunchAndAppend(PegPresentationManager* manager) {
  LaunchWidgetDemo(manager);
  const std::string& name = AppendedFile();
  if (FlashCreateFileDefault(name.c_str()) != 0) return;
  const int handle = FlashOpen(name.c_str(), kFlashModeAppend);
  if (handle <= 0) return;
  FlashWrite(handle, "abcd", 4);
  FlashClose(handle);
  FlashFileSystem saved;
  uint32_t size = 0;
  if (LoadStateFile(saved, GetHomeFolder() + "/default.qvz") == 1 &&
      saved.GetFileInfo(name.c_str(), &size, nullptr, nullptr) == 0)
    SizeSavedAtClose() = static_cast<long>(size);
}

TEST(DesktopServices, AStorageFileAppendedToSavesTheStateWhenClosed) {
  SKIP_WITHOUT_DISPLAY();
  qvtesting::TempFolder home;
  AppendedFile() = "main.SHF\\s" + std::to_string(getpid()) + ".WSX";
  SizeSavedAtClose() = -1;
  const DesktopResult result = RunWithPrivateHome(home, LaunchAndAppend);
  ASSERT_EQ(result.status, 0) << result.error;
  EXPECT_EQ(SizeSavedAtClose(), 4);
  FlashDelete(AppendedFile());
}

std::string& RenamedState() {
  static std::string path;
  return path;
}

// The exchange renames the current document during the run.
void LaunchAndRenameDocument(PegPresentationManager* manager) {
  LaunchWidgetDemo(manager);
  SetCurrentDocumentPath(RenamedState());
}

TEST(DesktopServices, TheStateIsSavedUnderTheNameTheExchangeGaveTheDocument) {
  SKIP_WITHOUT_DISPLAY();
  qvtesting::TempFolder home;
  RenamedState() = home.Path("renamed.qvz");
  const DesktopResult result = RunWithPrivateHome(home, LaunchAndRenameDocument);
  ASSERT_EQ(result.status, 0) << result.error;
  EXPECT_TRUE(result.state_saved);
  EXPECT_EQ(result.state_path, RenamedState());
  FlashFileSystem loaded;
  EXPECT_EQ(LoadStateFile(loaded, RenamedState()), 1);
}

// The key state a program's key waits read, asked from inside the run.
struct KeyStateSeen {
  bool installed = false;
  bool enterDown = true;
};
KeyStateSeen& SeenKeyState() {
  static KeyStateSeen seen;
  return seen;
}

void LaunchAndAskKeys(PegPresentationManager* manager) {
  LaunchWidgetDemo(manager);
  SeenKeyState().installed = HostKeyStateHook() != nullptr;
  SeenKeyState().enterDown = IsHostVirtualKeyDown(13);
}

TEST(DesktopServices, ProgramsReadTheWindowsKeyState) {
  SKIP_WITHOUT_DISPLAY();
  qvtesting::TempFolder home;
  SeenKeyState() = KeyStateSeen{};
  const DesktopResult result = RunWithPrivateHome(home, LaunchAndAskKeys);
  ASSERT_EQ(result.status, 0) << result.error;
  EXPECT_TRUE(SeenKeyState().installed);
  EXPECT_FALSE(SeenKeyState().enterDown);  // no key is held in the test's window
  // The window gone, no key state is asked of it.
  EXPECT_EQ(HostKeyStateHook(), nullptr);
}

}  // namespace
