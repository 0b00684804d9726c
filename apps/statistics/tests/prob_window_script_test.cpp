// The Probability window driven headless as the user opens it from Main's
// window drop-down: the set-up dialog typed into and confirmed, the window's
// dump, Display and Delete through the menus, and the dialog's own dump.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "apps/main/main_application.h"
#include "apps/statistics/probability/prob_experiment.h"
#include "apps/statistics/statistics_application.h"
#include "apps/storage/storage_screens.h"  // the Files screen the host installs
#include "host/calculator_run.h"
#include "storage/memory/main_memory.h"
#include "system/applications.h"
#include "testing/bcd_literals.h"

namespace {

uint16_t QuarterProbValue(OBCD* u) {
  *u = qvtest::Num("0.25");
  return 0;
}

class ProbWindowScript : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    uint8_t index = 0;
    McsCreateFolder("main", &index);
    RegisterMainApplication();
    RegisterStatisticsApplication();
    shell::SetCurrentApplicationIndex(1);
    SetProbRandomSource(QuarterProbValue);
  }
  void TearDown() override {
    SetProbRandomSource(nullptr);
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    shell::ResetApplications();
  }
  static std::string Run(std::vector<std::string> script) {
    script.insert(script.begin(), {"launch MAIN", "signal 2301 231"});
    HeadlessResult result;
    const std::string text = RunHeadlessScriptText(script, &result);
    EXPECT_EQ(result.errors, 0);
    EXPECT_FALSE(result.watchdog_fired);
    return text;
  }
};

TEST_F(ProbWindowScript, AnExperimentFromTheWindowDropDown) {
  const std::string out =
      Run({"tap 804", "key 8", "type 5", "tap 805", "key 8", "type 1", "tap 1002", "dump"});
  EXPECT_EQ(out.substr(0, out.find("end ")),
            "probability count=1 mode=1 title=1 Die  \n"
            "entry 1 [ 0 1 1 Die  \\rNumber of trials:   5\\rFaces on dice:  1\n"
            "entry 2 R 0 1 [[1],[5]]\n"
            "entry 3 R 0 0 {1,1,1,1,1}\n");
}

TEST_F(ProbWindowScript, TheDialogShowsItsLayoutsAndChecks) {
  const std::string out = Run({"dump", "tap 803", "tap 813", "dump"});
  EXPECT_EQ(out.substr(0, out.find("end ")),
            "dialog Probability\n"
            "field 804 1\nfield 805 6\n"
            "radio 800 on\nradio 801 off\nradio 802 off\nradio 803 off\n"
            "dialog Probability\n"
            "field 805 1\nfield 806 1\nfield 807 0\nfield 808 0\nfield 809 0\nfield 810 0\nfield 811 0\n"
            "radio 800 off\nradio 801 off\nradio 802 off\nradio 803 on\n"
            "check 812 off\ncheck 813 on\n");
}

TEST_F(ProbWindowScript, DisplayAndDeleteFromTheMenus) {
  // ADD opens on the last experiment (four faces): the second is set to six.
  const std::string out = Run({"tap 805", "key 8", "type 4", "tap 1002", "click 2251", "dump", "click 3116",
                               "tap 801", "tap 805", "key 8", "type 6", "tap 1002", "dump", "click 1029", "dump"});
  // u = 0.25 on four faces: always 2; on six faces 2 as well, so two dice add to 4.
  EXPECT_NE(out.find("probability count=1 mode=0 title=1 Die  \n"
                     "entry 1 [ 0 1 1 Die  \\rNumber of trials:   1\\rFaces on dice:  4\n"
                     "entry 2 R 0 1 {2}\n"
                     "entry 3 R 0 0 [[1,2,3,4],[0,1,0,0]]\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("probability count=2 mode=1 title=2 Dice +\n"), std::string::npos) << out;
  EXPECT_NE(out.find("entry 5 R 0 1 [[2,3,4,5,6,7,8,9,10,11,12],[0,0,1,0,0,0,0,0,0,0,0]]\n"), std::string::npos)
      << out;
  // Delete removes the focused (last) block.
  const std::string last = out.substr(out.rfind("probability "));
  EXPECT_EQ(last.substr(0, last.find("end ")),
            "probability count=1 mode=1 title=2 Dice +\n"
            "entry 1 [ 0 1 1 Die  \\rNumber of trials:   1\\rFaces on dice:  4\n"
            "entry 2 R 0 1 {2}\n"
            "entry 3 R 0 0 [[1,2,3,4],[0,1,0,0]]\n");
}

TEST_F(ProbWindowScript, FileSaveAndOpenThroughTheFilesScreen) {
  // The Files screen to save (folder "main", the name typed), Save; one more
  // experiment; the screen to open, the saved item picked, Open after the
  // Clear All question.
  RegisterStorageScreens();
  const std::string out = Run({"tap 1002", "click 1041", "type PRB", "dump", "signal 1006", "click 3116", "tap 801",
                               "tap 1002", "click 1040", "pick PRB", "dump", "signal 1002", "dump", "key 13", "dump"});
  EXPECT_EQ(out.substr(0, out.find("end ")),
            "files kind=1 root=0 depth=0 folder=main item=\nname PRB\nstatus Dir:main\nline 0 main folder open\n"
            "files kind=0 root=0 depth=0 folder=main item=PRB\nname PRB\nstatus Dir:main\nline 0 main folder open\n"
            "line 1 PRB selected\n"
            "box Clear All: Are you sure?\n"
            "probability count=1 mode=1 title=1 Die  \n"
            "entry 1 [ 0 1 1 Die  \\rNumber of trials:   1\\rFaces on dice:  6\n"
            "entry 2 R 0 1 [[1,2,3,4,5,6],[0,1,0,0,0,0]]\n"
            "entry 3 R 0 0 {2}\n");
}

}  // namespace
