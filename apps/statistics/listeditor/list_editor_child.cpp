/*
 * Lets the user name list columns and edit their elements and formulas through one entry line
 * under a grid, whose cursor decides what the line means: row 0 is the list's name, rows from
 * kFormulaRow up are the formula, and the rows between are elements. UpdateEntryLine carries the
 * cursor cell into the line; Commit carries the typed text back, and AfterCommit then moves the
 * cursor or reopens the text at the error. HandleMessage drives both from signals of the line and
 * the grid. They share the line's changed and remembered marks and the grid's entryFailed and
 * errorBoxAllowed, so the order in which these are set matters.
 */
#include "apps/statistics/listeditor/list_editor_child.h"

#include <cstring>
#include <vector>

#include "algebra/core/entries/number_results.h"
#include "algebra/core/entries/stored_results.h"
#include "algebra/core/input/keyword_table.h"
#include "algebra/core/input/tokeniser.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/shell_services.h"
#include "apps/statistics/listeditor/hex_editor.h"
#include "apps/statistics/listeditor/list_editor_grid.h"
#include "framework/draw_bracket.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/text/input_state.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/text_box.h"
#include "numbers/complex_pair.h"
#include "numbers/obcd.h"
#include "statistics/app/list_sys.h"
#include "statistics/app/list_variables.h"
#include "statistics/app/stat_records.h"
#include "statistics/app/stat_variables.h"
#include "statistics/commands/program_services.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"
#include "storage/objects/calc_text.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

constexpr uint16_t kEntryStyle = 0x8108;
constexpr uint16_t kEntryMaxLength = 1365;
constexpr uint16_t kLabelStyle = 0x8040;
constexpr uint32_t kTokenBufferSize = 30720;
constexpr uint8_t kSetupDecimal = 4;
constexpr const char* kHiddenModeText = "VOLTE3";

// Splits a message type into control id and signal, 16 signals to an id: an offset of 1603 from
// kMsgFirstSignal gives id 100 and signal 3. Below that base it returns 0xFFFF and leaves *id as
// it was, so callers must start id at a value of their own.
uint16_t SignalOf(uint16_t type, uint16_t* id) {
  if (type < kMsgFirstSignal) return 0xFFFF;
  *id = static_cast<uint16_t>((type - kMsgFirstSignal) / 16);
  return static_cast<uint16_t>((type - kMsgFirstSignal) % 16);
}

bool Approximate() { return CasShellGetSetupFlag(kSetupDecimal) != 0; }

// The token text of a typed text: 0, or the tokeniser's code with the
// error's byte position. The tokens find a syntax error and its place and
// serve the comparisons; the kernel reads the typed text itself.
int32_t Tokenise(const char* text, std::vector<uint8_t>* tokens, int32_t* errorPos) {
  // The zero fill ends the tokens with a NUL, which CommitFormula needs to compare them as a C
  // string.
  tokens->assign(kTokenBufferSize, 0);
  uint32_t length = 0, position = 0;
  const int32_t code = TokeniseText(text, tokens->data(), &length, &position);
  // Written only on failure, so the -1 that Commit puts there still means "no position" when a
  // later step fails.
  if (code != 0) *errorPos = static_cast<int32_t>(position);
  return code;
}

}  // namespace

// Turns a byte position into a character index by stepping over two bytes at each lead byte E0 to
// EF and one byte otherwise. With the bytes EC EA 31 32 and pos 3 it counts the pair and the "1"
// and returns 2. A position inside a pair counts the whole pair, and one past the end stops at the
// end.
int32_t CharIndexOf(const std::string& text, int32_t pos) {
  int32_t chars = 0;
  for (int32_t i = 0; i < pos && i < static_cast<int32_t>(text.size()); ++chars) {
    const auto c = static_cast<uint8_t>(text[static_cast<size_t>(i)]);
    i += (c >= 0xE0 && c <= 0xEF) ? 2 : 1;
  }
  return chars;
}

// ---- the entry line --------------------------------------------------------------------------

