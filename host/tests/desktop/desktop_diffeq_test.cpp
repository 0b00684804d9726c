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

// Main and the Differential Equation Graph alone in the application table.
void RegisterMainAndField() {
  shell::ResetApplications();
  RegisterMainApplication();
  RegisterFieldApplication();
}

// The script's steps run headless (a snapshot and a dump after them), and
// the same steps as desktop input in the window: the headless run's dump
// holds each of the dumped texts, and the window shows its whole LCD.
void ExpectStepsMatchHeadless(std::vector<std::string> script, const std::vector<DesktopInput>& inputs,
                              const std::string& png, const std::vector<std::string>& dumped) {
  script.insert(script.end(), {"snapshot " + png, "dump"});
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot(script, png, &headless));
  for (const std::string& text : dumped) EXPECT_NE(headless.report.find(text), std::string::npos) << headless.report;
  ExpectWindowShowsHeadless(inputs, headless);
}

using platform::HostKey;

// Started from its icon, the equation editor has the focus: y' = x typed
// and stored with Enter looks the same in the window as headless.
TEST(DesktopWindow, DiffEqEquationTypedIntoTheEditorMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  RegisterMainAndField();
  // The window's loop lets three timer ticks pass after each input (the
  // field's cursor blinks on them): the headless run does the same.
  std::vector<std::string> script;
  for (const char* key : {"key 609", "key 13", "key 120", "key 13"}) {
    script.push_back(key);
    script.push_back("tick 3");
  }
  ExpectStepsMatchHeadless(script,
                           {{HostKey::kRight, "", -1},
                            {HostKey::kEnter, "", -1},
                            {HostKey::kNone, "x", kFieldApplicationIndex},
                            {HostKey::kEnter, "", kFieldApplicationIndex}},
                           "editor.png", {"row 1 - |y'= x\n"});
}

// Started from its icon (right of Main) with the PC's arrow and Enter keys
// and '+' typed: the zoomed graph the window shows is the one the headless
// run draws for the same keys.
TEST(DesktopWindow, DiffEqGraphZoomedInMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  RegisterMainAndField();
  std::vector<std::string> script = {"key 609", "key 13"};
  const std::vector<std::string> tap = TapLines(kGraphPoint);
  script.insert(script.end(), tap.begin(), tap.end());
  script.push_back("key 43");
  ExpectStepsMatchHeadless(script,
                           {{HostKey::kRight, "", -1},
                            {HostKey::kEnter, "", -1},
                            TapInput(kGraphPoint, kFieldApplicationIndex),
                            {HostKey::kNone, "+", kFieldApplicationIndex}},
                           "diffeq.png", {"view -3.85E+0 3.85E+0 "});
}

// Modify chosen on the toolbar and the graph tapped with the mouse: the
// condition the stroke adds and the Select mode that follows look the same
// in the window as in the headless run of the same taps.
TEST(DesktopWindow, DiffEqModifyStrokeMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  RegisterMainAndField();
  const PegPoint modify = HeadlessToolbarButtonCentre(LaunchWithTheGraphActive, 3007);
  ASSERT_GE(modify.x, 0);
  const PegPoint stroke{160, 380};
  std::vector<std::string> script = {"key 609", "key 13"};
  for (const PegPoint p : {kGraphPoint, modify, stroke}) {
    const std::vector<std::string> tap = TapLines(p);
    script.insert(script.end(), tap.begin(), tap.end());
  }
  ExpectStepsMatchHeadless(script,
                           {{HostKey::kRight, "", -1},
                            {HostKey::kEnter, "", -1},
                            TapInput(kGraphPoint, kFieldApplicationIndex),
                            TapInput(modify, kFieldApplicationIndex),
                            TapInput(stroke, kFieldApplicationIndex)},
                           "modify.png", {"mode=917", "ic 1 1 1 "});
}

// Zoomed in, left for the icon menu (F2) and started again from its icon:
// the graph kept in main memory comes back as the headless run shows it.
TEST(DesktopWindow, DiffEqGraphRestartedFromItsIconMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  RegisterMainAndField();
  std::vector<std::string> script = {"key 609", "key 13"};
  const std::vector<std::string> tap = TapLines(kGraphPoint);
  script.insert(script.end(), tap.begin(), tap.end());
  script.insert(script.end(), {"key 43", "menu", "key 609", "key 13"});
  script.insert(script.end(), tap.begin(), tap.end());
  ExpectStepsMatchHeadless(script,
                           {{HostKey::kRight, "", -1},
                            {HostKey::kEnter, "", -1},
                            TapInput(kGraphPoint, kFieldApplicationIndex),
                            {HostKey::kNone, "+", kFieldApplicationIndex},
                            {HostKey::kF2, "", kFieldApplicationIndex},
                            {HostKey::kRight, "", shell::kIconMenuIndex},
                            {HostKey::kEnter, "", shell::kIconMenuIndex},
                            TapInput(kGraphPoint, kFieldApplicationIndex)},
                           "again.png", {"view -3.85E+0 3.85E+0 "});
}

}  // namespace
