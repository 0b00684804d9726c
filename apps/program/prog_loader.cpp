/*
 * Lays out the loader's rows, keeps the folder box, the program box and the remembered name in
 * step, and turns signals into edits, runs and refreshes. Refreshes are deferred: code sets
 * refreshNeeded_, and the next focus gain posts kCmdProgRefresh unless a program is paused. A
 * fresh run evaluates the typed parameters into paramTokens_, which stays with runFolder_ and
 * runName_ for a later resume. A run that fails at a known line posts kCmdProgEditAtError, so the
 * editor opens from the queue and not inside Run. The shell's paused flag blocks fresh runs and
 * ordinary edits until a resume or an abandon clears it.
 */
#include "apps/program/prog_loader.h"

#include <cstring>

#include "algebra/core/input/text_variables.h"
#include "algebra/core/input/tokeniser.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "apps/program/generated/loader_menu.h"
#include "apps/program/interpreter/prog_app_hooks.h"
#include "apps/program/interpreter/prog_arguments.h"
#include "apps/program/interpreter/prog_run.h"
#include "apps/program/items/program_items.h"
#include "apps/program/lists/prog_combo_boxes.h"
#include "apps/program/prog_console.h"
#include "apps/program/prog_editor.h"
#include "apps/program/prog_input_dialog.h"
#include "apps/program/prog_param_field.h"
#include "apps/program/prog_text_out.h"
#include "apps/program/prog_toolbar.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_window.h"
#include "guikit/core/destroy_processing.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/peg_string.h"
#include "guikit/widgets/windows/status_bar.h"
#include "platform/host_display.h"
#include "storage/memory/main_memory.h"
#include "storage/flash/key_flags.h"
#include "system/busy_state.h"
#include "system/applications.h"
#include "system/messages.h"
#include "system/window_kinds.h"

namespace {

enum : int32_t {
  kMsgLoaderTitle = 27,
  kMsgFolderLabel = 129,
  kMsgAreYouSure = 161,
  kMsgWarning = 450,
  kMsgParameterLabel = 906,
  kMsgStatus = 907,
  kMsgDone = 908,
  kMsgLockedProgram = 1063,
  kMsgNameLabel = 1065,
  kMsgNewFile = 1072,
  kMsgOpenFile = 1073,
};

// The kErr values go to ShowErrorBox; kResultDialogClosed is a result of ProgRun that Run accepts
// without showing a box.
enum : int32_t {
  kErrBreak = 1,
  kErrLocked = 47,
  kErrCantEdit = 63,
  kErrNoFile = 89,
  kErrCompressed = 108,
  kResultDialogClosed = 134,
};

constexpr uint16_t kIdVariableManager = 1904;
constexpr uint16_t kCmdOk = 1002;

// Turns a missing text into an empty string, so callers can pass the result on without a null
// test.
const char* Text(int32_t id) {
  const char* text = shell::GetMessageText(id);
  return text != nullptr ? text : "";
}

// The command is handled when the queue is next dispatched, not inside the caller. Without a queue
// it is dropped.
void Post(PegThing* target, uint16_t id) {
  PegMessageQueue* queue = PegGetMessageQueue();
  if (queue == nullptr) return;
  PegMessage message(PegSignalType(id, kSignalClicked), target);
  message.iData = id;
  queue->Push(message);
}

// Edit calls this after a dialog was accepted and before the editor opens, so that messages still
// queued are handled first.
void DispatchQueued() {
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->DispatchPending();
}

bool QueueQuitting() {
  PegMessageQueue* queue = PegGetMessageQueue();
  return queue != nullptr && queue->IsQuitSet();
}

// Exact match, not a minimum: on an LCD 480 high only a bottom of 447 counts as full height.
bool FullHeight(const PegRect& rect) { return rect.bottom == platform::LcdHeight() - 33; }

}  // namespace

