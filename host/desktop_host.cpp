#include "host/desktop_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>

#include "exchange/home_folder_services.h"
#include "exchange/objects/qwx_object_functions.h"
#include "exchange/ui/qwx_exchange_window.h"
#include "framework/qv_main_frame.h"
#include "framework/clipboard/qv_win_clipboard.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/core/shell_hooks.h"
#include "guikit/screen/peg_screen.h"
#include "apps/main/main_application.h"
#include "apps/program/interpreter/commands/prog_io_tables.h"
#include "host/ambrel_screen.h"
#include "host/exchange_window_key.h"
#include "host/exported_data_open.h"
#include "host/key_map.h"
#include "host/mathml_host_commands.h"
#include "host/screen_dump.h"
#include "platform/break_poll.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/host_clipboard.h"
#include "platform/desktop/x11_faults.h"
#include "platform/files/settings_file.h"
#include "platform/tick_clock.h"
#include "storage/clipboard/host_clipboard_bridge.h"
#include "storage/files/flash_functions.h"
#include "storage/flash/key_flags.h"
#include "host/state_session.h"
#include "host/veltrane_save_callback.h"
#include "storage/flash/host_key_state.h"
#include "system/applications.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

constexpr uint32_t kTickMs = 55;
constexpr uint32_t kBusyStepMs = 125;
// While a calculation runs the window system is looked at no more often than
// this, however often the kernel checks for Break.
constexpr uint32_t kBusyPollMs = 20;

// Zoom keys of the LCD window; "Landscape." in front in landscape mode.
std::string ZoomKey(int mode) {
  return mode == platform::kWindowModeLandscapeLcd ? "Landscape.ResizableLCDZoom" : "ResizableLCDZoom";
}

// The signal that a Ctrl key of the desktop sends to the input focus: the
// calculator's Cut, Copy, Paste and Undo commands.
uint16_t EditCommandOf(platform::HostKey key) {
  switch (key) {
    case platform::HostKey::kCut: return 1026;
    case platform::HostKey::kCopy: return 1027;
    case platform::HostKey::kPaste: return 1028;
    case platform::HostKey::kUndo: return 3846;
    default: return 0;
  }
}

class DesktopPump : public platform::HostPump {
 public:
  DesktopPump(platform::DesktopWindow* window, uint32_t close_after_ms, const std::vector<DesktopInput>& inputs,
              DesktopResult* result)
      : window_(window), close_after_ms_(close_after_ms), inputs_(inputs), result_(result),
        loop_ticks_(!inputs.empty()) {
    start_ = platform::TickCountMs();
  }

  // A run of the calculator begins on this view (a run after a failed save
  // starts anew; the count of runs says which inputs belong to it).
  void BeginRun(LcdViewImage* view) {
    view_ = view;
    shown_ = -1;
    closes_ = 0;
    quits_ = 0;
    close_sent_ = false;
    auto_closed_ = false;
    close_held_ = false;
    fault_closed_ = false;
    held_.clear();
    ticks_since_input_ = 0;
    next_tick_ = next_busy_ = platform::TickCountMs();
    next_tick_ += kTickMs;
    next_busy_ += kBusyStepMs;
    ++runs_;
  }

  // The exported-data file the program was given, opened once the first
  // run has started.
  void SetFileToOpen(const std::string& path) { file_to_open_ = path; }

