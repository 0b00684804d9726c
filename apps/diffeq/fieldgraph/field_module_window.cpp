// The Differential Equation Graph's module window: construction over a
// document, the graph attached to the graph window, messages, the
// application's start and registration, and the window's dump.
#include "apps/diffeq/fieldgraph/field_module_window.h"

#include "apps/diffeq/fieldgraph/dialogs/field_window_dialog.h"
#include "apps/diffeq/fieldgraph/document/field_document_store.h"
#include "apps/diffeq/fieldgraph/editors/equation_editor_window.h"
#include "apps/diffeq/fieldgraph/generated/field_module_menus.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "framework/framework_services.h"
#include "framework/clipboard/qv_clipboard.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_window.h"
#include "framework/controls/toolbar_label_picture.h"
#include "framework/window_dumps.h"
#include "geometry/graph_editing/geo_graph_dialog.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/menus/menu_description.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/windows/status_bar.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "platform/host_display.h"
#include "plot/fieldgraph/field_cursor_modes.h"
#include "plot/fieldgraph/field_flow_modes.h"
#include "plot/fieldgraph/field_graph_window.h"
#include "plot/fieldgraph/field_graph_windows.h"
#include "plot/fieldgraph/field_modes.h"
#include "plot/framework/geom_window.h"
#include "plot/framework/tz_world_window.h"
#include "system/applications.h"
#include "system/kernel_start.h"
#include "system/messages.h"

namespace {

// The command that asks for the graph's refresh, and the View Window
// dialog's OK.
constexpr uint16_t kCmdRefreshGraph = 1911;
// A check item's signals: checked, unchecked.
constexpr uint8_t kSignalChecked = 9;
constexpr uint8_t kSignalUnchecked = 10;
// Menu and toolbar commands.
constexpr uint16_t kCmdArrows = 2601;
constexpr uint16_t kCmdUnitVectors = 2602;
constexpr uint16_t kCmdCycleAxes = 918;
constexpr uint16_t kCmdClearAll = 1031;
constexpr uint16_t kCmdZoomPrevious = 2606;
constexpr uint16_t kCmdZoomOriginal = 2607;
constexpr uint16_t kCmdZoomSquare = 2608;
constexpr uint16_t kCmdQuickInitialize = 2609;
constexpr uint16_t kCmdReDraw = 3097;
constexpr uint16_t kCmdModify = 3007;
constexpr uint16_t kCmdPan = 914;
constexpr uint16_t kCmdTrace = 915;
constexpr uint16_t kCmdPoint = 903;
constexpr uint16_t kCmdValue = 1018;
// Opens whichever editor the document holds as its current one, while the three commands below
// each name a fixed editor.
constexpr uint16_t kCmdOpenEditor = 210;
// Queued by the editors with the row to focus in its data word.
constexpr uint16_t kCmdShowEditorRow = 207;
// The editors' own commands: graph objects, initial conditions, equations.
constexpr uint16_t kCmdGraphEditor = 208;
constexpr uint16_t kCmdICEditor = 209;
constexpr uint16_t kCmdEquationEditor = 211;
// The equation editor's window kind.
constexpr uint16_t kToolButtonStyle = 0x8000;
constexpr uint8_t kToolButtonType = 12;

// A toolbar that is a QVWindow places the button through AppendButton; another parent just gets it
// as a child. With a null toolbar the new button would be neither added nor deleted, so
// FillToolbar tests for that before it makes one.
void AppendToToolbar(PegThing* toolbar, PegThing* button) {
  if (auto* bar = dynamic_cast<QVWindow*>(toolbar))
    bar->AppendButton(button, false);
  else if (toolbar != nullptr)
    toolbar->AddChild(button, false);
}

// Text form of a calculator number for the dumps, returned as a string because the buffer ends
// with the call.
std::string Number(const OBCD& v) {
  char text[48];
  BcdToText(&v, text, sizeof text);
  return text;
}

// Uses the constructor that takes folder and item, with no signature, and does not look for a
// window already in the frame.
QVModuleWindow* CreateStripFieldWindow(uint16_t, const PegRect& rect, QVMainFrame* frame, const char* folder,
                                       const char* item) {
  return new VFieldModuleWindow(rect, frame, folder, item, false);
}

// A field window that is already there is returned as it is, neither activated nor focused, unlike
// in the equation editor's factory. A new one gets a null document, which makes its constructor
// load the stored one.
QVModuleWindow* CreateFieldModuleWindow(uint16_t, QVMainFrame* frame, bool focus, intptr_t) {
  if (frame == nullptr) return nullptr;
  if (QVModuleWindow* shown = frame->FindWindowByKind(kFieldModuleWindowKind)) return shown;
  auto* window = new VFieldModuleWindow(QVMainFrame::ModuleArea(), frame, nullptr, true);
  frame->ShowPrimaryWindow(window, focus);
  return window;
}

// Declared ahead because the two public dump functions call it before its definition at the end.
bool DumpFieldWindow(std::FILE* out, bool curves);

// The cast is unchecked and rests on type_code alone, so no other window class may carry
// kFieldModuleWindowKind.
VFieldModuleWindow* ActiveFieldModuleWindow() {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  if (active == nullptr || active->type_code != kFieldModuleWindowKind) return nullptr;
  return static_cast<VFieldModuleWindow*>(active);
}

// The frame menu, from the top: "DiffEqGraph" (to the base window),
// "Keyboard", "Close".
const PegMenuDescription kFieldFrameEntries[] = {
    {nullptr, 1524, kMsgFrameActivateBase, kMenuEnabled, nullptr},
    {"", -1, 0, kMenuSeparator, nullptr},
    {nullptr, 984, 46, kMenuEnabled, nullptr},
    {"", -1, 0, kMenuSeparator, nullptr},
    {nullptr, 40, kMsgFrameClose, kMenuEnabled, nullptr},
    {"", -1, 0, 0, nullptr},
};
// One title whose entries are the table above. In both tables the closing entry has no flags,
// which tells it from a separator, since that also has an empty text and -1.
const PegMenuDescription kFieldFrameMenu[] = {
    {"", 39, 1900, kMenuEnabled, kFieldFrameEntries},
    {"", -1, 0, 0, nullptr},
};
// "Default Screen State".
constexpr uint16_t kCmdDefaultScreenState = 1913;

}  // namespace

