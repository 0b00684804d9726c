/*
 * Runs the window in which the sequences are typed: it fills the toolbar and menus and turns
 * commands into setup changes, text at the caret or another window. The recursion kind, display
 * choice and page are kept outside the window, and toolbar and menus are set again from them after
 * a change. HandleMessage first sorts messages by type, then splits the rest into command and
 * signal and dispatches on the command. Commands that open another window pass through
 * StoreThenOpen, which needs the lines stored first. RebuildToolbar destroys the buttons behind
 * the drop-down pointers, so code outside FillToolbar tests these for null.
 */
#include "apps/graphtable/sequence/sequence_editor_window.h"

#include <string>

#include "apps/graphtable/editor/editor_commands.h"
#include "apps/graphtable/editor/editor_notebook_child.h"
#include "apps/graphtable/records/graph_settings_records.h"
#include "apps/graphtable/sequence/generated/sequence_editor_menus.h"
#include "apps/graphtable/sequence/recursion_table_window.h"
#include "apps/graphtable/sequence/sequence_definitions.h"
#include "apps/graphtable/sequence/sequence_notebook.h"
#include "apps/graphtable/sequence/sequence_toolbar.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/toolbar_label_picture.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "matheditor/math_window.h"
#include "mathobjects/two_d/math_templates.h"
#include "system/applications.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"

