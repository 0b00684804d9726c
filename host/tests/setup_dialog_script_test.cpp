// The setup dialogs driven headless from Main's application menu: Basic
// Format's OK stores the bytes and Main reacts, Cancel keeps everything,
// Default Setup asks and restores the table's defaults, Financial Format
// writes the "FinaForm" bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "algebra/matrix/financial/financial_format.h"
#include "apps/main/main_application.h"
#include "host/calculator_run.h"
#include "host/tests/script_box_fixture.h"
#include "storage/memory/main_memory.h"
#include "system/applications.h"
#include "system/messages.h"
#include "system/setup/setup_table.h"
#include "system/setup_flags.h"

namespace {

class SetupDialogScript : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    shell::RecreateSystemDefaults();
    scriptbox::Boxes().clear();
    scriptbox::BoxAnswer() = kButtonYes;
    shell::SetBoxRunner(scriptbox::RecordBox);
    RegisterMainApplication();
    shell::SetCurrentApplicationIndex(kMainApplicationIndex);
  }
  void TearDown() override {
    shell::SetBoxRunner(nullptr);
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    shell::ResetApplications();
  }
  // The lines the script's dumps printed, after "launch MAIN".
  static std::string Run(std::vector<std::string> script) {
    script.insert(script.begin(), "launch MAIN");
    return scriptbox::RunScript(script);
  }
  static bool SetupIsDefault() {
    for (uint32_t i = 0; i < shell::kSetupByteCount; ++i)
      if (shell::GetSetupFlag(i) != shell::SetupByteDefault(i)) return false;
    return true;
  }
};

// Basic Format (1911): Angle (row 1) to Radian (entry 0), OK.
const std::vector<std::string> kChooseRadian{"click 1911", "select 1201 0", "click 1002"};

TEST_F(SetupDialogScript, BasicFormatShowsTheSetupAsItsFields) {
  EXPECT_EQ(Run({"click 1911", "dump", "click 1003"}),
            "dialog Basic Format\n"
            "field Number Format Normal 1\n"
            "field Angle Degree\n"
            "field Complex Format Off\n"
            "field Decimal Calculation Off\n"
            "field Assistant Off\n"
            "field Descending Order Off\n"
            "field Variable is Real Off\n"
            "field Q\u2081, Q\u2083 on Data Off\n");
}

TEST_F(SetupDialogScript, RadianAndOkSwitchMainsStatusBarAndItsResults) {
  std::vector<std::string> script = kChooseRadian;
  script.insert(script.end(), {"type sin(\u03c0/6)", "key 13", "dump"});
  const std::string out = Run(script);
  EXPECT_NE(out.find("R 0 ((1)/(2))\n"), std::string::npos) << out;
  EXPECT_NE(out.find("status Alg Standard Real Rad\n"), std::string::npos) << out;
  EXPECT_EQ(shell::GetSetupFlag(2), 1);
  uint8_t stored = 0;
  ASSERT_EQ(McsReadItemData("system", "StupFLG1", 2, 1, &stored), 0);
  EXPECT_EQ(stored, 1);
}

TEST_F(SetupDialogScript, NumberFormatAndCheckBoxesStoreTheirBytes) {
  // Fix 3 is entry 5; Complex Format (row 2) and Descending Order (row 5)
  // checked by the pen.
  Run({"click 1911", "select 1200 5", "tap 1202", "tap 1205", "click 1002"});
  EXPECT_EQ(shell::GetSetupFlag(0), 1);
  EXPECT_EQ(shell::GetSetupFlag(1), 3);
  EXPECT_EQ(shell::GetSetupFlag(3), 2);
  EXPECT_EQ(shell::GetSetupFlag(32), 1);
  EXPECT_EQ(shell::GetSetupFlag(4), 0);
}

TEST_F(SetupDialogScript, CancelAfterChangesKeepsEverySetupByte) {
  const std::string out =
      Run({"click 1911", "select 1201 2", "select 1200 14", "tap 1203", "tap 1204", "click 1003", "dump"});
  EXPECT_NE(out.find("status Alg Standard Real Deg\n"), std::string::npos) << out;
  EXPECT_TRUE(SetupIsDefault());
}