const PegMenuDescription* VFieldApp::GetMenuBarDescription() { return kFieldFrameMenu; }

int32_t VFieldApp::HandleMessage(const PegMessage& message) {
  // The command goes to the base window with the frame stamped as its source. If it comes back up
  // to the frame, the source test fails and QVMainFrame handles it, so it cannot go round in
  // circles.
  if (message.type == PegSignalType(kCmdDefaultScreenState, kSignalClicked) && message.source != this &&
      BaseWindow() != nullptr) {
    PegMessage forwarded = message;
    forwarded.source = this;
    return BaseWindow()->HandleMessage(forwarded);
  }
  return QVMainFrame::HandleMessage(message);
}

// With a document given, the window shows it as it is and withSignature has no effect. With null,
// it makes an empty document and tries to load the stored one over it.
VFieldModuleWindow::VFieldModuleWindow(const PegRect& rect, QVMainFrame* frame, VFieldDocument* document,
                                       bool withSignature)
    : QVModuleWindow(rect, nullptr, nullptr, frame) {
  type_code = kFieldModuleWindowKind;
  // A window that runs already leaves its state for this one to read.
  if (frame != nullptr) SaveRunningDocument();
  // The graph window must exist before SetDocument is called, since AttachGraph returns at once
  // without one and the graph would stay unattached.
  graphWindow = new VFieldGraphWindow(client, 1);
  AddChild(graphWindow, false);
  SetFocusTarget(graphWindow);
  VFieldDocument* shown = document != nullptr ? document : new VFieldDocument(frame);
  if (document == nullptr) {
    shown->withSignature = withSignature ? 1 : 0;
    if (withSignature) {
      shown->folderName = kFieldSaveFolder;
      shown->itemName = kFieldSaveItem;
    }
    SetDocument(shown);
    // The load takes the names and the signature flag from the empty document, so they are set
    // before it. If it returns null, the empty document stays.
    if (VFieldDocument* loaded = LoadDocumentFromMainMemory(*shown)) SetDocument(loaded);
  } else {
    SetDocument(shown);
  }
}

// For the notebook strip: the same steps as above, but with a chosen folder and item and a border
// around the graph.
VFieldModuleWindow::VFieldModuleWindow(const PegRect& rect, QVMainFrame* frame, const char* folder, const char* item,
                                       bool withSignature)
    : QVModuleWindow(rect, nullptr, nullptr, frame) {
  type_code = kFieldModuleWindowKind;
  if (frame != nullptr) SaveRunningDocument();
  // One pixel is left free on each side: a client area from 0 to 100 gives a graph window from 1
  // to 99. The inset is recorded in parentInset too, so the two must change together.
  PegRect inner = client;
  inner.left += 1;
  inner.top += 1;
  inner.right -= 1;
  inner.bottom -= 1;
  graphWindow = new VFieldGraphWindow(inner, 1);
  graphWindow->parentInset = 1;
  AddChild(graphWindow, false);
  SetFocusTarget(graphWindow);
  auto* shown = new VFieldDocument(frame);
  shown->withSignature = withSignature ? 1 : 0;
  SetDocument(shown);
  const bool named = folder != nullptr && *folder != 0 && item != nullptr && *item != 0;
  // Writes into the window's present document, so it has to follow SetDocument and come before the
  // load that uses the names. If either name is missing, both fall back to the defaults.
  SetDocumentItem(named ? folder : kFieldSaveFolder, named ? item : kFieldSaveItem);
  if (VFieldDocument* loaded = LoadDocumentFromMainMemory(*shown)) SetDocument(loaded);
}