// Each box starts one pixel right of its label, so the label has to be built first. A pending
// folder becomes current before the boxes exist, while the pending name can be selected only once
// the program box is there.
ProgLoader::ProgLoader(const PegRect& rect, QVMainFrame* frame)
    : QVModuleWindow(rect, nullptr, nullptr, frame), paramTokens_(kProgParamTokensSize, 0) {
  type_code = kProgramLoaderWindowKind;
  ResetCurrentProgFolder();
  firstRefresh_ = 1;
  refreshNeeded_ = 1;
  const int16_t left = static_cast<int16_t>(client.left + 10);
  const int16_t right = static_cast<int16_t>(client.right - 10);
  int16_t top = static_cast<int16_t>(client.top + 10);
  const bool full = FullHeight(outer);
  // In both layouts the two drop heights differ by 36. With a label 15 high the row step is 15 +
  // 21 = 36, so both open lists end at the same y: top + 364 equals top + 36 + 328.
  const int16_t folderDrop = full ? 364 : 166;
  const int16_t fileDrop = full ? 328 : 130;
  const char* pendingFolder = PegGetPendingFileFirst();
  const char* pendingName = PegGetPendingFileSecond();
  // Both parts must be non-empty; a folder without a name is ignored and leaves the reset folder
  // current.
  const bool pending = pendingFolder != nullptr && pendingFolder[0] != 0 && pendingName != nullptr && pendingName[0] != 0;
  if (pending) {
    char folder[9];
    CopyProgName(folder, pendingFolder);
    SetCurrentProgFolder(folder);
  }
  const PegFont* font = PegGetDefaultFont();
  folderLabel_ = new PegPrompt(left, static_cast<int16_t>(top + 6), Text(kMsgFolderLabel), 0, 0, font);
  AddChild(folderLabel_, false);
  folderCombo_ = new ProgFolderComboBox(
      PegRect::Make(folderLabel_->outer.right + 1, top, right, top + folderDrop), kIdProgFolderCombo, 0);
  folderCombo_->SetScrollMode(kScrollVAuto);
  AddChild(folderCombo_, false);
  top = static_cast<int16_t>(top + folderLabel_->outer.Height() + 21);
  nameLabel_ = new PegPrompt(left, static_cast<int16_t>(top + 6), Text(kMsgNameLabel), 0, 0, font);
  AddChild(nameLabel_, false);
  fileCombo_ = new ProgFileComboBox(PegRect::Make(nameLabel_->outer.right + 1, top, right, top + fileDrop),
                                    kIdProgFileCombo, 0, kProgListPrograms);
  fileCombo_->SetScrollMode(kScrollVAuto);
  AddChild(fileCombo_, false);
  if (pending) {
    SelectComboItemByText(fileCombo_, pendingName);
    // The pending file is used once. Left set, it would be selected again by the next loader
    // built.
    PegSetPendingFile(nullptr, nullptr);
  }
  top = static_cast<int16_t>(top + nameLabel_->outer.Height() + 21);
  paramLabel_ = new PegPrompt(left, static_cast<int16_t>(top + 6), Text(kMsgParameterLabel), 0, 0, font);
  AddChild(paramLabel_, false);
  paramField_ = new ProgParamField(PegRect::Make(paramLabel_->outer.right + 1, top, right, top + 25),
                                   static_cast<uint16_t>(kStringEditable | kStringCopyText | kFrameRecessed),
                                   kProgParamMaxLength);
  AddChild(paramField_, false);
  SetFocusTarget(paramField_);
  // The remembered name starts empty even when a pending program was selected above; Run and the
  // EDIT command read the box itself.
  selectedName_[0] = 0;
}

ProgLoader::~ProgLoader() = default;

PegStatusBar* ProgLoader::CreateStatusBar() {
  auto* bar = new PegStatusBar;
  bar->AddTextField(260, 0, Text(kMsgLoaderTitle));
  return bar;
}

void ProgLoader::FillToolbar() {
  static constexpr ProgToolButton kButtons[] = {
      {kCmdProgOpenEditor, "EDIT"}, {kCmdProgNewFile, "NEW"},  {kCmdProgOpenFile, "OPEN"}, {kCmdProgRun, "RUN"},
      {kCmdProgConsole, "OUT"},     {kCmdProgMainWorkArea, "MAIN"}, {kCmdProgVariables, "VARS"},
  };
  FillProgToolbar(Toolbar(), kButtons, sizeof kButtons / sizeof kButtons[0]);
}

const PegMenuDescription* ProgLoader::GetMenuDescription() { return kLoaderMenuDescription; }

void ProgLoader::SetSelectedName(const char* name) { CopyProgName(selectedName_, name); }

// A hidden loader does not ask for the focus, so a command that reaches it then cannot pull the
// focus from the window on show.
void ProgLoader::FocusField() {
  if (PegPresentationManager* manager = PegGetPresentationManager()) {
    if (paramField_ != nullptr && IsVisible()) manager->SetFocus(paramField_);
  }
}

