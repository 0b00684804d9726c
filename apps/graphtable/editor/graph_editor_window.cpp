/*
 * Runs the function editor window, turning toolbar, menu and rotation messages into work on the
 * notebook of function lines and on the setup flags. HandleMessage is the hub. Commands that open
 * another window store the edited lines first, and a failed store keeps that window from opening.
 * The default type is held in a setup flag, which the drop-down follows. A rotation spans several
 * messages: BeginRotation opens a drawing bracket and sets rotating_, the resize queues a redraw,
 * and that redraw lets EndRotation close the bracket.
 */
#include "apps/graphtable/editor/graph_editor_window.h"
#include "apps/graphtable/editor/built_in_templates.h"

#include <cstring>

#include "apps/graphtable/editor/editor_commands.h"
#include "apps/graphtable/editor/editor_notebook_child.h"
#include "apps/graphtable/editor/editor_toolbar.h"
#include "apps/graphtable/editor/generated/editor_menus.h"
#include "apps/graphtable/editor/graph_notebook.h"
#include "apps/graphtable/editor/line_control.h"
#include "apps/graphtable/records/graph_function_types.h"
#include "apps/graphtable/records/graph_functions.h"
#include "apps/graphtable/records/graph_settings_records.h"
#include "framework/documents/kept_document_room.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/toolbar_label_picture.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/menus/menu_button.h"
#include "matheditor/math_window.h"
#include "platform/host_display.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/table/graph_status_bar.h"
#include "system/applications.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"