// Curves are reset before the save, and the save comes before the graph is taken apart from its
// window. SaveDocument writes nothing here if closing has already saved.
VFieldModuleWindow::~VFieldModuleWindow() {
  VFieldDocument* doc = FieldDocument();
  if (doc != nullptr && doc->GetGraph() != nullptr) doc->GetGraph()->ResetCurves();
  SaveDocument();
  // The graph's view points into this window's graph window, as set when the focus is gained. It
  // is cleared along with the window's own link to the graph, so neither side keeps a pointer to
  // the other.
  if (doc != nullptr && doc->GetGraph() != nullptr) doc->GetGraph()->view = nullptr;
  if (graphWindow != nullptr) graphWindow->ShowGraph(nullptr);
  saved = 1;
}

// Null names are stored as empty strings. Without a document the call does nothing.
void VFieldModuleWindow::SetDocumentItem(const char* folder, const char* item) {
  if (VFieldDocument* doc = FieldDocument()) {
    doc->folderName = folder != nullptr ? folder : "";
    doc->itemName = item != nullptr ? item : "";
  }
}

// Returns 0 both for a successful write and when there is nothing to do, which is the case with no
// document or once saved is set; other values are the store's error code.
int32_t VFieldModuleWindow::SaveDocument() {
  VFieldDocument* doc = FieldDocument();
  if (saved != 0 || doc == nullptr) return 0;
  return SaveDocumentToMainMemory(*doc);
}

// Replaces the document with an empty one that keeps the old names, signature flag and keptUnread,
// so a later save goes to the same item. They are copied before SetDocument, while the old
// document is still the current one.
void VFieldModuleWindow::NewDocument() {
  auto* fresh = new VFieldDocument(Frame());
  if (VFieldDocument* doc = FieldDocument()) {
    fresh->itemName = doc->itemName;
    fresh->folderName = doc->folderName;
    fresh->withSignature = doc->withSignature;
    fresh->keptUnread = doc->keptUnread;
  }
  SetDocument(fresh);
}

void VFieldModuleWindow::SetDocument(QVDocument* document) {
  // The base class goes first, because FieldDocument must already return the new document when its
  // graph is attached.
  QVModuleWindow::SetDocument(document);
  if (VFieldDocument* doc = FieldDocument(); doc != nullptr) AttachGraph(doc->GetGraph());
}

void VFieldModuleWindow::AttachGraph(VFieldGraph* g) {
  if (graphWindow == nullptr || g == nullptr) return;
  graphWindow->ShowGraph(g);
  // Recorded on each attach, after the graph is shown, so a new document brings its own original
  // view.
  graphWindow->RememberOriginalView();
  TZWorldWindow* view = graphWindow->World();
  if (view == nullptr) return;
  // The axes setting is held twice, in the graph and in its window. The graph's value is the one
  // to follow here, and kCmdCycleAxes likewise copies it to the window before applying it.
  graphWindow->axesSetting = static_cast<uint32_t>(g->axesSetting);
  graphWindow->ApplyAxesSetting();
  graphWindow->SetUpViewFromGraph();
}

// The strongest of three redraws: it resets the graph's computations and then calls RefreshAll,
// which draws the graph and remakes the editor. RedrawGraph draws the graph window alone. In a
// hidden window the computations are still reset, though nothing is drawn.
void VFieldModuleWindow::Refresh() {
  VFieldDocument* doc = FieldDocument();
  if (doc == nullptr || doc->GetGraph() == nullptr) return;
  graphWindow->ShowGraph(doc->GetGraph());
  doc->GetGraph()->ResetComputations(true);
  RefreshAll();
}

void VFieldModuleWindow::RefreshAll() {
  PegScreen* screen = PegGetScreen();
  // Returns before BeginDraw, so each bracket opened here is also closed.
  if (screen == nullptr || !IsVisible()) return;
  screen->BeginDraw(this);
  screen->Invalidate(outer);
  graphWindow->Invalidate();
  graphWindow->Draw();
  // Done inside the drawing bracket, so the graph and the editor beside it change on the screen
  // together.
  RemakeEditor();
  screen->EndDraw();
  UpdateControls();
}

// Acts only if the frame's other window is an equation editor, so a refresh never opens an editor
// that was not there.
void VFieldModuleWindow::RemakeEditor() {
  QVMainFrame* frame = Frame();
  QVModuleWindow* other = frame != nullptr ? frame->GetOtherWindow(this) : nullptr;
  if (other == nullptr || other->type_code != kEquationEditorWindowKind || FieldDocument() == nullptr) return;
  // The commands that open an editor pass true as second argument. Here it is true only while this
  // window is not the current one, so a remake does not ask for the focus while the graph has it.
  OpenEditorOnce(FieldDocument()->GetCurrentEditor(), (status & kStatusCurrent) == 0, 0);
}

