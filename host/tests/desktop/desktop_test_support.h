// What the desktop window tests share: runs in the window held against a
// headless run's snapshot (the whole LCD or parts of it), reading a headless
// run's report, finding an application's icon on the icon menu, and the
// script lines and inputs of taps and drags.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "apps/main/main_application.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "guikit/core/peg_thing.h"
#include "host/calculator_run.h"
#include "host/desktop_host.h"
#include "system/applications.h"
#include "system/icon_menu.h"
#include "testing/png_reader.h"

namespace desktoptest {

// The centre of a thing on the LCD; (-1, -1) for none.
inline PegPoint CentreOf(const PegThing* thing) {
  if (thing == nullptr) return PegPoint{-1, -1};
  return PegPoint{static_cast<int16_t>((thing->outer.left + thing->outer.right) / 2),
                  static_cast<int16_t>((thing->outer.top + thing->outer.bottom) / 2)};
}

// The centre of the toolbar button of that id of the frame's active window
// (an application just launched); (-1, -1) when there is none.
inline PegPoint ActiveToolbarButtonCentre(uint16_t id) {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* window = frame != nullptr ? frame->ActiveWindow() : nullptr;
  return CentreOf(window != nullptr && window->Toolbar() != nullptr ? window->Toolbar()->FindChildById(id) : nullptr);
}

// A desktop test needs a display server (scripts/run_with_xvfb.sh starts a
// private one); without it the test is skipped.
inline bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && display[0] != 0;
}

// The options of a run in the calculator window with the LCD read back at
// the end; it closes after its inputs, or after a minute as a safety net.
inline DesktopOptions WindowRunOptions() {
  DesktopOptions options;
  options.window_mode = 1;
  options.close_after_ms = 60000;
  options.read_lcd = true;
  return options;
}

// The home folder the program makes on a desktop without its own folders.
inline std::string DefaultHomeFolder() { return std::string(std::getenv("HOME")) + "/Tarvo/Veltrane Manager"; }

// The module-area pixels in which the window's LCD differs from the
// snapshot, with the first one. The window system may round the channels
// differently: they are compared in RGB565.
inline int AreaDifferences(const DesktopResult& result, const qvtest::RgbImage& snapshot, const PegRect& area,
                           int& first_x, int& first_y) {
  if (result.lcd_width != snapshot.width || result.lcd_height != snapshot.height) return -1;
  int differing = 0;
  for (int y = area.top; y <= area.bottom; ++y) {
    for (int x = area.left; x <= area.right; ++x) {
      const size_t i = static_cast<size_t>(y) * result.lcd_width + x;
      const uint32_t p = result.lcd[i];
      const uint16_t shown = static_cast<uint16_t>(((p >> 19) & 0x1F) << 11 | ((p >> 10) & 0x3F) << 5 | ((p >> 3) & 0x1F));
      if (shown != snapshot.Pixel565(x, y) && differing++ == 0) {
        first_x = x;
        first_y = y;
      }
    }
  }
  return differing;
}

// The window's LCD equals the snapshot inside area.
inline void ExpectSameLcd(const DesktopResult& result, const qvtest::RgbImage& snapshot, const PegRect& area) {
  int first_x = -1, first_y = -1;
  EXPECT_EQ(AreaDifferences(result, snapshot, area, first_x, first_y), 0)
      << "first at (" << first_x << ", " << first_y << ")";
}

// What a headless run wrote into its report file (closed here).
inline std::string ReportText(std::FILE* report) {
  std::rewind(report);
  std::string text;
  char line[256];
  while (std::fgets(line, sizeof line, report) != nullptr) text += line;
  std::fclose(report);
  return text;
}

// The centre of an application's icon cell, as the icon menu lays its grid
// out for the registered applications; false when it shows no such icon.
inline bool IconCentre(int applicationIndex, int* x, int* y) {
  shell::IconMenuWindow menu(320, 528);
  for (int i = 0; i < menu.Count(); ++i) {
    if (menu.ApplicationAt(i) != applicationIndex) continue;
    const PegRect cell = menu.CellRect(i);
    *x = (cell.left + cell.right) / 2;
    *y = (cell.top + cell.bottom) / 2;
    return true;
  }
  return false;
}

