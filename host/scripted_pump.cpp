#include "host/scripted_pump.h"

#include "apps/main/main_application.h"
#include "apps/more/elemora/elemora_application.h"
#include "apps/statistics/statistics_application.h"
#include "apps/more/bitmapeditor/bitmap_editor_application.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <utility>

#include "apps/program/interpreter/commands/prog_io_tables.h"
#include "apps/pictureplot/grapheditor/pp_graph_dialog.h"
#include "apps/program/link/link_dialog.h"
#include "framework/file_list/qv_file_list.h"
#include "framework/file_list/qv_line_item.h"
#include "apps/storage/variables/variable_manager.h"
#include "framework/dialogs/files_screen.h"
#include "storage/objects/qv_string.h"
#include "framework/framework_services.h"
#include "framework/framework_shell_hooks.h"
#include "framework/file_list/val_line_control.h"
#include "exchange/ui/qwx_exchange_window.h"
#include "framework/window_dumps.h"
#include "guikit/widgets/lists/combo_box.h"
#include "guikit/widgets/text/peg_string.h"
#include "storage/flash/key_flags.h"
#include "storage/memory/main_memory.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_main_frame.h"
#include "guikit/widgets/windows/notebook.h"
#include "guikit/widgets/windows/peg_message_window.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "mathml/unicode_converter.h"
#include "system/kernel_start.h"
#include "system/messages.h"
#include "host/state_session.h"
#include "guikit/core/destroy_processing.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "host/ambrel_screen.h"
#include "host/control_dump.h"
#include "host/exchange_window_key.h"
#include "host/exported_data_open.h"
#include "host/key_map.h"
#include "host/mathml_host_commands.h"
#include "framework/clipboard/qv_win_clipboard.h"
#include "host/screen_dump.h"
#include "host/script_text.h"
#include "platform/desktop/host_clipboard.h"
#include "platform/desktop/png_writer.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/graphwindow/graph_window_dump.h"
#include "system/setup_flags.h"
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

// The shown thing with the id (a non-empty rectangle) in or below parent,
// the front-most child first; null when none.
// The first shown thing with the id that `accept` takes (null: any kind);
// ids repeat among unrelated objects (a list's items count 1, 2, ...), so a
// line that wants a combo box or a field looks past other kinds.
PegThing* FindShownById(PegThing* parent, uint16_t id, bool (*accept)(PegThing*) = nullptr) {
  for (PegThing* child = parent->first_child; child != nullptr; child = child->next) {
    if (!child->IsVisible()) continue;
    if (child->id == id && child->outer.right > child->outer.left && child->outer.bottom > child->outer.top &&
        (accept == nullptr || accept(child)))
      return child;
    if (PegThing* found = FindShownById(child, id, accept)) return found;
  }
  return nullptr;
}

// The thing with the id in the top-most window that shows one, or null.
PegThing* FindInFrontmost(uint16_t id, bool (*accept)(PegThing*) = nullptr) {
  PegPresentationManager* manager = PegGetPresentationManager();
  return manager != nullptr ? FindShownById(manager, id, accept) : nullptr;
}

// The drop-down among root's descendants that offers the item id, or null:
// a drop-down carries the id of the item it shows, so one showing another
// item is found by its items.
QVDropDownButton* DropDownOffering(PegThing* root, uint16_t id) {
  for (PegThing* c = root != nullptr ? root->first_child : nullptr; c != nullptr; c = c->next) {
    if (auto* drop = dynamic_cast<QVDropDownButton*>(c); drop != nullptr && drop->IndexOfId(id) >= 0) return drop;
    if (QVDropDownButton* inner = DropDownOffering(c, id)) return inner;
  }
  return nullptr;
}

bool IsComboBox(PegThing* thing) { return dynamic_cast<PegComboBox*>(thing) != nullptr; }
bool IsStringField(PegThing* thing) { return dynamic_cast<PegString*>(thing) != nullptr; }

// The pen down and up at a point.
void PushPen(PegMessageQueue* queue, int x, int y) {
  PegMessage down(kMsgPointerDown);
  down.SetPoint(static_cast<int16_t>(x), static_cast<int16_t>(y));
  queue->Push(down);
  PegMessage up(kMsgPointerUp);
  up.SetPoint(static_cast<int16_t>(x), static_cast<int16_t>(y));
  queue->Push(up);
}

// A tap of the pen on a thing: down and up halfway down it, a quarter of
// its width in (a status bar's last field reaches under the bar's buttons).
void PushTap(PegMessageQueue* queue, const PegThing* thing) {
  PushPen(queue, thing->outer.left + (thing->outer.right - thing->outer.left) / 4,
          (thing->outer.top + thing->outer.bottom) / 2);
}

// The first notebook among the descendants of a window, in child order.
const PegNotebook* FindNotebookIn(const PegThing* parent) {
  for (const PegThing* child = parent->first_child; child != nullptr; child = child->next) {
    if (const auto* book = dynamic_cast<const PegNotebook*>(child)) return book;
    if (const PegNotebook* inner = FindNotebookIn(child)) return inner;
  }
  return nullptr;
}

// The top-most modal window, else the top-most window on the screen.
PegThing* TopModalWindow() {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr) return nullptr;
  for (PegThing* c = manager->first_child; c != nullptr; c = c->next)
    if (auto* window = dynamic_cast<PegWindow*>(c); window != nullptr && window->IsModal()) return c;
  return manager->first_child;
}