ListLineEditor::ListLineEditor(const PegRect& rect) : PegString(rect, "", kEntryLineId, kEntryStyle, kEntryMaxLength) {
  SetFont(PegGetFont(21));
  // ListEditorChild::HandleMessage depends on these signals: 9 marks the line as changed, and 11,
  // 12 and 13 commit it.
  signal_mask |= (1u << kSignalFocusGained) | (1u << kSignalFocusLost) | (1u << 9) | (1u << 11) | (1u << 12) |
                 (1u << 13);
}

int32_t ListLineEditor::HandleMessage(const PegMessage& message) {
  // Cleared before the base class sees Escape, so that a focus loss arising from the key finds an
  // unchanged line and the cell's own text is shown again.
  if (message.type == kMsgKey && message.iData == kKeyEsc) changed = 0;
  // The state before and after the base class's handling is compared, so the focus signals report
  // real changes only; a repeated gain or loss message sends nothing.
  const bool wasCurrent = IsCurrent();
  const int32_t result = PegString::HandleMessage(message);
  if (message.type == kMsgGainFocus && !wasCurrent && IsCurrent()) CheckSendSignal(kSignalFocusGained);
  if (message.type == kMsgLoseFocus && wasCurrent && !IsCurrent()) CheckSendSignal(kSignalFocusLost);
  return result;
}

// ---- the overwrite question -----------------------------------------------------------------

OverWriteListWindow::OverWriteListWindow() : QVDialog(QVDialogSize{1, 0}, shell::GetMessageText(123), nullptr, 0x21, 0) {
  const PegRect& c = client;
  const char* question = shell::GetMessageText(659);
  auto* box = new PegTextBox(PegRect::Make(c.left + 6, c.top + 6, c.right - 6, c.bottom - 41), 0, 0x441,
                             question != nullptr ? question : "", 1000);
  box->MakeOwnCopy();
  AddChild(box, false);
  const char* ok = shell::GetMessageText(93);
  const char* cancel = shell::GetMessageText(94);
  AddChild(new PegTextButton(PegRect::Make(c.left + 5, c.bottom - 40, c.left + 5 + 96, c.bottom - 6), ok ? ok : "OK",
                             kButtonOk, 0x8080, 0x633F),
           false);
  AddChild(new PegTextButton(PegRect::Make(c.right - 100, c.bottom - 40, c.right - 100 + 96, c.bottom - 6),
                             cancel ? cancel : "Cancel", kButtonCancel, 0x8080, 0x633F),
           false);
}

// Asks whether an item that is not a list may be replaced. Without a presentation manager or
// message queue it answers Cancel, so nothing is deleted unasked.
uint32_t RunOverWriteListWindow() {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr || PegGetMessageQueue() == nullptr) return kButtonCancel;
  auto* dialog = new OverWriteListWindow;
  manager->CenterChild(dialog);
  return dialog->ExecuteModal(false, true);
}

// ---- the child ------------------------------------------------------------------------------

ListEditorChild::ListEditorChild(const PegRect& rect, int16_t widthClass, int16_t column, int16_t row,
                                 ListGridRowCounts* counts)
    : PegWindow(rect, 0) {
  status &= static_cast<uint16_t>(~kStatusAcceptsFocus);
  // Width class 0 means "take it from the setup": flag value 0 gives class 2, value 2 gives class
  // 4, and other values give class 3.
  if (widthClass == 0) {
    const uint8_t flag = CasShellGetSetupFlag(6);
    widthClass = flag == 0 ? 2 : flag == 2 ? 4 : 3;
  }
  const PegRect& c = client;
  grid_ = new ListEditorWindow(PegRect::Make(c.left, c.top, c.right, c.bottom - 28), widthClass, column, row, counts);
  label_ = new PegPrompt(PegRect::Make(c.left, c.bottom - 25, c.left + 89, c.bottom), "", kEntryLabelId, kLabelStyle | kPromptCopyText,
                         PegPromptLook::Shadowed());
  label_->SetFont(PegGetTitleFont());
  label_->status &= static_cast<uint16_t>(~kStatusAcceptsFocus);
  entry_ = new ListLineEditor(PegRect::Make(c.left + 89, c.bottom - 26, c.right, c.bottom - 2));
  AddChild(grid_, false);
  AddChild(label_, false);
  AddChild(entry_, false);
  UpdateEntryLine();
}