namespace graphtable {

namespace {

constexpr struct {
  uint16_t id;
  const char* label;
} kButtonsBeforeTypes[] = {{kCmdDraw, "GRPH"}, {kCmdDynamicGraph, "DYN"}, {kCmdTable, "TABL"}};
constexpr struct {
  uint16_t id;
  const char* label;
} kButtonsAfterTypes[] = {{kCmdViewWindow, "VIEW"}, {kCmdTableRange, "RNG"}, {kCmdSummary, "SUM"}};

// The type drop-down's pictures, by drop-down item.
constexpr const char* kTypeLabels[] = {"Y=", "R=", "XT", "X=", "Y>", "Y<", "Y>=", "Y<=",
                                       "X>", "X<", "X>=", "X<=", "SHD"};

// The items are built on the first call and shared from then on; a picture in item 0 is the sign
// that they are ready.
const QVDropDownItem* TypeItems() {
  static QVDropDownItem items[14] = {};
  if (items[0].bitmap == nullptr) {
    for (uint32_t i = 0; i < kGraphFunctionTypeCount; ++i) {
      const GraphFunctionType& row = kGraphFunctionTypes[i];
      // Items are placed by their drop-down index, not by table order, so the index must match the
      // order of kTypeLabels. Rows outside 0 to 12 have no place in the list.
      if (row.dropDownIndex < 0 || row.dropDownIndex >= 13) continue;
      items[row.dropDownIndex] = {ToolbarLabelPicture(kTypeLabels[row.dropDownIndex]), row.id};
    }
    // The list is handed to the button without a count, so this empty entry marks its end.
    items[13] = {nullptr, 0};
  }
  return items;
}

}  // namespace

GraphEditorWindow::GraphEditorWindow(const PegRect& rect, QVModuleWindow* opener, QVDocument* document,
                                     QVMainFrame* frame)
    : EditorWindowBase(rect, opener, document, frame, kGraphEditorWindowKind) {
  BuildNotebook();
}

GraphEditorWindow::~GraphEditorWindow() = default;

void GraphEditorWindow::BuildNotebook() {
  // During a rebuild notebook_ still points to the destroyed notebook until this assignment, so
  // nothing may use it earlier.
  notebook_ = new GraphNoteBook(client);
  AttachNotebook(notebook_, 0);
}

void GraphEditorWindow::RebuildNotebook() {
  // The bracket lasts to the end of the function and covers the removal, the rebuild and the focus
  // change together.
  DrawBracket bracket(this);
  ReplaceNotebook();
  if (IsVisible()) {
    if (PegPresentationManager* manager = PegGetPresentationManager()) {
      // The field that had the focus went with the old notebook, so a new target is looked up; a
      // hidden window leaves the focus alone.
      if (PegThing* target = GetFocusTarget()) manager->SetFocus(target);
    }
  }
}

void GraphEditorWindow::OnActivate() {
  QVModuleWindow::OnActivate();
  UpdateStatusBarFields();
  RefreshMenus();
}

void GraphEditorWindow::RefreshMenus() {
  // The Window menu's entry of message 26 only while the screen is upright.
  PegMenuBar* bar = MenuBar();
  if (bar == nullptr) return;
  if (PegMenuButton* item = bar->FindItemByText(shell::MessageTextOr(26))) item->SetEnabled(!platform::IsLandscapeScreen());
}

void GraphEditorWindow::OnActivationLost() {
  QVModuleWindow::OnActivationLost();
  shell::TestAndClearChangeFlag(kGraphEditorWindowKind);
}

void GraphEditorWindow::FillToolbar() {
  PegThing* toolbar = Toolbar();
  // The draw button serves as the sign of a filled toolbar, so a second call adds no duplicates.
  if (toolbar == nullptr || toolbar->FindChildById(kCmdDraw, false) != nullptr) return;
  for (const auto& b : kButtonsBeforeTypes) AppendToolButton(b.id, b.label);
  AppendTypeDropDown(3, 1, kDropDownColumns);
  for (const auto& b : kButtonsAfterTypes) AppendToolButton(b.id, b.label);
}

void GraphEditorWindow::AppendTypeDropDown(uint8_t columns, int32_t unused, uint8_t orientation) {
  if (Toolbar() == nullptr) return;
  PegRect rect = GetToolbarButtonRect();
  dropDown_ = new QVDropDownButton(rect, TypeItems(), columns, unused, orientation, kToolButtonStyle);
  AppendToolbarButton(Toolbar(), dropDown_);
}

void GraphEditorWindow::AppendToolButton(uint16_t id, const char* label) {
  if (Toolbar() == nullptr) return;
  AppendToolbarButton(Toolbar(), LabelledToolButton(id, label));
}

void GraphEditorWindow::SetupToolbar() {
  QVModuleWindow::SetupToolbar();
  // The flag is read as a signed byte, so a stored 255 would arrive as -1.
  SelectDropDownItem(static_cast<int8_t>(shell::GetSetupFlag(kSetupDefaultType)));
  RefreshMenus();
}

const PegMenuDescription* GraphEditorWindow::GetMenuDescription() { return kGraphEditorMenusDescription; }

void GraphEditorWindow::SelectDropDownItem(int32_t setupValue) {
  if (dropDown_ != nullptr) dropDown_->SelectItem(static_cast<int32_t>(TypeToDropDownIndex(setupValue)));
}

bool GraphEditorWindow::StoreThenOpen(uint16_t command) {
  // StoreAllLines answers true on a failure, and then the command's window is not opened.
  if (notebook_ == nullptr || notebook_->StoreAllLines(true, false)) return false;
  // Only the windows that are registered open; the lines are stored anyway.
  shell::CreateModuleWindow(command, nullptr, true, 0);
  return true;
}

void GraphEditorWindow::ChooseType(uint16_t type) {
  // The setup flag holds a small number, not the command id: kTypeY gives 0, kTypeY + 3 gives 3,
  // and the shade type has the fixed value 12.
  const int32_t value = type == kTypeShade ? 12 : type - kTypeY;
  shell::SetSetupFlag(kSetupDefaultType, static_cast<uint8_t>(value));
  SelectDropDownItem(value);
  // The shade type shows its range hint in the status bar; another type
  // brings the setup fields back.
  if (auto* bar = dynamic_cast<GraphStatusBar*>(StatusBar())) {
    if (type == kTypeShade) {
      bar->EnterCoordinateLayout();
      bar->ShowRangeHint(true);
    } else {
      bar->RestoreSetupFields();
    }
  }
  UpdateStatusBarFields();
  if (notebook_ != nullptr) {
    // The notebook is told last, when the flag, the drop-down and the status bar already show the
    // new type.
    PegMessage forward(Clicked(type), notebook_, this);
    forward.iData = type;
    notebook_->HandleMessage(forward);
  }
}

void GraphEditorWindow::InsertBuiltIn(uint16_t command) {
  MathWindowQV* focus = FocusedMathWindow();
  // Text goes only into a math window whose parent is a TabArrowMathWindowQV; with the focus
  // elsewhere the command does nothing.
  if (focus == nullptr || dynamic_cast<TabArrowMathWindowQV*>(focus->parent) == nullptr) return;
  const char* text = BuiltInTemplate(command);
  // The first two bytes of a template are not inserted. A shorter text is refused because skipping
  // them would step past its end; one of exactly two bytes inserts nothing.
  if (text == nullptr || std::strlen(text) < 2) return;
  focus->InsertText(QVString(text + 2));
}

int32_t GraphEditorWindow::BeginRotation(const PegMessage& message) {
  QVMainFrame* frame = GetMainFrame();
  // This refusal comes before the bracket is opened, so no EndDraw is owed for it.
  if (frame == nullptr || frame->SupportsLandscape() == 0) {
    shell::ShowRotationError(1);
    return 0;
  }
  // The bracket stays open until the redraw after the turn, so that the
  // half-turned screen is never shown; a graph beside draws quietly.
  if (PegScreen* screen = PegGetScreen()) screen->BeginDraw(this);
  QVMainFrame::HideSoftKeyboard();
  // Set before the turn is passed on, because the resize and redraw handlers check it to recognise
  // a rotation under way.
  rotating_ = 1;
  if (auto* graph = dynamic_cast<GraphWindow*>(frame->FindWindowByKind(kGraphWindowKind))) graph->SetQuietDrawing(true);
  // The base class receives the request as an orientation message; only the type of the copy
  // differs.
  PegMessage turn = message;
  turn.type = kMsgOrientationA;
  return QVModuleWindow::HandleMessage(turn);
}

void GraphEditorWindow::EndRotation() {
  rotating_ = 0;
  QVMainFrame* frame = GetMainFrame();
  if (frame != nullptr) {
    if (auto* graph = dynamic_cast<GraphWindow*>(frame->FindWindowByKind(kGraphWindowKind)))
      graph->SetQuietDrawing(false);
  }
  RefreshMenus();
  PegScreen* screen = PegGetScreen();
  // EndDraw is called only while a bracket is open, which keeps the nesting count from being
  // closed once too often.
  if (screen != nullptr && screen->DrawNesting() > 0) screen->EndDraw();
}

// The default setup and clear-all commands end in a refresh, handled before this returns. The
// basic format command updates only the status bar, and other commands are ignored.
void GraphEditorWindow::HandleCommandMessage(uint16_t command) {
  if (command == kCmdDefaultSetup) {
    UpdateStatusBarFields();
    if (notebook_ != nullptr) notebook_->SetDefaultType(kTypeY);
  } else if (command == kCmdBasicFormat) {
    UpdateStatusBarFields();
    return;
  } else if (command != kCmdClearAll) {
    return;
  }
  PegMessage refresh(Clicked(kCmdRefresh), this, this);
  refresh.iData = kCmdRefresh;
  HandleMessage(refresh);
}

int32_t GraphEditorWindow::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgCloseRequest:
    case kMsgPause:
    case 3881:
      // A line main memory has no room for keeps its old function stored,
      // and the exit says that the change cannot be saved.
      if (notebook_ != nullptr && notebook_->StoreAllLines(false, true) && notebook_->LinesLeftUnstoredForRoom())
        shell::SetExitSaveError(static_cast<uint32_t>(kKeptDocumentUnsavedCode));
      break;
    case 72:
      UpdateStatusBarFields();
      break;
    case kMsgResize:
      if (rotating_ != 0) {
        // The redraw is queued instead of handled here, so it comes after the base class has dealt
        // with this resize.
        PegMessage redraw(kMsgRedraw, this, this);
        if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(redraw);
      }
      break;
    case kMsgRedraw:
      if (rotating_ != 0) EndRotation();
      break;
    case kMsgRotationError:
      return BeginRotation(message);
    case kMsgCommand:
      if (message.iData == kCmdDefaultSetup || message.iData == kCmdBasicFormat || message.iData == kCmdClearAll) {
        HandleCommandMessage(message.iData);
        return 0;
      }
      break;
    case Clicked(kCmdDelete):
      ClearFocusedField(FocusedMathWindow());
      return 0;
    case Clicked(kCmdClearAll):
      if (shell::ConfirmClearAll() == kButtonOk) {
        // The type flag, the drop-down and the sheet index are back at 0 before the notebook gets
        // the signal, so its handler already finds them reset. A refused question changes nothing.
        shell::SetSetupFlag(kSetupDefaultType, 0);
        if (dropDown_ != nullptr) dropDown_->SelectItem(0);
        SetGraphSheetIndex(0);
        UpdateStatusBarFields();
        if (notebook_ != nullptr) notebook_->HandleMessage(message);
      }
      return 0;
    case Clicked(kGraphNotebookId):
    case Clicked(kCmdOpenMemory):
    case Clicked(kCmdSaveMemory):
    case Clicked(kCmdDefaultName):
      if (notebook_ != nullptr) notebook_->HandleMessage(message);
      return 0;
    case Clicked(kCmdTableRange):
    case Clicked(kCmdTrace):
    case Clicked(kCmdDraw):
    case Clicked(kCmdDrawShade):
      // The low four bits of a signal's offset hold the kind of signal, so the shift leaves the
      // command id: an offset of 0x1232 gives 0x123.
      StoreThenOpen(static_cast<uint16_t>((message.type - kMsgFirstSignal) >> 4));
      return 0;
    case Clicked(kCmdTable):
    case Clicked(kCmdSummary):
      StoreThenOpen(static_cast<uint16_t>((message.type - kMsgFirstSignal) >> 4));
      return 0;
    case Clicked(kCmdRefresh):
      if (IsVisible()) SelectDropDownItem(static_cast<int8_t>(shell::GetSetupFlag(kSetupDefaultType)));
      // When the stored sheet index differs from the page shown, say 0 against page 2, the whole
      // notebook is rebuilt; otherwise it refreshes its own lines.
      if (notebook_ != nullptr && notebook_->CurrentPage() != GetGraphSheetIndex()) {
        RebuildNotebook();
      } else if (notebook_ != nullptr) {
        notebook_->HandleMessage(message);
      }
      return 0;
    case Clicked(kCmdStoreAll):
      if (notebook_ != nullptr) notebook_->StoreAllLines(true, false);
      return 0;
    case Clicked(kTypeShade):
      ChooseType(kTypeShade);
      return 0;
    case Clicked(kCmdClearSheet):
      // Posted, not called, so the clearing starts only after this handler has returned.
      if (ConfirmClearSheet() && notebook_ != nullptr) PostCommandSignal(kCmdClearSheetConfirmed, notebook_, this);
      return 0;
    case Clicked(kCmdRebuild):
      RebuildNotebook();
      return 0;
    case Clicked(kCmdDynamicGraph): {
      // As in StoreThenOpen, a line that fails to store ends the command before a graph window is
      // involved.
      if (notebook_ == nullptr || notebook_->StoreAllLines(true, false)) return 0;
      QVMainFrame* frame = GetMainFrame();
      if (frame == nullptr) return 0;
      // A shown graph window runs Dynamic Graph itself; else it is opened
      // with the draw command, which runs Dynamic Graph as its pending
      // command.
      if (QVModuleWindow* graph = frame->FindWindowByKind(kGraphWindowKind)) {
        PegMessage forward(message.type, graph, this);
        forward.iData = kCmdDynamicGraph;
        graph->HandleMessage(forward);
      } else {
        shell::CreateModuleWindow(kCmdDraw, nullptr, true, kCmdDynamicGraph);
      }
      return 0;
    }
    case PegSignalType(kCmdTableAll, 11):
    case PegSignalType(kCmdTableSelected, 11):
      // The flag becomes 0 for kCmdTableAll and 1 for kCmdTableSelected; code that reads it must
      // use the same sense.
      shell::SetSetupFlag(kSetupTableShowsAll, message.type == PegSignalType(kCmdTableAll, 11) ? 0 : 1);
      RefreshMenus();
      return 0;
    default:
      // Both loops include their last id. A type outside this range needs its own case above, as
      // kTypeShade has.
      for (uint16_t type = kTypeY; type <= 3134; ++type) {
        if (message.type == Clicked(type)) {
          ChooseType(type);
          return 0;
        }
      }
      for (uint16_t command = kCmdFirstBuiltIn; command <= kCmdLastBuiltIn; ++command) {
        if (message.type == Clicked(command)) {
          InsertBuiltIn(command);
          return 0;
        }
      }
      break;
  }
  return QVModuleWindow::HandleMessage(message);
}

// The function editor turns with the screen, lets it turn as the base
// window, and draws while it closes over a notebook.
uint8_t GraphEditorWindow::FrameTraits() const {
  // The traits hold only while the window carries the graph editor's type code; with another code
  // it reports none.
  return type_code == kGraphEditorWindowKind ? kFrameTurns | kFrameTurnsAsBase | kFrameDrawsWhileClosing : 0;
}

}  // namespace graphtable