  void PumpOne() override {
    // The window is gone (the display server reported an error on it, as
    // when another program destroys it): the run ends as a close does; if
    // the calculator then waits for input (a box nobody can answer), the
    // run ends there.
    if (window_->Faulted()) {
      if (fault_closed_) {
        EndRun();
      } else {
        fault_closed_ = true;
        platform::HostEvent close;
        close.kind = platform::HostEvent::kClose;
        Handle(close);
      }
      return;
    }
    if (!file_to_open_.empty()) {
      QueueExportedDataOpen(file_to_open_);
      file_to_open_.clear();
    }
    ShowIfChanged();
    // The calculator asks for the next event with nothing queued: what it
    // made of the last input has been shown.
    if (input_handled_ && kit_shell::ShellBusyFlag() == 0) {
      input_handled_ = false;
      result_->settled_frame_ms = last_frame_ms_;
    }
    const uint32_t now = platform::TickCountMs();
    const bool time_up = close_after_ms_ != 0 && now - start_ >= close_after_ms_;
    if (!close_sent_ && (time_up || InputsDoneAndIdle())) {
      close_sent_ = true;
      auto_closed_ = true;
      window_->RequestClose();
    }
    QueueNextInput(now);
    if (ServeTimers(now)) return;
    // Input that arrived during a calculation, one event a pump, in order.
    if (!held_.empty()) {
      const platform::HostEvent e = held_.front();
      held_.pop_front();
      if (e.kind == platform::HostEvent::kClose) close_held_ = false;
      Handle(e);
      ShowIfChanged();
      return;
    }
    if (LoopTicks()) {
      // Every event the window system has is handled before a tick: the
      // ticks count from the moment the input has been taken in.
      const platform::HostEvent e = window_->PollEvent();
      if (e.kind != platform::HostEvent::kNothing) {
        Handle(e);
        ShowIfChanged();
        return;
      }
      if (TickDue()) {
        ++ticks_since_input_;
        if (PegMessageQueue* queue = PegGetMessageQueue()) queue->TickTimers();
        ShowIfChanged();
        return;
      }
    }
    const uint32_t wait = std::min(next_tick_ - now, next_busy_ - now);
    Handle(window_->WaitEvent(wait));
    ShowIfChanged();
  }

  // A key held back during a calculation: a program's Wait ends on it.
  bool KeyDownPending() override {
    return std::any_of(held_.begin(), held_.end(), [](const platform::HostEvent& e) {
      return e.kind == platform::HostEvent::kKey || e.kind == platform::HostEvent::kText;
    });
  }

  // The Break poll's pass: never waits. Esc means Break; a second close
  // while busy breaks too; other input is kept, as the handheld's key buffer
  // keeps it, and handed over one event a pump once the calculator is idle
  // again, so that nothing typed ahead runs inside the calculation.
  void PollWhileBusy() override {
    const uint32_t now = platform::TickCountMs();
    if (polled_ && now - last_poll_ < kBusyPollMs) return;
    polled_ = true;
    last_poll_ = now;
    ServeTimers(now);
    for (platform::HostEvent e = window_->PollEvent(); e.kind != platform::HostEvent::kNothing;
         e = window_->PollEvent()) {
      if (e.kind == platform::HostEvent::kExposed) continue;  // the window repainted itself
      if (e.kind == platform::HostEvent::kKey && e.key == platform::HostKey::kEscape) {
        shell::RaiseBreakRequest();
        continue;
      }
      if (e.kind == platform::HostEvent::kClose) {
        if (close_held_) {
          shell::RaiseBreakRequest();
          continue;
        }
        close_held_ = true;
      }
      held_.push_back(e);
      // While an animation step polls, a pen release ends the pass: it and
      // what follows stay queued for after the step.
      if (e.kind == platform::HostEvent::kPenUp && platform::AnimationStepFlag()) break;
    }
    ShowIfChanged();
  }

  void QuitAnsweredWithoutPump() override {
    // The calculator is closing and keeps answering waits with quits; make
    // sure the run ends.
    if (++quits_ > 200) EndRun();
  }

  int Frames() const { return frames_; }
  bool LcdRead() const { return lcd_read_; }
  int InputsDelivered() const { return static_cast<int>(next_input_); }
  int Runs() const { return runs_; }
  // The run was closed by the test's timer or after its last input, and no
  // input is left for a later run: nobody is there to answer a warning.
  bool ClosedWithNothingLeft() const { return auto_closed_ && next_input_ == inputs_.size(); }

  void CancelPendingClose() override { closes_ = 0; }

  // The latest frame in the window now (a wait of the calculator's).
  void ShowLatestFrame() { ShowIfChanged(); }
  // The run's view is gone.
  void ForgetView() { view_ = nullptr; }
  // Every frame shown reads the window's pixel of this LCD point.
  void SampleEachFrame(int x, int y) {
    sample_x_ = x;
    sample_y_ = y;
  }

 private:
  // A run given inputs has the loop deliver the kit's timer ticks rather
  // than the wall clock, until it closes: after each input the calculator
  // works until its queue is empty, then kSettleTicks ticks are delivered,
  // one a pump with what each caused handled before the next, and only then
  // does the next input go. The ticks between two inputs are so the same on
  // every run, however fast or loaded the machine (the caret's blink, a
  // module's one-tick timer).
  bool LoopTicks() const { return loop_ticks_ && !close_sent_; }