void ListEditorChild::Resize(const PegRect& rect) {
  PegWindow::Resize(rect);
  const PegRect& c = client;
  grid_->Resize(PegRect::Make(c.left, c.top, c.right, c.bottom - 30));
  label_->Resize(PegRect::Make(c.left + 2, c.bottom - 28, c.left + 89, c.bottom - 2));
  entry_->Resize(PegRect::Make(c.left + 91, c.bottom - 28, c.right - 2, c.bottom - 2));
}

// Reloads label and text from the cell under the cursor and clears changed, so text typed but not
// committed is lost. Callers that must keep it test changed first, as RefreshKeepingTypedEntry
// does. A column without a list shows an empty line, with the label "list=" on row 0 only.
void ListEditorChild::UpdateEntryLine() {
  entry_->changed = 0;
  const int16_t column = grid_->Column();
  const int16_t row = grid_->Row();
  std::string label;
  std::string text;
  char folder[9] = {}, name[9] = {};
  const bool hasList = ListSysGetColumn(column, folder, name) && IsListVariable(folder, name);
  if (!hasList) {
    if (row == 0) label = "list=";
  } else if (row == 0) {
    label = "list=";
    text = ListNameText(name);
    // The folder is shown only for lists outside the system folder, so that the text, committed
    // again unaltered, names the same list: "main\a" rather than "a".
    if (std::strcmp(folder, kStatSystemFolder) != 0) text = std::string(folder) + "\\" + text;
  } else if (row >= kFormulaRow) {
    label = "Cal=";
    if (const std::string* formula = grid_->GetFormula(column)) text = *formula;
  } else {
    label = "[";
    // Pads the number to four places so that the label keeps its length: row 7 gives "[   7]=" and
    // row 42 gives "[  42]=".
    label += row < 10 ? "   " : row < 100 ? "  " : row < 1000 ? " " : "";
    label += std::to_string(row) + "]=";
    // The value is read into the grid's shared scratch cell, which CommitElement also writes; its
    // text is therefore copied into a string at once.
    if (ListSysReadCell(column, static_cast<uint32_t>(row), &grid_->Scratch())) {
      const char* edit = grid_->Scratch().EditText();
      if (edit != nullptr) text = edit;
    }
  }
  DrawBracket bracket(this);
  label_->SetText(label.c_str());
  // The line the user is in keeps its caret while it shows the same text.
  entry_->ShowTextAgain(text.c_str());
  label_->Invalidate();
  // The label has no frame and fills nothing: the old text is erased with
  // the window's background before the new one is drawn.
  if (PegScreen* screen = PegGetScreen()) {
    const uint16_t background = label_->parent != nullptr ? label_->parent->colors[0] : colors[0];
    screen->Rectangle(this, label_->outer, PegColor{background, background, kColorFill}, 0);
  }
  label_->Draw();
  entry_->Invalidate();
  entry_->Draw();
}

// Repaints the grid without touching text the user has typed: with changed set, only the edited
// cell is marked again and the line is left alone.
void ListEditorChild::RefreshKeepingTypedEntry() {
  grid_->RefreshAll();
  if (entry_->changed != 0) {
    grid_->MarkEditedCell();
    return;
  }
  UpdateEntryLine();
}

// Snapshot of an edit in progress, made by KeepEntry and used up by TakeBackEntry. The column and
// row tie it to one cell, so the text cannot come back over a different one.
struct ListEditorChild::KeptEntry {
  explicit KeptEntry(ListLineEditor* entry) : state(entry) {}
  PegStringInputState state;
  std::string text;
  std::string focusCopy;
  std::string rememberedText;
  uint8_t changed = 0;
  uint8_t remembered = 0;
  int16_t column = 0;
  int16_t row = 0;
};

// Defined here because KeptEntry is complete only in this file, and destroying the unique_ptr to
// it needs the complete type.
ListEditorChild::~ListEditorChild() = default;

void ListEditorChild::ForgetEntry() { kept_.reset(); }

// Any earlier snapshot is dropped first, so when the line is not being edited there is nothing for
// TakeBackEntry to restore.
void ListEditorChild::KeepEntry() {
  kept_.reset();
  if (!entry_->Editing()) return;
  kept_ = std::make_unique<KeptEntry>(entry_);
  const char* text = entry_->DataGet();
  kept_->text = text != nullptr ? text : "";
  const char* copy = entry_->FocusCopy();
  kept_->focusCopy = copy != nullptr ? copy : kept_->text;
  kept_->rememberedText = entry_->rememberedText;
  kept_->changed = entry_->changed;
  kept_->remembered = entry_->remembered;
  kept_->column = grid_->Column();
  kept_->row = grid_->Row();
}