// "X Y" of an LCD point, as script lines write it.
inline std::string At(PegPoint p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// The script lines of a tap of the pen at p: pen down, pen up.
inline std::vector<std::string> TapLines(PegPoint p) { return {"down " + At(p), "up " + At(p)}; }

// A tap of the desktop's mouse at an LCD point, delivered once that
// application is current (-1: whichever is).
inline DesktopInput TapInput(PegPoint p, int application = -1) {
  DesktopInput tap;
  tap.application = application;
  tap.tap_x = p.x;
  tap.tap_y = p.y;
  return tap;
}

// The centre of an application's icon cell on the icon menu; (-1, -1) when
// it shows no such icon.
PegPoint IconPoint(int applicationIndex);

// Only the Main application and the one registerApplication registers (at
// applicationIndex) in the table: the centre of its icon; (-1, -1) when the
// icon menu shows none.
inline PegPoint IconWithMainAlone(void (*registerApplication)(), int applicationIndex) {
  shell::ResetApplications();
  RegisterMainApplication();
  registerApplication();
  return IconPoint(applicationIndex);
}

// The script lines of taps at the points, each after three timer ticks.
inline void AppendTapLines(std::vector<std::string>& script, const std::vector<PegPoint>& taps) {
  for (PegPoint p : taps) {
    script.push_back("tick 3");
    for (const std::string& line : TapLines(p)) script.push_back(line);
  }
}

// A drag of the desktop's mouse from one LCD point to another, delivered
// once that application is current.
inline DesktopInput DragInput(PegPoint from, PegPoint to, int application) {
  DesktopInput drag = TapInput(from, application);
  drag.drag_x = to.x;
  drag.drag_y = to.y;
  return drag;
}

// A point the calculator lays out, found in a headless run without script
// lines on a fresh flash home: launch opens the application, find measures
// it (a toolbar button, a menu item) while the windows stand.
PegPoint FindInHeadlessRun(ApplicationLauncher launch, const std::function<PegPoint()>& find);

// The centre of the toolbar button of that id of the window launch opens
// ((-1, -1) for none).
PegPoint HeadlessToolbarButtonCentre(ApplicationLauncher launch, uint16_t id);

// One headless run of a script that takes a snapshot: its result, the
// snapshot read back and what it reported (the lines of "dump" and the like).
struct HeadlessRun {
  HeadlessResult result;
  qvtest::RgbImage snapshot;
  std::string report;
};

// Runs script on a fresh flash home, from the icon menu (launch: null, the
// shell's current application), and reads the PNG the script's "snapshot
// png" line wrote; after runs, while that home is still in place, right
// after the run (to read what the run stored). Fails unless the snapshot was
// read and the run took one snapshot without errors.
::testing::AssertionResult RunHeadlessSnapshot(const std::vector<std::string>& script, const std::string& png,
                                               HeadlessRun* run, ApplicationLauncher launch = nullptr,
                                               const std::function<void()>& after = {});

// The desktop window run with options (the inputs, a launcher) from the icon
// menu, with a settings folder of its own.
DesktopResult RunInWindow(const DesktopOptions& options);

// The same with WindowRunOptions() and these inputs.
DesktopResult RunInWindow(const std::vector<DesktopInput>& inputs, ApplicationLauncher launch = nullptr);

// The window opened, ran and closed, and every one of its count of inputs
// was delivered.
::testing::AssertionResult WindowRan(const DesktopResult& result, int inputs);

// The whole LCD the window showed equals the snapshot.
inline void ExpectSameWholeLcd(const DesktopResult& result, const qvtest::RgbImage& snapshot) {
  ExpectSameLcd(result, snapshot, PegRect::Make(0, 0, static_cast<int16_t>(snapshot.width - 1),
                                                static_cast<int16_t>(snapshot.height - 1)));
}

// How a window run is held against its headless run: the launcher that
// starts it (null: from the icon menu, the shell's current application),
// the parts of the LCD that must be equal (none: the whole LCD), and where
// the run's result is kept for the test's own checks (null: not kept).
struct WindowComparison {
  ApplicationLauncher launch = nullptr;
  std::vector<PegRect> areas = {};
  DesktopResult* result = nullptr;
};

// The inputs run in the window (with WindowRunOptions() and the comparison's
// launcher), the application table reset after it: the window ran them all
// and showed an LCD of the headless snapshot's size that equals the snapshot
// in each of the comparison's areas. A test that checks more afterwards
// wraps the call in ASSERT_NO_FATAL_FAILURE.
void ExpectWindowShowsHeadless(const std::vector<DesktopInput>& inputs, const HeadlessRun& headless,
                               const WindowComparison& comparison = {});

// The comparison of the module area alone, after a run that launch starts.
inline WindowComparison ModuleAreaOnly(ApplicationLauncher launch = nullptr) {
  return WindowComparison{launch, {QVMainFrame::ModuleArea()}, nullptr};
}

// Destroys every top-level window with that title from a display
// connection of its own, as another program does (`xdotool windowclose`).
void DestroyWindowsTitled(const char* title);
// An input that calls call (another program of the desktop doing something
// between two inputs), given while that application is current (-1: any).
DesktopInput Call(std::function<void()> call, int application = -1);
// Asks every top-level window with that title to close, as a window
// manager does when its close button is pressed (WM_DELETE_WINDOW).
void AskWindowsTitledToClose(const char* title);

}  // namespace desktoptest

#define SKIP_WITHOUT_DISPLAY()          \
  if (!desktoptest::HasDisplay())       \
  GTEST_SKIP() << "no display server could be started (Xvfb missing or failed): the desktop window is not checked"