// The row of the first list line shown below parent whose name is text: a
// file-list line's own row, or a Variable Manager line; false when none.
bool FirstShownLine(PegThing* parent, const std::string& text, PegRect& out) {
  for (PegThing* child = parent->LastChild(); child != nullptr; child = child->prev) {
    if (!child->IsVisible()) continue;
    if (IsLineItem(child)) {
      auto* line = static_cast<QVLineItem*>(child);
      const PegRect row = line->LineRect();
      const PegRect view = line->parent != nullptr ? line->parent->clip : row;
      if (text == line->Name() && row.bottom >= view.top && row.top <= view.bottom) {
        out = row;
        return true;
      }
    }
    if (auto* line = dynamic_cast<ValLineControl*>(child);
        line != nullptr && line->IsEnabled() && line->DataGet() != nullptr && text == line->DataGet()) {
      out = line->outer;
      return true;
    }
    if (FirstShownLine(child, text, out)) return true;
  }
  return false;
}

// Pen down and up on the row, dx pixels from its left (negative: its centre).
void PushPress(PegMessageQueue* queue, const PegRect& row, long dx) {
  PushPen(queue, dx >= 0 ? row.left + static_cast<int>(dx) : (row.left + row.right) / 2, (row.top + row.bottom) / 2);
}

}  // namespace

std::string ScriptTextWithLineEnds(const std::string& written) {
  std::string text;
  for (size_t i = 0; i < written.size(); ++i) {
    const char next = i + 1 < written.size() ? written[i + 1] : 0;
    if (written[i] == '\\' && (next == 'n' || next == 'r' || next == 't' || next == '0' || next == '\\')) {
      ++i;
      text.push_back(next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next == '0' ? '\0' : '\\');
    } else {
      text.push_back(written[i]);
    }
  }
  return text;
}

namespace {

// The first word of a script line (its command; empty for a blank line).
std::string LineCommand(const std::string& line) {
  std::istringstream in(line);
  std::string command;
  in >> command;
  return command;
}

}  // namespace

bool ScriptHasSnapshotLine(const std::vector<std::string>& lines) {
  return std::any_of(lines.begin(), lines.end(),
                     [](const std::string& line) {
                       // `dump controls` prints the hash of what the LCD shows.
                       return LineCommand(line) == "snapshot" || line.rfind("dump controls", 0) == 0;
                     });
}

ScriptedPump::ScriptedPump(std::vector<std::string> lines, std::string out_dir, AmbrelScreen* screen,
                           LcdViewImage* view, platform::VirtualTickClock* clock, std::FILE* report)
    : lines_(std::move(lines)), out_dir_(std::move(out_dir)), screen_(screen), view_(view), clock_(clock),
      report_(report) {}

void ScriptedPump::SetBranch(size_t at, std::function<std::vector<std::string>()> tail, bool again) {
  branch_at_ = at;
  branch_ = std::move(tail);
  branch_again_ = again;
}

void ScriptedPump::BranchIfDue() {
  if (!branch_ || next_ != branch_at_) return;
  std::function<std::vector<std::string>()> tail = std::move(branch_);
  branch_ = nullptr;
  std::vector<std::string> rest = tail();
  lines_.resize(std::min(lines_.size(), branch_at_));
  lines_.insert(lines_.end(), rest.begin(), rest.end());
  if (branch_again_ && !rest.empty()) {
    branch_at_ = lines_.size();
    branch_ = std::move(tail);
  }
}

void ScriptedPump::PollWhileBusy() {
  // A calculation's Break poll: the calculator is not waiting for input
  // then, so no script line is fed (nor a branch taken: a draw after the
  // last line before the branch runs once, before it).
}

void ScriptedPump::Tick() {
  PegMessageQueue* queue = PegGetMessageQueue();
  if (queue == nullptr) return;
  queue->TickTimers();
  // The busy indicator moves every 125 ms while it is on.
  busy_ms_ += 55;
  for (; busy_ms_ >= 125; busy_ms_ -= 125) {
    if (screen_ != nullptr && screen_->BusyAnimationOn()) PegStepBusyIndicator();
  }
  if (clock_ != nullptr) clock_->Advance(55);
}

void ScriptedPump::PumpOne() {
  if (shell::ShellBusyFlag() != 0) {
    // A program waiting for a key or the pen (GetKey, GetPen) pumps while it
    // runs: a next line of keys or pen is the input it takes; other lines
    // wait for the program's end.
    BranchIfDue();
    if (next_ < lines_.size()) {
      const std::string command = LineCommand(lines_[next_]);
      if (command == "key" || command == "down" || command == "up" || command == "move") {
        const size_t number = next_ + 1;
        busy_waits_without_input_ = 0;
        RunLine(lines_[next_++], number);
        return;
      }
    }
    // A program that keeps waiting for input the script does not give (the
    // script has ended, or its next line waits for the program's end) is
    // stopped as by Break, so that the run ends.
    if (++busy_waits_without_input_ > kWaitPumpsWithoutInput) shell::RaiseBreakRequest();
    return;
  }
  if (ticks_left_ > 0) {
    --ticks_left_;
    Tick();
    return;
  }
  BranchIfDue();
  if (next_ < lines_.size()) {
    const size_t number = next_ + 1;
    RunLine(lines_[next_++], number);
    return;
  }
  AfterEnd();
}