// Puts the kept edit back and returns true, or returns false if there is none, the cursor is on
// another cell or the line cannot get the focus. The snapshot is moved out at the start, so it is
// spent even when the restore is refused.
bool ListEditorChild::TakeBackEntry() {
  const std::unique_ptr<KeptEntry> kept = std::move(kept_);
  PegPresentationManager* manager = PegGetPresentationManager();
  if (kept == nullptr || manager == nullptr) return false;
  if (kept->column != grid_->Column() || kept->row != grid_->Row()) return false;
  DrawBracket bracket(this);
  // The focus copy (the text Escape goes back to) is what the line held
  // when the user came to it, not the text typed since.
  entry_->SetText(kept->focusCopy.c_str());
  if (manager->GetFocus() != entry_) manager->SetFocus(entry_);
  if (manager->GetFocus() != entry_) return false;
  entry_->RememberText();
  entry_->SetText(kept->text.c_str());
  kept->state.Restore();
  // The marks come after the focus change and both SetText calls, because BeginEditing, run by the
  // focus signal, writes remembered and rememberedText itself.
  entry_->changed = kept->changed;
  entry_->remembered = kept->remembered;
  entry_->rememberedText = kept->rememberedText;
  grid_->MarkEditedCell();
  return true;
}

void ListEditorChild::DropRemembered() {
  entry_->remembered = 0;
  entry_->changed = 0;
  entry_->rememberedText.clear();
}

// Abandons the edit and shows the cell's stored value again. The marks are dropped before the line
// is told to lose the focus, since the focus lost handler restores the display only when changed
// is 0. The closing UpdateEntryLine refills the line emptied at the start.
void ListEditorChild::CancelEdit() {
  entry_->SetText("");
  DropRemembered();
  if (entry_->Editing()) entry_->HandleMessage(PegMessage(kMsgLoseFocus, entry_));
  grid_->RefreshAll();
  grid_->FocusCurrent();
  UpdateEntryLine();
}

// Cancels when forced or when an edit is under way; the result tells the caller whether anything
// was cancelled.
bool ListEditorChild::CancelEditIf(bool force) {
  if (!force && !entry_->Editing()) return false;
  CancelEdit();
  return true;
}

// Tells whether a key pressed on the grid should open the entry line. Backspace and printable
// ASCII do, as do two-byte characters led by EC, ED or EE, unless the second byte is 00, FF or EC
// to EF. So 0x0041 and 0xEC41 start an edit, while 0xEEEC and the movement codes 606 to 609 do
// not.
bool ListEditorChild::StartsEditing(const PegMessage& message) {
  if (message.type != kMsgKey) return false;
  const uint16_t code = message.iData;
  if (code == kKeyBackspace || (code >= 32 && code <= 126)) return true;
  const uint8_t lead = static_cast<uint8_t>(code >> 8), trail = static_cast<uint8_t>(code & 0xFF);
  if (lead != 0xEC && lead != 0xED && lead != 0xEE) return false;
  if (trail == 0 || trail == 0xFF) return false;
  return !(trail >= 0xEC && trail <= 0xEF);
}

// Remembers the line's text once per edit: further calls, such as the focus signal after a key
// press, keep the first text until DropRemembered clears the mark.
void ListEditorChild::BeginEditing() {
  if (entry_->remembered == 0) {
    const char* text = entry_->DataGet();
    entry_->rememberedText = text != nullptr ? text : "";
  }
  entry_->remembered = 1;
}