// Changes only right edges and drop heights; the tops and lefts stay as the constructor placed
// them. Full height here also needs a top of 69, otherwise the short lists are used.
void ProgLoader::LayoutRows(const PegRect& rect) {
  const int16_t right = static_cast<int16_t>(rect.right - 10);
  const bool full = rect.top == 69 && FullHeight(rect);
  folderCombo_->Place(folderCombo_->outer.left, right, static_cast<int16_t>(folderCombo_->outer.top + (full ? 364 : 166)));
  fileCombo_->Place(fileCombo_->outer.left, right, static_cast<int16_t>(fileCombo_->outer.top + (full ? 328 : 130)));
  PegRect field = paramField_->outer;
  field.right = right;
  paramField_->Resize(field);
}

void ProgLoader::Resize(const PegRect& rect) {
  QVModuleWindow::Resize(rect);
  // LayoutRows uses the boxes without a null test, so it must not run before they exist.
  if (folderCombo_ == nullptr) return;
  LayoutRows(outer);
  Invalidate();
  Draw();
}

// The first call skips the refill because the constructor has just built the boxes. Later calls
// reload both lists and hand selectedName_ to the program box, so the user's choice survives the
// refill.
void ProgLoader::Refresh() {
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr) screen->BeginDraw(this);
  if (firstRefresh_ == 0) {
    // The boxes (and their selected items) drop their focus look around the
    // refill.
    for (ProgListComboBox* box : {static_cast<ProgListComboBox*>(folderCombo_), static_cast<ProgListComboBox*>(fileCombo_)}) {
      if (PegThing* item = box->GetSelected()) item->HandleMessage(PegMessage(kMsgLoseFocus, item));
      box->HandleMessage(PegMessage(kMsgLoseFocus, box));
    }
    folderCombo_->Fill();
    fileCombo_->Fill(kProgListPrograms, selectedName_);
    for (ProgListComboBox* box : {static_cast<ProgListComboBox*>(folderCombo_), static_cast<ProgListComboBox*>(fileCombo_)})
      box->HandleMessage(PegMessage(kMsgLoseFocus, box));
  }
  firstRefresh_ = 0;
  FocusField();
  SetFocusTarget(paramField_);
  Invalidate();
  if (screen != nullptr) {
    Draw();
    screen->EndDraw();
  }
}

// Resets the choices shown in the loader; nothing here deletes a program. Any answer but OK leads
// only to a redraw.
void ProgLoader::ClearAll() {
  if (shell::ShowMessageBox(Text(kMsgWarning), Text(kMsgAreYouSure), shell::kBoxStyleQuestion) == kCmdOk) {
    ResetCurrentProgFolder();
    folderCombo_->Fill();
    fileCombo_->Fill(kProgListPrograms, nullptr);
    paramField_->SetText("");
  }
  Invalidate();
  Draw();
}

// Both buffers must hold 9 bytes. An empty name means no program to choose: Run then shows
// kErrNoFile, while Edit skips its checks and opens the editor with the empty name.
void ProgLoader::SelectedProgram(char* folder, char* name) {
  GetCurrentProgFolder(folder);
  std::memset(name, 0, 9);
  if (CountProgItems(kProgListPrograms) > 0) CopyProgName(name, fileCombo_->GetSelectedName());
}

// The other module window, if visible, is closed before the editor opens, with the drawing
// bracketed by BeginDraw and EndDraw. keepSelection leaves selectedName_ on the user's choice when
// the editor opens on a failing program. The refresh flag is set even if no editor came up.
void ProgLoader::OpenEditorOn(const char* folder, const char* name, uint32_t cursor, uint8_t create, uint8_t type,
                              bool keepSelection) {
  QVMainFrame* frame = Frame();
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr) screen->BeginDraw(this);
  if (frame != nullptr) {
    if (QVModuleWindow* other = frame->GetOtherWindow(this)) {
      if (other->IsVisible()) frame->CloseModuleWindow(other);
    }
  }
  if (QVModuleWindow* editor = OpenProgEditor(this, frame, folder, name, fileCombo_, cursor, create, type)) {
    if (frame != nullptr) frame->ShowPrimaryWindow(editor, false);
    if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(editor);
    QVMainFrame::ShowSoftKeyboard();
  }
  if (screen != nullptr) screen->EndDraw();
  if (!keepSelection) SetSelectedName(name);
  refreshNeeded_ = 1;
}

