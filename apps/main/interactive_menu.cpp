/*
 * Turns the click of a menu item into an edit of the focused entry line. InteractiveMenuHandler
 * decodes the item id from the message type and sends it by range to RunDialogItem, which fills a
 * dialog from the selection, or to RunWrapItem, which wraps the selection or asks for an argument.
 * Both look the keyword up in the menu description, and newly built commands reach the line
 * through InsertCommand. A cancelled dialog answers false, so the caller does not execute the
 * line. The too-long flag outlives a call, and the next call clears it.
 */
#include "apps/main/interactive_menu.h"

#include <cstring>
#include <memory>
#include <string>

#include "apps/main/generated/interactive_menu.h"
#include "apps/main/generated/interactive_tables.h"
#include "apps/main/interactive_dialog.h"
#include "apps/main/interactive_distribution_popup.h"
#include "apps/main/interactive_fourier_popup.h"
#include "apps/main/runcas_module_window.h"
#include "apps/main/verify_input_popup.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/text/peg_string.h"
#include "matheditor/math_state.h"
#include "matheditor/math_window.h"
#include "mathobjects/interchange/result_math_objects.h"
#include "system/messages.h"

namespace {

bool g_selectionTooLong = false;

constexpr int32_t kMsgErrorTitle = 340;
constexpr int32_t kMsgNoSelection = 1451;
constexpr uint16_t kApplyId = 632;
constexpr uint16_t kDefineId = 574;
constexpr uint16_t kInvNormCdfId = 639;

// The bounds are inclusive and the first matching row wins. Null is a normal answer: the callers
// then use the generic dialog or the prompt number -1.
const InteractiveActionRow* ActionOf(uint16_t id) {
  for (const InteractiveActionRow& row : kInteractiveActions)
    if (id >= row.first && id <= row.last) return &row;
  return nullptr;
}

// The item id a message type encodes (type = 128 + 16 id + 8), or 0.
uint16_t ItemIdOf(uint16_t type) {
  // Type 9320 gives 9320 - 136 = 9184, and 9184 / 16 = 574. A remainder means the type is no
  // item's click, and 0 can serve as "none" because both id ranges start far above it.
  const int offset = static_cast<int>(type) - static_cast<int>(kMsgFirstSignal) - static_cast<int>(kSignalClicked);
  if (offset < 0 || offset % 16 != 0) return 0;
  return static_cast<uint16_t>(offset / 16);
}

bool IsDialogItem(uint16_t id) { return (id >= 500 && id <= 575) || (id >= 636 && id <= 704); }
// The ids 634 and 635 lie in neither range, so the handler leaves them alone.
bool IsWrapItem(uint16_t id) { return (id >= 576 && id <= 633) || id == 705; }

MathWindowQV* EntryWindow(PegThing* focus) {
  // The type code is tested first because the static_cast does no check of its own.
  if (focus == nullptr || focus->type_code != kTypeMathWindow) return nullptr;
  return static_cast<MathWindowQV*>(focus);
}

bool HasSelection(const MathWindowQV* window) { return window->SelectionShown != 0; }

// The command text as a math object at the caret, replacing the selection
// (one undoable step; a window in result mode refuses it).
void InsertCommand(MathWindowQV* window, const std::string& text) {
  LMORef object;
  LinearTextToMathObject(object, QVString(text.c_str()), 0, 0, 1, nullptr, nullptr);
  // Text that yields no object leaves the line unchanged.
  if (object.Raw() != nullptr) window->InsertMathObject(object);
}

bool RunDialogItem(MathWindowQV* window, uint16_t type) {
  if (window->IsReadOnly()) return false;
  window->SaveUndoState();
  QVString text;
  window->GetNormalizedText(text, true);
  const QVString selected = ExtractSelectedText(text);
  uint16_t id = 0;
  const char* keyword = FindInteractiveMenuItem(kInteractiveMenuDescription, type, id);
  if (keyword == nullptr) return false;
  const auto length = static_cast<int32_t>(std::strlen(selected.Text()));
  if (length >= kInteractiveSelectionLimit) {
    // The true answer marks the click as consumed, and the flag tells the caller not to execute
    // the line.
    g_selectionTooLong = true;
    return true;
  }
  // At most 1364 bytes and the terminator are copied. The buffer must outlive the dialog's use of
  // it, so it stays in this frame across Execute.
  char buffer[kInteractiveSelectionLimit + 1];
  std::memcpy(buffer, selected.Text(), static_cast<size_t>(length) + 1);
  const InteractiveActionRow* action = ActionOf(id);
  RUNCASIntractive* dialog = nullptr;
  if (action != nullptr && action->action == kInteractivePopup) {
    dialog = CreateInteractivePopup(id, keyword, buffer);
  } else {
    dialog = new RUNCASIntractive(id, keyword, buffer);
  }
  if (dialog == nullptr) return false;
  // The dialog takes the focus, and the line's selection with it: the
  // insertion replaces the selection the item was chosen on.
  MathStateQV before;
  window->CaptureState(before);
  const uint16_t result = dialog->Execute();
  QVString arguments;
  // For these ids the keyword stands between the operands, in the manner of A and B, and the
  // result is inserted without a keyword and parenthesis in front.
  const bool logic = id >= 568 && id <= 570;
  if (id == kDefineId) {
    dialog->MakeDefineText(arguments, window, keyword);
  } else {
    dialog->MakeArgumentText(arguments, window, logic ? keyword : nullptr);
  }
  // The Fourier popup puts its convention digit last, invNormCDf's popup
  // its tail first.
  if (auto* fourier = dynamic_cast<RUNCASIntractiveFourierPopup*>(dialog)) arguments = fourier->FinishArguments(arguments);
  // The id test matters: the other distribution commands have no tail box, and FinishArguments
  // would replace their arguments with an empty text.
  if (auto* distribution = dynamic_cast<RUNCASInteractiveDistributionPopup*>(dialog); distribution != nullptr && id == kInvNormCdfId)
    arguments = distribution->FinishArguments(arguments);
  if (result != kButtonOk) {
    window->Invalidate();
    window->Draw();
    return false;
  }
  // Focus first, then the captured state, so that the restored selection is what the insertion
  // finds.
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(window);
  window->RestoreState(before, true, false);
  const bool alone = logic || id == kDefineId;
  // The argument text already carries its closing parenthesis: diff with x^2,x) becomes
  // diff(x^2,x).
  InsertCommand(window, alone ? std::string(arguments.Text()) : std::string(keyword) + "(" + arguments.Text());
  return true;
}

bool RunWrapItem(MathWindowQV* window, uint16_t id, uint16_t type) {
  if (!HasSelection(window)) {
    if (id == kApplyId) {
      shell::ShowMessageBox(shell::MessageTextOr(kMsgErrorTitle, ""), shell::MessageTextOr(kMsgNoSelection, ""),
                            shell::kBoxStyleError);
      return false;
    }
    uint16_t found = 0;
    const char* keyword = FindInteractiveMenuItem(kInteractiveMenuDescription, type, found);
    if (keyword == nullptr) return false;
    const InteractiveActionRow* action = ActionOf(found);
    auto* popup = new VerifyInputPopup(keyword, action != nullptr ? action->prompt : -1);
    if (popup->Execute() != kButtonOk) return false;
    QVString input;
    popup->GetInputText(input);
    // Here the closing parenthesis is added by hand, and an empty input becomes ans.
    InsertCommand(window, std::string(keyword) + "(" + (input.IsEmpty() ? "ans" : input.Text()) + ")");
    return true;
  }
  if (window->IsReadOnly()) return false;
  return WrapSelectionWithMenuItem(window, kInteractiveMenuDescription, type);
}

}  // namespace