// Resolves typed text to a folder and name and says whether that list exists, can be created, or
// is refused with the reason in *code. It can also change storage: an expression holding a list is
// converted, and an item of another kind is deleted once the user agrees.
int ListEditorChild::ParseListName(const char* text, char folder[9], char name[9], int32_t* code) {
  *code = 0;
  std::memset(folder, 0, 9);
  std::memset(name, 0, 9);
  std::vector<uint8_t> tokens(kTokenBufferSize);
  uint32_t length = 0, errorPos = 0;
  if (int32_t failed = TokeniseText(text, tokens.data(), &length, &errorPos)) {
    *code = failed;
    return kListRefused;
  }
  ProgNameBuffer ref;
  uint8_t kind = 0;
  if (uint16_t failed = ProgParseReference(reinterpret_cast<const char*>(tokens.data()), length, &ref, &kind)) {
    *code = failed;
    return kListRefused;
  }
  // A folder that was typed must already exist; it is never created here, and the answer is 111.
  if (ref.folder[0] != 0) {
    uint8_t* entry = nullptr;
    uint8_t index = 0;
    if (McsFindFolder(ref.folder, &entry, &index) != 0) {
      *code = 111;
      return kListRefused;
    }
  }
  uint8_t type = 0;
  uint8_t *record = nullptr, *data = nullptr;
  uint32_t size = 0;
  char storage[16] = {};
  if (kind == 1 || (NormalizeVarName(ref.name, storage) && static_cast<uint8_t>(storage[0]) >= 0xE4)) {
    // A system keyword such as list1: its item in "system" under the token.
    if (storage[0] == 0) NormalizeVarName(ref.name, storage);
    std::strcpy(folder, kStatSystemFolder);
    // At most 8 bytes are copied, so the ninth, zeroed at the start, still ends the name.
    std::memcpy(name, storage, std::min<size_t>(std::strlen(storage), 8));
    if (McsFindItem(folder, name, &type, &record, &data, &size) != 0) {
      *code = 33;
      return kListRefused;
    }
    if (type != 10) {
      *code = 47;
      return kListRefused;
    }
    return kListExisting;
  }
  if (kind != 0) {
    *code = 47;
    return kListRefused;
  }
  if (ref.folder[0] != 0) {
    std::memcpy(folder, ref.folder, 9);
  } else {
    uint8_t* entry = nullptr;
    uint8_t index = 0;
    char current[8] = {};
    McsGetCurrentFolder(current, &entry, &index);
    std::memcpy(folder, current, 8);
    // A bare name means the current folder, unless it is missing there and present in "library".
    // If neither has it, the current folder stays and the new list is created there.
    if (McsFindItem(folder, ref.name, &type, &record, &data, &size) != 0 &&
        McsFindItem("library", ref.name, &type, &record, &data, &size) == 0)
      std::strcpy(folder, "library");
  }
  std::memcpy(name, ref.name, 9);
  if (McsFindItem(folder, name, &type, &record, &data, &size) != 0) return kListNew;
  if (type == 10) return kListExisting;
  if (CasItemHoldsList(folder, name) != 0) {
    // A list stored as an expression (Main's store keeps one so) is the list
    // it holds: it becomes the list variable the columns edit, its values
    // kept; a store that fails puts the item back as it was.
    const std::vector<uint8_t> image(data, data + size);
    const uint32_t stored = CasStoreListImage(folder, name, image.data(), 0);
    if (stored == 0) return kListExisting;
    if (McsFindItem(folder, name, nullptr, nullptr, nullptr, nullptr) != 0)
      McsStoreItem(folder, name, type, size, image.data());
    *code = static_cast<int32_t>(stored);
    return kListRefused;
  }
  // A locked item is refused before the question, so the user is not asked to confirm a
  // replacement that would not be made.
  if (McsIsItemLocked(folder, name) == 1) {
    *code = 47;
    return kListRefused;
  }
  // Held at 0 while the modal question is open and set again whatever the answer; a return between
  // the two assignments would leave it off.
  acceptsFocusEvents = 0;
  const uint32_t answer = RunOverWriteListWindow();
  acceptsFocusEvents = 1;
  if (answer == kButtonOk) {
    // The item goes before kListNew is returned, so that CommitName can create an empty list under
    // the same name.
    McsDeleteItem(folder, name);
    return kListNew;
  }
  return kListCancelled;
}

