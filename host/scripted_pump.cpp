#include "host/scripted_pump.h"

#include "apps/main/main_application.h"

#include <cstdlib>
#include <sstream>

#include "framework/framework_services.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "host/ambrel_screen.h"
#include "host/screen_dump.h"
#include "host/script_text.h"
#include "platform/host_clipboard.h"
#include "platform/png_writer.h"
#include "system/applications.h"
#include "system/busy_state.h"

namespace {

bool ParseInt(const std::string& word, long min, long max, long& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(word.c_str(), &end, 0);
  if (end == nullptr || *end != 0 || v < min || v > max) return false;
  out = v;
  return true;
}

}  // namespace

ScriptedPump::ScriptedPump(std::vector<std::string> lines, std::string out_dir, AmbrelScreen* screen,
                           LcdViewImage* view, platform::VirtualTickClock* clock, std::FILE* report)
    : lines_(std::move(lines)), out_dir_(std::move(out_dir)), screen_(screen), view_(view), clock_(clock),
      report_(report) {}

void ScriptedPump::PumpOne() {
  // A calculation's Break poll pumps too: the calculator is not waiting for
  // input then, so no script line is fed.
  if (shell::ShellBusyFlag() != 0) return;
  if (next_ < lines_.size()) {
    const size_t number = next_ + 1;
    RunLine(lines_[next_++], number);
    return;
  }
  AfterEnd();
}

void ScriptedPump::QuitAnsweredWithoutPump() {
  if (next_ >= lines_.size()) AfterEnd();
}

void ScriptedPump::AfterEnd() {
  PegMessageQueue* queue = PegGetMessageQueue();
  if (queue == nullptr) return;
  if (pumps_after_end_ == 0) queue->Push(PegMessage(kMsgCloseRequest));
  if (++pumps_after_end_ > kWatchdogPumps && !watchdog_fired_) {
    watchdog_fired_ = true;
    if (report_ != nullptr) std::fprintf(report_, "watchdog ended the run\n");
  }
  if (watchdog_fired_) {
    // Ends the main loop and every modal loop inside it.
    queue->Push(PegMessage(kMsgEndRun, PegGetPresentationManager()));
    queue->SetQuit(true);
  }
}