  // One more loop tick is wanted: the input has not yet settled, or the
  // next input waits for something that a tick may bring about (another
  // application to become current).
  bool TickDue() const {
    if (kit_shell::ShellBusyFlag() != 0) return false;
    if (ticks_since_input_ < kSettleTicks) return true;
    if (next_input_ >= inputs_.size()) return false;
    const DesktopInput& in = inputs_[next_input_];
    const bool waits_for_application = in.application >= 0 && shell::CurrentApplicationIndex() != in.application;
    return waits_for_application && ticks_since_input_ < kMaxWaitTicks;
  }

  // Due timer ticks and busy-indicator steps; true when one was served.
  bool ServeTimers(uint32_t now) {
    bool served = false;
    if (LoopTicks()) {
      next_tick_ = now + kTickMs;  // the wall clock's ticks resume from the close on
    } else if (static_cast<int32_t>(now - next_tick_) >= 0) {
      next_tick_ += kTickMs;
      if (static_cast<int32_t>(now - next_tick_) > 10 * static_cast<int32_t>(kTickMs)) next_tick_ = now + kTickMs;
      if (PegMessageQueue* queue = PegGetMessageQueue()) queue->TickTimers();
      served = true;
    }
    if (static_cast<int32_t>(now - next_busy_) >= 0) {
      next_busy_ = now + kBusyStepMs;
      PegScreen* screen = PegGetScreen();
      if (kit_shell::ShellBusyFlag() != 0 || (screen != nullptr && screen->BusyAnimationOn())) PegStepBusyIndicator();
      ShowIfChanged();
      served = true;
    }
    return served;
  }

  // A test's next input goes to the window system once the calculator has
  // nothing left to do (no message queued, not busy), the loop ticks after
  // the last input have been delivered, and it shows what came of them.
  bool Idle() const {
    PegMessageQueue* queue = PegGetMessageQueue();
    return queue != nullptr && queue->IsEmpty() && held_.empty() && kit_shell::ShellBusyFlag() == 0 &&
           ticks_since_input_ >= kSettleTicks && view_->presented == shown_;
  }

  // A run given inputs closes once the last one has been handled and shown.
  bool InputsDoneAndIdle() const {
    return !inputs_.empty() && next_input_ == inputs_.size() && Idle();
  }

  void QueueNextInput(uint32_t now) {
    if (close_sent_ || !Idle()) return;
    // Inputs marked at_once follow the one before without waiting.
    do {
      if (next_input_ >= inputs_.size()) return;
      const DesktopInput& in = inputs_[next_input_];
      if (in.application >= 0 && shell::CurrentApplicationIndex() != in.application) return;
      if (in.run >= 0 && in.run != runs_ - 1) return;
      ++next_input_;
      switch (in.action) {
        case DesktopInput::kClose: window_->RequestClose(); break;
        case DesktopInput::kDump: Dump(); break;
        case DesktopInput::kSetClipboard: {
          platform::HostClipboard& clipboard = platform::CurrentHostClipboard();
          if (clipboard.Open()) {
            clipboard.Empty();
            clipboard.WriteText(in.text);
            clipboard.Close();
          }
          break;
        }
        case DesktopInput::kCall:
          if (in.call) in.call();
          break;
        case DesktopInput::kReadLcd:
          window_->ReadLcd(result_->lcd, result_->lcd_width, result_->lcd_height);
          result_->lcd_readings.push_back(result_->lcd);
          lcd_read_ = true;
          break;
        case DesktopInput::kType:
          if (in.tap_x >= 0 && in.tap_y >= 0 && in.pinch_from > 0 && in.pinch_to > 0) {
            window_->QueuePinch(in.tap_x, in.tap_y, in.pinch_from, in.pinch_to);
          } else if (in.tap_x >= 0 && in.tap_y >= 0 && in.drag_x >= 0 && in.drag_y >= 0) {
            window_->QueueDrag(in.tap_x, in.tap_y, in.drag_x, in.drag_y);
          } else if (in.tap_x >= 0 && in.tap_y >= 0) {
            window_->QueueTap(in.tap_x, in.tap_y);
          } else if (in.key != platform::HostKey::kNone) {
            window_->QueueKey(in.key, in.shift);
          } else {
            window_->QueueText(in.text);
          }
          result_->last_input_ms = now;
          break;
      }
      ticks_since_input_ = 0;
    } while (next_input_ < inputs_.size() && inputs_[next_input_].at_once);
  }