// Attaches the named list to the cursor's column, first creating it if it is new. The column's
// formula is dropped, since it was entered for the list shown before. A cancelled question returns
// 0 with the column unchanged, which AfterCommit handles like a success.
int32_t ListEditorChild::CommitName(const char* text) {
  const int16_t column = grid_->Column();
  char folder[9], name[9];
  int32_t code = 0;
  switch (ParseListName(text, folder, name, &code)) {
    case kListNew:
      if (!ListCreateEmpty(folder, name)) return 4;
      [[fallthrough]];
    case kListExisting:
      ListSysSetColumn(column, folder, name);
      grid_->SetFormula(column, nullptr);
      return 0;
    case kListRefused: return code != 0 ? code : 33;
    case kListWrongKind: return 32;
    default: return 0;
  }
}

// Evaluates the text and writes the result to the cursor's element, returning 0 or an error code.
// Tokenising comes first because it alone supplies an error position. Kind 0 is a number, kind 1
// an image such as a text or expression, and kind 3 carries its error in status.
int32_t ListEditorChild::CommitElement(const char* text, int32_t* errorPos) {
  std::vector<uint8_t> tokens;
  if (int32_t failed = Tokenise(text, &tokens, errorPos)) return failed;
  CasNumberRecord record{};
  uint8_t* image = nullptr;
  uint32_t status = 0;
  const uint32_t kind =
      CasEvaluateTextToNumber(text, &record, &image, &status, Approximate() ? 1 : 0);
  ListCellValue& value = grid_->Scratch();
  const int16_t column = grid_->Column();
  const uint32_t row = static_cast<uint32_t>(grid_->Row());
  int32_t code = 0;
  if (kind == 0) {
    const CBCD pair{record.re, record.im};
    const uint16_t real = BcdComplexIsReal(&pair);
    // The value 240 marks a number that is itself an error: the code comes from status, then the
    // real part, then the imaginary part.
    if (real == 240) {
      code = static_cast<int32_t>(status != 0 ? status : BcdErrorCode(&record.re));
      if (code == 0) code = BcdErrorCode(&record.im);
    } else {
      if (real == 2) {
        value.SetComplex(record.re, record.im);
      } else {
        value.SetReal(record.re);
      }
      if (!ListSysWriteCell(column, row, value)) code = 4;
    }
  } else if (kind == 1 && image != nullptr) {
    value.SetText(image, true);
    const uint32_t type = CasImageDataType(image);
    // An element cannot hold a list, so a result of type 10 is refused with 32 before anything is
    // written, and so is type 12.
    if (type == 10 || type == 12) {
      code = 32;
    } else if (!ListSysWriteCell(column, row, value)) {
      // The write failed: the text stays in the line for another try.
      code = 4;
    }
  } else if (kind == 3) {
    code = static_cast<int32_t>(status);
  } else {
    code = 32;
  }
  // Reached by every path after the evaluation, and placed after the last use of image; keep later
  // reads of image above it.
  CasHeapReset();
  return code;
}

// Evaluates the text and stores the resulting list in the column's list, then keeps the text as
// the column's formula. A column without a list returns 0 and stores nothing. A result that is not
// a list, such as the number 5, gives 32.
int32_t ListEditorChild::CommitFormula(const char* text, int32_t* errorPos) {
  const int16_t column = grid_->Column();
  char folder[9], name[9];
  if (!ListSysGetColumn(column, folder, name) || !IsListVariable(folder, name)) return 0;
  std::vector<uint8_t> tokens;
  if (int32_t failed = Tokenise(text, &tokens, errorPos)) return failed;
  // The comparison uses the tokens, not the typed text. The converter runs modally, and evaluation
  // of the same text continues once it closes.
  if (TextCollate(reinterpret_cast<const char*>(tokens.data()), kHiddenModeText) == 0) RunHexEditor();
  CasNumberRecord record{};
  uint8_t* image = nullptr;
  uint32_t status = 0;
  const uint32_t kind =
      CasEvaluateTextToNumber(text, &record, &image, &status, Approximate() ? 1 : 0);
  int32_t code = 0;
  if (kind == 1 && image != nullptr) {
    if (CasImageDataType(image) != 10) {
      code = 32;
    } else {
      code = static_cast<int32_t>(CasStoreListImage(folder, name, image, Approximate() ? 1 : 0));
      if (code == 0) {
        // Set only after the values are stored, so a failed formula leaves the previous one in
        // place.
        grid_->SetFormula(column, text);
        if (grid_->RaiseRowMaximum()) {
          grid_->RefreshAll();
          grid_->Invalidate();
          grid_->Draw();
        }
        grid_->ScrollToCursor(false);
      }
    }
  } else if (kind == 3) {
    code = static_cast<int32_t>(status);
  } else {
    code = 32;
  }
  CasHeapReset();
  return code;
}

