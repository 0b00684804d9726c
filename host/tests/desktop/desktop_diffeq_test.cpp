// The Differential Equation Graph in the calculator window on a real display
// server, compared pixel for pixel with the headless run of the same steps:
// y' = x typed into the equation editor it starts with, the graph (tapped
// to take over from the editor) zoomed in by a key, a condition added by a
// Modify stroke of the mouse, and the zoomed graph read back when the
// application starts again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/diffeq/fieldgraph/field_module_window.h"
#include "apps/main/main_application.h"
#include "framework/qv_main_frame.h"
#include "host/tests/desktop/desktop_test_support.h"
#include "system/applications.h"

namespace {

using namespace desktoptest;

// A tap on the graph below the equation editor makes the graph active.
constexpr PegPoint kGraphPoint{160, 420};

void LaunchWithTheGraphActive(PegPresentationManager* manager) {
  LaunchFieldApplication(manager);
  QVMainFrame* frame = GetMainFrame();
  if (QVModuleWindow* graph = frame != nullptr ? frame->FindWindowByKind(kFieldModuleWindowKind) : nullptr)
    frame->ActivateWindow(graph, true);
}

// Started from its icon, the equation editor has the focus: y' = x typed
// and stored with Enter looks the same in the window as headless.
TEST(DesktopWindow, DiffEqEquationTypedIntoTheEditorMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  shell::ResetApplications();
  RegisterMainApplication();
  RegisterFieldApplication();
  HeadlessRun headless;
  // The window's loop lets three timer ticks pass after each input (the
  // field's cursor blinks on them): the headless run does the same.
  std::vector<std::string> script;
  for (const char* key : {"key 609", "key 13", "key 120", "key 13"}) {
    script.push_back(key);
    script.push_back("tick 3");
  }
  script.insert(script.end(), {"snapshot editor.png", "dump"});
  ASSERT_TRUE(RunHeadlessSnapshot(script, "editor.png", &headless));
  EXPECT_NE(headless.report.find("row 1 - |y'= x\n"), std::string::npos) << headless.report;

  using platform::HostKey;
  const DesktopResult result = RunInWindow({{HostKey::kRight, "", -1},
                                            {HostKey::kEnter, "", -1},
                                            {HostKey::kNone, "x", kFieldApplicationIndex},
                                            {HostKey::kEnter, "", kFieldApplicationIndex}});
  shell::ResetApplications();
  ASSERT_TRUE(WindowRan(result, 4));
  ASSERT_EQ(result.lcd_width, headless.snapshot.width);
  ASSERT_EQ(result.lcd_height, headless.snapshot.height);
  ExpectSameWholeLcd(result, headless.snapshot);
}

// Started from its icon (right of Main) with the PC's arrow and Enter keys
// and '+' typed: the zoomed graph the window shows is the one the headless
// run draws for the same keys.
TEST(DesktopWindow, DiffEqGraphZoomedInMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  RegisterFieldApplication();
  HeadlessRun headless;
  std::vector<std::string> script = {"key 609", "key 13"};
  const std::vector<std::string> tap = TapLines(kGraphPoint);
  script.insert(script.end(), tap.begin(), tap.end());
  script.insert(script.end(), {"key 43", "snapshot diffeq.png", "dump"});
  ASSERT_TRUE(RunHeadlessSnapshot(script, "diffeq.png", &headless));
  EXPECT_NE(headless.report.find("view -3.85E+0 3.85E+0 "), std::string::npos) << headless.report;

  using platform::HostKey;
  const DesktopResult result =
      RunInWindow({{HostKey::kRight, "", -1}, {HostKey::kEnter, "", -1}, TapInput(kGraphPoint, kFieldApplicationIndex),
                   {HostKey::kNone, "+", kFieldApplicationIndex}});
  shell::ResetApplications();
  ASSERT_TRUE(WindowRan(result, 4));
  ASSERT_EQ(result.lcd_width, headless.snapshot.width);
  ASSERT_EQ(result.lcd_height, headless.snapshot.height);
  ExpectSameWholeLcd(result, headless.snapshot);
}

// Modify chosen on the toolbar and the graph tapped with the mouse: the
// condition the stroke adds and the Select mode that follows look the same
// in the window as in the headless run of the same taps.
TEST(DesktopWindow, DiffEqModifyStrokeMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  shell::ResetApplications();
  RegisterMainApplication();
  RegisterFieldApplication();
  const PegPoint modify = HeadlessToolbarButtonCentre(LaunchWithTheGraphActive, 3007);
  ASSERT_GE(modify.x, 0);
  const PegPoint stroke{160, 380};
  std::vector<std::string> script = {"key 609", "key 13"};
  for (const PegPoint p : {kGraphPoint, modify, stroke}) {
    const std::vector<std::string> tap = TapLines(p);
    script.insert(script.end(), tap.begin(), tap.end());
  }
  script.insert(script.end(), {"snapshot modify.png", "dump"});
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot(script, "modify.png", &headless));
  EXPECT_NE(headless.report.find("mode=917"), std::string::npos) << headless.report;
  EXPECT_NE(headless.report.find("ic 1 1 1 "), std::string::npos) << headless.report;

  using platform::HostKey;
  const DesktopResult result =
      RunInWindow({{HostKey::kRight, "", -1}, {HostKey::kEnter, "", -1}, TapInput(kGraphPoint, kFieldApplicationIndex),
                   TapInput(modify, kFieldApplicationIndex), TapInput(stroke, kFieldApplicationIndex)});
  shell::ResetApplications();
  ASSERT_TRUE(WindowRan(result, 5));
  ASSERT_EQ(result.lcd_width, headless.snapshot.width);
  ASSERT_EQ(result.lcd_height, headless.snapshot.height);
  ExpectSameWholeLcd(result, headless.snapshot);
}

// Zoomed in, left for the icon menu (F2) and started again from its icon:
// the graph kept in main memory comes back as the headless run shows it.
TEST(DesktopWindow, DiffEqGraphRestartedFromItsIconMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  shell::ResetApplications();
  RegisterMainApplication();
  RegisterFieldApplication();
  HeadlessRun headless;
  std::vector<std::string> script = {"key 609", "key 13"};
  const std::vector<std::string> tap = TapLines(kGraphPoint);
  script.insert(script.end(), tap.begin(), tap.end());
  script.insert(script.end(), {"key 43", "menu", "key 609", "key 13"});
  script.insert(script.end(), tap.begin(), tap.end());
  script.insert(script.end(), {"snapshot again.png", "dump"});
  ASSERT_TRUE(RunHeadlessSnapshot(script, "again.png", &headless));
  EXPECT_NE(headless.report.find("view -3.85E+0 3.85E+0 "), std::string::npos) << headless.report;

  using platform::HostKey;
  const DesktopResult result = RunInWindow({{HostKey::kRight, "", -1},
                                            {HostKey::kEnter, "", -1},
                                            TapInput(kGraphPoint, kFieldApplicationIndex),
                                            {HostKey::kNone, "+", kFieldApplicationIndex},
                                            {HostKey::kF2, "", kFieldApplicationIndex},
                                            {HostKey::kRight, "", shell::kIconMenuIndex},
                                            {HostKey::kEnter, "", shell::kIconMenuIndex},
                                            TapInput(kGraphPoint, kFieldApplicationIndex)});
  shell::ResetApplications();
  ASSERT_TRUE(WindowRan(result, 8));
  ASSERT_EQ(result.lcd_width, headless.snapshot.width);
  ASSERT_EQ(result.lcd_height, headless.snapshot.height);
  ExpectSameWholeLcd(result, headless.snapshot);
}

}  // namespace
