// The calculator on the desktop: the LCD shown in a window in one of the two
// LCD-only window modes (1 resizable portrait, 2 landscape) at a whole-number
// zoom, fed with the kit's 55 ms ticks, the busy indicator's 125 ms steps and
// one host event a pump (PC keys as calculator keys, the mouse as the pen),
// ending when the window is closed. While a calculation runs the Break poll
// takes the window system's events without waiting and keeps typed input for
// after it. A state file that cannot be saved at the end keeps the window
// open with the calculator's "Cannot save changes" warning. The window mode, zoom and position are
// kept in "Settings.ini" and "WindowSettings.ini" in the settings folder;
// the calculator's state is read from its state file before the run and
// written back after it (host/state_session.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/calculator_run.h"
#include "platform/desktop/desktop_window.h"

// A key or a typed text that a test has the window system deliver, a close
// of the window, or a dump of the Main work area into the result.
struct DesktopInput {
  platform::HostKey key = platform::HostKey::kNone;  // kNone: the text
  std::string text;
  // >= 0: delivered only once that application (its table index) is the
  // shell's current one, so that it never reaches the one being left.
  int application = -1;
  // kReadLcd: the LCD as the window shows it now into the result's lcd
  // (read_lcd then keeps that reading rather than the last frame's).
  // kSetClipboard: text is put on the desktop clipboard, as another
  // program of the desktop would. kCall: call is called (another program
  // of the desktop doing something between two inputs).
  enum Action : uint8_t { kType, kClose, kDump, kReadLcd, kSetClipboard, kCall };
  Action action = kType;
  std::function<void()> call = nullptr;
  // >= 0: delivered only in that run of the calculator (0 the first; a
  // failed save at the end of one starts the next).
  int run = -1;
  // Delivered right after the input before, without waiting for the
  // calculator to be idle (typing ahead).
  bool at_once = false;
  // The key with Shift held.
  bool shift = false;
  // >= 0 (with key kNone and no text): a tap of the pen at this LCD point.
  int tap_x = -1;
  int tap_y = -1;
  // >= 0 with a tap point: a drag of the pen from there to this point.
  int drag_x = -1;
  int drag_y = -1;
  // > 0 with a tap point: two fingers about it, side by side this far
  // apart, spread (or closed) until they are pinch_to apart, then lifted.
  int pinch_from = 0;
  int pinch_to = 0;
};

struct DesktopOptions {
  int window_mode = -1;  // 1 or 2; -1: the stored mode (1 when none)
  // For tests: closes the window after this many milliseconds (0: never).
  uint32_t close_after_ms = 0;
  // For tests: the LCD pixel whose colour in the window is reported.
  int sample_x = 0;
  int sample_y = 0;
  // For tests: the sampled pixel is also read after every frame shown.
  bool sample_each_frame = false;
  // For tests: inputs delivered through the window system one at a time,
  // each once the calculator is idle and three timer ticks have followed the
  // one before (the loop delivers the ticks of such a run, not the wall
  // clock, until it closes; the window closes once the last one has been
  // handled), and whether to read the LCD back from the window at the end.
  std::vector<DesktopInput> inputs;
  bool read_lcd = false;
  // Null: the shell's current application (the icon menu at start).
  ApplicationLauncher launcher = nullptr;
  // The settings folder (empty: the user's).
  std::string settings_folder;
  // An exported-data file (.qxz) to open into the calculator once it runs.
  std::string open_file;
};

struct DesktopResult {
  int status = 0;  // 0 ran and closed; 1 no window could be opened
  std::string error;
  int frames = 0;            // presentations shown in the window
  uint32_t sample_pixel = 0;  // the window's pixel of the sampled LCD pixel after the last frame, RGB888
  std::vector<uint32_t> sampled_frames;  // with options.sample_each_frame: that pixel after each frame shown
  bool state_saved = false;    // the state file was written at the end
  bool state_in_use = false;   // another calculator held the state file: this one said so and closed
  bool window_faulted = false; // the display server reported an error on the window: the run ended as a close
  std::string state_path;      // the state file of the session
  std::string clipboard_text;  // the desktop clipboard's UTF-8 text before the window closed
  int inputs_delivered = 0;    // of options.inputs
  int save_failures = 0;       // saves at the end of a run that failed (each kept the window open)
  int runs = 0;                // runs of the calculator in the window
  std::string dump;            // the work-area dumps the inputs asked for
  uint32_t last_input_ms = 0;     // tick count when the last key or text input was queued
  uint32_t settled_frame_ms = 0;  // of the last frame shown before the calculator was idle after the last key or text
  // With options.read_lcd: the LCD as the window showed it last, RGB888.
  std::vector<uint32_t> lcd;
  int lcd_width = 0;
  int lcd_height = 0;
  // Every kReadLcd input's reading, in order.
  std::vector<std::vector<uint32_t>> lcd_readings;
};

DesktopResult RunDesktopCalculator(const DesktopOptions& options);

// The settings the desktop host keeps.
struct HostWindowSettings {
  int window_mode = 1;
  int zoom = 1;
  int x = -1;
  int y = -1;
};

// Reads and writes them in folder (the settings folder when empty). Window
// mode 0 (the skinned face, not available here) reads as 1.
HostWindowSettings LoadHostWindowSettings(const std::string& folder);
bool SaveHostWindowSettings(const std::string& folder, const HostWindowSettings& settings);
