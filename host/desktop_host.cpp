#include "host/desktop_host.h"

#include <algorithm>

#include "framework/qv_main_frame.h"
#include "framework/qv_win_clipboard.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/core/shell_hooks.h"
#include "guikit/screen/peg_screen.h"
#include "host/ambrel_screen.h"
#include "host/key_map.h"
#include "platform/desktop_window.h"
#include "platform/host_clipboard.h"
#include "platform/settings_file.h"
#include "platform/tick_clock.h"
#include "storage/clipboard/host_clipboard_bridge.h"
#include "storage/files/flash_functions.h"
#include "host/state_session.h"
#include "system/applications.h"

namespace {

constexpr uint32_t kTickMs = 55;
constexpr uint32_t kBusyStepMs = 125;

// Zoom keys of the LCD window; "Landscape." in front in landscape mode.
std::string ZoomKey(int mode) {
  return mode == platform::kWindowModeLandscapeLcd ? "Landscape.ResizableLCDZoom" : "ResizableLCDZoom";
}

class DesktopPump : public platform::HostPump {
 public:
  DesktopPump(platform::DesktopWindow* window, LcdViewImage* view, uint32_t close_after_ms,
              const std::vector<DesktopInput>& inputs)
      : window_(window), view_(view), close_after_ms_(close_after_ms), inputs_(inputs) {
    start_ = next_tick_ = next_busy_ = last_input_ = platform::TickCountMs();
    next_tick_ += kTickMs;
    next_busy_ += kBusyStepMs;
  }

  void PumpOne() override {
    ShowIfChanged();
    const uint32_t now = platform::TickCountMs();
    const bool time_up = close_after_ms_ != 0 && now - start_ >= close_after_ms_;
    if (!close_sent_ && (time_up || InputsDoneAndIdle(now))) {
      close_sent_ = true;
      window_->RequestClose();
    }
    QueueNextInput(now);
    // Timers first when due: each is one host event.
    if (static_cast<int32_t>(now - next_tick_) >= 0) {
      next_tick_ += kTickMs;
      if (static_cast<int32_t>(now - next_tick_) > 10 * static_cast<int32_t>(kTickMs)) next_tick_ = now + kTickMs;
      if (PegMessageQueue* queue = PegGetMessageQueue()) queue->TickTimers();
      return;
    }
    if (static_cast<int32_t>(now - next_busy_) >= 0) {
      next_busy_ = now + kBusyStepMs;
      PegScreen* screen = PegGetScreen();
      if (kit_shell::ShellBusyFlag() != 0 || (screen != nullptr && screen->BusyAnimationOn())) PegStepBusyIndicator();
      ShowIfChanged();
      return;
    }
    const uint32_t wait = std::min(next_tick_ - now, next_busy_ - now);
    Handle(window_->WaitEvent(wait));
    ShowIfChanged();
  }

  void QuitAnsweredWithoutPump() override {
    // The calculator is closing and keeps answering waits with quits; make
    // sure the run ends.
    if (++quits_ > 200) EndRun();
  }

  int Frames() const { return frames_; }
  int InputsDelivered() const { return static_cast<int>(next_input_); }

  void CancelPendingClose() override { closes_ = 0; }

 private:
  // A test's next input goes to the window system once the calculator has
  // nothing left to do (no message queued, not busy) and shows it.
  bool Idle(uint32_t now) const {
    PegMessageQueue* queue = PegGetMessageQueue();
    return queue != nullptr && queue->IsEmpty() && kit_shell::ShellBusyFlag() == 0 && now - last_input_ >= kInputGapMs &&
           view_->presented == shown_;
  }

  // A run given inputs closes once the last one has been handled and shown.
  bool InputsDoneAndIdle(uint32_t now) const {
    return !inputs_.empty() && next_input_ == inputs_.size() && Idle(now);
  }