bool ScriptedPump::KeyDownPending() {
  BranchIfDue();
  // While a program waits, the next script line stays unread: a key line
  // there is the key-down the wait ends on.
  if (next_ >= lines_.size()) return false;
  return LineCommand(lines_[next_]) == "key";
}

void ScriptedPump::QuitAnsweredWithoutPump() {
  BranchIfDue();
  if (next_ >= lines_.size()) AfterEnd();
}

void ScriptedPump::AfterEnd() {
  PegMessageQueue* queue = PegGetMessageQueue();
  if (queue == nullptr) return;
  if (pumps_after_end_ == 0) {
    box_at_end_ = dynamic_cast<PegMessageWindow*>(TopModalWindow()) != nullptr;
    queue->Push(PegMessage(kMsgCloseRequest));
  } else if (PegThing* top = TopModalWindow(); !box_at_end_ &&
                                               dynamic_cast<PegMessageWindow*>(top) != nullptr &&
                                               top != answered_box_ && boxes_answered_ < 6) {
    // A box the closing asks ("Save changes?"), when the script left none
    // open: its default answer, as Enter gives it; asked again after a
    // close that the first answer did not end (a save that failed), No
    // where the box has it.
    answered_box_ = top;
    ++boxes_answered_;
    answered_at_ = pumps_after_end_;
    PegThing* no = closes_after_end_ > 0 ? FindShownById(top, kButtonNo) : nullptr;
    if (no != nullptr) {
      no->SendSignal(kSignalClicked);
    } else {
      PegMessage enter(kMsgKey);
      enter.SetKey(0, 13);
      queue->Push(enter);
    }
  } else if (boxes_answered_ > 0 && closes_after_end_ < 2 && pumps_after_end_ - answered_at_ > kWatchdogPumps / 5 &&
             dynamic_cast<PegMessageWindow*>(top) == nullptr) {
    // The answers left the application open: the user closes again.
    ++closes_after_end_;
    answered_at_ = pumps_after_end_;
    queue->Push(PegMessage(kMsgCloseRequest));
  }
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


namespace {

// The answer a "filedialog" line gives the next storage file dialog, which
// then is not shown; the dialog's own hook comes back after that one call.
struct ScriptedFileAnswer {
  int32_t result = 0;
  std::string folder, file;
  bool withNames = false;
  int32_t (*previous)(QVString&, QVString&, int32_t, int32_t, uint16_t) = nullptr;
};

ScriptedFileAnswer& PendingFileAnswer() {
  static ScriptedFileAnswer answer;
  return answer;
}

int32_t AnswerFileDialog(QVString& item, QVString& folder, int32_t, int32_t, uint16_t) {
  ScriptedFileAnswer& answer = PendingFileAnswer();
  FrameworkHooks().RunFlashFileDialog = answer.previous;
  if (answer.withNames) {
    folder.Assign(answer.folder.c_str());
    item.Assign(answer.file.c_str());
  }
  return answer.result;
}

}  // namespace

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
    // The press a program's GetKey or Wait takes.
    SetKeyFlag(prog::ProgWaitKeyIndexOfCode(static_cast<uint16_t>(code)), 1);
    return;
  }
  if (command == "launch") {
    // As a tap on the application's icon: the application with that table
    // identifier starts.
    const int index = args.size() == 1 ? shell::ApplicationIndexOf(args[0].c_str()) : -1;
    if (index < 0 || !shell::IsApplicationRegistered(index)) return fail("bad launch");
    shell::SwitchToApplication(index);
    return;
  }
  if (command == "type") {
    // Each character of the (UTF-8) rest of the line as a key, one- and
    // two-byte calculator characters alike.
    const size_t at = line.find("type") + 4;
    std::string text = at < line.size() ? line.substr(at + 1) : std::string();
    if (text.empty()) return fail("bad type");
    const std::string calc = CalcTextFromUtf8(text);
    for (size_t i = 0; i < calc.size(); ++i) {
      const auto c = static_cast<uint8_t>(calc[i]);
      uint16_t code = c;
      if (c >= 0xEC && c <= 0xEE && i + 1 < calc.size()) code = static_cast<uint16_t>((c << 8) | static_cast<uint8_t>(calc[++i]));
      PegMessage key(kMsgKey);
      key.SetKey(code);
      queue->Push(key);
    }
    return;
  }
  if (command == "select") {
    long id = 0, index = 0;
    if (args.size() != 2 || !ParseInt(args[0], 1, 0xFFFF, id) || !ParseInt(args[1], 0, 0x7FFF, index))
      return fail("bad select");
    auto* combo = dynamic_cast<PegComboBox*>(FindInFrontmost(static_cast<uint16_t>(id), IsComboBox));
    if (combo == nullptr) return fail("no such combo box");
    // As a user choosing the item: selected, shown in the field, signalled.
    if (combo->SetSelectedIndex(static_cast<int16_t>(index)) == nullptr) return fail("no such item");
    if (auto* item = dynamic_cast<PegTextThing*>(combo->GetSelected()); item != nullptr && combo->Field() != nullptr)
      combo->Field()->SetText(item->DataGet());
    combo->SendSignal(13);
    return;
  }
  if (command == "pending") {
    // The kit's pending file, as when another module asks the notebook to
    // open one: the folder, then the (UTF-8) rest of the line as the name.
    if (args.size() < 2) return fail("bad pending");
    const size_t at = line.find(args[0], line.find("pending") + 7) + args[0].size();
    const std::string name = line.substr(at + 1);
    PegSetPendingFile(CalcTextFromUtf8(args[0]).c_str(), CalcTextFromUtf8(name).c_str());
    return;
  }
  if (command == "settext") {
    // The one-line field with the id in the top window gets the (UTF-8)
    // rest of the line as its text, as typing it would.
    long id = 0;
    if (args.empty() || !ParseInt(args[0], 1, 0xFFFF, id)) return fail("bad settext");
    auto* field = dynamic_cast<PegString*>(FindInFrontmost(static_cast<uint16_t>(id), IsStringField));
    if (field == nullptr) return fail("no such field");
    const size_t at = line.find(args[0], line.find("settext") + 7) + args[0].size();
    const std::string text = at < line.size() ? line.substr(at + 1) : std::string();
    field->SetText(CalcTextFromUtf8(text).c_str());
    field->SendSignal(9);
    return;
  }
  if (command == "click" || command == "tap") {
    long id = 0;
    if (args.size() != 1 || !ParseInt(args[0], 1, 0xFFFF, id)) return fail(command == "tap" ? "bad tap" : "bad click");
    const auto wanted = static_cast<uint16_t>(id);
    if (command == "click") {
      // A menu command of the active window (through its menus, as the pen
      // opens them), else a button of the toolbar or the windows.
      // While a modal dialog with a menu bar runs, its menu items first.
      PegThing* top = TopModalWindow();
      if (top != nullptr) {
        for (PegThing* child = top->first_child; child != nullptr; child = child->next)
          if (dynamic_cast<PegMenuBar*>(child) != nullptr && ClickMenuCommand(child, wanted, true)) return;
      }
      // A pen reaches nothing behind a modal window: with one in front, only
      // what it shows is clicked.
      auto* modal = dynamic_cast<PegWindow*>(top);
      if (modal != nullptr && modal->IsModal() && dynamic_cast<QVMainFrame*>(top) == nullptr) {
        PegThing* thing = FindShownById(top, wanted);
        if (thing == nullptr) return fail("no such object");
        thing->SendSignal(kSignalClicked);
        return;
      }
      QVMainFrame* frame = GetMainFrame();
      QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
      if (active != nullptr && active->MenuBar() != nullptr && ClickMenuCommand(active->MenuBar(), wanted, true)) return;
      // The toolbar's buttons come before the windows' children of that id.
      if (active != nullptr && active->Toolbar() != nullptr) {
        // An item of a drop-down: chosen from its grid, as the pen chooses
        // it (the drop-down's parts may carry the id of another item).
        if (QVDropDownButton* drop = DropDownOffering(active->Toolbar(), wanted)) {
          PegMessage chosen(PegSignalType(kDropDownGridId, kSignalClicked), drop, drop);
          chosen.iData = static_cast<uint16_t>(drop->IndexOfId(wanted));
          queue->Push(chosen);
          return;
        }
        if (PegThing* button = active->Toolbar()->FindChildById(wanted, true)) {
          button->SendSignal(kSignalClicked);
          return;
        }
      }
    }
    PegThing* thing = FindInFrontmost(wanted);
    if (thing == nullptr && command == "click") {
      // Nothing shown with the id: the command as a menu item gives it to the frame.
      PegPresentationManager* manager = PegGetPresentationManager();
      PegThing* to = manager != nullptr ? manager->GetApplicationFrame() : nullptr;
      if (to == nullptr) return fail("no such object");
      PegMessage click(PegSignalType(wanted, kSignalClicked), to, nullptr);
      click.iData = wanted;
      queue->Push(click);
      return;
    }
    if (thing == nullptr) return fail("no such object");
    if (command == "click") {
      // A button clicked as the pen would, also one on the toolbar's panel
      // that is not shown.
      thing->SendSignal(kSignalClicked);
    } else {
      PushTap(queue, thing);
    }
    return;
  }
  if (command == "tab") {
    // A tap on the tab of a page of the active module window's notebook, or
    // of the other window's when the active one has none.
    long page = 0;
    if (args.size() != 1 || !ParseInt(args[0], 0, 255, page)) return fail("bad tab");
    QVMainFrame* frame = GetMainFrame();
    QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
    const PegNotebook* book = active != nullptr ? FindNotebookIn(active) : nullptr;
    if (book == nullptr && active != nullptr) {
      QVModuleWindow* other = frame->GetOtherWindow(active);
      book = other != nullptr ? FindNotebookIn(other) : nullptr;
    }
    if (book == nullptr || page < book->FirstVisibleTab() || page >= book->PageCount() || book->TabWidth() <= 0)
      return fail("no such tab");
    const int left = book->outer.left + (static_cast<int>(page) - book->FirstVisibleTab()) * book->TabWidth();
    PushPen(queue, left + book->TabWidth() / 2, book->outer.top + book->TabHeight() / 2 + 1);
    return;
  }
  if (command == "signal") {
    long id = 0, data = -1;
    if (args.empty() || args.size() > 2 || !ParseInt(args[0], 0, 4087, id) ||
        (args.size() == 2 && !ParseInt(args[1], 0, 0xFFFF, data)))
      return fail("bad signal");
    PegPresentationManager* manager = PegGetPresentationManager();
    PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
    // A press on no window (outside the screen) leaves the focus on the
    // manager itself, which no control's signal may reach: an OK there
    // would have the manager destroy itself again and again.
    if (focus == nullptr || focus == manager) return fail("no focus");
    PegMessage signal(PegSignalType(static_cast<uint16_t>(id), 8), focus);
    // The data word: the id itself, or a drop-down's chosen item.
    signal.iData = static_cast<uint16_t>(data >= 0 ? data : id);
    queue->Push(signal);
    return;
  }
  if (command == "down" || command == "move" || command == "up") {
    long x = 0, y = 0;
    if (args.size() < 2 || !ParseInt(args[0], -32768, 32767, x) || !ParseInt(args[1], -32768, 32767, y))
      return fail("bad point");
    // Then the keys held and the button: shift, ctrl, alt, right.
    bool keys[4] = {false, false, false, false};
    for (size_t i = 2; i < args.size(); ++i) {
      const char* const names[4] = {"shift", "ctrl", "alt", "right"};
      bool known = false;
      for (int k = 0; k < 4; ++k)
        if (args[i] == names[k]) keys[k] = known = true;
      if (!known) return fail("bad point");
    }
    const uint16_t type = command == "down" ? kMsgPointerDown : command == "move" ? kMsgPointerMove : kMsgPointerUp;
    PegMessage pointer(type);
    pointer.SetPoint(static_cast<int16_t>(x), static_cast<int16_t>(y));
    pointer.SetWord(1, PenKeys(keys[0], keys[1], keys[2], keys[3]));
    queue->Push(pointer);
    if (command == "down") {
      // The touch a program's GetPen or Wait takes.
      SetTouchPosition(x, y);
      SetTouched();
    }
    return;
  }
  if (command == "gesture") {
    // Two fingers: their touch points as a rectangle and their distance.
    long v[5] = {};
    const char* const phases[3] = {"start", "update", "end"};
    const uint16_t types[3] = {kMsgPointer2Down, kMsgPointer2Move, kMsgPointer2Up};
    int phase = -1;
    for (int i = 0; i < 3 && !args.empty(); ++i)
      if (args[0] == phases[i]) phase = i;
    bool ok = phase >= 0 && args.size() == 6;
    for (size_t i = 0; ok && i < 5; ++i) ok = ParseInt(args[i + 1], -32768, 32767, v[i]);
    if (!ok) return fail("bad gesture");
    PegMessage gesture(types[phase]);
    gesture.SetRect(PegRect::Make(static_cast<int16_t>(v[0]), static_cast<int16_t>(v[1]), static_cast<int16_t>(v[2]),
                                  static_cast<int16_t>(v[3])));
    gesture.iData = static_cast<uint16_t>(v[4] < 0 ? 0 : v[4] > 65535 ? 65535 : v[4]);
    queue->Push(gesture);
    return;
  }
  if (command == "tick") {
    long n = 1;
    if (args.size() > 1 || (args.size() == 1 && !ParseInt(args[0], 0, 100000, n))) return fail("bad tick count");
    if (n == 0) return;
    Tick();
    ticks_left_ = n - 1;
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
  if (command == "notice") {
    // The box the window program shows over the application when its state
    // file could not be used at the start (held by another calculator, not
    // read), with the rest of the line as its text.
    std::string text;
    for (const std::string& word : args) text += (text.empty() ? "" : " ") + word;
    if (text.empty()) return fail("bad notice");
    shell::ShowMessageBox(kStateLoadFailureTitle, text.c_str(), shell::kBoxStyleError);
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
    if (args.size() != 1 || !ParseInt(args[0], 0, 0xFFFF, id) || manager == nullptr) return fail("bad command");
    // A command message to the top modal window when one is open, else to
    // the application frame, as the framework posts it.
    PegThing* top = TopModalWindow();
    auto* modal = dynamic_cast<PegWindow*>(top);
    PegThing* to = modal != nullptr && modal->IsModal() ? top : manager->GetApplicationFrame();
    if (to == nullptr) return fail("bad command");
    PegMessage message(kMsgCommand, to);
    message.iData = static_cast<uint16_t>(id);
    queue->Push(message);
    return;
  }
  if (command == "launch") {
    const int index = args.size() == 1 ? shell::ApplicationIndexOf(args[0].c_str()) : -1;
    if (index < 0 || !shell::IsApplicationRegistered(index)) return fail("bad launch");
    // As a tap on the application's icon: the running application closes.
    shell::SwitchToApplication(index);
    return;
  }
  if (command == "menu") {
    if (!args.empty()) return fail("bad menu");
    // As the host's F2: the running application closes and the icon menu starts.
    shell::SwitchToApplication(shell::kIconMenuIndex);
    return;
  }
  if (command == "dump" && (args.size() == 1 || args.size() == 2) && args[0] == "controls") {
    // The controls a pen can press and the screen's hash (control_dump.h);
    // with a marker, the focus, the caret, where the marker shows and the
    // views that overflow.
    std::FILE* out = report_ != nullptr ? report_ : stdout;
    const bool drawn = view_ != nullptr && view_->Width() > 0;
    DumpControls(out, drawn ? view_->Width() : 0, drawn ? view_->Height() : 0, drawn ? view_->Pixels() : nullptr);
    if (args.size() == 2)
      DumpTyping(out, drawn ? view_->Width() : 0, drawn ? view_->Height() : 0, drawn ? view_->Pixels() : nullptr,
                 args[1]);
    return;
  }
  if (command == "dump") {
    const bool history = args.size() == 1 && args[0] == "history";
    const bool pixel = args.size() == 4 && args[0] == "pixel";
    std::FILE* out = report_ != nullptr ? report_ : stdout;
    // Words the active window's dump knows (`dump curves`).
    if (!args.empty() && !history && !pixel) {
      // A window kind last: the frame's window of that kind.
      long kind = 0;
      if (ParseInt(args.back(), 1, 255, kind) && !PopupCoversFrame()) {
        const std::vector<std::string> words(args.begin(), args.end() - 1);
        if (DumpFrameWindowOfKind(static_cast<uint8_t>(kind), words, out)) return;
        return fail("bad dump");
      }
      if (!PopupCoversFrame() && DumpActiveWindowWords(args, out)) return;
      return fail("bad dump");
    }
    // A message box in front is what the pen and keys reach: its text,
    // whatever window holds the focus below it.
    if (!history && !pixel && DumpBoxOnTop(out)) return;
    // A graph window that holds the input focus: its text form, or with
    // "pixel L C R" one pixel of its layers.
    PegPresentationManager* manager = PegGetPresentationManager();
    if (GraphWindow* graph = GraphWindowHolding(manager != nullptr ? manager->PeekFocus() : nullptr)) {
      if (history) return fail("bad dump");
      if (!pixel) {
        // A graph window of an application's own kind has its own dump,
        // which begins with the graph window's lines.
        if (graph->type_code == kGraphWindowKind || !DumpWindowOfKind(graph->type_code, out))
          DumpGraphWindow(*graph, out);
        return;
      }
      char* end = nullptr;
      const long column = std::strtol(args[2].c_str(), &end, 10);
      const bool columnOk = *end == 0;
      const long row = std::strtol(args[3].c_str(), &end, 10);
      if (!columnOk || *end != 0 || !DumpGraphLayerPixel(*graph, args[1], static_cast<int>(column),
                                                          static_cast<int>(row), out))
        return fail("bad dump pixel");
      return;
    }
    if (pixel) return fail("no graph window");
    // The lines of the Main work area when it is the active window, and
    // with "history" the bytes of its history item.
    if (history) {
      if (!DumpWorkArea(out)) return fail("no work area");
      DumpWorkAreaHistory(out);
      return;
    }
    // The active window's own text form.
    // Elemora's windows and dialogs; a window kind's registered form; the
    // a dialog on top with a registered dump; the list editor; the bitmap editor; else a box or dialog on top of the
    // frame, a Program window or the work area.
    if (elemora::DumpElemora(out)) return;
    if (DumpDialogOnTop(out)) return;
    if (DumpActiveWindow(out)) return;
    if (DumpListEditor(out)) return;
    if (DumpBitmapEditor(out)) return;
    if (!DumpTopOfScreen(out)) return fail("nothing to dump");
    return;
  }
  if (command == "window") {
    // The window factory's window of an id placed in the split view as the
    // work area's window drop-down places it, and given the focus.
    long id = 0;
    QVMainFrame* frame = GetMainFrame();
    if (args.size() != 1 || !ParseInt(args[0], 1, 0xFFFF, id) || frame == nullptr) return fail("bad window");
    QVModuleWindow* active = frame->ActiveWindow();
    QVModuleWindow* window = shell::CreateModuleWindow(static_cast<uint16_t>(id), frame, false, 0);
    if (window == nullptr) return fail("bad window");
    if (window->parent == nullptr) frame->ReplaceWindow(active, window, false);
    if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(window);
    return;
  }
  if (command == "engine") {
    // A plot-engine operation on the focused graph window (graph_window_dump.h).
    PegPresentationManager* manager = PegGetPresentationManager();
    GraphWindow* graph = GraphWindowHolding(manager != nullptr ? manager->GetFocus() : nullptr);
    if (graph == nullptr) return fail("no graph window");
    if (!RunGraphEngineLine(*graph, args, report_ != nullptr ? report_ : stdout)) return fail("bad engine");
    return;
  }
  if (command == "item") {
    if (args.size() != 2) return fail("bad item");
    std::FILE* out = report_ != nullptr ? report_ : stdout;
    uint8_t type = 0;
    uint8_t* data = nullptr;
    uint32_t size = 0;
    if (McsFindItem(args[0].c_str(), args[1].c_str(), &type, nullptr, &data, &size) != 0 || data == nullptr) {
      std::fprintf(out, "item %s %s missing\n", args[0].c_str(), args[1].c_str());
      return;
    }
    std::fprintf(out, "item %s %s type=%u ", args[0].c_str(), args[1].c_str(), type);
    for (uint32_t i = 0; i < size; ++i) std::fprintf(out, "%02X", data[i]);
    std::fprintf(out, "\n");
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
  if (command == "setclipboard" || command == "setclipboardpng") {
    // Another program's offer on the host clipboard: the rest of the line
    // (UTF-8, \n a line feed, \r a carriage return, \t a tab, \0 a NUL,
    // \\ a backslash), or the bytes of the file named as a picture (PNG), taken
    // as the desktop's clipboard takes them.
    const size_t at = line.find(command) + command.size();
    const std::string rest = at < line.size() ? line.substr(at + 1) : std::string();
    std::string bytes = ScriptTextWithLineEnds(rest);
    if (command == "setclipboardpng") {
      std::ifstream file(rest, std::ios::binary);
      if (!file) return fail("no file");
      bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    platform::HostClipboard& host = platform::CurrentHostClipboard();
    if (!host.Open()) return fail("no clipboard");
    if (auto* memory = dynamic_cast<platform::MemoryClipboard*>(&host)) {
      if (command == "setclipboardpng") {
        memory->OfferForeignPng(bytes);
      } else {
        memory->OfferForeignText(bytes);
      }
    } else if (command == "setclipboard") {
      host.Empty();
      host.WriteText(bytes);
    }
    host.Close();
    return;
  }
  if (command == "host") {
    // The host's MathML keys: F5 (copy 3), Shift+F5 (copy 2), Ctrl+F5
    // (copy 1), and F7 answered with NAME.
    long mode = 0;
    if (args.size() == 2 && args[0] == "copy" && ParseInt(args[1], 1, 3, mode)) {
      static const uint16_t kCommands[] = {kCmdCopySpecialContent, kCmdCopySpecialPresentation,
                                           kCmdCopySpecialCombined};
      QueueHostMathMLCommand(kCommands[mode - 1]);
      return;
    }
    if (args.size() == 1 && args[0] == "paste") {
      QueueHostMathMLCommand(kCmdPasteSpecial);
      return;
    }
    if (args.size() == 2 && args[0] == "export") {
      QueueHostMathMLCommand(kCmdExportMathML, &args[1]);
      return;
    }
    if (args.size() == 1 && args[0] == "export") {
      // F7 itself: the name pop-up opens and later lines answer it.
      QueueHostMathMLCommand(kCmdExportMathML);
      return;
    }
    return fail("bad host");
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
  if (command == "graphfn") {
    // Graph function N of the type and colour, selected, stored through the
    // Graph & Table store: "graphfn N TYPE COLOUR TEXT".
    long number = 0, type = 0, colour = 0;
    if (args.size() < 4 || !ParseInt(args[0], 1, 100, number) || !ParseInt(args[1], 3123, 3134, type) ||
        !ParseInt(args[2], 0, 0xFFFF, colour))
      return fail("bad graphfn");
    std::istringstream words(line);
    std::string skip, text;
    for (int i = 0; i < 4; ++i) words >> skip;
    std::getline(words, text);
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    // A parametric function (3124) gives its x-text and y-text as "XT;YT".
    std::string second;
    if (type == 3124) {
      const size_t semicolon = text.find(';');
      if (semicolon == std::string::npos) return fail("bad graphfn");
      second = text.substr(semicolon + 1);
      text.erase(semicolon);
    }
    const int32_t code = StoreGraphFunctionText(static_cast<int32_t>(number), static_cast<uint16_t>(type),
                                                CalcTextFromUtf8(text).c_str(), CalcTextFromUtf8(second).c_str(),
                                                static_cast<uint16_t>(colour), 1);
    std::fprintf(report_ != nullptr ? report_ : stdout, "graphfn %ld code=%d\n", number, static_cast<int>(code));
    return;
  }
  if (command == "setup") {
    long index = 0, value = 0;
    if (args.size() != 2 || !ParseInt(args[0], 0, 255, index) || !ParseInt(args[1], 0, 255, value))
      return fail("bad setup");
    shell::SetSetupFlag(static_cast<uint32_t>(index), static_cast<uint8_t>(value));
    return;
  }
  if (command == "open") {
    // As a file dropped on the window: the rest of the line is its path.
    const size_t at = line.find("open") + 4;
    const std::string path = at < line.size() ? line.substr(at + 1) : std::string();
    if (path.empty()) return fail("bad open");
    if (ExchangeWindowIsOpen()) {
      // The exchange window takes dropped files into its folder.
      QueueExchangeFileDrop(path);
      return;
    }
    QueueExportedDataOpen(path);
    return;
  }
  if (command == "files") {
    // The Files screen as an application opens it, run modally; the lines
    // after this one answer it, and its end is reported.
    long kind = 0, type = 0;
    if (args.size() < 2 || args.size() > 4 || !ParseInt(args[0], 0, 5, kind) || !ParseInt(args[1], 0, 255, type))
      return fail("bad files");
    QVString folder(args.size() >= 3 ? CalcTextFromUtf8(args[2]).c_str() : "");
    QVString item(args.size() == 4 ? CalcTextFromUtf8(args[3]).c_str() : "");
    const int32_t result = RunFilesScreen(item, folder, static_cast<int32_t>(kind), static_cast<uint8_t>(type));
    std::FILE* out = report_ != nullptr ? report_ : stdout;
    std::fprintf(out, "files result=%d folder=%s item=%s\n", static_cast<int>(result),
                 Utf8FromCalcText(folder.Text()).c_str(), Utf8FromCalcText(item.Text()).c_str());
    return;
  }
  if (command == "filedialog") {
    // "filedialog RESULT [FOLDER FILE]": the next storage file dialog
    // answers RESULT with those names ("-" the drive's root folder).
    long result = 0;
    if ((args.size() != 1 && args.size() != 3) || !ParseInt(args[0], 0, 0xFFFF, result))
      return fail("bad filedialog");
    ScriptedFileAnswer& answer = PendingFileAnswer();
    if (FrameworkHooks().RunFlashFileDialog != AnswerFileDialog)
      answer.previous = FrameworkHooks().RunFlashFileDialog;
    answer.result = static_cast<int32_t>(result);
    answer.withNames = args.size() == 3;
    answer.folder = answer.withNames && args[1] != "-" ? CalcTextFromUtf8(args[1]) : std::string();
    answer.file = answer.withNames ? CalcTextFromUtf8(args[2]) : std::string();
    FrameworkHooks().RunFlashFileDialog = AnswerFileDialog;
    return;
  }
  if (command == "flashfiles") {
    // The storage-memory file dialog as FlashFileDialog builds it, run
    // modally: "flashfiles KIND [ROOT [FOLDER [FILE]]]".
    long kind = 0, root = -1;
    if (args.empty() || args.size() > 4 || !ParseInt(args[0], 0, 21, kind) ||
        (args.size() >= 2 && !ParseInt(args[1], 0, 11, root)))
      return fail("bad flashfiles");
    QVString folder(args.size() >= 3 ? CalcTextFromUtf8(args[2]).c_str() : "");
    QVString item(args.size() == 4 ? CalcTextFromUtf8(args[3]).c_str() : "");
    const int32_t result =
        RunFlashFilesScreen(item, folder, static_cast<int32_t>(kind), static_cast<int32_t>(root), 0);
    std::FILE* out = report_ != nullptr ? report_ : stdout;
    std::fprintf(out, "flashfiles result=%d folder=%s item=%s\n", static_cast<int>(result),
                 Utf8FromCalcText(folder.Text()).c_str(), Utf8FromCalcText(item.Text()).c_str());
    return;
  }
  if (command == "grapheditor") {
    // Picture Plot's Graph Editor as the graph window's command 3015 runs
    // it, modally; the lines after this one answer it, and when it ends the
    // functions it hands over are reported.
    if (!args.empty()) return fail("bad grapheditor");
    // The lines parse their texts with the kernel, as in Picture Plot.
    if (!shell::StartAlgebraKernel()) return fail("no kernel");
    int32_t state = 0;
    const std::unique_ptr<PPGraphFunctions> functions = RunPicturePlotGraphEditor(&state);
    std::FILE* out = report_ != nullptr ? report_ : stdout;
    if (functions == nullptr) {
      std::fprintf(out, "grapheditor none\n");
      return;
    }
    std::fprintf(out, "grapheditor state=%d\n", static_cast<int>(state));
    for (size_t i = 0; i < functions->size(); ++i) {
      const gfunction* f = (*functions)[i].get();
      const QVString name = f != nullptr ? f->GetName() : QVString("");
      if (!name.IsEmpty())
        std::fprintf(out, "function %zu %s 0x%04X\n", i + 1, Utf8FromCalcText(name.Text()).c_str(),
                     static_cast<unsigned>(f->attrB));
    }
    return;
  }
  if (command == "link") {
    // The Communication application's selection dialog, run modally (its
    // module window never opens it); the lines after this one answer it.
    if (!args.empty()) return fail("bad link");
    RunLinkDialog();
    return;
  }
  if (command == "varmanager") {
    // The Variable Manager as the applications open it, run modally; with
    // "export" its second form as the System application opens it.
    if (args.size() > 1 || (args.size() == 1 && args[0] != "export")) return fail("bad varmanager");
    if (args.empty()) {
      FrameworkHooks().RunVariableManager();
    } else {
      RunVariableManagerForm(1, kVariableManagerExportTitle);
    }
    return;
  }
  if (command == "exchange") {
    // As the desktop's F3: the exchange window opens (or closes).
    if (!args.empty()) return fail("bad exchange");
    QueueExchangeWindowCommand();
    return;
  }
  if (command == "context") {
    // The context menu of the exchange window's selected row.
    QWXExchangeWindow* window = QWXExchangeWindow::Current();
    if (!args.empty() || window == nullptr) return fail("bad context");
    if (!window->OpenContextMenu()) return fail("no context menu");
    return;
  }
  if (command == "pick" && QWXExchangeWindow::Current() != nullptr) {
    // A row of the exchange window by its name (the rest of the line): the pen on it.
    const size_t at = line.find("pick") + 4;
    const std::string name = at < line.size() ? line.substr(at + 1) : std::string();
    PegRect row;
    if (name.empty() || !ExchangeRowRect(name, row)) return fail("no such line");
    PushPress(queue, row, 30);
    return;
  }
  if (command == "press" || command == "pick") {
    long id = 0, dx = -1;
    if (args.empty() || args.size() > 2 || (args.size() == 2 && !ParseInt(args[1], 0, 1000, dx)))
      return fail(command == "press" ? "bad press" : "bad pick");
    PegThing* top = TopModalWindow();
    if (top == nullptr) return fail("no window");
    if (command == "press") {
      if (!ParseInt(args[0], 1, 0xFFFF, id)) return fail("bad press");
      PegThing* thing = FindShownById(top, static_cast<uint16_t>(id));
      if (thing == nullptr) return fail("no such object");
      PushPress(queue, thing->outer, dx);
      return;
    }
    PegRect row;
    if (!FirstShownLine(top, CalcTextFromUtf8(args[0]), row)) return fail("no such line");
    PushPress(queue, row, dx);
    return;
  }
  if (command == "close") {
    if (!args.empty()) return fail("bad close");
    queue->Push(PegMessage(kMsgCloseRequest));
    return;
  }
  fail("unknown command");
}
