/*
 * Runs the window in which a program's parameters and text are edited, searched and stored. It has
 * two states: editable, with a parameter field and an edit box, and No File, where a prompt takes
 * the box's place. HandleMessage turns commands, focus, pause and close requests into calls of the
 * other methods, and an edit in either field sets modified_, which closing, saving and pausing
 * consult. Save lifts the seal on the open item, stores it and seals it again. The seal is found
 * by folder_ and name_, so it must come off before those change.
 */
#include "apps/program/editor/prog_editor_window.h"

#include <cstring>
#include <vector>

#include "algebra/core/input/keyword_table.h"
#include "algebra/core/input/text_variables.h"
#include "apps/program/editor/prog_editor_keywords.h"
#include "apps/program/editor/prog_editor_records.h"
#include "apps/program/editor/prog_editor_text.h"
#include "apps/program/items/program_items.h"
#include "apps/program/lists/prog_combo_boxes.h"
#include "apps/program/lists/prog_folder.h"
#include "apps/program/prog_console.h"
#include "apps/program/prog_editor.h"
#include "apps/program/prog_input_dialog.h"
#include "apps/program/prog_loader.h"
#include "apps/program/prog_toolbar.h"
#include "framework/qv_main_frame.h"
#include "framework/clipboard/rich_copy_hook.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/text/edit_box.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/peg_string.h"
#include "guikit/widgets/windows/peg_dialog.h"
#include "guikit/widgets/windows/peg_message_window.h"
#include "guikit/widgets/windows/status_bar.h"
#include "mathml/unicode_converter.h"
#include "storage/hooks/exchange_export.h"
#include "storage/memory/main_memory.h"
#include "system/input_popup.h"
#include "system/messages.h"

namespace {

enum : int32_t {
  kEdMsgEditorTitle = 28,
  kEdMsgSearch = 146,
  kEdMsgAreYouSure = 161,
  kEdMsgWarning = 450,
  kEdMsgSearchFor = 1066,
  kEdMsgMarkNormal = 1068,
  kEdMsgMarkText = 1069,
  kEdMsgMarkFunction = 1070,
  kEdMsgNoFile = 1071,
  kEdMsgNewFile = 1072,
  kEdMsgOpenFile = 1073,
  kEdMsgSaveAs = 1076,
  kEdMsgBackupFile = 1077,
  kEdMsgSaveChanges = 1131,
};

// Codes for the shell's error box. kEdErrMemory is instead compared with the code that Save hands
// back, in AskToSave.
enum : int32_t {
  kEdErrMemory = 4,
  kEdErrNotFound = 21,
  kEdErrDataType = 32,
  kEdErrNoWord = 90,
};

// Button sets of the kit's message window: Yes/No when closing, Yes/No/Cancel
// otherwise, OK/Cancel for Clear All.
constexpr uint16_t kEdBoxYesNo = 194;
constexpr uint16_t kEdBoxYesNoCancel = 1218;
constexpr uint16_t kEdBoxOkCancel = 0x422;

constexpr uint16_t kEdIdVariableManager = 1904;
// Used by the toolbar's close button and by the message that Compress makes itself to close the
// window.
constexpr uint16_t kEdIdFrameClose = 3845;
constexpr uint16_t kEdParamFieldLimit = kProgParamMaxLength;
constexpr uint16_t kEdEditBoxStyle = 4354;
constexpr uint16_t kEdCopyBoxStyle = 4352;
constexpr uint16_t kEdEditableParamStyle = 258;
constexpr uint16_t kEdReadOnlyParamStyle = 2;
// The type code "SCM_" in memory order.
constexpr uint32_t kEdExchangeProgramKind = 0x5F4D4353u;

const char* EdText(int32_t id) { return shell::MessageTextOr(id, ""); }

// Queues a click signal, so the target handles it after the current call has returned and not
// inside it. Without a queue nothing is sent.
void EdPostSignal(PegThing* target, uint16_t id) {
  PegMessageQueue* queue = PegGetMessageQueue();
  if (queue == nullptr) return;
  PegMessage message(PegSignalType(id, kSignalClicked), target);
  message.iData = id;
  queue->Push(message);
}

PegPresentationManager* EdManager() { return PegGetPresentationManager(); }

// The item's words copied to aligned memory with a zero word after them,
// so that texts end inside the copy whatever the item holds.
std::vector<uint32_t> EdItemWords(const uint8_t* data, uint32_t size) {
  // The size is rounded up to whole words and one more is added: 5 bytes give 2 + 1 = 3 words, 8
  // bytes also 3, and an empty item a single zero word.
  std::vector<uint32_t> words((size + 3) / 4 + 1, 0);
  if (data != nullptr && size != 0) std::memcpy(words.data(), data, size);
  return words;
}

// typeByte of a requested program kind word.
uint8_t EdTypeOfKind(uint32_t kind) {
  // Kind words and type bytes number the same programs differently: kind 0 is type 2 (text), kinds
  // 2 to 4 are the function types 3 to 5, and kind 1, like any other value, is type 0 (normal).
  // Type 1 (compressed) never comes from here.
  switch (kind) {
    case 0: return 2;
    case 2: return 3;
    case 3: return 4;
    case 4: return 5;
    default: return 0;
  }
}

}  // namespace