// Sends the line's text to the name, formula or element commit according to the cursor's row.
// Empty text has its own meaning: on row 0 it clears the column, on the formula row it removes the
// formula but leaves the values, and on an element it changes nothing.
int32_t ListEditorChild::Commit(int32_t* errorPos) {
  *errorPos = -1;
  const char* raw = entry_->DataGet();
  const std::string text = raw != nullptr ? raw : "";
  const int16_t column = grid_->Column();
  const int16_t row = grid_->Row();
  if (text.empty()) {
    if (row == 0) {
      ListSysClearColumn(column);
      grid_->SetFormula(column, nullptr);
      grid_->FocusCurrent();
      UpdateEntryLine();
      grid_->RefreshVisible();
      grid_->Invalidate();
      grid_->Draw();
    } else if (row >= kFormulaRow) {
      grid_->SetFormula(column, nullptr);
    }
    return 0;
  }
  shell::BusyBegin();
  int32_t code = 0;
  // Row 0 is exempt from the lock, because naming a list changes which list the column shows and
  // not the contents of the locked one.
  if (row != 0 && ListSysColumnLocked(column)) {
    code = 47;
  } else if (row == 0) {
    code = CommitName(text.c_str());
  } else if (row >= kFormulaRow) {
    code = CommitFormula(text.c_str(), errorPos);
  } else {
    code = CommitElement(text.c_str(), errorPos);
  }
  shell::IdleNotify();
  return code;
}

// Finishes a commit. On success it refreshes the cell and moves on as the signal asks; on failure
// it reports the error and gives the text back for correction.
void ListEditorChild::AfterCommit(uint16_t signal, int32_t code, int32_t errorPos) {
  if (code == 0) {
    grid_->RefreshCell(-1, -1, true);
    entry_->changed = 0;
    // This signal means the grid is moving the cursor itself, so no move is made here.
    if (signal == kSignalClicked) {
      DropRemembered();
      return;
    }
    bool moved = false;
    const char* text = entry_->DataGet();
    // After an empty name has cleared the column, the cursor stays on row 0 unless signal 11 asks
    // for the move.
    const bool emptyName = grid_->Row() == 0 && (text == nullptr || text[0] == 0);
    if (signal == 11) {
      moved = grid_->MoveRow(606, false);
    } else if (!emptyName) {
      moved = grid_->MoveRow(607, false);
    }
    grid_->FocusCurrent();
    if (moved) {
      grid_->RefreshVisible();
      grid_->Invalidate();
      grid_->Draw();
    }
    DropRemembered();
    UpdateEntryLine();
    return;
  }
  grid_->entryFailed = 1;
  entry_->changed = 0;
  if (grid_->errorBoxAllowed != 1) return;
  // Copied before the box opens: with changed at 0, a focus loss meanwhile runs UpdateEntryLine,
  // which replaces the line's text.
  const std::string copy = entry_->DataGet() != nullptr ? entry_->DataGet() : "";
  // Turned off while the box is open, so a second failing commit cannot open another box on top of
  // it.
  grid_->errorBoxAllowed = 0;
  shell::ShowErrorBox(code, 0);
  grid_->errorBoxAllowed = 1;
  // Code 47 offers no second try: the typed text is given up and the cell's stored content shown
  // again.
  if (code == 47) {
    grid_->RefreshCell(-1, -1, true);
    grid_->entryFailed = 0;
    entry_->HandleMessage(PegMessage(kMsgLoseFocus, entry_));
    grid_->FocusCurrent();
    UpdateEntryLine();
    grid_->Invalidate();
    grid_->Draw();
    return;
  }
  entry_->SetText(copy.c_str());
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(entry_);
  // The tokeniser reports bytes while the caret counts characters, hence the conversion. Without a
  // position the whole text is selected, so that typing replaces it.
  if (errorPos >= 0) {
    entry_->SetCaretCharIndex(CharIndexOf(copy, errorPos));
  } else {
    entry_->SelectWholeText();
  }
  // Marked as changed again, so that leaving the line keeps the text and the next cursor move
  // tries to commit it.
  entry_->changed = 1;
}

