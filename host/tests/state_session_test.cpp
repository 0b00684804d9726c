// The desktop program's state file: setup bytes kept across a restart, a
// file that fails to load never overwritten, the language kept, and one
// calculator at a time on a state file.
#include "host/state_session.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "host/calculator_run.h"
#include "host/tests/state_file_holder.h"
#include "platform/files/files.h"
#include "platform/files/settings_file.h"
#include "storage/files/flash_file_system.h"
#include "storage/files/state_file.h"
#include "storage/files/state_file_lock.h"
#include "system/install_shell.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"
#include "testing/temp_folder.h"

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class StateSessionTest : public ::testing::Test {
 protected:
  void SetUp() override { shell::InstallSystemShell(); }
  void TearDown() override { shell::SetLanguageSetting(1); }
  qvtesting::TempFolder folder_;
};

TEST_F(StateSessionTest, SetupBytesSurviveARestart) {
  {
    FlashFileSystem fs;
    const StateSession first = OpenStateSession(fs, folder_.Path(""));
    EXPECT_FALSE(first.loaded);
    EXPECT_EQ(first.path, folder_.Path("default.qvz"));
    EXPECT_EQ(shell::GetSetupFlag(0), 0);
    shell::SetSetupFlag(0, 1);
    shell::SetSetupFlag(1, 4);
    shell::SetSetupFlag(45, 6);
    ASSERT_TRUE(CloseStateSession(fs, first));
  }
  platform::SettingsFile settings;
  ASSERT_TRUE(settings.Load(folder_.Path("Settings.ini")));
  EXPECT_EQ(settings.GetString("App", "LastDocumentPath", ""), folder_.Path("default.qvz"));
  FlashFileSystem fs;
  const StateSession second = OpenStateSession(fs, folder_.Path(""));
  EXPECT_TRUE(second.loaded);
  EXPECT_EQ(shell::GetSetupFlag(0), 1);
  EXPECT_EQ(shell::GetSetupFlag(1), 4);
  EXPECT_EQ(shell::GetSetupFlag(45), 6);
}

TEST_F(StateSessionTest, AFreshStateGetsTheDefaultViewWindowAndKeepsIt) {
  // The services are in place before the state is read, as the desktop
  // program installs them: the fresh calculator holds the View Window.
  InstallCalculatorServices();
  const uint8_t initialXmin[12] = {0x07, 0x70, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x60};  // -7.7
  {
    FlashFileSystem fs;
    const StateSession first = OpenStateSession(fs, folder_.Path(""));
    ASSERT_FALSE(first.loaded);
    uint8_t xmin[12] = {};
    ASSERT_EQ(shell::ReadSystemValue("xmin", xmin), 0u);
    EXPECT_EQ(std::string(xmin, xmin + 12), std::string(initialXmin, initialXmin + 12));
    const uint8_t five[12] = {0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x10};
    ASSERT_EQ(shell::WriteSystemValue("xmin", five), 0u);
    ASSERT_TRUE(CloseStateSession(fs, first));
  }
  FlashFileSystem fs;
  ASSERT_TRUE(OpenStateSession(fs, folder_.Path("")).loaded);
  uint8_t xmin[12] = {};
  ASSERT_EQ(shell::ReadSystemValue("xmin", xmin), 0u);
  EXPECT_EQ(xmin[0], 0x05);
}

TEST_F(StateSessionTest, AFileThatFailsToLoadIsKeptAndANewNameIsUsed) {
  const std::string bad = folder_.Path("default.qvz");
  { std::ofstream(bad, std::ios::binary) << "not a state file"; }
  FlashFileSystem fs;
  const StateSession session = OpenStateSession(fs, folder_.Path(""));
  EXPECT_TRUE(session.load_failed);
  EXPECT_EQ(session.path, folder_.Path("default-1.qvz"));
  EXPECT_EQ(session.damaged_path, bad);
  // The box at the start says so, where the new state goes and where the old file is.
  EXPECT_EQ(StateLoadFailureText(session), "The state file could not be read. A new calculator was started and is saved to " +
                                               folder_.Path("default-1.qvz") + ". The old file is kept unchanged: " + bad);
  EXPECT_EQ(shell::GetSetupFlag(1), 1);  // a fresh state
  ASSERT_TRUE(CloseStateSession(fs, session));
  EXPECT_EQ(Slurp(bad), "not a state file");
  EXPECT_FALSE(Slurp(folder_.Path("default-1.qvz")).empty());
}