// Ends in one of three ways: an existing program is loaded, a missing one is begun when create is
// set, and everything else shows No File. An item of that name which is neither a program nor a
// function also leads to No File, since it is found but cannot be opened.
ProgEditor::ProgEditor(const PegRect& rect, ProgLoader* loader, QVMainFrame* frame, const char* folder,
                       const char* name, ProgFileComboBox*, uint32_t cursorLine, uint8_t create, uint8_t type)
    : QVModuleWindow(rect, loader, nullptr, frame) {
  // Work left from a pause of the calculator goes back into its program
  // first, whether or not it is the one opened now.
  RecoverProgEditorRecords();
  // FindProgEditor and DumpProgEditor recognise the window by this value and cast to ProgEditor on
  // the strength of it, so no other window class may carry it.
  type_code = kProgEditorWindowId;
  cursorLine_ = cursorLine;
  std::string params;
  std::string text;
  char wantedFolder[9] = {};
  char wantedName[9] = {};
  CopyProgName(wantedFolder, folder);
  CopyProgName(wantedName, name);
  uint8_t itemType = 0;
  const bool found =
      wantedName[0] != 0 && McsFindItem(wantedFolder, wantedName, &itemType, nullptr, nullptr, nullptr) == 0;
  if (found && (itemType == kProgItemType || itemType == kFuncItemType)) {
    std::memcpy(folder_, wantedFolder, 9);
    std::memcpy(name_, wantedName, 9);
    // LoadItem also sets kindWord_ and typeByte_, which is why the type can be tested in the same
    // condition. A compressed program loads successfully but with empty texts, so its type has to
    // be tested separately.
    if (!LoadItem(folder_, name_, &params, &text) || typeByte_ == 1) {
      // A compressed program has no text to edit.
      std::memset(folder_, 0, 9);
      // With an empty name Mark and Unmark do nothing, so the item that could not be opened is
      // left unsealed.
      std::memset(name_, 0, 9);
      kindWord_ = 1;
      editable_ = 0;
    }
  } else if (!found && create != 0 && wantedName[0] != 0) {
    std::memcpy(folder_, wantedFolder, 9);
    std::memcpy(name_, wantedName, 9);
    // The type parameter is a kind word, not a type byte: 2 asks for a function and becomes
    // typeByte_ 3, while 0 asks for a text program and becomes 2.
    kindWord_ = type;
    typeByte_ = EdTypeOfKind(kindWord_);
    // A new program counts as changed from the start, so it is stored on closing even if nothing
    // was typed.
    modified_ = 1;
  } else {
    kindWord_ = 1;
    typeByte_ = 0;
    editable_ = 0;
  }
  const PegFont* font = PegGetDefaultFont();
  const int16_t x = client.left;
  const int16_t y = client.top;
  namePrompt_ = new PegPrompt(PegRect::Make(x + 4, y - 1, x + 119, y + 21), name_, 0, kPromptCopyText);
  namePrompt_->SetFont(font);
  AddChild(namePrompt_, false);
  typePrompt_ = new PegPrompt(PegRect::Make(x + 119, y - 1, x + 139, y + 21), TypeMark(), 0, kPromptCopyText);
  typePrompt_->SetFont(font);
  AddChild(typePrompt_, false);
  if (editable_ != 0) {
    // This creates the two fields, so it must run before their texts are set.
    SwitchToEditable();
    paramField_->SetText(params.c_str());
    editBox_->SetText(text.c_str());
    Mark();
    if (cursorLine_ == 1 && !text.empty()) editBox_->SetCaretOffset(1);
  } else {
    SwitchToNotEditable();
  }
}

// Last chance to store changes when the window goes without Closing having settled them. closing_
// is 1 once Closing has dealt with the text, and then nothing is stored here.
ProgEditor::~ProgEditor() {
  Unmark();
  if (closing_ != 1 && modified_ != 0 && editBox_ != nullptr) {
    // No box while the window goes: what cannot be stored as written is
    // kept as a text program.
    bool saved = Save(folder_, name_, typeByte_, nullptr, false);
    if (!saved) saved = Save(folder_, name_, 2, nullptr, false);
    // Save seals the item again whether or not it could store it, so the seal has to be lifted a
    // second time.
    Unmark();
    if (saved) {
      if (ProgLoader* loader = FindProgLoader()) {
        if (loader->FileCombo() != nullptr) loader->FileCombo()->Fill(kProgListPrograms, name_);
      }
    }
  }
}

// The three function types share one mark. A compressed program, type 1, would show the normal
// one.
const char* ProgEditor::TypeMark() const {
  if (typeByte_ == 2) return EdText(kEdMsgMarkText);
  if (typeByte_ >= 3 && typeByte_ <= 5) return EdText(kEdMsgMarkFunction);
  return EdText(kEdMsgMarkNormal);
}