TEST_F(SetupDialogScript, DefaultSetupAsksThenRestoresTheTablesDefaults) {
  std::vector<std::string> script = kChooseRadian;
  script.insert(script.end(), {"click 1911", "tap 1203", "click 1002", "click 1907", "dump"});
  const std::string out = Run(script);
  EXPECT_EQ(scriptbox::Boxes(), (std::vector<std::string>{"Default Setup|Reset Setup Data?"}));
  EXPECT_NE(out.find("status Alg Standard Real Deg\n"), std::string::npos) << out;
  EXPECT_TRUE(SetupIsDefault());
}

TEST_F(SetupDialogScript, DefaultSetupAnsweredNoKeepsTheSetup) {
  scriptbox::BoxAnswer() = kButtonNo;
  std::vector<std::string> script = kChooseRadian;
  script.insert(script.end(), {"click 1907", "dump"});
  const std::string out = Run(script);
  EXPECT_EQ(scriptbox::Boxes().size(), 1u);
  EXPECT_NE(out.find("status Alg Standard Real Rad\n"), std::string::npos) << out;
  EXPECT_EQ(shell::GetSetupFlag(2), 1);
}

TEST_F(SetupDialogScript, FinancialFormatWritesTheFinaFormBytes) {
  // Payment Date "Beginning of period" (entry 0), Days in Year 360 (entry
  // 1), Odd Period "Off" (entry 2), Break-Even Value entry 1.
  const std::string out =
      Run({"click 1950", "dump", "select 1200 0", "select 1201 1", "select 1202 2", "select 1206 1", "click 1002"});
  EXPECT_EQ(out.rfind("dialog Financial Format\nfield Payment Date End of period\n", 0), 0u) << out;
  FinancialFormat expected;
  expected.Set(0, 1);
  expected.Set(1, static_cast<uint8_t>(FinancialFormat::FromUiValue(1, 1)));
  expected.Set(2, 2);
  expected.Set(6, static_cast<uint8_t>(FinancialFormat::FromUiValue(6, 1)));
  FinancialFormat stored;
  ReadFinancialFormatItem(stored);
  for (int i = 0; i < kFinancialFormatBytes; ++i) EXPECT_EQ(stored.Get(i), expected.Get(i)) << i;
  EXPECT_NE(stored.Get(6), FinancialFormat().Get(6));
}

TEST_F(SetupDialogScript, AdvancedFormatPacksByteThirtyFive) {
  // Transform Definition entry 3 (low 7 bits), Assume positive real (top bit).
  Run({"click 1952", "select 1200 3", "tap 1201", "select 1202 2", "click 1002"});
  EXPECT_EQ(shell::GetSetupFlag35Part(0), 3);
  EXPECT_EQ(shell::GetSetupFlag35Part(1), 1);
  EXPECT_EQ(shell::GetSetupFlag(36), 2);
}

// Geometry Format (1953): the six fields packed in bytes 38, 39, 53 and 54,
// read back through the geometry's own accessors. Fix 2 is entry 5 of the
// number formats (after "Default"), cm entry 2, grad entry 3, Number entry 2.
TEST_F(SetupDialogScript, GeometryFormatPacksItsSixFields) {
  const std::string out = Run({"click 1953", "dump", "select 1200 5", "select 1201 2", "select 1202 3",
                               "select 1203 1", "select 1204 2", "select 1205 2", "click 1002"});
  EXPECT_EQ(out,
            "dialog Geometry Format\n"
            "field Number Format Default\n"
            "field Length Unit None\n"
            "field Measure Angle Default\n"
            "field Function Angle Default\n"
            "field Axes Off\n"
            "field Grid Off\n");
  EXPECT_EQ(shell::GetColorSetting(0), 5);  // code 5: Fix 2
  EXPECT_EQ(shell::GetSetupFlag(53), 2);    // cm
  EXPECT_EQ(shell::GetGeometryAngleUnit(), 2u);  // grad
  EXPECT_EQ(shell::GetColorMode(), 1u);          // radian
  EXPECT_EQ(shell::GetAxesSetting(), 2u);
  EXPECT_EQ(shell::GetColorSetting(5), 3);  // the grid as lines
  // Off stores the axes bits as 3, which read back as 0.
  Run({"click 1953", "select 1204 0", "click 1002"});
  EXPECT_EQ(shell::GetAxesSetting(), 0u);
  EXPECT_EQ((shell::GetSetupFlag(39) >> 2) & 3, 3);
  EXPECT_EQ(shell::GetColorSetting(0), 5);
}

}  // namespace