void ScriptedPump::RunLine(const std::string& line, size_t number) {
  std::istringstream in(line);
  std::string command;
  in >> command;
  if (command.empty() || command[0] == '#') return;
  std::vector<std::string> args;
  for (std::string word; in >> word;) args.push_back(word);
  auto fail = [&](const char* why) {
    ++errors_;
    if (report_ != nullptr) std::fprintf(report_, "error line=%zu %s: %s\n", number, why, line.c_str());
  };
  PegMessageQueue* queue = PegGetMessageQueue();
  if (queue == nullptr) return fail("no queue");

  if (command == "key") {
    long code = 0, modifiers = 0;
    if (args.empty() || args.size() > 2 || !ParseInt(args[0], 0, 0xFFFF, code) ||
        (args.size() == 2 && !ParseInt(args[1], 0, 0xFFFF, modifiers)))
      return fail("bad key");
    PegMessage key(kMsgKey);
    key.SetKey(static_cast<uint16_t>(modifiers), static_cast<uint16_t>(code));
    queue->Push(key);
    return;
  }
  if (command == "signal") {
    long id = 0, data = -1;
    if (args.empty() || args.size() > 2 || !ParseInt(args[0], 0, 4087, id) ||
        (args.size() == 2 && !ParseInt(args[1], 0, 0xFFFF, data)))
      return fail("bad signal");
    PegPresentationManager* manager = PegGetPresentationManager();
    PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
    if (focus == nullptr) return fail("no focus");
    PegMessage signal(PegSignalType(static_cast<uint16_t>(id), 8), focus);
    // The data word: the id itself, or a drop-down's chosen item.
    signal.iData = static_cast<uint16_t>(data >= 0 ? data : id);
    queue->Push(signal);
    return;
  }
  if (command == "down" || command == "move" || command == "up") {
    long x = 0, y = 0;
    if (args.size() != 2 || !ParseInt(args[0], -32768, 32767, x) || !ParseInt(args[1], -32768, 32767, y))
      return fail("bad point");
    const uint16_t type = command == "down" ? kMsgPointerDown : command == "move" ? kMsgPointerMove : kMsgPointerUp;
    PegMessage pointer(type);
    pointer.SetPoint(static_cast<int16_t>(x), static_cast<int16_t>(y));
    queue->Push(pointer);
    return;
  }
  if (command == "tick") {
    long n = 1;
    if (args.size() > 1 || (args.size() == 1 && !ParseInt(args[0], 0, 100000, n))) return fail("bad tick count");
    for (long i = 0; i < n; ++i) {
      queue->TickTimers();
      // The busy indicator moves every 125 ms while it is on.
      busy_ms_ += 55;
      for (; busy_ms_ >= 125; busy_ms_ -= 125) {
        if (screen_ != nullptr && screen_->BusyAnimationOn()) PegStepBusyIndicator();
      }
      if (clock_ != nullptr) clock_->Advance(55);
    }
    return;
  }
  if (command == "busy") {
    if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) return fail("bad busy");
    PegSetBusyIndicator(args[0] == "on");
    return;
  }
  if (command == "snapshot") {
    if (args.size() != 1 || view_ == nullptr || view_->Width() == 0) return fail("bad snapshot");
    const std::string path = out_dir_.empty() || args[0][0] == '/' ? args[0] : out_dir_ + "/" + args[0];
    if (!platform::WritePngRgb565(path, view_->Width(), view_->Height(), view_->Pixels(), view_->Width()))
      return fail("cannot write");
    ++snapshots_;
    if (report_ != nullptr) std::fprintf(report_, "snapshot %s %dx%d\n", args[0].c_str(), view_->Width(), view_->Height());
    return;
  }
  if (command == "error") {
    long id = 0;
    PegPresentationManager* manager = PegGetPresentationManager();
    if (args.size() != 1 || !ParseInt(args[0], 1, 0xFFFFFFFFL, id) || manager == nullptr) return fail("bad error");
    manager->SetPendingError(static_cast<uint32_t>(id));
    // A redraw of the manager lets the loop come round to the pending error.
    queue->Push(PegMessage(kMsgRedraw, manager));
    return;
  }
  if (command == "command") {
    long id = 0;
    PegPresentationManager* manager = PegGetPresentationManager();
    if (args.size() != 1 || !ParseInt(args[0], 0, 0xFFFF, id) || manager == nullptr ||
        manager->GetApplicationFrame() == nullptr)
      return fail("bad command");
    // A command message to the application frame, as the framework posts it.
    PegMessage message(kMsgCommand, manager->GetApplicationFrame());
    message.iData = static_cast<uint16_t>(id);
    queue->Push(message);
    return;
  }
  if (command == "menu") {
    if (!args.empty()) return fail("bad menu");
    // As the host's F2: the running application closes and the icon menu starts.
    shell::SwitchToApplication(shell::kIconMenuIndex);
    return;
  }
  if (command == "dump") {
    const bool history = args.size() == 1 && args[0] == "history";
    if (!args.empty() && !history) return fail("bad dump");
    // The lines of the Main work area when it is the active window, and
    // with "history" the bytes of its history item.
    std::FILE* out = report_ != nullptr ? report_ : stdout;
    if (history) {
      if (!DumpWorkArea(out)) return fail("no work area");
      DumpWorkAreaHistory(out);
      return;
    }
    if (!DumpTopOfScreen(out)) return fail("nothing to dump");
    return;
  }
  if (command == "clipboard") {
    if (!args.empty()) return fail("bad clipboard");
    // The host clipboard's text (UTF-8), line ends shown as \r and \n.
    platform::HostClipboard& host = platform::CurrentHostClipboard();
    std::string text;
    const bool has = host.Open() && host.ReadText(&text);
    host.Close();
    std::string shown;
    for (char c : text) shown += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
    std::FILE* out = report_ != nullptr ? report_ : stdout;
    if (has) {
      std::fprintf(out, "clipboard %s\n", shown.c_str());
    } else {
      std::fprintf(out, "clipboard\n");
    }
    return;
  }
  if (command == "launch") {
    if (args.size() != 1) return fail("bad launch");
    const int index = shell::ApplicationIndexOf(args[0].c_str());
    if (index < 0 || !shell::IsApplicationRegistered(index)) return fail("no such application");
    // As EXE on its icon: the running application closes and this one starts.
    shell::SwitchToApplication(index);
    return;
  }
  if (command == "type") {
    // Every character of the rest of the line (32-126) as a key message.
    const size_t start = line.find("type") + 5;
    const std::string text = start <= line.size() ? line.substr(start) : std::string();
    for (char c : text) {
      if (c < 32 || c > 126) return fail("bad type");
    }
    for (char c : text) {
      PegMessage key(kMsgKey);
      key.SetKey(0, static_cast<uint16_t>(c));
      queue->Push(key);
    }
    return;
  }
  if (command == "store") {
    std::istringstream words(line);
    std::string verb, folder, name, rest;
    long type = 0;
    words >> verb >> folder >> name;
    std::string typeWord;
    words >> typeWord;
    if (folder.empty() || name.empty() || !ParseInt(typeWord, 0, 5, type)) return fail("bad store");
    std::getline(words, rest);
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    uint32_t errorPos = 0;
    const int32_t code = StoreScriptProgram(folder.c_str(), name.c_str(), static_cast<uint32_t>(type), rest, &errorPos);
    if (code != 0 && report_ != nullptr) std::fprintf(report_, "store status=%d pos=%u\n", code, errorPos);
    return;
  }
  if (command == "close") {
    if (!args.empty()) return fail("bad close");
    queue->Push(PegMessage(kMsgCloseRequest));
    return;
  }
  fail("unknown command");
}