// Never null: without a box or a text the answer is an empty string, so callers may look at the
// first character without a test.
const char* ProgEditor::BoxText() const {
  return editBox_ != nullptr && editBox_->DataGet() != nullptr ? editBox_->DataGet() : "";
}

const char* ProgEditor::ParamText() const {
  return paramField_ != nullptr && paramField_->DataGet() != nullptr ? paramField_->DataGet() : "";
}

bool ProgEditor::ItemExists() const {
  return name_[0] != 0 && McsFindItem(folder_, name_, nullptr, nullptr, nullptr, nullptr) == 0;
}

// Reads an item into params and text and takes over its kind and type. False means that the item
// is missing or its body cannot be read; kindWord_ may have changed by then, so the caller must
// set it again or give the item up.
bool ProgEditor::LoadItem(const char* folder, const char* name, std::string* params, std::string* text) {
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem(folder, name, &type, nullptr, &data, &size) != 0) return false;
  kindWord_ = ProgItemKind(data, size);
  // start and end point into this copy, so it must live until both texts have been assigned.
  std::vector<uint32_t> words = EdItemWords(data, size);
  const char* start = nullptr;
  const char* end = nullptr;
  uint8_t kind = 1;
  if (GetTextVarBody(words.data(), size, type, &start, &end, &kind) != 0) return false;
  typeByte_ = kind;
  params->clear();
  text->clear();
  if (kind == 1 || start == nullptr || end == nullptr) return true;
  // start is the parameter text, and end, behind it, is where the program text begins.
  params->assign(start);
  // Types 4 and 5 hold their program text as tokens, which are turned back into characters here.
  // The other types hold the characters themselves.
  if (kind == 4 || kind == 5) {
    std::vector<char> shown(kTextTokenLimit, 0);
    uint32_t length = 0;
    if (DetokeniseText(reinterpret_cast<const uint8_t*>(end), shown.data(), &length) == 0)
      text->assign(shown.data(), length);
  } else {
    text->assign(end);
  }
  return true;
}

// Seals the open item while the editor holds it. Open, SaveAs and CloseFile must call Unmark
// before they change folder_ or name_, or the seal would stay on the old item.
void ProgEditor::Mark() {
  if (name_[0] != 0) McsSeal(folder_, name_);
}

void ProgEditor::Unmark() {
  if (name_[0] != 0) McsUnseal(folder_, name_);
}

// Tells whether the keys go to the program text. Search, JumpTo and InsertKeyword do nothing while
// the parameter field or another widget has them.
bool ProgEditor::BoxFocused() const {
  PegPresentationManager* manager = EdManager();
  return editBox_ != nullptr && manager != nullptr && manager->GetFocus() == editBox_;
}

void ProgEditor::Redraw() {
  Invalidate();
  Draw();
}

// Must be called after each change of name_ or typeByte_; the prompts do not follow the members by
// themselves.
void ProgEditor::ShowName() {
  if (namePrompt_ != nullptr) namePrompt_->SetText(name_);
  if (typePrompt_ != nullptr) typePrompt_->SetText(TypeMark());
}

// ---- layout and states --------------------------------------------------------------------------

void ProgEditor::Layout() {
  const int16_t x = client.left;
  const int16_t y = client.top;
  // The parameter field takes the rest of the top line, from x + 139, where the constructor's type
  // mark ends. Widgets that the present state lacks are skipped, so one layout serves both states.
  const PegRect line = PegRect::Make(x + 139, y - 1, client.right + 1, y + 21);
  const PegRect below = PegRect::Make(client.left - 1, y + 22, client.right + 1, client.bottom + 1);
  if (paramField_ != nullptr) paramField_->Resize(line);
  if (editBox_ != nullptr) editBox_->Resize(below);
  if (noFilePrompt_ != nullptr) noFilePrompt_->Resize(below);
}

// Expects that there is no edit box yet: the constructor calls it before one exists, and Open
// calls it from No File, where SwitchToNotEditable has removed it. A box still present would not
// be destroyed here and would stay behind as a child.
void ProgEditor::SwitchToEditable() {
  for (PegThing** old : {reinterpret_cast<PegThing**>(&paramField_), reinterpret_cast<PegThing**>(&noFilePrompt_)}) {
    if (*old == nullptr) continue;
    // The loop works on the addresses of the members so that each can be nulled once its widget is
    // gone; the null tests elsewhere rely on that.
    Destroy(*old);
    *old = nullptr;
  }
  const PegFont* font = PegGetDefaultFont();
  // The rectangle is a placeholder here and in the widgets below; Layout gives them their real
  // places once they exist.
  paramField_ = new PegString(PegRect::Make(0, 0, 10, 10), "", kIdEditorParams, kEdEditableParamStyle, kEdParamFieldLimit);
  paramField_->SetFont(font);
  // Both tell the editor of every edit (signal 9).
  paramField_->signal_mask |= 1u << 9;
  AddChild(paramField_, false);
  editBox_ = new PegEditBox(PegRect::Make(0, 0, 10, 10), kIdEditorBox, kEdEditBoxStyle, "", kProgEditorTextLimit);
  editBox_->SetFont(font);
  editBox_->signal_mask |= 1u << 9;
  editBox_->colors[2] = 0;
  editBox_->SetScrollMode(kScrollVAuto);
  AddChild(editBox_, false);
  Layout();
  editable_ = 1;
}