void VFieldModuleWindow::FillToolbar() {
  PegThing* toolbar = Toolbar();
  // A set modifyButton doubles as the mark that the toolbar is filled, which keeps a second call
  // from adding the buttons twice.
  if (toolbar == nullptr || modifyButton != nullptr) return;
  // Static, so all field windows share the two tables. They start zeroed, and a null first bitmap
  // means that they are still to be filled.
  static QVDropDownItem modesA[6] = {};
  static QVDropDownItem modesB[4] = {};
  if (modesA[0].bitmap == nullptr) {
    const QVDropDownItem a[] = {{ToolbarLabelPicture("SEL"), kFieldModeSelect},
                                {ToolbarLabelPicture("PAN"), kCmdPan},
                                {ToolbarLabelPicture("IN"), kGeomZoomIn},
                                {ToolbarLabelPicture("OUT"), kGeomZoomOut},
                                {ToolbarLabelPicture("BOX"), kGeomZoomBoxMode},
                                {nullptr, 0}};
    const QVDropDownItem b[] = {{ToolbarLabelPicture("PT"), kCmdPoint},
                                {ToolbarLabelPicture("VAL"), kCmdValue},
                                {ToolbarLabelPicture("TRC"), kCmdTrace},
                                {nullptr, 0}};
    // The copy does not check the size of its target. Five entries and the closing one fill
    // modesA, three and the closing one fill modesB, so a new mode needs a larger array as well.
    std::copy(std::begin(a), std::end(a), modesA);
    std::copy(std::begin(b), std::end(b), modesB);
  }
  PegRect rect = GetToolbarButtonRect();
  modeButtonsA = new QVDropDownButton(rect, modesA, 2, 1, 1, kToolButtonStyle);
  AppendToToolbar(toolbar, modeButtonsA);
  AppendToToolbar(toolbar, new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture("EDIT"), kCmdOpenEditor,
                                               kToolButtonStyle, kToolButtonType, true));
  AppendToToolbar(toolbar, new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture("VIEW"),
                                               kCmdFieldViewWindow, kToolButtonStyle, kToolButtonType, true));
  modifyButton = new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture("MOD"), kCmdModify,
                                     kToolButtonStyle, kToolButtonType, true);
  AppendToToolbar(toolbar, modifyButton);
  rect = GetToolbarButtonRect();
  modeButtonsB = new QVDropDownButton(rect, modesB, 1, 1, 1, kToolButtonStyle);
  AppendToToolbar(toolbar, modeButtonsB);
  AppendToToolbar(toolbar, new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture("AXES"), kCmdCycleAxes,
                                               kToolButtonStyle, kToolButtonType, true));
  // Does nothing while the window is hidden; kMsgShow calls it again once the window is shown.
  UpdateControls();
}

void VFieldModuleWindow::DetachFromFrame() {
  // With the pointers cleared, UpdateControls and the dump keep off the buttons of a toolbar this
  // window has left, and a null modifyButton lets FillToolbar build a new set.
  modeButtonsA = nullptr;
  modeButtonsB = nullptr;
  modifyButton = nullptr;
  QVModuleWindow::DetachFromFrame();
}

void VFieldModuleWindow::UpdateControls() {
  if (!IsVisible() || graphWindow == nullptr) return;
  // Comes before ModeKind is read, so the buttons show the mode that this call leaves in place.
  graphWindow->SwitchCursorMode(false);
  const int32_t kind = graphWindow->ModeKind();
  if (modifyButton != nullptr) modifyButton->SetLatched(kind == kFieldModeModify);
  // The drop-downs' item ids are compared with the mode's kind. A kind of 915 is found only in
  // modeButtonsB, which selects it, while modeButtonsA loses its latch. For the modify mode
  // neither has an entry, so both are unlatched and only the modify button is lit.
  for (QVDropDownButton* b : {modeButtonsA, modeButtonsB}) {
    if (b == nullptr) continue;
    if (b->IndexOfId(static_cast<uint16_t>(kind)) >= 0)
      b->SelectItemById(static_cast<uint16_t>(kind), true);
    else if (b->IconPart() != nullptr)
      b->IconPart()->SetRolloverLatched(false);
  }
  VFieldGraph* g = graphWindow->FieldGraph();
  // The check marks are taken from the graph and not from the last click, so they are also right
  // after another document is set.
  if (g != nullptr && Frame() != nullptr && MenuBar() != nullptr) {
    MenuBar()->SetItemChecked(kCmdUnitVectors, g->UnitVectorsOn());
    MenuBar()->SetItemChecked(kCmdArrows, g->HasArrowheads());
  }
}

const PegMenuDescription* VFieldModuleWindow::GetMenuDescription() { return kFieldModuleMenusDescription; }

