/*
 * Runs the window that lists the surfaces: it builds the notebook and the toolbar and routes
 * messages between them. Drawing stores the lines with checking and goes ahead only when that
 * succeeds, while closing or pausing stores them without checking and then lets the base class
 * carry on. Kind and sheet signals pass to the notebook, and messages not handled here go to the
 * base class. The notebook is looked up among the children instead of being held in a member,
 * because a rebuild replaces it.
 */
#include "apps/graphtable/graph3d/graph3d_commands.h"
#include "apps/graphtable/graph3d/surface_editor_window.h"

#include "apps/graphtable/editor/editor_commands.h"
#include "apps/graphtable/editor/editor_notebook_child.h"
#include "apps/graphtable/editor/editor_toolbar.h"
#include "apps/graphtable/graph3d/generated/editor3d_menus.h"
#include "apps/graphtable/graph3d/surface_definitions.h"
#include "apps/graphtable/graph3d/surface_notebook.h"
#include "apps/graphtable/records/graph_settings_records.h"
#include "framework/documents/kept_document_room.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/qv_multi_button.h"
#include "framework/controls/toolbar_label_picture.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "matheditor/math_window.h"
#include "system/applications.h"
#include "system/messages.h"
#include "system/system_settings.h"

namespace graphtable {

namespace {


// The table is filled on the first call and shared by later ones. Its order matters: SetupToolbar
// and the Clear Sheet case select state 0 for z= and state 1 for parametric by index.
const QVDropDownItem* KindStates() {
  static QVDropDownItem states[3] = {};
  if (states[0].bitmap == nullptr) {
    states[0] = {ToolbarLabelPicture("Z="), kSurfaceKindZ};
    states[1] = {ToolbarLabelPicture("XYZ"), kSurfaceKindParametric};
    states[2] = {nullptr, 0};
  }
  return states;
}

// Undoes PegSignalType: the low four bits hold the signal and the rest the control id. A
// difference of 48000 to 48015 from the first signal gives id 3000.
uint16_t ClickedId3D(uint16_t type) { return static_cast<uint16_t>((type - kMsgFirstSignal) >> 4); }

}  // namespace

bool InsertSurfaceParameter(uint16_t command) {
  MathWindowQV* focus = FocusedMathWindow();
  if (focus == nullptr) return false;
  static const char kS[] = {static_cast<char>(0xED), static_cast<char>(0xB3), 0};
  static const char kT[] = {static_cast<char>(0xED), static_cast<char>(0xB4), 0};
  focus->InsertText(QVString(command == cmd3d::kParameterS ? kS : kT));
  return true;
}

// Follows the sibling chain to its end; a thing without children gives null.
PegThing* LastChildOf(const PegThing* thing) {
  PegThing* last = thing->first_child;
  while (last != nullptr && last->next != nullptr) last = last->next;
  return last;
}

DDDGraphEditorWindow::DDDGraphEditorWindow(const PegRect& rect, QVModuleWindow* opener, QVDocument* document,
                                           QVMainFrame* frame)
    : EditorWindowBase(rect, opener, document, frame, kEditor3DWindowKind) {
  // A virtual call made in a constructor reaches this class's own version, so a class derived from
  // this one could not supply another notebook here.
  BuildNotebook();
  kindButton_ = nullptr;
}

DDDGraphEditorWindow::~DDDGraphEditorWindow() = default;

// The cast is unchecked and relies on BuildNotebook attaching a DDDGraphNoteBook. Callers test the
// result for null before using it.
DDDGraphNoteBook* DDDGraphEditorWindow::Notebook() const {
  return static_cast<DDDGraphNoteBook*>(FindNotebookChild(this));
}

void DDDGraphEditorWindow::BuildNotebook() {
  AttachNotebook(new DDDGraphNoteBook(client), 1);
}

void DDDGraphEditorWindow::RebuildNotebook() {
  DrawBracket bracket(this);
  ReplaceNotebook();
}

void DDDGraphEditorWindow::OnActivate() {
  QVModuleWindow::OnActivate();
  UpdateStatusBarFields();
}

void DDDGraphEditorWindow::FillToolbar() {
  PegThing* toolbar = Toolbar();
  // The draw button marks a toolbar that is already filled, so a repeated call adds no second set
  // of buttons and kindButton_ keeps pointing at the first one.
  if (toolbar == nullptr || toolbar->FindChildById(cmd3d::kDraw3D, false) != nullptr) return;
  AppendToolbarButton(toolbar, LabelledToolButton(cmd3d::kDraw3D, "GRPH"));
  kindButton_ = new QVMultiButton(GetToolbarButtonRect(), KindStates(), kToolButtonStyle, false);
  AppendToolbarButton(toolbar, kindButton_);
  AppendToolbarButton(toolbar, LabelledToolButton(cmd3d::kView3D, "VIEW"));
  AppendToolbarButton(toolbar, LabelledToolButton(cmd3d::kDelete, "DEL"));
  AppendToolbarButton(toolbar, LabelledToolButton(cmd3d::kMain, "MAIN"));
  // The s and t keys type the parameters of a parametric surface.
  AppendToolbarButton(toolbar, LabelledToolButton(cmd3d::kParameterS, "s"));
  AppendToolbarButton(toolbar, LabelledToolButton(cmd3d::kParameterT, "t"));
}

void DDDGraphEditorWindow::SetupToolbar() {
  QVModuleWindow::SetupToolbar();
  DDDGraphNoteBook* book = Notebook();
  // Brings the button into line with the notebook's kind; without a notebook it shows z=. The
  // button itself is null until FillToolbar has run.
  if (kindButton_ != nullptr) kindButton_->SetIndex(book != nullptr && book->Kind() == kSurfaceKindParametric ? 1 : 0);
}

const PegMenuDescription* DDDGraphEditorWindow::GetMenuDescription() { return kEditor3DMenusDescription; }

int32_t DDDGraphEditorWindow::HandleMessage(const PegMessage& message) {
  DDDGraphNoteBook* book = Notebook();
  switch (message.type) {
    case kMsgCloseRequest:
    case kMsgPause:
    case 3881:
      // A line main memory has no room for keeps its old surface stored,
      // and the exit says that the change cannot be saved.
      if (book != nullptr && book->StoreAllLines(false) && book->LinesLeftUnstoredForRoom())
        shell::SetExitSaveError(static_cast<uint32_t>(kKeptDocumentUnsavedCode));
      // Leaves the switch instead of returning, so that the base class still receives the close or
      // pause after the lines are stored.
      break;
    case kMsgCommand:
      if (message.iData == 1907 || message.iData == 1911) UpdateStatusBarFields();
      // Other command messages (Clear All 1914 among them) are not the
      // editor's: only the Clear All signal reaches the notebook.
      return 0;
    case PegSignalType(cmd3d::kDelete, kSignalClicked):
      ClearFocusedField(FocusedMathWindow());
      return 0;
    case PegSignalType(cmd3d::kMain, kSignalClicked):
      shell::CreateModuleWindow(cmd3d::kMain, nullptr, true, 0);
      return 0;
    case PegSignalType(cmd3d::kViewWindow, kSignalClicked):
    case PegSignalType(cmd3d::kView3D, kSignalClicked):
      shell::CreateModuleWindow(cmd3d::kView3D, nullptr, true, 0);
      return 0;
    case PegSignalType(cmd3d::kDraw3D, kSignalClicked):
      // StoreAllLines answers true when a line failed. The draw window then stays closed and the
      // user remains in the editor with the error.
      if (book == nullptr || book->StoreAllLines(true)) return 0;
      shell::CreateModuleWindow(cmd3d::kDraw3D, nullptr, true, 0);
      return 0;
    case PegSignalType(cmd3d::kStore, kSignalClicked):
      if (book != nullptr) book->StoreAllLines(true);
      return 0;
    case PegSignalType(1914, kSignalClicked):
    case PegSignalType(kSurfaceNotebookId, kSignalClicked):
    case PegSignalType(3154, kSignalClicked):
    case PegSignalType(kSurfaceKindZ, kSignalClicked):
    case PegSignalType(kSurfaceKindParametric, kSignalClicked):
      ForwardToNotebook(message);
      return 0;
    case PegSignalType(cmd3d::kParameterS, kSignalClicked):
    case PegSignalType(cmd3d::kParameterT, kSignalClicked):
      // Both keys share this call; the id taken back out of the message type tells s from t.
      InsertSurfaceParameter(ClickedId3D(message.type));
      return 0;
    case PegSignalType(cmd3d::kRefresh, kSignalClicked):
      // The notebook is asked to refresh itself only while the page it shows is the current 3D
      // sheet. When the two differ, or there is no notebook, a new one is built.
      if (book != nullptr && book->CurrentPage() == GetGraph3DSheetIndex()) {
        ForwardToNotebook(message);
      } else {
        RebuildNotebook();
      }
      return 0;
    case PegSignalType(cmd3d::kClearSheet, kSignalClicked):
      if (ConfirmClearSheet()) {
        // The clearing is left to the notebook, which gets a posted signal; only the kind button
        // is set back to z= at once. Nothing changes when the user declines.
        if (book != nullptr) PostCommandSignal(cmd3d::kClearSheetConfirmed, book);
        if (kindButton_ != nullptr) kindButton_->SetIndex(0);
      }
      return 0;
    case PegSignalType(cmd3d::kRebuild, kSignalClicked):
      RebuildNotebook();
      return 0;
    default:
      break;
  }
  return QVModuleWindow::HandleMessage(message);
}

// The 3D editor draws while it closes over a notebook.
uint8_t DDDGraphEditorWindow::FrameTraits() const {
  return type_code == kEditor3DWindowKind ? kFrameDrawsWhileClosing : 0;
}

}  // namespace graphtable