void ProgEditor::SwitchToNotEditable() {
  // The fields go; the keys they held stay with the editor, which holds
  // them itself while it shows No File.
  PegPresentationManager* manager = EdManager();
  // Has to be found out before the fields are destroyed, as afterwards the focus can no longer be
  // traced to one of them.
  const bool held = manager != nullptr && IsAncestorOf(manager->GetFocus());
  for (PegThing** old : {reinterpret_cast<PegThing**>(&paramField_), reinterpret_cast<PegThing**>(&editBox_),
                         reinterpret_cast<PegThing**>(&noFilePrompt_)}) {
    if (*old == nullptr) continue;
    Destroy(*old);
    *old = nullptr;
  }
  const PegFont* font = PegGetDefaultFont();
  // This field has id 0 and no edit signal switched on, so nothing in the No File state is taken
  // for an edit of the parameters.
  paramField_ = new PegString(PegRect::Make(0, 0, 10, 10), "", 0, kEdReadOnlyParamStyle, kEdParamFieldLimit);
  paramField_->SetFont(font);
  AddChild(paramField_, false);
  noFilePrompt_ = new PegPrompt(PegRect::Make(0, 0, 10, 10), EdText(kEdMsgNoFile), 0, 0);
  noFilePrompt_->SetFont(font);
  AddChild(noFilePrompt_, false);
  Layout();
  editable_ = 0;
  SetFocusTarget(nullptr);
  if (held && manager != nullptr) manager->SetFocus(this);
}

// The base class comes first because Layout computes its rectangles from the client area.
void ProgEditor::Resize(const PegRect& rect) {
  QVModuleWindow::Resize(rect);
  Layout();
  Redraw();
}

PegStatusBar* ProgEditor::CreateStatusBar() {
  auto* bar = new PegStatusBar;
  bar->AddTextField(260, 0, EdText(kEdMsgEditorTitle));
  return bar;
}

void ProgEditor::FillToolbar() {
  // Cut, copy, paste, close and the variable manager have no case of their own in HandleMessage,
  // which passes commands it does not know to the base class.
  static constexpr ProgToolButton kButtons[] = {
      {kEdIdFrameClose, "CLOS"},       {kCmdProgNewFile, "NEW"},     {kCmdProgOpenFile, "OPEN"},
      {kCmdEditorSave, "SAVE"},      {1026, "CUT"},                {1027, "COPY"},
      {1028, "PAST"},                {kCmdEditorNewSearch, "FIND"}, {kCmdEditorSearchNext, "NEXT"},
      {kCmdProgConsole, "OUT"},      {kEdIdVariableManager, "VARS"},
  };
  FillProgToolbar(Toolbar(), kButtons, sizeof kButtons / sizeof kButtons[0]);
}

const PegMenuDescription* ProgEditor::GetMenuDescription() { return ProgEditorMenuDescription(); }

bool ProgEditor::RenderRichCopy(QVRichCopyWriter* writer) {
  if (editBox_ == nullptr) return false;
  const std::string text = BoxText();
  // Each page box has the size of the editor's own box, so the lines wrap as they do on the
  // screen.
  PegRect rect = editBox_->outer;
  size_t from = 0;
  // One box a page of lines, each handed to the framework's renderer.
  do {
    PegEditBox page(rect, kIdEditorBox, kEdCopyBoxStyle, text.c_str() + from, kProgEditorTextLimit);
    page.SetFont(PegGetDefaultFont());
    RichCopyMathLine(writer, &page);
    // At least one line is counted, so that the walk moves on even if the box reports none.
    const int16_t shown = page.VisibleLines() > 0 ? page.VisibleLines() : 1;
    const uint16_t next = page.LineOffset(shown);
    if (next == kTextBoxNoLine || next == 0) break;
    from += next;
  } while (from < text.size());
  return true;
}

// ---- saving ---------------------------------------------------------------------------------------

bool ProgEditor::Save(const char* folder, const char* name, uint8_t type, int32_t* error, bool report) {
  // Stores the texts of the two fields under the given name and type. Clearing modified_ is left
  // to the callers, because some clear it before the store and others only after it succeeded.
  if (editBox_ == nullptr) return false;
  Unmark();
  const char* text = BoxText();
  const char* params = ParamText();
  // Sizes include the NUL, but an empty text has size 0: "abc" gives 4 and "" gives 0. The
  // parameters follow the same rule.
  const uint32_t textSize = text[0] != 0 ? static_cast<uint32_t>(std::strlen(text)) + 1 : 0;
  const uint32_t paramSize = params[0] != 0 ? static_cast<uint32_t>(std::strlen(params)) + 1 : 0;
  uint32_t errorPos = 0;
  const int32_t code = StoreProgItem(folder, name, type, text, params, textSize, paramSize, &errorPos);
  // Runs on failure too, so the item is sealed again however the store ended. A caller that is
  // about to leave the program must lift the seal once more.
  Mark();
  if (code != 0) {
    if (report) {
      shell::ShowErrorBox(code, 0);
      if (editBox_ != nullptr && errorPos != 0) {
        const int16_t line = ProgDisplayedLineAtOrAfter(editBox_, errorPos - 1);
        const uint16_t start = editBox_->LineOffset(line);
        editBox_->SetTopLine(line);
        editBox_->SetCaretOffset(start != kTextBoxNoLine ? start : 0);
        Redraw();
      }
    }
    if (error != nullptr) *error = code;
    return false;
  }
  if (ProgLoader* loader = FindProgLoader()) {
    loader->SetSelectedName(name_);
    // The refresh is posted, so the loader rebuilds its list after the save has finished.
    EdPostSignal(loader, kCmdProgRefresh);
  }
  return true;
}