void VFieldModuleWindow::RedrawGraph() {
  if (graphWindow == nullptr) return;
  graphWindow->Invalidate();
  graphWindow->Draw();
}

// Returns 0 for a command it has dealt with and -1 otherwise, on which HandleMessage gives the
// message to the base class. Without a graph every command is declined, even those that only open
// an editor.
int32_t VFieldModuleWindow::HandleCommand(uint16_t id, uint8_t signal) {
  VFieldGraph* g = graphWindow != nullptr ? graphWindow->FieldGraph() : nullptr;
  if (g == nullptr) return -1;
  if (signal == kSignalChecked || signal == kSignalUnchecked) {
    const bool on = signal == kSignalChecked;
    if (id == kCmdArrows) {
      g->SetArrows(on);
    } else if (id == kCmdUnitVectors) {
      g->SetUnitVectors(on);
      // Unit vectors need the graph's caches cleared before the redraw; the arrows switch only
      // redraws.
      g->ClearCaches();
    } else {
      return -1;
    }
    RedrawGraph();
    return 0;
  }
  if (signal != kSignalClicked) return -1;
  switch (id) {
    case kGeomZoomIn:
    case kGeomZoomOut:
      graphWindow->HideModeCursor();
      // The sign gives the direction: -1 zooms in and 1 zooms out.
      graphWindow->ZoomBy(id == kGeomZoomIn ? -1 : 1);
      UpdateControls();
      return 0;
    case kGeomZoomBoxMode:
      // The view is kept before the box mode starts, as that mode can change it. Pan does the same
      // below, while the other cursor modes leave the remembered view alone.
      graphWindow->RememberPreviousView();
      graphWindow->HideModeCursor();
      graphWindow->SetZoomBoxMode();
      UpdateControls();
      return 0;
    case kFieldModeSelect:
    case kCmdModify:
    case kCmdPan:
    case kCmdPoint:
    case kCmdValue:
    case kCmdTrace: {
      PegScreen* screen = PegGetScreen();
      if (screen != nullptr) screen->BeginDraw(this);
      // The cursor of the old mode is hidden while that mode is still the current one; after
      // SetFieldMode the call would reach the new mode instead.
      graphWindow->HideModeCursor();
      if (id == kCmdPan) graphWindow->RememberPreviousView();
      TZWMode* mode = nullptr;
      // Each id but kFieldModeSelect is tested, so select is what reaches the last branch and gets
      // VFieldEditFlowMode. An id added to the case labels without a test here would end up there
      // too.
      if (id == kCmdModify)
        mode = new VFieldAddFlowMode(graphWindow);
      else if (id == kCmdPan)
        mode = new VFieldPanMode(graphWindow);
      else if (id == kCmdPoint)
        mode = new VFieldPointMode(graphWindow);
      else if (id == kCmdValue)
        mode = new VFieldValueMode(graphWindow);
      else if (id == kCmdTrace)
        mode = new VFieldTraceMode(graphWindow);
      else
        mode = new VFieldEditFlowMode(graphWindow);
      graphWindow->SetFieldMode(mode);
      if (screen != nullptr) screen->EndDraw();
      UpdateControls();
      return 0;
    }
    case kCmdCycleAxes:
      // Steps through 0, 1, 2 and back to 0. The new value is stored in the graph first, so it
      // belongs to the document and AttachGraph finds it again.
      g->axesSetting = (g->axesSetting + 1) % 3;
      graphWindow->axesSetting = static_cast<uint32_t>(g->axesSetting);
      graphWindow->ApplyAxesSetting();
      RedrawGraph();
      return 0;
    case kCmdClearAll:
      // Any answer but OK leaves the graph untouched and still counts as handled.
      if (shell::ConfirmClearAll() != kButtonOk) return 0;
      graphWindow->QuickInitialize();
      g->ClearConditions();
      // Goes through the same branch as the toolbar's select button, so the previous mode ends
      // together with the conditions it may have worked on. The RefreshAll that follows also
      // remakes an open editor, which would otherwise show the removed conditions.
      HandleCommand(kFieldModeSelect, kSignalClicked);
      RefreshAll();
      return 0;
    case kCmdFieldViewWindow:
      // The page number lives in the window and is passed by address, so it can last from one
      // opening of the dialog to the next.
      if (OpenViewWindowDialog(FieldDocument(), &dialogPage)) UpdateControls();
      return 0;
    case kCmdOpenEditor:
      OpenEditorOnce(FieldDocument() != nullptr ? FieldDocument()->GetCurrentEditor() : 0, true, 0);
      return 0;
    // The first argument is the editor's number, the same one GetCurrentEditor returns: 0
    // equations, 1 initial conditions, 2 graph objects.
    case kCmdGraphEditor: OpenEditorOnce(2, true, 0); return 0;
    case kCmdICEditor: OpenEditorOnce(1, true, 0); return 0;
    case kCmdEquationEditor: OpenEditorOnce(0, true, 0); return 0;
    case kCmdZoomPrevious: graphWindow->ZoomPrevious(); return 0;
    case kCmdZoomOriginal: graphWindow->ZoomOriginal(); return 0;
    case kCmdZoomSquare: graphWindow->ZoomSquare(); return 0;
    case kCmdQuickInitialize: graphWindow->QuickInitialize(); return 0;
    case kCmdReDraw:
      // Resets the curves only. Refresh, by contrast, resets the graph's computations and remakes
      // the editor.
      g->ResetCurves();
      RedrawGraph();
      return 0;
    default: return -1;
  }
}