// A save killed before its rename leaves its temporary file beside the
// state file; the next session removes it however recent it is (every
// writer holds the file's lock, which the session holds now), leaves those
// of other files alone, and a loaded file says nothing at start.
TEST_F(StateSessionTest, AStaleTemporarySaveFileIsRemovedAtTheNextStart) {
  {
    FlashFileSystem fs;
    ASSERT_TRUE(CloseStateSession(fs, OpenStateSession(fs, folder_.Path(""))));
  }
  const std::string stale = folder_.Path("default.qvz.tmpA1b2C3");
  const std::string fresh = folder_.Path("default.qvz.tmpZ9y8X7");
  const std::string other = folder_.Path("other.qvz.tmpA1b2C3");
  for (const std::string& path : {stale, fresh, other}) std::ofstream(path, std::ios::binary) << "partial";
  struct timeval old[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(utimes(stale.c_str(), old), 0);
  ASSERT_EQ(utimes(other.c_str(), old), 0);
  FlashFileSystem fs;
  const StateSession session = OpenStateSession(fs, folder_.Path(""));
  EXPECT_TRUE(session.loaded);
  EXPECT_EQ(StateLoadFailureText(session), "");
  EXPECT_FALSE(platform::FileExists(stale));
  EXPECT_FALSE(platform::FileExists(fresh));
  EXPECT_TRUE(platform::FileExists(other));
}

// A save killed a moment ago (its whole state written, not yet renamed):
// the very next start keeps it and names it.
TEST_F(StateSessionTest, ASaveInterruptedJustNowIsNamedAtTheNextStart) {
  {
    FlashFileSystem fs;
    ASSERT_TRUE(CloseStateSession(fs, OpenStateSession(fs, folder_.Path(""))));
  }
  ASSERT_EQ(std::rename(folder_.Path("default.qvz").c_str(), folder_.Path("default.qvz.tmpN0w1s2").c_str()), 0);
  FlashFileSystem fs;
  const StateSession session = OpenStateSession(fs, folder_.Path(""));
  ASSERT_EQ(session.kept_saves, std::vector<std::string>{folder_.Path("default-1.qvz")});
  EXPECT_EQ(StateStartNoticeText(session),
            "The last save was interrupted before it replaced the state file; what it saved is kept: " +
                folder_.Path("default-1.qvz"));
}

// The first save of a new home folder killed between its sync and its
// rename: the next start keeps the whole state it wrote beside the state
// file, under the next free name, and says where at the start; a partial
// one still goes.
TEST_F(StateSessionTest, AWholeStateOfAnInterruptedSaveIsKeptAndNamed) {
  std::string whole;
  {
    FlashFileSystem fs;
    const StateSession first = OpenStateSession(fs, folder_.Path(""));
    shell::SetSetupFlag(1, 4);
    ASSERT_TRUE(CloseStateSession(fs, first));
    whole = Slurp(folder_.Path("default.qvz"));
  }
  // As the killed save left it: its temporary beside a state file never made.
  ASSERT_EQ(std::rename(folder_.Path("default.qvz").c_str(), folder_.Path("default.qvz.tmpK1l2M3").c_str()), 0);
  const std::string partial = folder_.Path("default.qvz.tmpP4q5R6");
  std::ofstream(partial, std::ios::binary) << whole.substr(0, whole.size() / 2);
  struct timeval old[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(utimes(folder_.Path("default.qvz.tmpK1l2M3").c_str(), old), 0);
  ASSERT_EQ(utimes(partial.c_str(), old), 0);
  FlashFileSystem fs;
  const StateSession session = OpenStateSession(fs, folder_.Path(""));
  EXPECT_FALSE(session.loaded);
  EXPECT_FALSE(session.load_failed);
  EXPECT_EQ(session.path, folder_.Path("default.qvz"));
  ASSERT_EQ(session.kept_saves, std::vector<std::string>{folder_.Path("default-1.qvz")});
  EXPECT_EQ(Slurp(folder_.Path("default-1.qvz")), whole);
  EXPECT_FALSE(platform::FileExists(folder_.Path("default.qvz.tmpK1l2M3")));
  EXPECT_FALSE(platform::FileExists(partial));
  EXPECT_EQ(StateStartNoticeText(session),
            "The last save was interrupted before it replaced the state file; what it saved is kept: " +
                folder_.Path("default-1.qvz"));
  // What was kept opens as the state it holds.
  FlashFileSystem kept;
  EXPECT_EQ(LoadStateFile(kept, folder_.Path("default-1.qvz")), 1);
  EXPECT_EQ(shell::GetSetupFlag(1), 4);
}

// A remembered document that cannot hold a state file (a device, a folder
// that no longer exists) gives way to default.qvz in the settings folder:
// nothing is written beside it (no "/dev/zero-1.qvz").
TEST_F(StateSessionTest, AnUnusableRememberedPathFallsBackToTheDefaultFile) {
  for (const std::string& remembered : {std::string("/dev/zero"), folder_.Path("gone/doc.qvz")}) {
    {
      platform::SettingsFile settings;
      settings.SetString("App", "LastDocumentPath", remembered);
      ASSERT_TRUE(settings.Save(folder_.Path("Settings.ini")));
    }
    FlashFileSystem fs;
    const StateSession session = OpenStateSession(fs, folder_.Path(""));
    EXPECT_FALSE(session.load_failed) << remembered;
    EXPECT_EQ(session.path, folder_.Path("default.qvz")) << remembered;
    ASSERT_TRUE(CloseStateSession(fs, session)) << remembered;
  }
}

// Two calculators on one state file: the first holds it; a second start,
// in another process, reads nothing, writes nothing (the file keeps the
// first one's bytes) and says so; once the first has saved and ended, the
// next start reads what it saved.
TEST_F(StateSessionTest, ASecondCalculatorOnAStateFileInUseReadsAndWritesNothing) {
  {
    FlashFileSystem fs;
    shell::SetSetupFlag(1, 4);
    ASSERT_TRUE(CloseStateSession(fs, OpenStateSession(fs, folder_.Path(""))));
  }
  const std::string before = Slurp(folder_.Path("default.qvz"));
  // The first calculator: holds the file until told to end, then saves.
  StateFileHolder first(folder_.Path(""), [] { shell::SetSetupFlag(1, 6); });
  ASSERT_TRUE(first.Holds());
  {
    FlashFileSystem fs;
    shell::SetSetupFlag(1, 9);
    const StateSession second = OpenStateSession(fs, folder_.Path(""));
    EXPECT_TRUE(second.in_use);
    EXPECT_FALSE(second.loaded);
    EXPECT_EQ(second.path, "");
    EXPECT_EQ(shell::GetSetupFlag(1), 1);  // a fresh state, not the file's
    EXPECT_EQ(StateInUseText(second), "The state file is in use by another calculator: " +
                                          folder_.Path("default.qvz") + ". This calculator closes without it.");
    EXPECT_FALSE(CloseStateSession(fs, second));
  }
  EXPECT_EQ(Slurp(folder_.Path("default.qvz")), before);
  EXPECT_EQ(first.End(true), 0);
  FlashFileSystem fs;
  const StateSession next = OpenStateSession(fs, folder_.Path(""));
  EXPECT_TRUE(next.loaded);
  EXPECT_FALSE(next.in_use);
  EXPECT_EQ(shell::GetSetupFlag(1), 6);
}

// The same through another name of the file: a second configuration whose
// remembered document is a symbolic link to the first's state file, or a
// hard link to it in another folder, finds the file in use and leaves it
// (and the other name) as the first one keeps them.
TEST_F(StateSessionTest, ASecondCalculatorOnAnotherNameOfTheFileFindsItInUse) {
  {
    FlashFileSystem fs;
    shell::SetSetupFlag(1, 4);
    ASSERT_TRUE(CloseStateSession(fs, OpenStateSession(fs, folder_.Path(""))));
  }
  const std::string file = folder_.Path("default.qvz");
  const std::string before = Slurp(file);
  qvtesting::TempFolder other;
  const std::string symbolic = other.Path("alias.qvz");
  const std::string hard = other.Path("second.qvz");
  ASSERT_EQ(symlink(file.c_str(), symbolic.c_str()), 0);
  ASSERT_EQ(link(file.c_str(), hard.c_str()), 0);
  StateFileHolder first(folder_.Path(""));
  ASSERT_TRUE(first.Holds());
  for (const std::string& name : {symbolic, hard}) {
    {
      platform::SettingsFile settings;
      settings.SetString("App", "LastDocumentPath", name);
      ASSERT_TRUE(settings.Save(other.Path("Settings.ini")));
    }
    FlashFileSystem fs;
    shell::SetSetupFlag(1, 9);
    const StateSession second = OpenStateSession(fs, other.Path(""));
    EXPECT_TRUE(second.in_use) << name;
    EXPECT_FALSE(second.loaded) << name;
    EXPECT_EQ(StateInUseText(second),
              "The state file is in use by another calculator: " + name + ". This calculator closes without it.");
    EXPECT_FALSE(CloseStateSession(fs, second)) << name;
    EXPECT_TRUE(IsStateFileHeld(name)) << name;
  }
  EXPECT_EQ(first.End(false), 0);
  EXPECT_EQ(Slurp(file), before);
  EXPECT_EQ(Slurp(hard), before);
  struct stat a {}, b {};
  ASSERT_EQ(stat(file.c_str(), &a), 0);
  ASSERT_EQ(stat(hard.c_str(), &b), 0);
  EXPECT_EQ(a.st_ino, b.st_ino);  // still one file under two names
  // With the first one gone, each name opens the file again.
  EXPECT_FALSE(IsStateFileHeld(symbolic));
  EXPECT_FALSE(IsStateFileHeld(hard));
}

// Moving the session onto a state file another calculator holds (Exchange
// > Activate) is refused: the session stays on its own file and keeps its
// lock, so that a third calculator started on that file is refused too.
TEST_F(StateSessionTest, MovingOntoAHeldStateFileKeepsTheSessionAndItsLock) {
  qvtesting::TempFolder other;
  StateFileHolder holder(other.Path(""));
  ASSERT_TRUE(holder.Holds());
  FlashFileSystem fs;
  StateSession session = OpenStateSession(fs, folder_.Path(""));
  ASSERT_EQ(session.path, folder_.Path("default.qvz"));
  EXPECT_FALSE(MoveStateSession(&session, other.Path("default.qvz")));
  EXPECT_EQ(session.path, folder_.Path("default.qvz"));
  StateFileHolder third(folder_.Path(""));
  EXPECT_FALSE(third.Holds());
  EXPECT_EQ(holder.End(false), 0);
}

TEST_F(StateSessionTest, TheLanguageIsReadAndWrittenBack) {
  {
    platform::SettingsFile settings;
    settings.SetInt("App", "Language", 3);
    ASSERT_TRUE(settings.Save(folder_.Path("Settings.ini")));
  }
  FlashFileSystem fs;
  const StateSession session = OpenStateSession(fs, folder_.Path(""));
  EXPECT_EQ(shell::GetLanguageSetting(), 3u);  // French
  EXPECT_EQ(shell::MessageLanguageOf(3), 2);
  shell::SetLanguageSetting(0);
  ASSERT_TRUE(CloseStateSession(fs, session));
  platform::SettingsFile settings;
  ASSERT_TRUE(settings.Load(folder_.Path("Settings.ini")));
  EXPECT_EQ(settings.GetInt("App", "Language", -1), 0);
}

}  // namespace