int32_t ListEditorChild::HandleMessage(const PegMessage& message) {
  uint16_t id = 0;
  const uint16_t signal = SignalOf(message.type, &id);
  if (signal != 0xFFFF && id == kEntryLineId) {
    switch (signal) {
      case kSignalFocusGained: {
        DrawBracket bracket(this);
        BeginEditing();
        // The user may have scrolled away from the cursor; its cell is brought back into view
        // before it is marked as the edited one.
        if (grid_->CursorOffscreen() != 0) {
          grid_->ScrollToCursor(false);
          grid_->RenumberRows(true);
          grid_->RefreshAll();
          grid_->Invalidate();
          grid_->Draw();
        }
        grid_->MarkEditedCell();
        return 0;
      }
      case kSignalFocusLost:
        // Changed text survives the loss of focus and waits for a commit; only an untouched line
        // is reset.
        if (entry_->changed == 0) {
          DropRemembered();
          grid_->RefreshAll();
          UpdateEntryLine();
        }
        return 0;
      case 9: entry_->changed = 1; return 0;
      case kSignalClicked: return 0;
      case 11:
      case 12:
      case 13: {
        int32_t errorPos = -1;
        const int32_t code = Commit(&errorPos);
        AfterCommit(signal, code, errorPos);
        return 0;
      }
      default: return 0;
    }
  }
  if (signal == kSignalClicked && id == kEntryLabelId) return 0;
  if (signal == kSignalClicked && id == 103) {
    // The grid is about to move the cursor: commit a changed entry.
    grid_->entryFailed = 0;
    // A notice that arrives while the error box is barred only lifts the bar; nothing is committed
    // on this one.
    if (grid_->errorBoxAllowed == 0) {
      grid_->errorBoxAllowed = 1;
      return 0;
    }
    if (entry_->changed == 0) {
      if (grid_->entryFailed == 0 && grid_->errorBoxAllowed == 1) {
        UpdateEntryLine();
        grid_->Invalidate();
        grid_->Draw();
      }
      return 0;
    }
    int32_t errorPos = -1;
    const int32_t code = Commit(&errorPos);
    // kSignalClicked is passed so that AfterCommit leaves the cursor's move to the grid.
    AfterCommit(kSignalClicked, code, errorPos);
    return 0;
  }
  if (signal == kSignalClicked && id == 104) {
    grid_->FocusCurrent();
    UpdateEntryLine();
    return 0;
  }
  if (signal == kSignalClicked && id == 105) {
    // Chooses the marking to repaint: outside an edit the cell's focus is shown or removed
    // depending on whether the cursor is in view, and during an edit the edited cell is marked if
    // it is visible.
    if (!entry_->Editing()) {
      if (grid_->CursorOffscreen() != 0) {
        grid_->RemoveCellFocus();
      } else {
        grid_->FocusCurrent();
      }
    } else {
      grid_->RefreshAll();
      if (grid_->CursorOffscreen() == 0) grid_->MarkEditedCell();
    }
    return 0;
  }
  if (message.type == kMsgPointerUp) {
    grid_->ListDrop();
    return PegWindow::HandleMessage(message);
  }
  if (message.type == kMsgKey) {
    const uint16_t key = message.iData;
    if (key == kKeyEnter) return 0;
    if (key >= 606 && key <= 609) {
      UpdateEntryLine();
      return 0;
    }
    if (entry_->Editing()) return 0;
    if (StartsEditing(message)) {
      // Called before the focus moves, so the remembered text is the cell's own. The key is then
      // handed to the line, or the first character typed would be lost.
      BeginEditing();
      if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(entry_);
      entry_->HandleMessage(message);
      return 0;
    }
    return PegWindow::HandleMessage(message);
  }
  if (message.type == kMsgPaste) {
    BeginEditing();
    if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(entry_);
    entry_->HandleMessage(message);
    // Set explicitly, so that pasted text counts as typed and is committed when the cursor moves.
    entry_->changed = 1;
    return 0;
  }
  return PegWindow::HandleMessage(message);
}