namespace graphtable {

namespace {

constexpr uint16_t kCmdInsertN = 3171;
constexpr uint16_t kCmdSigmaOn = 3192, kCmdSigmaOff = 3193;
constexpr uint16_t kCmdGraphOn = 3194, kCmdGraphOff = 3195, kCmdGraphStep = 3196;
constexpr uint16_t kCmdRSolve = 3181, kCmdSigma = 3182;
constexpr uint8_t kSignalRadioChosen = 11;
constexpr uint8_t kMathEditType = 88;

// Filled on the first call and kept in static storage, so the pointer handed to a drop-down stays
// valid. Entry i carries command 3136 + i: "A01" at index 2 has 3138. The setup value is the same
// index, which is why it can go straight to SelectItem.
const QVDropDownItem* RecursionItems() {
  static QVDropDownItem items[5] = {};
  if (items[0].bitmap == nullptr) {
    const char* const labels[4] = {"A0", "A1", "A01", "A12"};
    for (uint16_t i = 0; i < 4; ++i) items[i] = {ToolbarLabelPicture(labels[i]), static_cast<uint16_t>(kSeqKindNext0 + i)};
    items[4] = {nullptr, 0};
  }
  return items;
}

// The focused math window, when it is an editing one.
MathWindowQV* FocusedMathEditor() {
  MathWindowQV* focus = FocusedMathWindow();
  return focus != nullptr && focus->type_code == kMathEditType ? focus : nullptr;
}

// Searches depth first. The array has no count: it ends at an entry with null text, catalogue id
// -1, id 0 and style 0 together, so an entry with just some of these does not stop the search. An
// entry that has a submenu is never returned itself, even when its id matches. A null menu gives
// null, which lets the recursion run on entries without a submenu.
const PegMenuDescription* FindMenuEntry(const PegMenuDescription* menu, uint16_t command) {
  for (; menu != nullptr && (menu->text != nullptr || menu->catalogue_id != -1 || menu->id != 0 || menu->style != 0);
       ++menu) {
    if (const PegMenuDescription* inner = FindMenuEntry(menu->submenu, command)) return inner;
    if (menu->submenu == nullptr && menu->id == command) return menu;
  }
  return nullptr;
}

}  // namespace

bool InsertMenuItemText(const PegMenuDescription* menu, uint16_t command) {
  MathWindowQV* focus = FocusedMathEditor();
  if (focus == nullptr) return false;
  const PegMenuDescription* entry = FindMenuEntry(menu, command);
  if (entry == nullptr) return false;
  // The sum is a template and not plain text, so the focused editor gets the signal of the
  // template command instead of InsertText. The menu entry must still exist, as it was looked up
  // above.
  if (command == kCmdSigma) {
    PegMessage sum(PegSignalType(kTemplateSum, kSignalClicked), focus, nullptr);
    sum.iData = kTemplateSum;
    focus->HandleMessage(sum);
    return true;
  }
  // A catalogue id of 0 or more takes the message text, with the entry's own text as fallback. A
  // negative id uses the entry's text directly, and null becomes an empty string.
  std::string text = entry->catalogue_id >= 0 ? shell::MessageTextOr(entry->catalogue_id, entry->text)
                                              : (entry->text != nullptr ? entry->text : "");
  if (command == kCmdRSolve) text += "(";
  focus->InsertText(QVString(text.c_str()));
  return true;
}

SequenceEditorWindow::SequenceEditorWindow(const PegRect& rect, QVModuleWindow* opener, QVDocument* document,
                                           QVMainFrame* frame)
    : EditorWindowBase(rect, opener, document, frame, kSequenceEditorWindowKind) {
  BuildNotebook();
  recursionDropDown_ = nullptr;
  displayDropDown_ = nullptr;
}

SequenceEditorWindow::~SequenceEditorWindow() = default;

SequenceNoteBook* SequenceEditorWindow::Notebook() const {
  return static_cast<SequenceNoteBook*>(FindNotebookChild(this));
}

void SequenceEditorWindow::BuildNotebook() {
  AttachNotebook(new SequenceNoteBook(client), 0);
}

void SequenceEditorWindow::OnActivate() {
  QVModuleWindow::OnActivate();
  UpdateStatusBarFields();
  UpdateMenus();
  // The setup value may have changed while another window was active, so both drop-downs are set
  // again here. SelectItem takes an index, hence the subtraction: kind 3139 selects item 3.
  if (recursionDropDown_ != nullptr) recursionDropDown_->SelectItem(CurrentRecursionKind() - kSeqKindNext0);
  if (displayDropDown_ != nullptr) displayDropDown_->SelectItem(GetSequenceDisplayChoice());
}

void SequenceEditorWindow::FillToolbar() {
  PegThing* toolbar = Toolbar();
  // The range button is present on both pages, so finding it means the toolbar is already filled.
  // Without this test a second call would append every button twice.
  if (toolbar == nullptr || toolbar->FindChildById(kSeqCmdTableInput, true) != nullptr) return;
  PegRect rect = GetToolbarButtonRect();
  displayDropDown_ = new QVDropDownButton(rect, SequenceDisplayItems(), kSequenceDisplayCount, 1, kDropDownColumns, kToolButtonStyle);
  displayDropDown_->SelectItem(GetSequenceDisplayChoice());
  AppendToolbarButton(toolbar, displayDropDown_);
  AppendToolbarButton(toolbar, LabelledToolButton(kSeqCmdTableInput, "RNG"));
  recursionDropDown_ = nullptr;
  // Page 0 is the recursive page and gets the kind drop-down. The other page gets the "n" button,
  // and recursionDropDown_ stays null there.
  if (GetSequenceEditorPage() == 0) {
    PegRect kindRect = GetToolbarButtonRect();
    recursionDropDown_ = new QVDropDownButton(kindRect, RecursionItems(), 4, 1, kDropDownColumns, kToolButtonStyle);
    recursionDropDown_->SelectItem(CurrentRecursionKind() - kSeqKindNext0);
    AppendToolbarButton(toolbar, recursionDropDown_);
  } else {
    AppendToolbarButton(toolbar, LabelledToolButton(kCmdInsertN, "n"));
  }
  AppendToolbarButton(toolbar, LabelledToolButton(kSeqCmdGraph, "GRPH"));
  AppendToolbarButton(toolbar, LabelledToolButton(kSeqCmdRunWindow, "RUN"));
  AppendToolbarButton(toolbar, LabelledToolButton(kCmdDelete, "DEL"));
}

void SequenceEditorWindow::SetupToolbar() {
  QVModuleWindow::SetupToolbar();
  UpdateMenus();
}

const PegMenuDescription* SequenceEditorWindow::GetMenuDescription() { return kSequenceEditorMenusDescription; }

void SequenceEditorWindow::RebuildToolbar() {
  PegThing* toolbar = Toolbar();
  if (toolbar == nullptr) return;
  DrawBracket bracket(this);
  // Both pointers are cleared before their buttons are destroyed, so nothing can reach a dead
  // button through them. FillToolbar sets them again.
  recursionDropDown_ = nullptr;
  displayDropDown_ = nullptr;
  // Lists the buttons of both pages, since the page may have changed since the toolbar was filled;
  // an id that is not found is skipped. The drop-downs are looked up by the first command of their
  // lists. The range button must go too, or FillToolbar would return early.
  const uint16_t ids[] = {kSeqCmdDisplayFirst, kSeqCmdTableInput, kSeqKindNext0, kCmdInsertN,
                          kSeqCmdGraph,        kSeqCmdRunWindow,  kCmdDelete};
  for (uint16_t id : ids) {
    if (PegThing* button = toolbar->FindChildById(id, true); button != nullptr && button->parent != nullptr)
      button->parent->Destroy(button, false);
  }
  FillToolbar();
  UpdateMenus();
  toolbar->Invalidate();
  toolbar->Draw();
}

void SequenceEditorWindow::UpdateMenus() {
  PegMenuBar* bar = MenuBar();
  if (bar == nullptr) return;
  const bool recursive = GetSequenceEditorPage() == 0;
  // The setup byte holds the kind as an offset from 3136, so 2 ticks item 3138. On the explicit
  // page the four kinds are both disabled and unticked.
  const uint8_t kind = shell::GetSetupFlag(kSetupSequenceKind);
  for (uint16_t item = kSeqKindNext0; item <= kSeqKindTwo1; ++item) {
    bar->SetItemEnabled(item, recursive);
    bar->SetItemChecked(item, recursive && item - kSeqKindNext0 == kind);
  }
  // aE..cE (3159-3161), a(n+2)..c(n+2) (3162-3164), a(n+1)..c(n+1)
  // (3165-3167), a(n)..c(n) (3168-3170).
  for (uint16_t item = 3159; item <= 3170; ++item) {
    // Entries 3162 to 3164 match no branch below and stay disabled. The a(n+1) group needs kind 2
    // or 3: there a(n+2) is being defined, so a(n+1) is an earlier term. With kind 0 or 1, a(n+1)
    // is itself the term being defined.
    bool on = false;
    if (item <= 3161) on = !recursive;
    else if (item >= 3165 && item <= 3167) on = recursive && kind >= 2 && kind <= 3;
    else if (item >= 3168) on = recursive;
    bar->SetItemEnabled(item, on);
  }
  const bool sigma = shell::GetSetupFlag(kSetupSigmaDisplay) == 1;
  bar->SetItemChecked(kCmdSigmaOn, sigma);
  bar->SetItemChecked(kCmdSigmaOff, !sigma);
  const uint8_t graph = shell::GetSetupFlag(kSetupSequenceGraph);
  bar->SetItemChecked(kCmdGraphOn, graph == 1);
  bar->SetItemChecked(kCmdGraphOff, graph == 0);
  // Any value other than 0 and 1 counts as Step, so one of the three entries is always ticked.
  // HandleMessage writes 2 for it.
  bar->SetItemChecked(kCmdGraphStep, graph != 0 && graph != 1);
  bar->Invalidate();
  bar->Draw();
}

bool SequenceEditorWindow::StoreThenOpen(uint16_t command) {
  SequenceNoteBook* book = Notebook();
  // StoreAllLines answers true when a line could not be stored. The new window is then not opened,
  // and the user stays with the line to correct.
  if (book == nullptr || book->StoreAllLines(true)) return false;
  shell::CreateModuleWindow(command, nullptr, true, 0);
  return true;
}

void SequenceEditorWindow::ChooseRecursionKind(uint16_t kind, bool fromMenu) {
  shell::SetSetupFlag(kSetupSequenceKind, static_cast<uint8_t>(kind - kSeqKindNext0));
  UpdateMenus();
  // A choice made in the drop-down needs no update of the drop-down; one made in the menu does.
  // The pointer is null on the explicit page.
  if (fromMenu && recursionDropDown_ != nullptr) recursionDropDown_->SelectItem(kind - kSeqKindNext0);
}

void SequenceEditorWindow::Refresh(const PegMessage& message) {
  // The toolbar is rebuilt first because it depends on the page setting. If the notebook already
  // shows that page, the message is passed on to it; otherwise the whole notebook is replaced.
  if (IsVisible()) RebuildToolbar();
  SequenceNoteBook* book = Notebook();
  if (book != nullptr && book->CurrentPage() == GetSequenceEditorPage()) {
    ForwardToNotebook(message);
    return;
  }
  DrawBracket bracket(this);
  ReplaceNotebook();
}

int32_t SequenceEditorWindow::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgCloseRequest:
    case kMsgPause:
    case 3881:
      // The result is ignored here, so a line that cannot be stored does not hold up closing or
      // pausing.
      if (SequenceNoteBook* book = Notebook()) book->StoreAllLines(false);
      return QVModuleWindow::HandleMessage(message);
    case kMsgCommand:
      if (message.iData == kCmdDefaultSetup || message.iData == kCmdBasicFormat) {
        UpdateStatusBarFields();
      }
      return 0;
    default:
      break;
  }
  const uint16_t command = PegSignalSource(message.type);
  const uint8_t signal = PegSignalOf(message.type);
  if (command == 0 || (signal != kSignalClicked && signal != kSignalRadioChosen))
    return QVModuleWindow::HandleMessage(message);
  switch (command) {
    case kCmdClearSheet:
      if (ConfirmClearSheet()) {
        if (SequenceNoteBook* book = Notebook()) PostCommandSignal(kCmdClearSheetConfirmed, book, this);
      }
      return 0;
    case kCmdClearAll:
      if (shell::ConfirmClearAll() == kButtonOk) {
        // The three settings return to 0 before the notebook gets the message and before the
        // toolbar is rebuilt, since FillToolbar reads them to choose its buttons and selections.
        shell::SetSetupFlag(kSetupSequenceKind, 0);
        SetSequenceDisplayChoice(0);
        SetSequenceEditorPage(0);
        ForwardToNotebook(message);
        RebuildToolbar();
      }
      return 0;
    case kSequenceNotebookId:
      // The page must be recorded before RebuildToolbar, which reads it back; in the other order
      // the toolbar would show the buttons of the page just left.
      if (SequenceNoteBook* book = Notebook()) SetSequenceEditorPage(book->CurrentPage());
      RebuildToolbar();
      ForwardToNotebook(message);
      return 0;
    case kCmdRefresh:
      Refresh(message);
      return 0;
    case kCmdStoreAll:
      if (SequenceNoteBook* book = Notebook()) book->StoreAllLines(true);
      return 0;
    case kSeqCmdRunWindow:
    case kSeqCmdTableInput:
    case kSeqCmdGraph:
      StoreThenOpen(command);
      return 0;
    case kCmdSigmaOn:
    case kCmdSigmaOff:
      shell::SetSetupFlag(kSetupSigmaDisplay, command == kCmdSigmaOn ? 1 : 0);
      UpdateMenus();
      return 0;
    case kCmdGraphOn:
    case kCmdGraphOff:
    case kCmdGraphStep:
      shell::SetSetupFlag(kSetupSequenceGraph, command == kCmdGraphOn ? 1 : command == kCmdGraphOff ? 0 : 2);
      UpdateMenus();
      return 0;
    case kCmdDelete:
      ClearFocusedField(FocusedMathEditor());
      return 0;
    default:
      break;
  }
  if (command >= kSeqKindNext0 && command <= kSeqKindTwo1) {
    // The radio signal marks a menu choice, a click one from the drop-down. The setup byte is
    // already written when the notebook receives the message.
    ChooseRecursionKind(command, signal == kSignalRadioChosen);
    ForwardToNotebook(message);
    return 0;
  }
  if (command >= kSeqCmdDisplayFirst && command <= kSeqCmdDisplayLast) {
    // The choice is recorded before the window is created, so it is in place when that window
    // opens.
    SetSequenceDisplayChoice(command - kSeqCmdDisplayFirst);
    StoreThenOpen(command);
    return 0;
  }
  // Must come after the switch. A command in this range without a menu entry inserts nothing, but
  // is still treated as handled.
  if (command >= 3159 && command <= 3182) {
    InsertMenuItemText(kSequenceEditorMenusDescription, command);
    return 0;
  }
  return QVModuleWindow::HandleMessage(message);
}

}  // namespace graphtable