// Settles unsaved changes before the text is given up. An answer of 0 means that nothing had to be
// asked. Cancel is offered only when the window is not being closed by a request, and like a
// failed save it gives allowed = false.
ProgEditor::AskResult ProgEditor::AskToSave(bool closing) {
  if (modified_ != 1 || editBox_ == nullptr) return {true, 0};
  const uint32_t answer = shell::ShowMessageBox(EdText(kEdMsgWarning), EdText(kEdMsgSaveChanges),
                                                closing ? kEdBoxYesNo : kEdBoxYesNoCancel);
  bool allowed = false;
  if (answer == kButtonYes) {
    int32_t error = 0;
    // On a close request a store that failed for lack of memory does not hold the window back. Any
    // other failure returns false together with the Yes answer, by which Closing knows that a save
    // was tried.
    allowed = Save(folder_, name_, typeByte_, &error) || (closing && error == kEdErrMemory);
  } else if (answer == kButtonNo) {
    allowed = true;
  }
  if (allowed) {
    // Allowed means that the changes are stored or given up, so neither the destructor nor a later
    // question may take them up again, and the records of an earlier pause are out of date.
    modified_ = 0;
    DeleteProgEditorRecords();
  }
  return {allowed, answer};
}

// True lets HandleMessage pass the message on to the base class; false ends its handling there.
// closeRequest is false for the abandon signal, which can be cancelled and does not lead to the
// backup dialog.
bool ProgEditor::Closing(bool closeRequest) {
  const AskResult asked = AskToSave(closeRequest);
  if (!asked.allowed) {
    if (asked.answer == kButtonYes) {
      // The save failed: a close request still offers a place for the text.
      if (closeRequest) {
        char folder[9] = {};
        char name[9] = {};
        uint8_t type = kProgTypeText;
        if (RunProgInputDialog(EdText(kEdMsgBackupFile), folder, name, &type, kProgDialogSaveAs) == kButtonOk) {
          uint32_t errorPos = 0;
          StoreProgText(folder, name, type, BoxText(), ParamText(), &errorPos);
        }
        Unmark();
        // Tells the destructor not to store the text again.
        closing_ = 1;
      }
    }
    return false;
  }
  if (!closeRequest) QVMainFrame::HideSoftKeyboard();
  Unmark();
  closing_ = 1;
  return true;
}

// Keeps unsaved work across a pause; the next editor's constructor stores it through
// RecoverProgEditorRecords. A program that does not exist yet is recorded even when unmodified,
// since there is no stored item to fall back on.
void ProgEditor::WriteRecords() {
  const bool exists = ItemExists();
  if (exists) Unmark();
  if (exists && modified_ == 0) return;
  WriteProgEditorRecords(typeByte_, folder_, name_, ParamText(), BoxText());
}

// ---- commands -----------------------------------------------------------------------------------

void ProgEditor::Open(bool openExisting) {
  // Serves both New and Open. The dialog comes before the question about unsaved changes, so
  // cancelling it leaves the current program as it was.
  char folder[9] = {};
  char name[9] = {};
  if (openExisting) {
    CopyProgName(folder, folder_);
    CopyProgName(name, name_);
    if (folder[0] != 0) SetCurrentProgFolder(folder);
  }
  uint8_t type = typeByte_;
  const uint16_t answer = RunProgInputDialog(EdText(openExisting ? kEdMsgOpenFile : kEdMsgNewFile), folder, name, &type,
                                             openExisting ? kProgDialogOpen : kProgDialogNew);
  if (answer != kButtonOk) return;
  const bool exists = McsFindItem(folder, name, nullptr, nullptr, nullptr, nullptr) == 0;
  // Open needs an existing program. New accepts the name of an existing one as well and then loads
  // it instead of starting empty.
  if (openExisting && !exists) return;
  // Must come before folder_ and name_ change, because it saves the old text under the old name.
  if (!AskToSave(false).allowed) return;
  if (editable_ == 0 || editBox_ == nullptr) SwitchToEditable();
  Unmark();
  std::memcpy(folder_, folder, 9);
  std::memcpy(name_, name, 9);
  typeByte_ = type;
  std::string params;
  std::string text;
  if (exists) {
    LoadItem(folder_, name_, &params, &text);
  } else {
    // Goes from the dialog's type back to a kind word, the opposite direction to EdTypeOfKind:
    // text is 0, a function 2 and anything else 1.
    kindWord_ = type == kProgTypeText ? 0 : type == kProgTypeFunction ? 2 : 1;
    if (!openExisting) modified_ = 1;
  }
  ShowName();
  if (openExisting) {
    if (ProgLoader* loader = FindProgLoader()) loader->SetSelectedName(name_);
  }
  paramField_->SetText(params.c_str());
  editBox_->SetText("");
  editBox_->SetText(text.c_str());
  if (openExisting) {
    if (PegPresentationManager* manager = EdManager()) manager->SetFocus(editBox_);
    editBox_->SetTopLine(0);
  }
  editBox_->SetCaretOffset(0);
  Mark();
  Redraw();
}