  // The Main work area's dump text, appended to the result.
  void Dump() {
    char* text = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    if (out == nullptr) return;
    // The exchange window while it is open, a message box over the
    // calculator, else the work area.
    if (QWXExchangeWindow* exchange = QWXExchangeWindow::Current()) {
      exchange->Dump(out);
    } else if (!DumpBoxOnTop(out) && !DumpWorkArea(out)) {
      std::fputs("no work area\n", out);
    }
    std::fclose(out);
    result_->dump.append(text, size);
    std::free(text);
  }

  void ShowIfChanged() {
    if (view_ == nullptr || view_->presented == shown_) return;
    shown_ = view_->presented;
    window_->Present(view_->Pixels(), view_->Width(), view_->Height());
    last_frame_ms_ = platform::TickCountMs();
    ++frames_;
    if (sample_x_ >= 0) {
      int ox = 0, oy = 0;
      window_->LcdOrigin(ox, oy);
      result_->sampled_frames.push_back(
          window_->ReadPixel(ox + sample_x_ * window_->Zoom(), oy + sample_y_ * window_->Zoom()));
    }
  }


  void EndRun() {
    if (PegMessageQueue* queue = PegGetMessageQueue()) {
      queue->Push(PegMessage(kMsgEndRun, PegGetPresentationManager()));
      queue->SetQuit(true);
    }
  }

  void PushKey(const CalculatorKey& key) {
    if (key.code == 0) return;
    // The press a program's GetKey or Wait takes.
    SetKeyFlag(prog::ProgWaitKeyIndexOfCode(key.code), 1);
    PegMessage m(kMsgKey);
    m.SetKey(key.modifiers, key.code);
    PegGetMessageQueue()->Push(m);
  }

  // One of the calculator's edit commands to the input focus.
  void PushEditCommand(uint16_t id) {
    PegPresentationManager* manager = PegGetPresentationManager();
    PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
    if (focus == nullptr) return;
    PegMessage signal(PegSignalType(id, 8), focus);
    signal.iData = id;
    PegGetMessageQueue()->Push(signal);
  }

