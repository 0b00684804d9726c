#include "apps/graphtable/graph3d/graph3d_commands.h"
#include "apps/graphtable/graph3d/surface_editor_window.h"

#include "apps/graphtable/dialogs/graph_status_bar.h"
#include "apps/graphtable/editor/editor_commands.h"
#include "apps/graphtable/editor/editor_notebook_child.h"
#include "apps/graphtable/graph3d/generated/editor3d_menus.h"
#include "apps/graphtable/graph3d/surface_definitions.h"
#include "apps/graphtable/graph3d/surface_notebook.h"
#include "apps/graphtable/records/graph_settings_records.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_multi_button.h"
#include "framework/qv_window.h"
#include "framework/toolbar_label_picture.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "matheditor/math_window.h"
#include "system/applications.h"
#include "system/messages.h"
#include "system/system_settings.h"

namespace graphtable {

namespace {


const QVDropDownItem* KindStates() {
  static QVDropDownItem states[3] = {};
  if (states[0].bitmap == nullptr) {
    states[0] = {ToolbarLabelPicture("Z="), kSurfaceKindZ};
    states[1] = {ToolbarLabelPicture("XYZ"), kSurfaceKindParametric};
    states[2] = {nullptr, 0};
  }
  return states;
}

void AppendTool3D(PegThing* toolbar, PegThing* button) {
  if (auto* bar = dynamic_cast<QVWindow*>(toolbar)) {
    bar->AppendButton(button, false);
  } else {
    toolbar->AddChild(button, false);
  }
}

PegBitmapButton* ToolButton(uint16_t id, const char* label) {
  return new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture(label), id, kToolButtonStyle,
                             kToolButtonType, true);
}

MathWindowQV* EditorFocusedMath() {
  PegPresentationManager* manager = PegGetPresentationManager();
  return manager != nullptr ? dynamic_cast<MathWindowQV*>(manager->GetFocus()) : nullptr;
}

uint16_t ClickedId3D(uint16_t type) { return static_cast<uint16_t>((type - kMsgFirstSignal) >> 4); }

}  // namespace

void PostCommandSignal(uint16_t id, PegThing* target) {
  PegMessage signal(PegSignalType(id, kSignalClicked), target, nullptr);
  signal.iData = id;
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(signal);
}

bool InsertSurfaceParameter(uint16_t command) {
  MathWindowQV* focus = EditorFocusedMath();
  if (focus == nullptr) return false;
  static const char kS[] = {static_cast<char>(0xED), static_cast<char>(0xB3), 0};
  static const char kT[] = {static_cast<char>(0xED), static_cast<char>(0xB4), 0};
  focus->InsertText(QVString(command == cmd3d::kParameterS ? kS : kT));
  return true;
}

PegThing* LastChildOf(const PegThing* thing) {
  PegThing* last = thing->first_child;
  while (last != nullptr && last->next != nullptr) last = last->next;
  return last;
}

DDDGraphEditorWindow::DDDGraphEditorWindow(const PegRect& rect, QVModuleWindow* opener, QVDocument* document,
                                           QVMainFrame* frame)
    : QVModuleWindow(rect, opener, document, frame) {
  type_code = kEditor3DWindowKind;
  shell::TestAndClearChangeFlag(kEditor3DWindowKind);
  BuildNotebook();
  kindButton_ = nullptr;
}

DDDGraphEditorWindow::~DDDGraphEditorWindow() = default;

DDDGraphNoteBook* DDDGraphEditorWindow::Notebook() const {
  return static_cast<DDDGraphNoteBook*>(FindNotebookChild(this));
}

void DDDGraphEditorWindow::BuildNotebook() {
  auto* book = new DDDGraphNoteBook(client);
  auto* shared = new QVWindow(book->PageArea(), 1);
  shared->RemoveStatus(kStatusAcceptsFocus);
  shared->SetScrollMode(kScrollVAuto);
  book->SetSharedClient(shared);
  AddChild(book, false);
  book->Resize(client);
  book->BuildLines();
}

void DDDGraphEditorWindow::RebuildNotebook() {
  DrawBracket bracket(this);
  if (DDDGraphNoteBook* book = Notebook()) Destroy(book, false);
  BuildNotebook();
  Invalidate();
  Draw();
}

PegThing* DDDGraphEditorWindow::GetFocusTarget() {
  DDDGraphNoteBook* book = Notebook();
  if (focusItself_ != 0 || book == nullptr) return nullptr;
  return book->GetFocusTarget();
}