void ProgEditor::SaveAs() {
  char folder[9] = {};
  char name[9] = {};
  uint8_t type = typeByte_;
  if (RunProgInputDialog(EdText(kEdMsgSaveAs), folder, name, &type, kProgDialogSaveAs) != kButtonOk) return;
  Unmark();
  std::memcpy(folder_, folder, 9);
  std::memcpy(name_, name, 9);
  ShowName();
  // After a failure the editor already carries the new name while modified_ keeps its value, so
  // unsaved changes still count as unsaved.
  if (!Save(folder_, name_, typeByte_)) return;
  modified_ = 0;
  DeleteProgEditorRecords();
  Redraw();
  // The export names the program by folder and name, so it comes after the store has succeeded.
  ExportToExchangeFile(name_, folder_, kEdExchangeProgramKind);
}

// Normal (0) and text (2) programs can be turned into each other; functions and compressed
// programs are refused. Nothing is stored here: the new type takes effect with the next save,
// which modified_ brings about.
void ProgEditor::ModeChange(uint8_t type) {
  if (typeByte_ != 0 && typeByte_ != 2) {
    shell::ShowErrorBox(kEdErrDataType, 0);
    return;
  }
  // The mode already set changes nothing to save.
  if (typeByte_ == type) return;
  typeByte_ = type;
  ShowName();
  modified_ = 1;
}

// Replaces a normal program with its compressed form and closes the window, as that form cannot be
// edited. The source is first stored under a name the user chooses; cancelling that dialog stops
// everything before anything is changed.
void ProgEditor::Compress() {
  if (typeByte_ != 0) {
    shell::ShowErrorBox(kEdErrDataType, 0);
    return;
  }
  char folder[9] = {};
  char name[9] = {};
  uint8_t type = kProgTypeNormal;
  if (RunProgInputDialog(EdText(kEdMsgBackupFile), folder, name, &type, kProgDialogSaveAs) != kButtonOk) return;
  // The backup keeps the source; its result is not checked.
  uint32_t errorPos = 0;
  StoreProgText(folder, name, type, BoxText(), ParamText(), &errorPos);
  McsUnseal(folder, name);
  // Cleared before the close below: otherwise AskToSave would ask about changes, and a Yes, or the
  // destructor, could store the source over the compressed program.
  modified_ = 0;
  DeleteProgEditorRecords();
  Save(folder_, name_, 1);
  Unmark();
  QVMainFrame::HideSoftKeyboard();
  PegMessage close(PegSignalType(kEdIdFrameClose, kSignalClicked), this);
  close.iData = kEdIdFrameClose;
  // Handled at once by the base class instead of being queued. Keep this the last statement, as it
  // asks for this very window to be closed.
  QVModuleWindow::HandleMessage(close);
}

// The window stays open and shows No File. Unmark needs the old name, so the names are cleared
// after it, and ShowName then empties the prompt.
void ProgEditor::CloseFile() {
  if (!AskToSave(false).allowed) return;
  Unmark();
  std::memset(folder_, 0, 9);
  std::memset(name_, 0, 9);
  ShowName();
  SwitchToNotEditable();
  Redraw();
}

// Clears both fields but not the stored program, which changes with the next save. HandleMessage
// calls it in the editable state, so both fields exist.
void ProgEditor::ClearAll() {
  if (shell::ShowMessageBox(EdText(kEdMsgWarning), EdText(kEdMsgAreYouSure), kEdBoxOkCancel) == kButtonOk) {
    paramField_->SetText("");
    editBox_->SetText("");
    editBox_->SetCaretOffset(0);
    modified_ = 1;
  }
  Redraw();
}