  void Handle(const platform::HostEvent& e) {
    PegMessageQueue* queue = PegGetMessageQueue();
    if (queue == nullptr) return;
    if (e.kind == platform::HostEvent::kKey || e.kind == platform::HostEvent::kText) input_handled_ = true;
    switch (e.kind) {
      case platform::HostEvent::kClose:
        // A first close asks the calculator to close; a second one ends the run.
        if (++closes_ == 1) {
          queue->Push(PegMessage(kMsgCloseRequest));
        } else {
          EndRun();
        }
        break;
      case platform::HostEvent::kKey:
        // F2 is the host's own: back to the icon menu.
        if (e.key == platform::HostKey::kF2 && ExchangeWindowIsOpen()) {
          // While the exchange window is open F2 renames its selection.
          QueueExchangeRename();
        } else if (e.key == platform::HostKey::kF3) {
          QueueExchangeWindowCommand();
        } else if (e.key == platform::HostKey::kF10) {
          // Shift+F10: the context menu of the exchange window's selection.
          if (e.shift) QueueExchangeContextMenu();
        } else if (e.key == platform::HostKey::kF2) {
          shell::SwitchToApplication(shell::kIconMenuIndex);
        } else if (e.key == platform::HostKey::kF5) {
          // Copy Special: both forms, Shift presentation only, Ctrl content only.
          QueueHostMathMLCommand(e.shift  ? kCmdCopySpecialPresentation
                                 : e.ctrl ? kCmdCopySpecialContent
                                          : kCmdCopySpecialCombined);
        } else if (e.key == platform::HostKey::kF6) {
          QueueHostMathMLCommand(kCmdPasteSpecial);
        } else if (e.key == platform::HostKey::kF7) {
          QueueHostMathMLCommand(kCmdExportMathML);
        } else if (const uint16_t command = EditCommandOf(e.key); command != 0) {
          PushEditCommand(command);
        } else {
          PushKey(MapHostKey(e.key, e.shift));
        }
        break;
      case platform::HostEvent::kText:
        for (const char* p = e.text; *p != 0;) {
          int n = 0;
          const uint32_t c = DecodeUtf8(p, &n);
          if (n <= 0) break;
          PushKey(MapTypedCharacter(c));
          p += n;
        }
        break;
      case platform::HostEvent::kDrop:
        // A dropped exported-data file is opened into the calculator; other
        // dropped text goes to the application frame's drop handler.
        if (ExchangeWindowIsOpen()) {
          // The exchange window takes the calculator's files into its folder.
          QueueExchangeFileDrop(e.dropped);
        } else if (IsExportedDataPath(e.dropped)) {
          QueueExportedDataOpen(e.dropped);
        } else if (PegPresentationManager* manager = PegGetPresentationManager();
            manager != nullptr && dynamic_cast<QVMainFrame*>(manager->GetApplicationFrame()) != nullptr) {
          auto* frame = static_cast<QVMainFrame*>(manager->GetApplicationFrame());
          QVString text;
          TextFromUnicode(text, HostTextToUtf16(e.dropped));
          frame->HandleDroppedFiles(text.Text());
        }
        break;
      case platform::HostEvent::kPenDown:
      case platform::HostEvent::kPenMove:
      case platform::HostEvent::kPenUp: {
        const bool inside = e.x >= 0 && e.y >= 0 && e.x < platform::LcdWidth() && e.y < platform::LcdHeight();
        if (!inside && e.kind == platform::HostEvent::kPenDown) break;
        // The right button is a pen of the exchange window only (its drop menu).
        if (e.right && !ExchangeWindowIsOpen()) break;
        const uint16_t type = e.kind == platform::HostEvent::kPenDown   ? kMsgPointerDown
                              : e.kind == platform::HostEvent::kPenMove ? kMsgPointerMove
                                                                        : kMsgPointerUp;
        PegMessage m(type);
        m.SetPoint(static_cast<int16_t>(std::clamp(e.x, -32768, 32767)),
                   static_cast<int16_t>(std::clamp(e.y, -32768, 32767)));
        m.SetWord(1, PenKeys(e.shift, e.ctrl, e.alt, e.right));
        queue->Push(m);
        if (e.kind == platform::HostEvent::kPenDown) {
          // The touch a program's GetPen or Wait takes.
          SetTouchPosition(e.x, e.y);
          SetTouched();
        }
        break;
      }
      case platform::HostEvent::kGestureStart:
      case platform::HostEvent::kGestureUpdate:
      case platform::HostEvent::kGestureEnd: {
        // Two fingers: their points as a rectangle and their distance.
        const uint16_t type = e.kind == platform::HostEvent::kGestureStart    ? kMsgPointer2Down
                              : e.kind == platform::HostEvent::kGestureUpdate ? kMsgPointer2Move
                                                                              : kMsgPointer2Up;
        auto c = [](int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); };
        PegMessage m(type);
        m.SetRect(PegRect::Make(c(e.x), c(e.y), c(e.x2), c(e.y2)));
        m.iData = static_cast<uint16_t>(std::clamp(e.distance, 0, 65535));
        queue->Push(m);
        break;
      }
      default:
        break;
    }
  }

  platform::DesktopWindow* window_;
  LcdViewImage* view_ = nullptr;
  uint32_t close_after_ms_;
  uint32_t start_ = 0;
  uint32_t next_tick_ = 0;
  uint32_t next_busy_ = 0;
  uint32_t last_poll_ = 0;
  bool polled_ = false;
  int shown_ = -1;
  int frames_ = 0;
  int sample_x_ = -1;
  int sample_y_ = -1;
  int closes_ = 0;
  int quits_ = 0;
  int runs_ = 0;
  bool close_sent_ = false;
  // The close of a window gone was handed to the calculator.
  bool fault_closed_ = false;
  bool auto_closed_ = false;
  bool close_held_ = false;
  bool input_handled_ = false;  // a key or text was handed to the calculator
  uint32_t last_frame_ms_ = 0;
  std::deque<platform::HostEvent> held_;
  // The loop ticks after an input before the next, and the most delivered
  // while an input waits for its application.
  static constexpr int kSettleTicks = 3;
  static constexpr int kMaxWaitTicks = 100;
  const std::vector<DesktopInput>& inputs_;
  DesktopResult* result_;
  const bool loop_ticks_;
  int ticks_since_input_ = 0;
  std::string file_to_open_;
  bool lcd_read_ = false;
  size_t next_input_ = 0;
};