void ProgLoader::Edit(uint16_t command) {
  FocusField();
  // While a program is paused only the jump to an error gets past this test.
  if (command != kCmdProgEditAtError && shell::GetProgPausedFlag() != 0) {
    shell::ShowErrorBox(kErrCantEdit, 0);
    return;
  }
  if (command == kCmdProgEditAtError) {
    // Run has left the failing program and its line in these members before posting the command.
    OpenEditorOn(runFolder_, runName_, errorLine_, 0, 1, true);
    return;
  }
  char folder[9] = {};
  char name[9] = {};
  if (command == kCmdProgOpenEditor) {
    SelectedProgram(folder, name);
    uint8_t type = 0;
    uint8_t* data = nullptr;
    uint32_t size = 0;
    // The type, compression and lock checks apply only to an item that is found; otherwise the
    // editor is opened with create 0 and no checks.
    if (name[0] != 0 && McsFindItem(folder, name, &type, nullptr, &data, &size) == 0) {
      if (type != kProgItemType && type != kFuncItemType) {
        shell::ShowErrorBox(kErrCantEdit, 0);
        return;
      }
      if (ProgItemIsCompressed(data, size, type)) {
        shell::ShowErrorBox(kErrCompressed, 0);
        return;
      }
      uint8_t flags = 0;
      // Bit 0 marks a locked program, which opens only after the user confirms. If the flags
      // cannot be read, no question is asked.
      if (McsGetItemFlags(folder, name, &flags) == 0 && (flags & 1) != 0) {
        if (shell::ShowMessageBox(Text(kMsgWarning), Text(kMsgLockedProgram), shell::kBoxStyleQuestion) != kCmdOk)
          return;
        DispatchQueued();
      }
    }
    OpenEditorOn(folder, name, 1, 0, 1, false);
    return;
  }
  // New File and Open File ask for the type, folder and name first.
  const bool open = command == kCmdProgOpenFile;
  if (open) CopyProgName(name, selectedName_);
  uint8_t chosen = 0;
  const uint16_t answer = RunProgInputDialog(Text(open ? kMsgOpenFile : kMsgNewFile), folder, name, &chosen,
                                             open ? kProgDialogOpen : kProgDialogNew);
  if (answer != kCmdOk) {
    // Nothing was chosen, so the focus coming back to the loader need not refill the lists.
    refreshNeeded_ = 0;
    return;
  }
  DispatchQueued();
  // The editor numbers the types differently from the dialog: text 2 becomes 0, function 3 becomes
  // 2, and normal 0 becomes 1.
  const uint8_t type = chosen == 2 ? 0 : chosen == 3 ? 2 : 1;
  OpenEditorOn(folder, name, 1, 1, type, false);
}