bool InteractiveSelectionTooLong() { return g_selectionTooLong; }

bool IsInteractiveItemMessage(uint16_t type) {
  const uint16_t id = ItemIdOf(type);
  return IsDialogItem(id) || IsWrapItem(id);
}

bool InteractiveMenuHandler(const PegMessage& message, PegThing* focus) {
  g_selectionTooLong = false;
  const uint16_t id = ItemIdOf(message.type);
  if (IsDialogItem(id)) {
    MathWindowQV* window = EntryWindow(focus);
    return window != nullptr && RunDialogItem(window, message.type);
  }
  if (IsWrapItem(id)) {
    MathWindowQV* window = EntryWindow(focus);
    return window != nullptr && RunWrapItem(window, id, message.type);
  }
  return false;
}

const char* FindInteractiveMenuItem(const PegMenuDescription* list, uint16_t type, uint16_t& id) {
  if (list == nullptr) return nullptr;
  // The list ends only where id and style are both 0; a record with id 0 and a style never matches
  // itself, but its sub-menu is still searched.
  for (const PegMenuDescription* r = list; r->id != 0 || r->style != 0; ++r) {
    if (r->submenu != nullptr) {
      if (const char* found = FindInteractiveMenuItem(r->submenu, type, id)) return found;
    }
    if (r->id != 0 && 16 * r->id + 136 == type) {
      id = r->id;
      return r->text;
    }
  }
  return nullptr;
}

bool WrapSelectionWithMenuItem(MathWindowQV* line, const PegMenuDescription* list, uint16_t type) {
  uint16_t id = 0;
  const char* keyword = FindInteractiveMenuItem(list, type, id);
  if (keyword == nullptr) return false;
  RUNCASModuleWindow::WrapSelection(line, (std::string(keyword) + "(").c_str());
  return true;
}

QVString ExtractSelectedText(const QVString& text) {
  static constexpr char kMarker[] = "select(";
  const std::string all = text.Text();
  const size_t at = all.find(kMarker);
  if (at == std::string::npos) return QVString();
  // Byte by byte from after the marker at depth 1: the trail byte of a
  // two-byte character counts like any other.
  std::string rest = all.substr(at + sizeof kMarker - 1);
  // The marker's own parenthesis is the 1: select(sin(x))+1 gives sin(x), ending where the depth
  // reaches 0.
  int depth = 1;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '(') {
      ++depth;
    } else if (rest[i] == ')' && --depth == 0) {
      return QVString(rest.substr(0, i).c_str());
    }
  }
  // Depth is at least 1 here, as 0 returns above. The text select(sin(x ends at depth 2 and gets
  // one parenthesis, giving sin(x).
  rest.append(static_cast<size_t>(depth - 1), ')');
  return QVString(rest.c_str());
}