// Shown at the start of the run that follows a failed save: the
// calculator's own warning that changes cannot be saved for a file that may
// not be written, else the host's box naming the file and the system's
// reason (a full disk is not the calculator's memory). OK closes without
// saving, Cancel keeps the window and the state in memory; the next close
// tries again.
class SaveFailureNotice : public PegThing {
 public:
  SaveFailureNotice() : PegThing(0, 0) {}
  int32_t HandleMessage(const PegMessage& message) override {
    if (message.type != kMsgShowNotice) return PegThing::HandleMessage(message);
    const uint32_t answer = text_.empty() ? kit_shell::ShowExitSaveWarning(code_)
                                          : shell::ShowMessageBox(kStateLoadFailureTitle, text_.c_str(),
                                                                  shell::kBoxStyleQuestion);
    if (answer == kButtonOk) {
      discard_ = true;
      if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgCloseRequest));
    }
    return 0;
  }
  // The calculator's warning for code, or the host's box with text.
  void Arm(uint32_t code, const std::string& text) {
    code_ = code;
    text_ = text;
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgShowNotice, this));
  }
  bool Discard() const { return discard_; }

  static constexpr uint16_t kMsgShowNotice = kMsgFirstSignal - 1;

 private:
  uint32_t code_ = 0;
  std::string text_;
  bool discard_ = false;
};

SaveFailureNotice* g_notice = nullptr;

// The window whose keys a program's key waits ask about while it is open.
platform::DesktopWindow* g_key_window = nullptr;

// The run's state session, whose file follows the exchange's renames.
StateSession* g_session = nullptr;

// The display went away in the middle of the run: the state as it stands
// is saved and the lock released before the process ends.
void SaveOnLostDisplay() {
  if (g_session == nullptr || g_session->in_use) return;
  int host_error = 0;
  const int32_t saved = SaveStateSession(FlashGetFileSystem(), *g_session, &host_error);
  FinishStateSession(*g_session, saved == 1);
  g_session->lock.Release();
}
// The pump of the window's run: a wait of the calculator shows its latest
// frame first.
DesktopPump* g_wait_pump = nullptr;
void ShowFrameBeforeWait() {
  if (g_wait_pump != nullptr) g_wait_pump->ShowLatestFrame();
}

void FollowDocumentPath(const std::string& path, platform::FileLock* held) {
  if (g_session != nullptr && !path.empty()) MoveStateSession(g_session, path, held);
}

bool IsWindowKeyDown(int virtualKey) { return g_key_window != nullptr && g_key_window->IsVirtualKeyDown(virtualKey); }
uint32_t g_notice_code = 0;
std::string g_notice_text;
ApplicationLauncher g_first_launcher = nullptr;

// Shown at the start of the first run when the state file could not be
// read: the box says so, and where the new state goes and the old file is.
// When another calculator holds the state file the box says that, and the
// run closes once it is answered.
class StateLoadNotice : public PegThing {
 public:
  StateLoadNotice() : PegThing(0, 0) {}
  int32_t HandleMessage(const PegMessage& message) override {
    if (message.type != kMsgShowNotice) return PegThing::HandleMessage(message);
    shell::ShowMessageBox(kStateLoadFailureTitle, text_.c_str(), shell::kBoxStyleError);
    if (close_)
      if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgCloseRequest));
    return 0;
  }
  void Arm(const std::string& text, bool close) {
    text_ = text;
    close_ = close;
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgShowNotice, this));
  }

  static constexpr uint16_t kMsgShowNotice = kMsgFirstSignal - 2;

 private:
  std::string text_;
  bool close_ = false;
};

StateLoadNotice* g_load_notice = nullptr;
std::string g_load_notice_text;
bool g_load_notice_closes = false;

void LaunchWithStateLoadNotice(PegPresentationManager* manager) {
  if (g_first_launcher != nullptr) {
    g_first_launcher(manager);
  } else {
    shell::LaunchCurrentApplication(manager);
  }
  if (g_load_notice != nullptr) g_load_notice->Arm(g_load_notice_text, g_load_notice_closes);
}