void DDDGraphEditorWindow::FocusItself() {
  focusItself_ = 1;
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(this);
  focusItself_ = 0;
}

void DDDGraphEditorWindow::Resize(const PegRect& rect) {
  QVModuleWindow::Resize(rect);
  FitNotebookToClient(this);
}

void DDDGraphEditorWindow::OnActivate() {
  QVModuleWindow::OnActivate();
  UpdateStatusBar();
}

PegStatusBar* DDDGraphEditorWindow::CreateStatusBar() { return new GraphStatusBar(0); }

void DDDGraphEditorWindow::UpdateStatusBar() {
  if (auto* bar = dynamic_cast<GraphStatusBar*>(StatusBar())) bar->UpdateFields();
}

void DDDGraphEditorWindow::FillToolbar() {
  PegThing* toolbar = Toolbar();
  if (toolbar == nullptr || toolbar->FindChildById(cmd3d::kDraw3D, false) != nullptr) return;
  AppendTool3D(toolbar, ToolButton(cmd3d::kDraw3D, "GRPH"));
  kindButton_ = new QVMultiButton(GetToolbarButtonRect(), KindStates(), kToolButtonStyle, false);
  AppendTool3D(toolbar, kindButton_);
  AppendTool3D(toolbar, ToolButton(cmd3d::kView3D, "VIEW"));
  AppendTool3D(toolbar, ToolButton(cmd3d::kDelete, "DEL"));
  AppendTool3D(toolbar, ToolButton(cmd3d::kMain, "MAIN"));
  // The s and t keys type the parameters of a parametric surface.
  AppendTool3D(toolbar, ToolButton(cmd3d::kParameterS, "s"));
  AppendTool3D(toolbar, ToolButton(cmd3d::kParameterT, "t"));
}

void DDDGraphEditorWindow::SetupToolbar() {
  QVModuleWindow::SetupToolbar();
  DDDGraphNoteBook* book = Notebook();
  if (kindButton_ != nullptr) kindButton_->SetIndex(book != nullptr && book->Kind() == kSurfaceKindParametric ? 1 : 0);
}

const PegMenuDescription* DDDGraphEditorWindow::GetMenuDescription() { return kEditor3DMenusDescription; }

void DDDGraphEditorWindow::Forward(const PegMessage& message) {
  if (DDDGraphNoteBook* book = Notebook()) {
    PegMessage forward = message;
    forward.target = book;
    book->HandleMessage(forward);
  }
}

int32_t DDDGraphEditorWindow::HandleMessage(const PegMessage& message) {
  DDDGraphNoteBook* book = Notebook();
  switch (message.type) {
    case kMsgCloseRequest:
    case kMsgPause:
    case 3881:
      if (book != nullptr) book->StoreAllLines(false);
      break;
    case kMsgCommand:
      if (message.iData == 1907 || message.iData == 1911) UpdateStatusBar();
      // Other command messages (Clear All 1914 among them) are not the
      // editor's: only the Clear All signal reaches the notebook.
      return 0;
    case PegSignalType(cmd3d::kDelete, kSignalClicked):
      if (MathWindowQV* focus = EditorFocusedMath()) {
        PegMessage clear(kMsgClearKey, focus, this);
        focus->HandleMessage(clear);
      }
      return 0;
    case PegSignalType(cmd3d::kMain, kSignalClicked):
      shell::CreateModuleWindow(cmd3d::kMain, nullptr, true, 0);
      return 0;
    case PegSignalType(cmd3d::kViewWindow, kSignalClicked):
    case PegSignalType(cmd3d::kView3D, kSignalClicked):
      shell::CreateModuleWindow(cmd3d::kView3D, nullptr, true, 0);
      return 0;
    case PegSignalType(cmd3d::kDraw3D, kSignalClicked):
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
      Forward(message);
      return 0;
    case PegSignalType(cmd3d::kParameterS, kSignalClicked):
    case PegSignalType(cmd3d::kParameterT, kSignalClicked):
      InsertSurfaceParameter(ClickedId3D(message.type));
      return 0;
    case PegSignalType(cmd3d::kRefresh, kSignalClicked):
      if (book != nullptr && book->CurrentPage() == GetGraph3DSheetIndex()) {
        Forward(message);
      } else {
        RebuildNotebook();
      }
      return 0;
    case PegSignalType(cmd3d::kClearSheet, kSignalClicked):
      if (shell::ShowMessageBox(shell::MessageTextOr(758, "Clear Sheet"), shell::MessageTextOr(161, "Are you sure?"),
                                0x424) == kButtonOk) {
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

}  // namespace graphtable