// A fresh run first prepares the parameters and the target, and returns early on an error. A
// resume skips all that and reuses paramTokens_, runFolder_ and runName_ from the run that paused.
void ProgLoader::Run(bool resume) {
  FocusField();
  QVMainFrame* frame = Frame();
  if (!resume) {
    // Tested before paramTokens_ is cleared, because a paused program still needs its parameters
    // for the resume.
    if (shell::GetProgPausedFlag() != 0) {
      shell::ShowErrorBox(kErrLocked, 0);
      selectedName_[0] = 0;
      return;
    }
    std::fill(paramTokens_.begin(), paramTokens_.end(), 0);
    const char* typed = paramField_->DataGet();
    std::vector<uint8_t> tokens(prog::kLineResultLimit + 1, 0);
    uint32_t length = 0;
    // An empty field is not tokenised; the argument list is then evaluated with length 0.
    if (typed != nullptr && typed[0] != 0) {
      uint32_t errorPos = 0;
      const int32_t code = TokeniseText(typed, tokens.data(), &length, &errorPos);
      if (code != 0) {
        CasHeapReset();
        shell::ShowErrorBox(code, 0);
        selectedName_[0] = 0;
        return;
      }
    }
    const uint16_t code = prog::EvaluateArgumentList(tokens.data(), length, paramTokens_.data(),
                                                     static_cast<uint32_t>(paramTokens_.size()));
    // The evaluated arguments stand in paramTokens_, a vector of the loader's own, so they outlast
    // this reset.
    CasHeapReset();
    if (code != 0) {
      shell::ShowErrorBox(code, 0);
      selectedName_[0] = 0;
      return;
    }
    char folder[9] = {};
    char name[9] = {};
    SelectedProgram(folder, name);
    if (frame != nullptr) {
      if (QVModuleWindow* other = frame->GetOtherWindow(this)) {
        // An open editor blocks the run, whereas a module window of another kind is closed to make
        // room.
        if (other->type_code == kProgEditorWindowId) {
          shell::ShowErrorBox(kErrLocked, 0);
          SetSelectedName(name);
          return;
        }
        frame->CloseModuleWindow(other);
        frame->Redraw();
      }
    }
    uint8_t type = 0;
    uint8_t* data = nullptr;
    uint32_t size = 0;
    if (name[0] == 0 || McsFindItem(folder, name, &type, nullptr, &data, &size) != 0) {
      shell::ShowErrorBox(kErrNoFile, 0);
      SetSelectedName(name);
      return;
    }
    // A program item of kind 0 is shown in the text window and not executed, so the run names stay
    // untouched.
    if (type == kProgItemType && ProgItemKind(data, size) == 0) {
      OpenProgTextOut(folder, name);
      SetSelectedName(name);
      return;
    }
    // Stored only after every check has passed, so a refused start leaves the names of the
    // previous run in place.
    CopyProgName(runFolder_, folder);
    CopyProgName(runName_, name);
    SetSelectedName(name);
  }
  // Focus changes during the run must not queue a refill; the outcomes below that need one set the
  // flag again.
  refreshNeeded_ = 0;
  const uint8_t* errorPos = nullptr;
  errorLine_ = 0;
  // The run may rename its buffers to the failing program.
  char folder[9];
  char name[9];
  // ProgRun gets copies, so a pause inside another program still leaves runFolder_ and runName_ on
  // the one to resume.
  std::memcpy(folder, runFolder_, 9);
  std::memcpy(name, runName_, 9);
  // Keys and touches from before the run are not the program's to read.
  ClearKeyFlags();
  ClearTouched();
  // Busy while the program runs: the Break poll reads the host's input.
  shell::BusyBegin();
  const uint16_t r = prog::ProgRun(folder, name, paramTokens_.data(), static_cast<uint32_t>(paramTokens_.size()),
                                   &errorPos, &errorLine_, resume ? 1 : 0);
  // Busy ends before any box below opens, since a modal box needs the host's input.
  shell::IdleNotify();
  CasHeapReset();
  prog::ProgNotifyGraphChanged();
  switch (r) {
    case 0:
    case prog::kStatusEnd:
      shell::ShowMessageBox(Text(kMsgStatus), Text(kMsgDone), shell::kBoxStyleError);
      refreshNeeded_ = 1;
      break;
    case prog::kStatusReturned:
      break;
    case prog::kStatusPaused:
      // HandleMessage clears this flag on a resume or an abandon. No refresh is requested, as the
      // run is not over.
      shell::SetProgPausedFlag(1);
      break;
    case kResultDialogClosed:
      refreshNeeded_ = 1;
      break;
    default:
      prog::ProgDiscardPaused();
      shell::ShowErrorBox(r, 0);
      // When the application is quitting, neither a refresh nor an editor is wanted.
      if (!QueueQuitting()) {
        refreshNeeded_ = 1;
        if (errorLine_ != 0) {
          // The editor opens on the program in which the run failed.
          std::memcpy(runFolder_, folder, 9);
          std::memcpy(runName_, name, 9);
          // errorLine_ 0 means no line to show, so no editor opens. Edit reads the names and the
          // line only when this command arrives, so they must stay unchanged until then.
          Post(this, kCmdProgEditAtError);
        }
      }
      return;
  }
  Invalidate();
  Draw();
}