// The run after a failed save opens what the first one opened.
void LaunchWithSaveFailureNotice(PegPresentationManager* manager) {
  if (g_first_launcher != nullptr) {
    g_first_launcher(manager);
  } else {
    shell::LaunchCurrentApplication(manager);
  }
  if (g_notice != nullptr) g_notice->Arm(g_notice_code, g_notice_text);
}

}  // namespace

HostWindowSettings LoadHostWindowSettings(const std::string& folder_in) {
  const std::string folder = folder_in.empty() ? platform::SettingsFolder() : folder_in;
  HostWindowSettings s;
  if (folder.empty()) return s;
  platform::SettingsFile app, window;
  app.Load(folder + "/Settings.ini");
  window.Load(folder + "/WindowSettings.ini");
  s.window_mode = app.GetInt("App", "LastActiveWindow", 1);
  if (s.window_mode != platform::kWindowModeLandscapeLcd) s.window_mode = platform::kWindowModeLcd;
  s.zoom = std::clamp(window.GetInt("Zoom", ZoomKey(s.window_mode), 1), 1, 8);
  s.x = window.GetInt("Resizing", "placement.x", -1);
  s.y = window.GetInt("Resizing", "placement.y", -1);
  return s;
}

bool SaveHostWindowSettings(const std::string& folder_in, const HostWindowSettings& s) {
  const std::string folder = folder_in.empty() ? platform::SettingsFolder() : folder_in;
  if (folder.empty()) return false;
  // Read first so that keys kept by other parts of the program stay.
  platform::SettingsFile app, window;
  app.Load(folder + "/Settings.ini");
  window.Load(folder + "/WindowSettings.ini");
  app.SetInt("App", "LastActiveWindow", s.window_mode);
  window.SetInt("Zoom", ZoomKey(s.window_mode), s.zoom);
  window.SetInt("Resizing", "placement.x", s.x);
  window.SetInt("Resizing", "placement.y", s.y);
  const bool a = app.Save(folder + "/Settings.ini");
  const bool b = window.Save(folder + "/WindowSettings.ini");
  return a && b;
}