// Goes back to an empty document with the equation editor beside the graph. The steps share one
// drawing bracket, so the windows in between are not seen; Refresh comes after it and opens its
// own.
void VFieldModuleWindow::DefaultSetup() {
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr) screen->BeginDraw(this);
  NewDocument();
  if (QVMainFrame* frame = Frame()) {
    if (frame->ActiveWindow() != this) frame->ActivateWindow(this, true);
    // The other window may be an editor on the document just replaced, so it is closed and a new
    // one is opened below instead of being reused.
    if (QVModuleWindow* other = frame->GetOtherWindow(this)) frame->CloseModuleWindow(other);
    QVMainFrame::HideSoftKeyboard();
  }
  OpenEditorOnce(0, true, 0);
  if (QVMainFrame* frame = Frame()) frame->SwapWindows();
  if (screen != nullptr) screen->EndDraw();
  Refresh();
}

// Serves both kMsgPaste and the paste command. Contents that are not a QVClipboard reach PasteFrom
// as null.
void VFieldModuleWindow::PasteClipboard() {
  if (Frame() != nullptr && graphWindow != nullptr)
    graphWindow->PasteFrom(dynamic_cast<QVClipboard*>(Frame()->GetClipboardContents()));
}

int32_t VFieldModuleWindow::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgShow: {
      // The base class handles the message first, because UpdateControls returns at once while the
      // window is not visible.
      const int32_t result = QVModuleWindow::HandleMessage(message);
      UpdateControls();
      return result;
    }
    case kMsgGainFocus: {
      const int32_t result = QVModuleWindow::HandleMessage(message);
      // A graph has a single view pointer. The window that gains the focus sets it to its own
      // world window, in case it was cleared or pointed elsewhere.
      if (VFieldDocument* doc = FieldDocument(); doc != nullptr && doc->GetGraph() != nullptr && graphWindow != nullptr)
        doc->GetGraph()->view = graphWindow->World();
      UpdateControls();
      return result;
    }
    case kMsgKey:
      // Delete: the selected and the switched-off conditions go.
      if (message.iData == 8 && FieldDocument() != nullptr && FieldDocument()->GetGraph() != nullptr &&
          FieldDocument()->GetGraph()->PurgeConditions())
        RefreshAll();
      // The key goes on to the base class even when conditions have just been removed.
      return QVModuleWindow::HandleMessage(message);
    case kMsgPaste:
      PasteClipboard();
      return 0;
    case kMsgClose:
    case kMsgCloseRequest: {
      // Saved before the base class closes the window, and the result is given to the shell. Only
      // a save that returned 0 sets saved, so after a failure the destructor tries again. If both
      // close messages arrive, the second finds saved set and reports 0.
      const int32_t code = SaveDocument();
      shell::SetExitSaveError(static_cast<uint32_t>(code));
      if (code == 0) saved = 1;
      return QVModuleWindow::HandleMessage(message);
    }
    case kMsgPause:
      // A pause saves too but leaves saved at 0, since the window may go on and change the
      // document; closing then writes it again.
      shell::SetExitSaveError(static_cast<uint32_t>(SaveDocument()));
      return QVModuleWindow::HandleMessage(message);
    case kMsgRedrawWhenIdle:
      if (graphWindow != nullptr) graphWindow->Draw();
      return 0;
    case kMsgFieldGraphChanged:
      RefreshAll();
      return 0;
    // The graph is not drawn for this message; only the editor beside it is remade from the
    // document. kMsgFieldGraphChanged does both.
    case kMsgFieldConditionsChanged:
      RemakeEditor();
      return 0;
    case PegSignalType(kCmdShowEditorRow, kSignalClicked):
      // The data word holds the row to focus and is passed on as the last argument, for which the
      // other callers give 0.
      OpenEditorOnce(FieldDocument() != nullptr ? FieldDocument()->GetCurrentEditor() : 0, true, message.iData);
      return 0;
    case PegSignalType(kFieldPasteCommand, kSignalClicked):
      PasteClipboard();
      return 0;
    case kMsgCommand:
      // The View Window id has two meanings. As a clicked signal it opens the dialog through
      // HandleCommand; as the data of kMsgCommand it is the dialog's OK, and the graph is computed
      // and drawn anew.
      if (message.iData == kCmdFieldViewWindow || message.iData == kCmdRefreshGraph) {
        Refresh();
        return 0;
      }
      if (message.iData == kCmdDefaultSetup) {
        DefaultSetup();
        return 0;
      }
      return QVModuleWindow::HandleMessage(message);
    default:
      // The type of a signal packs the control's id and the signal, which are taken apart here. A
      // result of -1 falls through to the base class.
      if (message.type >= kMsgFirstSignal &&
          HandleCommand(PegSignalSource(message.type), PegSignalOf(message.type)) == 0)
        return 0;
      return QVModuleWindow::HandleMessage(message);
  }
}

