// The headless host's event pump: each call feeds one line of a script to
// the calculator, as the real host feeds one window-system event.
//
// Script lines (blank lines and lines starting with '#' do nothing):
//   key CODE [MODIFIERS]   a key message (type 31) with a calculator key code
//   signal ID [DATA]       signal 8 of a command id (a soft key's command, such
//                          as a template 3862-3918) to the input focus, with
//                          DATA (default ID) as its data word: a drop-down's
//                          chosen item
//   down X Y | move X Y | up X Y
//                          pen down, move and up at LCD coordinates
//   tick N                 N ticks of the 55 ms timer (the virtual clock moves on;
//                          the busy indicator steps every 125 ms while it is on)
//   busy on|off            switches the busy indicator on or off, as the shell does
//   snapshot FILE.png      writes what the LCD view shows as a PNG file
//   menu                   back to the icon menu (the host's F2 key)
//   dump                   the active window's text form (registered per kind);
//                          the Main work area's: "E|R OVERRIDE TEXT" each, then "answer TEXT"
//                          and "status F2 F3 F4 F5" (the status bar's fields)
//   launch ID              starts the application of a text id (FINANCE ...)
//   click ID               the clicked signal of the shown object with the id
//                          (else the command, as a menu item, to the frame)
//   type TEXT              one key message a character of TEXT
//   item FOLDER NAME       prints "item FOLDER NAME type=T HEX" or "... missing"
//                          the bitmap editor's state when it is the active window
//   dump                   the text form of the top of the screen: a message
//                          window, a dialog, or the active window (screen_dump.h);
//                          "dump history" adds the work area's history item;
//                          "dump controls" lists the controls a pen can press,
//                          the windows and the menu commands (control_dump.h)
//   launch ID              starts the application of that table identifier
//   type TEXT              each character (32-126) as a key message
//   store FOLDER NAME TYPE TEXT
//                          stores a program as `qvprobe prog store` does
//                          (silent on success, else "store status=N pos=P")
//   clipboard              prints "clipboard TEXT": the host clipboard's text
//                          (CR and LF shown as \r and \n), "clipboard" without one
//   type TEXT              the rest of the line typed on the PC keyboard
//   host copy 1|2|3        the host's Copy Special of the focus as MathML:
//                          content (Ctrl+F5), presentation (Shift+F5), both (F5)
//   host export [NAME]     the host's MathML export (F7), its name pop-up
//                          answered with NAME, or open for the next lines
//   host paste             the host's Paste Special (F6) into the focus
//   setclipboard TEXT      the rest of the line (UTF-8; \n a line feed, \\ a
//                          backslash) put on the host clipboard
//   filedialog RESULT [FOLDER FILE]
//                          the next storage file dialog is not shown and
//                          answers RESULT (1002 Open, 1006 Save, 1003) with
//                          those names ("-" the drive's root folder)
//   close                  a close request
// After the last line the pump queues a close request; a message box the
// closing puts in front ("Save changes?") is answered with Enter, as a user
// answers it, unless the script ended with a box open; when the answers leave the application open (the save
// failed) the pump closes again, at most twice, and answers No where the
// box has it; if the run still goes
// on after kWatchdogPumps more calls (or quits answered while the calculator
// closes), it ends the run (message 20 to the presentation manager) and notes
// that the watchdog fired.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/host_display.h"
#include "platform/tick_clock.h"

class LcdViewImage;
class AmbrelScreen;

// A script's text with "\\n" a line feed, "\\r" a carriage return, "\\t" a tab, "\\0" a
// NUL and "\\\\" a backslash.
std::string ScriptTextWithLineEnds(const std::string& written);

// Whether one of the lines is a "snapshot" line (the only line that reads
// what an LCD view shows).
bool ScriptHasSnapshotLine(const std::vector<std::string>& lines);

class ScriptedPump : public platform::HostPump {
 public:
  static constexpr int kWatchdogPumps = 200;
  // The waits of a running program (GetKey's 10 ms steps) without a line of
  // input for it after which the program is stopped: 10 s of its clock.
  static constexpr int kWaitPumpsWithoutInput = 1000;

  // Snapshot paths are taken relative to out_dir (empty: as given). Results go
  // to `report`, one line each (null: nowhere).
  ScriptedPump(std::vector<std::string> lines, std::string out_dir, AmbrelScreen* screen, LcdViewImage* view,
               platform::VirtualTickClock* clock, std::FILE* report);

  void PumpOne() override;
  void PollWhileBusy() override;
  void QuitAnsweredWithoutPump() override;
  bool KeyDownPending() override;

  // Before line `at` (counted from 0) is fed or looked at, `tail` is called
  // once, and the lines it returns replace the script's lines from there on;
  // with again, it is called again at the end of each batch it returned,
  // until it returns none.
  void SetBranch(size_t at, std::function<std::vector<std::string>()> tail, bool again = false);

  bool WatchdogFired() const { return watchdog_fired_; }
  int Errors() const { return errors_; }
  int Snapshots() const { return snapshots_; }

 private:
  void RunLine(const std::string& line, size_t number);
  // One tick of the 55 ms timer on the virtual clock.
  void Tick();
  void AfterEnd();
  void BranchIfDue();

  std::vector<std::string> lines_;
  std::string out_dir_;
  AmbrelScreen* screen_;
  LcdViewImage* view_;
  platform::VirtualTickClock* clock_;
  std::FILE* report_;
  size_t next_ = 0;
  size_t branch_at_ = 0;
  std::function<std::vector<std::string>()> branch_;
  bool branch_again_ = false;
  int pumps_after_end_ = 0;
  // Whether a message box was open as the script ended, and the boxes the
  // closing raised that the pump answered.
  bool box_at_end_ = false;
  const void* answered_box_ = nullptr;
  int boxes_answered_ = 0;
  int answered_at_ = 0;
  int closes_after_end_ = 0;
  int busy_waits_without_input_ = 0;
  bool watchdog_fired_ = false;
  int errors_ = 0;
  int snapshots_ = 0;
  uint32_t busy_ms_ = 0;
  // The ticks of a `tick N` line still to come, one each time the calculator
  // waits again (what each tick set off is handled before the next, as in
  // the window).
  long ticks_left_ = 0;
};