void ProgEditor::Search(bool next) {
  if (!next) {
    std::vector<char> typed(kProgEditorTextLimit + 1, 0);
    if (shell::RunInputPopup(EdText(kEdMsgSearch), EdText(kEdMsgSearchFor), typed.data(), kProgEditorTextLimit, 0) !=
        kButtonOk)
      return;
    // Kept for Search Next, which reports an error until a text has been entered once. The text is
    // remembered even if the search below does not run because the box lacks the focus.
    searchText_ = typed.data();
    noSearchText_ = 0;
  } else if (noSearchText_ != 0) {
    shell::ShowErrorBox(kEdErrNoWord, 0);
    return;
  }
  if (!BoxFocused() || BoxText()[0] == 0) return;
  const char* text = BoxText();
  uint32_t start = editBox_->CaretOffset();
  // A match leaves the caret at its start, so Next steps over one whole character, or it would
  // find the same place again. In "abcabc" the first search for "abc" gives 0; Next starts at 1
  // and finds 3. The search does not go round to the start of the text.
  if (next && text[start] != 0) start += static_cast<uint32_t>(PegCharSize(text + start));
  const int32_t at = ProgFindText(text, start, searchText_.c_str());
  if (at < 0) {
    shell::ShowErrorBox(kEdErrNotFound, 0);
    return;
  }
  const uint32_t displayed = ProgLogicalToDisplayedLine(editBox_, ProgLogicalLineOf(text, static_cast<uint32_t>(at)));
  editBox_->SetTopLine(static_cast<int16_t>(displayed > 0 ? displayed - 1 : 0));
  editBox_->SetCaretOffset(static_cast<uint16_t>(at));
  Redraw();
}

void ProgEditor::JumpTo(bool bottom) {
  if (!BoxFocused()) return;
  if (bottom) {
    editBox_->ScrollToEnd();
    editBox_->SetCaretOffset(static_cast<uint16_t>(editBox_->TextLength()));
  } else {
    editBox_->SetTopLine(0);
    editBox_->SetCaretOffset(0);
  }
  Redraw();
}

void ProgEditor::SelectAll() {
  PegPresentationManager* manager = EdManager();
  PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  if (focus != nullptr && focus == paramField_) {
    paramField_->SelectWholeText();
  } else if (focus != nullptr && focus == editBox_) {
    editBox_->SelectAll();
  }
}

void ProgEditor::InsertKeyword(uint16_t id) {
  // Keywords go into the program text alone, never into the parameter field.
  if (!Editable() || !BoxFocused()) return;
  char text[kProgKeywordTextLimit + 1];
  if (!ProgKeywordInsertText(id, text)) return;
  PegPresentationManager* manager = EdManager();
  if (manager == nullptr) return;
  // The keyword is the clipboard while the box pastes it; the user's own
  // clipboard comes back afterwards, whatever the paste did.
  manager->TakePendingText();
  // No return may be added between here and SetClipboard, or the keyword would remain as the
  // user's clipboard.
  PegClipboard* saved = manager->SetClipboardTextTemporarily(text);
  const bool pasted = editBox_->Paste();
  manager->SetClipboard(saved, false);
  if (pasted) modified_ = 1;
}

// Puts the caret on the line the window was opened for. It runs from a signal posted when the
// window gains the focus, so the focus change is over before this sets the focus itself.
void ProgEditor::FirstActivation() {
  if (editBox_ == nullptr) return;
  if (PegPresentationManager* manager = EdManager()) manager->SetFocus(editBox_);
  uint32_t displayed = ProgLogicalToDisplayedLine(editBox_, cursorLine_);
  // A line past the end goes to the top: in a text of ten unwrapped lines, cursorLine_ 50 stays
  // 50, exceeds the total and becomes 1.
  if (displayed > static_cast<uint32_t>(editBox_->TotalLines())) displayed = 1;
  const int16_t line = static_cast<int16_t>(displayed > 0 ? displayed - 1 : 0);
  const uint16_t start = editBox_->LineOffset(line);
  editBox_->SetTopLine(line);
  editBox_->SetCaretOffset(start != kTextBoxNoLine ? start : 0);
  // Later focus changes must leave the caret where the user put it.
  firstActivation_ = 0;
  Redraw();
}

uint32_t ProgEditor::CursorLogicalLine() {
  if (editBox_ == nullptr) return 0;
  return ProgLogicalLineOf(BoxText(), editBox_->CaretOffset());
}

// ---- messages -----------------------------------------------------------------------------------