DesktopResult RunDesktopCalculator(const DesktopOptions& options) {
  DesktopResult result;
  HostWindowSettings settings = LoadHostWindowSettings(options.settings_folder);
  if (options.window_mode == platform::kWindowModeLcd || options.window_mode == platform::kWindowModeLandscapeLcd)
    settings.window_mode = options.window_mode;
  platform::ResetHostDisplay();
  platform::SetWindowMode(settings.window_mode);
  if (settings.window_mode == platform::kWindowModeLandscapeLcd) {
    platform::LcdWidth() = 528;
    platform::LcdHeight() = 320;
  }

  platform::DesktopWindow window;
  platform::DesktopWindowOptions wo;
  wo.title = "Veltrane calculator";
  wo.lcd_width = platform::LcdWidth();
  wo.lcd_height = platform::LcdHeight();
  wo.zoom = settings.zoom;
  wo.x = settings.x;
  wo.y = settings.y;
  if (!window.Open(wo, &result.error)) {
    result.status = 1;
    platform::ResetHostDisplay();
    return result;
  }

  // The state file is read before the first run and written at the end; the
  // services are in place first, so that a fresh state gets its defaults. A
  // save that fails keeps the window and the state: the calculator runs on
  // with the warning shown until a save succeeds or the user chooses to
  // close without saving.
  InstallCalculatorServices();
  // The home folder behind the flash drive (made and remembered at the first
  // start) and the empty state file among the desktop's templates.
  exchange::ResetHomeFolderCache();  // a start finds the folder anew
  const std::string settings_folder =
      options.settings_folder.empty() ? platform::SettingsFolder() : options.settings_folder;
  exchange::InstallHomeFolder(settings_folder);
  exchange::RegisterShellNewEntries();
  FlashFileSystem& fs = FlashGetFileSystem();
  StateSession session = OpenStateSession(fs, settings_folder);
  // The state file is the exchange's current document; when the exchange
  // renames it, the run saves under the new name (and remembers it).
  g_session = &session;
  platform::SetLostDisplayHandler(SaveOnLostDisplay);
  SetCurrentDocumentPath(session.path);
  SetCurrentDocumentPathWriter(FollowDocumentPath);
  // The keys held down in the window, for the programs that wait on them.
  g_key_window = &window;
  SetHostKeyStateHook(IsWindowKeyDown);
  // A storage file appended to and closed saves the state at once.
  fs.SetSaveCallback(std::make_unique<VeltraneSaveCallback>(fs, &session));
  DesktopPump pump(&window, options.close_after_ms, options.inputs, &result);
  // A calculator that will not be saved opens no file: its box says the
  // state file is in use, and where the file can go instead.
  if (!session.in_use) pump.SetFileToOpen(options.open_file);
  if (options.sample_each_frame) pump.SampleEachFrame(options.sample_x, options.sample_y);
  g_wait_pump = &pump;
  platform::SetWaitPresenter(ShowFrameBeforeWait);
  // The calculator's clipboard exchanges text with the desktop's for the run.
  platform::DesktopClipboard desktop_clipboard;
  platform::SetHostClipboard(&desktop_clipboard);
  SaveFailureNotice notice;
  ApplicationLauncher launcher = options.launcher;
  // A state file that could not be read is said at the start of the first run.
  StateLoadNotice load_notice;
  g_load_notice_text = session.in_use ? StateInUseText(session) : StateStartNoticeText(session);
  if (session.in_use && !options.open_file.empty())
    g_load_notice_text +=
        " " + options.open_file + " was not opened: drop it on the window of the calculator that runs.";
  g_load_notice_closes = session.in_use;
  if (!g_load_notice_text.empty()) {
    g_first_launcher = options.launcher;
    launcher = LaunchWithStateLoadNotice;
  }
  for (;;) {
    AmbrelScreen* screen = new AmbrelScreen;
    LcdViewImage view;
    screen->AddView(&view);
    pump.BeginRun(&view);
    g_notice = &notice;
    g_load_notice = &load_notice;
    RunCalculator(screen, &pump, launcher);
    pump.ForgetView();
    g_notice = nullptr;
    g_load_notice = nullptr;
    launcher = options.launcher;
    screen->RemoveView(&view);
    delete screen;
    // Another calculator's state file is never written.
    if (notice.Discard() || session.in_use) break;
    int host_error = 0;
    const int32_t saved = SaveStateSession(fs, session, &host_error);
    if (saved == 1) {
      result.state_saved = true;
      break;
    }
    ++result.save_failures;
    // Nobody can answer a notice in a window that is gone.
    if (session.path.empty() || pump.ClosedWithNothingLeft() || window.Faulted()) break;
    g_notice_code = saved > 0 ? static_cast<uint32_t>(saved) : 0;
    g_notice_text = saved == 0 ? StateSaveFailureText(session.path, host_error) : std::string();
    g_first_launcher = options.launcher;
    launcher = LaunchWithSaveFailureNotice;
  }
  platform::SetWaitPresenter(nullptr);
  g_wait_pump = nullptr;
  fs.SetSaveCallback(nullptr);
  SetCurrentDocumentPathWriter(nullptr);
  g_session = nullptr;
  platform::SetLostDisplayHandler(nullptr);
  SetHostKeyStateHook(nullptr);
  g_key_window = nullptr;
  FinishStateSession(session, result.state_saved);
  // The state file is free for the next calculator from here on, whatever
  // the window's closing meets.
  session.lock.Release();
  result.window_faulted = window.Faulted();
  if (desktop_clipboard.Open()) {
    desktop_clipboard.ReadText(&result.clipboard_text);
    desktop_clipboard.Close();
  }
  platform::SetHostClipboard(nullptr);
  result.state_path = session.path;
  result.state_in_use = session.in_use;
  result.runs = pump.Runs();

  result.frames = pump.Frames();
  result.inputs_delivered = pump.InputsDelivered();
  if (options.read_lcd && !pump.LcdRead()) window.ReadLcd(result.lcd, result.lcd_width, result.lcd_height);
  int ox = 0, oy = 0;
  window.LcdOrigin(ox, oy);
  result.sample_pixel = window.ReadPixel(ox + options.sample_x * window.Zoom(), oy + options.sample_y * window.Zoom());
  settings.zoom = window.Zoom();
  window.Position(settings.x, settings.y);
  window.Close();
  SaveHostWindowSettings(options.settings_folder, settings);
  platform::ResetHostDisplay();
  return result;
}