  void QueueNextInput(uint32_t now) {
    if (next_input_ >= inputs_.size() || close_sent_ || !Idle(now)) return;
    const DesktopInput& in = inputs_[next_input_];
    if (in.application >= 0 && shell::CurrentApplicationIndex() != in.application) return;
    ++next_input_;
    if (in.tap) {
      window_->QueueTap(in.x, in.y);
    } else if (in.key != platform::HostKey::kNone) {
      window_->QueueKey(in.key);
    } else {
      window_->QueueText(in.text);
    }
    last_input_ = now;
  }

  void ShowIfChanged() {
    if (view_->presented == shown_) return;
    shown_ = view_->presented;
    window_->Present(view_->Pixels(), view_->Width(), view_->Height());
    ++frames_;
  }

  void EndRun() {
    if (PegMessageQueue* queue = PegGetMessageQueue()) {
      queue->Push(PegMessage(kMsgEndRun, PegGetPresentationManager()));
      queue->SetQuit(true);
    }
  }

  void PushKey(const CalculatorKey& key) {
    if (key.code == 0) return;
    PegMessage m(kMsgKey);
    m.SetKey(key.modifiers, key.code);
    PegGetMessageQueue()->Push(m);
  }

  void Handle(const platform::HostEvent& e) {
    PegMessageQueue* queue = PegGetMessageQueue();
    if (queue == nullptr) return;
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
        if (e.key == platform::HostKey::kF2) {
          shell::SwitchToApplication(shell::kIconMenuIndex);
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
        // Dropped text goes to the application frame's drop handler.
        if (PegPresentationManager* manager = PegGetPresentationManager();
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
        const uint16_t type = e.kind == platform::HostEvent::kPenDown   ? kMsgPointerDown
                              : e.kind == platform::HostEvent::kPenMove ? kMsgPointerMove
                                                                        : kMsgPointerUp;
        PegMessage m(type);
        m.SetPoint(static_cast<int16_t>(std::clamp(e.x, -32768, 32767)),
                   static_cast<int16_t>(std::clamp(e.y, -32768, 32767)));
        queue->Push(m);
        break;
      }
      default:
        break;
    }
  }

  platform::DesktopWindow* window_;
  LcdViewImage* view_;
  uint32_t close_after_ms_;
  uint32_t start_ = 0;
  uint32_t next_tick_ = 0;
  uint32_t next_busy_ = 0;
  int shown_ = -1;
  int frames_ = 0;
  int closes_ = 0;
  int quits_ = 0;
  bool close_sent_ = false;
  static constexpr uint32_t kInputGapMs = 150;
  const std::vector<DesktopInput>& inputs_;
  size_t next_input_ = 0;
  uint32_t last_input_ = 0;
};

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

  // The state file is read before the first run and written at the end.
  FlashFileSystem& fs = FlashGetFileSystem();
  const StateSession session =
      OpenStateSession(fs, options.settings_folder.empty() ? platform::SettingsFolder() : options.settings_folder);
  AmbrelScreen* screen = new AmbrelScreen;
  LcdViewImage view;
  screen->AddView(&view);
  DesktopPump pump(&window, &view, options.close_after_ms, options.inputs);
  // The calculator's clipboard exchanges text with the desktop's for the run.
  platform::DesktopClipboard desktop_clipboard;
  platform::SetHostClipboard(&desktop_clipboard);
  RunCalculator(screen, &pump, options.launcher);
  if (desktop_clipboard.Open()) {
    desktop_clipboard.ReadText(&result.clipboard_text);
    desktop_clipboard.Close();
  }
  platform::SetHostClipboard(nullptr);
  screen->RemoveView(&view);
  delete screen;
  result.state_saved = CloseStateSession(fs, session);
  result.state_path = session.path;

  result.frames = pump.Frames();
  result.inputs_delivered = pump.InputsDelivered();
  if (options.read_lcd) window.ReadLcd(result.lcd, result.lcd_width, result.lcd_height);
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