int32_t ProgLoader::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  const bool abandon = type == kMsgCloseRequest || type == kMsgPause || type == kMsgProgBreak ||
                       type == PegSignalType(kIdProgAbandon, 9);
  if (abandon) {
    // All four messages drop a paused program, but only a Break and the abandon signal report
    // kErrBreak; closing and pausing do so silently. The message then goes on to the base class in
    // either case.
    if (shell::GetProgPausedFlag() != 0) {
      prog::ProgDiscardPaused();
      shell::SetProgPausedFlag(0);
      refreshNeeded_ = 1;
      if (type == kMsgProgBreak || type == PegSignalType(kIdProgAbandon, 9)) {
        FocusField();
        shell::ShowErrorBox(kErrBreak, 0);
      }
    }
    return QVModuleWindow::HandleMessage(message);
  }
  switch (type) {
    case kMsgGainFocus:
      SetFocusTarget(paramField_);
      // Clearing the flag at once keeps a second focus gain from queuing another refresh. While a
      // program is paused the flag is kept for later.
      if (shell::GetProgPausedFlag() == 0 && refreshNeeded_ != 0) {
        Post(this, kCmdProgRefresh);
        refreshNeeded_ = 0;
      }
      return QVModuleWindow::HandleMessage(message);
    case kMsgProgResume:
      if (shell::GetProgPausedFlag() != 0) {
        // Cleared before the run, because a program that pauses again sets it anew; clearing it
        // afterwards would lose that pause.
        shell::SetProgPausedFlag(0);
        Run(true);
        return 0;
      }
      return QVModuleWindow::HandleMessage(message);
    case kMsgMayLoseFocus: {
      const int32_t result = QVModuleWindow::HandleMessage(message);
      SetFocusTarget(paramField_);
      return result;
    }
    default:
      break;
  }
  // Lower types carry no id, and the subtraction below would go negative for them.
  if (type < kMsgFirstSignal) return QVModuleWindow::HandleMessage(message);
  // The frame closes its windows; a stray OK or Cancel must not.
  if (IsClosingButtonSignal(type)) return 0;
  // Signals of ids up to 4087 fill the whole 16-bit type.
  const uint16_t id = static_cast<uint16_t>((type - kMsgFirstSignal) >> 4);
  // Each id spans 16 types. A click (8) on kCmdProgRun lies 3006 * 16 + 8 = 48104 above
  // kMsgFirstSignal; the shift by 4 gives back 3006 and the low four bits give 8.
  const uint8_t signal = static_cast<uint8_t>(type & 15);
  if (signal == 13 && id == kIdProgFolderCombo) {
    char folder[9] = {};
    CopyProgName(folder, folderCombo_->GetSelectedName());
    // The folder must be current before the program list is filled. The null name carries no
    // earlier selection into the new folder.
    SetCurrentProgFolder(folder);
    fileCombo_->Fill(kProgListPrograms, nullptr);
    return 0;
  }
  if (signal == 13 && id == kIdProgFileCombo) {
    SetSelectedName(fileCombo_->GetSelectedName());
    return 0;
  }
  if (signal != kSignalClicked) return QVModuleWindow::HandleMessage(message);
  switch (id) {
    case kIdVariableManager:
      // Items may change while the Variable Manager is open, so the lists are refilled on return.
      refreshNeeded_ = 1;
      FocusField();
      return QVModuleWindow::HandleMessage(message);
    case 1905:
    case 1906:
    case 1908:
    case 1909:
    case 1910:
    case 1911:
    case 1912:
    case 1950:
      // These ids are left to the base class; the loader only moves the focus to its field first.
      FocusField();
      return QVModuleWindow::HandleMessage(message);
    case kCmdProgClearAll:
      ClearAll();
      return 0;
    case kCmdProgOpenEditor:
    case kCmdProgNewFile:
    case kCmdProgOpenFile:
    case kCmdProgEditAtError:
      Edit(id);
      return 0;
    case kCmdProgConsole:
      ProgConsoleShow();
      return 0;
    case kCmdProgMainWorkArea:
      if (QVModuleWindow* area = shell::CreateModuleWindow(kWorkAreaWindowKind, Frame(), true, 0)) {
        if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(area);
      }
      return 0;
    case kCmdProgVariables: {
      // Sent through this handler again as the Variable Manager's own id, so both ways in set the
      // refresh flag.
      PegMessage vars(PegSignalType(kIdVariableManager, kSignalClicked), this);
      vars.iData = kIdVariableManager;
      return HandleMessage(vars);
    }
    case kCmdProgRun:
      Run(false);
      return 0;
    case kCmdProgRefresh:
      Refresh();
      return 0;
    default:
      return QVModuleWindow::HandleMessage(message);
  }
}

// The cast is unchecked: it relies on this window kind being given to ProgLoader objects alone.
ProgLoader* FindProgLoader() {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* window = frame != nullptr ? frame->FindWindowByKind(kProgramLoaderWindowKind) : nullptr;
  return static_cast<ProgLoader*>(window);
}