int32_t ProgEditor::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  const bool editing = editable_ != 0 && editBox_ != nullptr;
  // Closing decides first; the base class sees the message only if it agrees.
  if (type == kMsgCloseRequest || type == PegSignalType(kIdProgAbandon, 9)) {
    if (!Closing(type == kMsgCloseRequest)) return 0;
    return QVModuleWindow::HandleMessage(message);
  }
  switch (type) {
    case kMsgGainFocus:
      // cursorLine_ 0 means that no line was asked for, and then the caret is not moved.
      if (firstActivation_ != 0 && cursorLine_ != 0 && editBox_ != nullptr) EdPostSignal(this, kIdEditorActivate);
      return QVModuleWindow::HandleMessage(message);
    case kMsgPause:
      if (editing) WriteRecords();
      return QVModuleWindow::HandleMessage(message);
    default:
      break;
  }
  if (type < kMsgFirstSignal) return QVModuleWindow::HandleMessage(message);
  // A signal type holds the widget's id above four bits of signal number: id 5 with signal 9 lies
  // 5 * 16 + 9 = 89 above kMsgFirstSignal, and 89 >> 4 is 5. Taking the signal from the low bits
  // of type requires kMsgFirstSignal to be a multiple of 16.
  const uint16_t id = static_cast<uint16_t>((type - kMsgFirstSignal) >> 4);
  const uint8_t signal = static_cast<uint8_t>(type & 15);
  if (signal == 9 && (id == kIdEditorParams || id == kIdEditorBox)) {
    modified_ = 1;
    return 0;
  }
  if (signal != kSignalClicked) return QVModuleWindow::HandleMessage(message);
  // The frame closes its windows; a stray OK or Cancel must not.
  if (IsClosingButtonSignal(type)) return 0;
  // Tested before the switch, so a command id inside the keyword range would never reach its case.
  if (id >= kProgFirstKeywordId && id <= kProgLastKeywordId) {
    InsertKeyword(id);
    return 0;
  }
  switch (id) {
    case kCmdProgClearAll:
      if (editing) ClearAll();
      return 0;
    case kCmdProgConsole:
      ProgConsoleShow();
      return 0;
    case kCmdProgNewFile:
    case kCmdProgOpenFile:
      Open(id == kCmdProgOpenFile);
      return 0;
    case kCmdEditorSave:
      // An unmodified program is stored too if its item does not exist. The tests run from left to
      // right, so Save is the last to run and modified_ is cleared only after it succeeded.
      if (editing && (!ItemExists() || modified_ != 0) && Save(folder_, name_, typeByte_)) {
        modified_ = 0;
        DeleteProgEditorRecords();
      }
      return 0;
    case kCmdEditorSaveAs:
      if (editing) SaveAs();
      return 0;
    case kCmdEditorToNormal:
    case kCmdEditorToText:
      ModeChange(id == kCmdEditorToNormal ? kProgTypeNormal : kProgTypeText);
      return 0;
    case kCmdEditorCompress:
      if (editing) Compress();
      return 0;
    case kCmdEditorCloseFile:
      if (editable_ != 0) CloseFile();
      return 0;
    case kCmdEditorNewSearch:
    case kCmdEditorSearchNext:
      if (editing) Search(id == kCmdEditorSearchNext);
      return 0;
    case kCmdEditorJumpTop:
    case kCmdEditorJumpBottom:
      if (editing) JumpTo(id == kCmdEditorJumpBottom);
      return 0;
    case kIdEditorActivate:
      FirstActivation();
      return 0;
    case kCmdEditorSelectAll:
      if (editable_ != 0) SelectAll();
      return 0;
    default:
      return QVModuleWindow::HandleMessage(message);
  }
}

// ---- opening and the dump -----------------------------------------------------------------------

QVModuleWindow* OpenProgEditor(ProgLoader* loader, QVMainFrame* frame, const char* folder, const char* name,
                               ProgFileComboBox* fileCombo, uint32_t cursor, uint8_t create, uint8_t type) {
  if (frame == nullptr) return nullptr;
  return new ProgEditor(QVMainFrame::UpperHalf(), loader, frame, folder, name, fileCombo, cursor, create, type);
}

ProgEditor* FindProgEditor() {
  // Gives null when there is no frame or no editor window, so callers must test the result.
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* window = frame != nullptr ? frame->FindWindowByKind(kProgEditorWindowId) : nullptr;
  return static_cast<ProgEditor*>(window);
}

// Writes the editor's state as text. False, with nothing written, means that the editor is not
// what the screen shows.
bool DumpProgEditor(std::FILE* out) {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  if (active == nullptr || active->type_code != kProgEditorWindowId) return false;
  // A box or dialog above the frame is what the screen shows.
  for (PegThing* c = EdManager() != nullptr ? EdManager()->first_child : nullptr; c != nullptr && c != frame;
       c = c->next)
    if (dynamic_cast<PegMessageWindow*>(c) != nullptr || dynamic_cast<PegDialog*>(c) != nullptr) return false;
  auto* editor = static_cast<ProgEditor*>(active);
  if (!editor->Editable()) {
    std::fprintf(out, "editor - No File\n");
    return true;
  }
  const char* params = editor->ParamField() != nullptr && editor->ParamField()->DataGet() != nullptr
                           ? editor->ParamField()->DataGet()
                           : "";
  std::fprintf(out, "editor %s %s params=%s modified=%u\n", Utf8FromCalcText(editor->Name()).c_str(),
               Utf8FromCalcText(editor->TypeMark()).c_str(), Utf8FromCalcText(params).c_str(),
               editor->Modified() ? 1u : 0u);
  // One line a logical line: the text split at its carriage returns.
  const char* text = editor->EditBox()->DataGet() != nullptr ? editor->EditBox()->DataGet() : "";
  for (const char* p = text; *p != 0;) {
    const char* end = std::strchr(p, '\r');
    const std::string line(p, end != nullptr ? end : p + std::strlen(p));
    std::fprintf(out, "| %s\n", Utf8FromCalcText(line.c_str()).c_str());
    if (end == nullptr) break;
    p = end + 1;
    // A carriage return at the very end opens one more, empty line, which the loop would miss
    // because it stops at the NUL: "A\r" prints "| A" and then "| ". An empty text prints no line
    // at all.
    if (*p == 0) std::fprintf(out, "| \n");
  }
  std::fprintf(out, "cursor %u\n", static_cast<unsigned>(editor->CursorLogicalLine()));
  return true;
}