// Both window classes call this from their constructors before they load, so that a new window
// starts from the running one's state. It writes directly, without regard to the window's saved
// flag, and drops the result.
void SaveRunningDocument() {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return;
  QVModuleWindow* running = frame->FindWindowByKind(kFieldModuleWindowKind);
  // The field window is asked first and the editor only if there is none. An editor whose document
  // is not a VFieldDocument fails the cast, and nothing is written.
  if (running == nullptr) running = frame->FindWindowByKind(kEquationEditorWindowKind);
  if (auto* doc = running != nullptr ? dynamic_cast<VFieldDocument*>(running->Document()) : nullptr)
    SaveDocumentToMainMemory(*doc);
}

void LaunchFieldApplication(PegPresentationManager* manager) {
  // Started before the frame and the window are made, because the window's constructor already
  // loads a document and attaches its graph.
  shell::StartAlgebraKernel();
  // The rectangle takes in its last pixel, hence the -1: a width of 320 gives a right edge of 319.
  auto* frame = new VFieldApp(PegRect::Make(0, 0, platform::LcdWidth() - 1, platform::LcdHeight() - 1));
  auto* window = new VFieldModuleWindow(QVMainFrame::ModuleArea(), frame, nullptr, true);
  // VFieldApp sends the default screen command to this base window, so it must be set for that
  // command to arrive.
  frame->SetBaseWindow(window);
  frame->ShowPrimaryWindow(window, false);
  manager->AddChild(frame, false);
  // The frame opened a drawing bracket; the window is shown now.
  if (PegScreen* screen = PegGetScreen()) screen->EndDraw();
  // The equation editor beside the graph, above it, with the focus.
  window->OpenEditorOnce(0, true, 0);
  frame->SwapWindows();
  // If no editor is beside the graph after all, the focus goes to the graph window, so that keys
  // still have a receiver.
  if (QVModuleWindow* editor = frame->GetOtherWindow(window)) {
    frame->ActivateWindow(editor, true);
    frame->Redraw();
  } else {
    manager->SetFocus(window->GraphWindow());
  }
}

// One call registers the whole application: its start, the field window with its strip form and
// dumps, two dialog dumps and, through the last line, the equation editor's windows.
void RegisterFieldApplication() {
  shell::RegisterApplication(kFieldApplicationIndex, LaunchFieldApplication);
  // The field graph writes its status texts into this application's window.
  SetFieldGraphWindowTest([](const QVModuleWindow* w) { return w->type_code == kFieldModuleWindowKind; });
  shell::RegisterModuleWindow(kFieldModuleWindowKind, CreateFieldModuleWindow);
  shell::RegisterStripWindow(kFieldModuleWindowKind, CreateStripFieldWindow);
  RegisterDialogDump(DumpFieldWindowDialog);
  RegisterDialogDump(DumpGeoGraphDialog);
  RegisterWindowDump(kFieldModuleWindowKind, DumpFieldModuleWindow);
  RegisterWindowWordsDump(kFieldModuleWindowKind, DumpFieldModuleWindowWords);
  RegisterEquationEditorWindows();
}

bool DumpFieldModuleWindow(std::FILE* out) { return DumpFieldWindow(out, false); }

// Takes "curves" for the full dump with point counts, or "world x y" to turn a screen point into
// world coordinates. Other words give false with nothing printed.
bool DumpFieldModuleWindowWords(const std::vector<std::string>& words, std::FILE* out) {
  if (words.size() == 1 && words[0] == "curves") return DumpFieldWindow(out, true);
  if (words.size() == 3 && words[0] == "world") {
    VFieldModuleWindow* window = ActiveFieldModuleWindow();
    TZWorldWindow* view = window != nullptr && window->GraphWindow() != nullptr ? window->GraphWindow()->World() : nullptr;
    char* end = nullptr;
    const long x = std::strtol(words[1].c_str(), &end, 10);
    // Worked out before the second strtol moves end. For "12a" the parse stops at the letter, so
    // the word is refused; an empty word would pass the end test and needs its own.
    const bool xOk = *end == 0 && !words[1].empty();
    const long y = std::strtol(words[2].c_str(), &end, 10);
    // The limits are those of int16_t, to which both values are cast below. Without them 40000
    // would turn into another coordinate instead of being refused.
    if (view == nullptr || !xOk || *end != 0 || words[2].empty() || x < -32768 || x > 32767 || y < -32768 ||
        y > 32767)
      return false;
    const OBCDPoint p = view->ScreenToWorld(QVPoint(static_cast<int16_t>(x), static_cast<int16_t>(y)));
    std::fprintf(out, "world %ld %ld %s %s\n", x, y, Number(p.x).c_str(), Number(p.y).c_str());
    return true;
  }
  return false;
}

namespace {

// All reasons to return false are checked before the first line is printed. After that, a part
// that is absent shortens the dump but does not fail it.
bool DumpFieldWindow(std::FILE* out, bool curves) {
  VFieldModuleWindow* window = ActiveFieldModuleWindow();
  if (window == nullptr || PopupCoversFrame()) return false;
  VFieldGraphWindow* gw = window->GraphWindow();
  VFieldGraph* g = gw != nullptr ? gw->FieldGraph() : nullptr;
  if (g == nullptr) return false;
  std::fprintf(out, "diffeq kind=%d mode=%d axes=%u field=%d arrows=%d unit=%d grid=%d direction=%d\n", g->GetKind(),
               gw->ModeKind(), gw->axesSetting, g->fieldVisible, g->fieldMarkStyle, g->unitVectors, g->fieldColumns,
               g->solutionDirection);
  std::fprintf(out, "view %s %s %s %s\n", Number(g->xRange.low).c_str(), Number(g->xRange.high).c_str(),
               Number(g->yRange.low).c_str(), Number(g->yRange.high).c_str());
  VGraphList* list = g->CurrentList();
  // Numbers are printed from 1, so index 0 appears as "eq 1". A null equation still gets its line,
  // with active 0 and no text, which leaves no gap in the list.
  for (int32_t i = 0; i < list->Count(); ++i) {
    const VGraphEquation* e = list->EquationAt(i);
    const QVString text = e != nullptr ? e->Text() : QVString();
    std::fprintf(out, "eq %d %d %s\n", i + 1, e != nullptr ? e->active : 0, Utf8FromCalcTextEscaped(text.Text()).c_str());
  }
  for (int32_t i = 0; i < g->ConditionCount(); ++i) {
    const IC* ic = g->ConditionAt(i);
    // Left out without renumbering: if the second of three is null, the lines read "ic 1" and "ic
    // 3".
    if (ic == nullptr) continue;
    OBCD x, y;
    ic->GetStart(x, y);
    std::fprintf(out, "ic %d %d %d %s %s\n", i + 1, ic->GetState(), ic->style, Number(x).c_str(), Number(y).c_str());
  }
  PegStatusBar* bar = window->Frame() != nullptr ? window->Frame()->GetActiveStatusBar() : nullptr;
  const PegPrompt* field = bar != nullptr ? bar->FindField(1) : nullptr;
  const char* status = field != nullptr ? field->DataGet() : nullptr;
  std::fprintf(out, "status %s\n", Utf8FromCalcTextEscaped(status != nullptr ? status : "").c_str());
  // The button exists only while the toolbar is filled, so a window detached from the frame prints
  // no toolbar line.
  if (window->modifyButton != nullptr) {
    // Gives the drop-down's current id only while its icon is latched, and "-" otherwise, so the
    // dump shows which of the two holds the active mode.
    auto latched = [](const QVDropDownButton* b) {
      return b != nullptr && b->IconPart() != nullptr && b->IconPart()->IsRolloverLatched() ? std::to_string(b->CurrentId())
                                                                                              : std::string("-");
    };
    std::fprintf(out, "toolbar modify=%d a=%s b=%s\n", window->modifyButton->IsLatched() ? 1 : 0,
                 latched(window->modeButtonsA).c_str(), latched(window->modeButtonsB).c_str());
  }
  if (PegMenuBar* menu = window->MenuBar())
    std::fprintf(out, "menu arrows=%d unit=%d\n", menu->IsItemChecked(kCmdArrows) ? 1 : 0,
                 menu->IsItemChecked(kCmdUnitVectors) ? 1 : 0);
  // Printed only for a cursor mode that has a cursor at the moment; in the other modes the line is
  // missing.
  if (auto* mode = dynamic_cast<VFieldCursorMode*>(gw->currentMode.Get()); mode != nullptr && mode->cursor != nullptr)
    std::fprintf(out, "cursor %s %s\n", FieldCoordinateText(mode->world.x).c_str(), FieldCoordinateText(mode->world.y).c_str());
  // Runs over all condition indexes, including those skipped in the "ic" lines, with the same
  // numbering from 1.
  if (curves)
    for (int32_t i = 0; i < g->ConditionCount(); ++i) std::fprintf(out, "curve %d %d\n", i + 1, g->CurvePointCount(i));
  return true;
}

}  // namespace
