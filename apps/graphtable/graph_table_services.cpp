/*
 * Connects the graph window layer to the stored functions, dialogs, editors and status bar of this
 * application through a table of callbacks. InstallGraphTableServices fills that table once and
 * hands it over; afterwards the graph window layer calls back into the small adapters above it,
 * which mostly translate between the hook's arguments and the application's own calls. Apart from
 * that path, the file resets the application's data and tells open windows when functions have
 * changed. No state is kept here: the adapters read and write the stored records or the window
 * they are given.
 */
#include "apps/graphtable/graph_table_services.h"

#include <cstring>
#include <string>

#include "apps/graphtable/conics/conics_editor_window.h"
#include "apps/graphtable/conics/conics_equation.h"
#include "apps/graphtable/dialogs/builtin_dialog.h"
#include "apps/graphtable/dialogs/draw_shade_popup.h"
#include "apps/graphtable/dialogs/dynamic_graph_dialog.h"
#include "apps/graphtable/dialogs/modify_step_dialog.h"
#include "apps/graphtable/dialogs/obcd_prompt.h"
#include "apps/graphtable/dialogs/sketch_input_dialogs.h"
#include "apps/graphtable/dialogs/view_window_dialog.h"
#include "apps/graphtable/dialogs/view_window_list.h"
#include "apps/graphtable/editor/graph_editor_window.h"
#include "apps/graphtable/graph3d/surface_definitions.h"
#include "apps/graphtable/editor/graph_notebook.h"
#include "framework/framework_shell_hooks.h"
#include "framework/qv_main_frame.h"
#include "apps/graphtable/records/graph_functions.h"
#include "apps/graphtable/records/graph_settings_records.h"
#include "apps/graphtable/records/graph_shared_operations.h"
#include "apps/graphtable/records/sheet_names.h"
#include "apps/graphtable/records/view_window_3d.h"
#include "apps/graphtable/sequence/sequence_definitions.h"
#include "apps/graphtable/summary/auto_view_window.h"
#include "apps/graphtable/table/table_functions.h"
#include "framework/window_dumps.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/table/dialogs/input_dialog.h"
#include "plot/table/dialogs/input_range_dialog.h"
#include "plot/table/dialogs/input_text_conversions.h"
#include "plot/table/dialogs/line_edit.h"
#include "plot/table/dialogs/store_dialog.h"
#include "plot/table/graph_status_bar.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "storage/memory/element_variables.h"
#include "system/application_data.h"
#include "system/system_settings.h"

namespace graphtable {

namespace {

// The Dynamic Graph's two variable names: 12-byte elements.
constexpr const char* kModifyRecord = "Modify";
// Serves both as the element size of the record and as the row length of the array written into
// it, so the two must stay equal: a shorter row would leave a write reading past its end.
constexpr uint32_t kModifyNameSize = 12;

// Creates the two-element list and then writes both names, returning the first non-zero code. A
// failure in the second write therefore leaves the list in place with only its first name written.
int32_t ResetModifyNames() {
  if (int32_t code = McsCreateList(kGraphFolder, kModifyRecord, kModifyNameSize, 2, kElementString)) return code;
  // The initialiser fills the rest of each 12-byte row with zeros, so "a" is one letter followed
  // by eleven zero bytes and no stray stack contents reach the record.
  const char names[2][kModifyNameSize] = {"a", "b"};
  for (uint32_t i = 0; i < 2; ++i)
    if (int32_t code = McsWriteListElement(kGraphFolder, kModifyRecord, kModifyNameSize, i, kElementString, names[i]))
      return code;
  return 0;
}

// Looks a function up by number and fills whichever outputs the caller asked for; text, second and
// info may each be null. The return value alone tells whether the function exists, since the
// outputs are written in either case.
bool FindForGraphWindow(int32_t number, std::string* text, std::string* second, GraphFunctionInfo* info) {
  const uint8_t* first = nullptr;
  const uint8_t* other = nullptr;
  GraphAttributes attributes;
  // The sign test comes first because the lookup takes an unsigned number: -1 would turn into
  // 4294967295. For zero or less the lookup is skipped, both pointers stay null and the texts come
  // out empty.
  const bool found = number > 0 && FindGraphFunctionByNumber(static_cast<uint32_t>(number), &first, &other, &attributes) != 0;
  // The texts are copied at once: the pointers go stale with the next change.
  if (text != nullptr) text->assign(first != nullptr ? reinterpret_cast<const char*>(first) : "");
  if (second != nullptr) second->assign(other != nullptr ? reinterpret_cast<const char*>(other) : "");
  if (info != nullptr) {
    info->typeCode = attributes.type;
    info->lineStyle = attributes.style;
    info->selected = attributes.selected;
    info->colour = attributes.colour;
  }
  return found;
}

// View Window memories are the dialog's saved lists.
int32_t StoreViewWindowMemoryList(const char* folder, const char* name, const ViewWindowRecord& record, bool xLog,
                                  bool yLog, bool state) {
  return SaveViewWindowList(folder, name, record, xLog, yLog, state);
}

// All four output pointers are dereferenced without a test to form the references the loader
// takes, so the caller must pass every one of them.
int32_t RecallViewWindowMemoryList(const char* folder, const char* name, ViewWindowRecord* record, bool* xLog,
                                   bool* yLog, bool* state) {
  return LoadViewWindowList(folder, name, *record, *xLog, *yLog, *state);
}

int32_t AutoViewForGraphWindow(QVModuleWindow* window, const char* text) {
  return AutoViewFromFunction(window, text);
}

uint32_t RunModifyStep() {
  auto* dialog = new ModifyDialog2();
  return dialog->Execute();
}

// The texts, style and colour are inputs as well as outputs: they seed the dialog and are replaced
// only after OK. Any other result leaves the caller's values as they were.
uint32_t RunDrawShade(std::string texts[4], int8_t* style, uint16_t* colour) {
  DrawShadeResult chosen;
  auto* dialog = new DrawShadePopUp(texts[0].c_str(), texts[1].c_str(), texts[2].c_str(), texts[3].c_str(), *style,
                                    *colour, &chosen);
  const uint32_t result = dialog->Execute();
  if (result == kButtonOk) {
    for (int i = 0; i < 4; ++i) texts[i] = chosen.texts[i];
    *style = chosen.style;
    *colour = chosen.colour;
  }
  return result;
}

uint32_t RunBuiltin(uint32_t index, std::string* text) {
  auto* dialog = new BuiltinDialog(index, text);
  return dialog->Execute();
}

// Does nothing when there is no window, or when its status bar is missing or of another class,
// because the cast then gives null.
void SliderMark(GraphWindow* window, bool show) {
  if (auto* bar = window != nullptr ? dynamic_cast<GraphStatusBar*>(window->StatusBar()) : nullptr)
    bar->ShowSliderField(show);
}

void RefreshStatusBar(PegStatusBar* bar) {
  if (auto* graphBar = dynamic_cast<GraphStatusBar*>(bar)) graphBar->UpdateFields();
}

// Switches the bar between the pointer's coordinate fields and the setup fields. Entering and
// leaving are separate calls, so a caller that passes true has to pass false later to get the
// setup fields back.
void StatusPointerLayout(GraphWindow* window, bool pointer) {
  auto* bar = window != nullptr ? dynamic_cast<GraphStatusBar*>(window->StatusBar()) : nullptr;
  if (bar == nullptr) return;
  if (pointer) bar->EnterCoordinateLayout();
  else bar->RestoreSetupFields();
}

// Returns false and leaves *word untouched when the number is not positive or no function has it,
// so a caller must test the result before using the word.
bool ReadColourWord(int32_t number, uint16_t* word) {
  const uint8_t* first = nullptr;
  const uint8_t* other = nullptr;
  GraphAttributes attributes;
  if (number <= 0 || FindGraphFunctionByNumber(static_cast<uint32_t>(number), &first, &other, &attributes) == 0)
    return false;
  *word = attributes.colour;
  return true;
}

// The lookup is needed even for a write, because the colour setter wants the function's type along
// with its number. A number without a function is ignored silently.
void WriteColourWord(int32_t number, uint16_t word) {
  const uint8_t* first = nullptr;
  const uint8_t* other = nullptr;
  GraphAttributes attributes;
  if (number > 0 && FindGraphFunctionByNumber(static_cast<uint32_t>(number), &first, &other, &attributes) != 0)
    SetGraphFunctionColour(attributes.type, static_cast<uint32_t>(number), word);
}

void PointerPosition(GraphWindow* window, int16_t x, int16_t y) {
  if (auto* bar = window != nullptr ? dynamic_cast<GraphStatusBar*>(window->StatusBar()) : nullptr)
    bar->ShowPointerCoordinates(x, y, window);
}

uint8_t CurrentSheet() { return static_cast<uint8_t>(GetGraphSheetIndex()); }

// Dynamic Graph started in the graph window: the editor beside it stores
// what is typed in it (the function editor without its checks, emptied
// lines deleting their functions, so a failure only stops the command).
int32_t StoreEditorBesideGraph(QVModuleWindow* editor, uint8_t* sheet) {
  // The cast accepts classes derived from the function editor too, whereas EditorKindOf compares
  // the exact window kind.
  if (auto* functions = dynamic_cast<GraphEditorWindow*>(editor)) {
    GraphNoteBook* book = functions->Notebook();
    // An editor without a notebook has nothing to store; it returns 0 before *sheet is written.
    if (book == nullptr) return 0;
    if (sheet != nullptr) *sheet = book->CurrentPage();
    return book->StoreAllLines(false, true) ? 1 : 0;
  }
  // The conics editor has no sheets, so *sheet keeps the value the caller gave it. A window that
  // is neither kind of editor stores nothing and also returns 0.
  if (auto* conics = dynamic_cast<ConicsEditorWindow*>(editor)) StoreConicsEquation(conics->LineText());
  return 0;
}

// The function editor and the conics editor by their kinds (the statistics
// editor, a function editor too, is neither).
GraphEditorKind EditorKindOf(const QVModuleWindow* window) {
  if (window->type_code == kGraphEditorWindowKind) return GraphEditorKind::kFunctions;
  if (window->type_code == kConicsEditorWindowKind) return GraphEditorKind::kConics;
  return GraphEditorKind::kNone;
}

// Asking also clears the flag, so a change is reported once; a second call gives false until the
// editor changes again.
bool ConicsEditorChangedSinceLastLook() { return shell::TestAndClearChangeFlag(kConicsEditorWindowKind); }

// Stores a function from its separate parts. The caller gives no line style, so the type's default
// is passed, also when the number already holds a function with another style.
int32_t StoreForLowerLayers(int32_t number, uint16_t type, const char* text, const char* second, uint16_t colour,
                            uint8_t selected) {
  // Valid numbers run from 1 to kGraphFunctionCount inclusive. The test must precede the unsigned
  // cast below; 0, for example, returns 32 here and nothing is stored.
  if (number < 1 || number > static_cast<int32_t>(kGraphFunctionCount)) return 32;
  GraphAttributes attributes;
  attributes.type = type;
  attributes.style = DefaultLineStyle(type);
  attributes.selected = selected;
  attributes.colour = colour;
  return StoreGraphFunction(static_cast<uint32_t>(number), attributes, text, second, nullptr);
}

// Returns a copy of the text, because the QVString it is built in ends with this call.
std::string DisplayText(const uint8_t* tokens) {
  QVString text;
  DetokeniseToQVString(&text, tokens);
  return text.Text();
}

PegPrompt* NewValuePrompt(const PegRect& rect, const char* text, uint16_t id, uint16_t style) {
  return new OBCDPrompt(rect, text, id, style);
}

PegString* NewValueField(const PegRect& rect, const char* text, uint16_t id, uint16_t style, uint16_t maxLength) {
  return new LineEdit(rect, text, id, style, maxLength);
}

}  // namespace

// The records are rebuilt first and the functions deleted last, so an error code from either
// record means that the functions have not been deleted.
int32_t ResetGraphTableData() {
  if (int32_t code = ResetSheetNames(kSheetRecord)) return code;
  if (int32_t code = ResetModifyNames()) return code;
  DeleteAllGraphFunctions();
  return 0;
}

void NotifyGraphFunctionsDefined(uint32_t rebuild) { RefreshGraphApplicationWindows(rebuild); }

// Refreshes the windows first and then queues a redraw where one applies. Without a main frame or
// a message queue only the refresh takes place.
void NotifyProgramChangedGraphs() {
  RefreshGraphApplicationWindows(1);
  QVMainFrame* frame = GetMainFrame();
  PegMessageQueue* queue = PegGetMessageQueue();
  if (frame == nullptr || queue == nullptr) return;
  auto* graph = dynamic_cast<GraphWindow*>(frame->FindWindowByKind(kGraphWindowKind));
  // Only a window whose last draw command is 0 or kCmdDrawSheet goes on. One that last drew
  // through another command keeps its picture, since a sheet draw would replace it.
  if (graph == nullptr || (graph->LastDrawCommand() != 0 && graph->LastDrawCommand() != kCmdDrawSheet)) return;
  // The command is given twice, in the signal type and in iData, and both must name the same one.
  PegMessage draw(PegSignalType(kCmdDrawSheet, kSignalClicked), graph, frame);
  draw.iData = kCmdDrawSheet;
  queue->PushOrUpdate(draw);
}

// Registers callbacks only: the reset function is handed over here, not run, so installing does
// not itself clear the graph functions.
void InstallGraphTableServices() {
  shell::RegisterApplicationDataReset("Graph", ResetGraphTableData);
  InstallTableServices();
  InstallSequenceServices();
  // The 3D view window has a reset hook of its own, as ResetGraphTableData does not touch it.
  shell::SetViewWindow3DResetHook(Reset3DViewWindow);
  GraphAppServices services;
  services.findGraphFunctionByNumber = FindForGraphWindow;
  services.getCurrentGraphSheet = CurrentSheet;
  services.currentSheetHasSurface = CurrentSheetHas3DFunction;
  services.storeGraphFunction = StoreForLowerLayers;
  services.graphFunctionsChanged = NotifyGraphFunctionsDefined;
  services.displayText = DisplayText;
  services.inputNumbers = RunInputNumbers;
  services.createValuePrompt = NewValuePrompt;
  services.createValueField = NewValueField;
  services.createStatusBar = CreateGraphTableStatusBar;
  services.refreshStatusBar = RefreshStatusBar;
  services.computeAutoViewWindow = AutoViewForGraphWindow;
  services.runModifyStepDialog = RunModifyStep;
  services.runDrawShadeDialog = RunDrawShade;
  services.findSequenceFunction = FindSequenceFunctionForGraph;
  // The lambda captures nothing and only adapts SequenceSelected to the arguments of the hook.
  services.sequenceSelected = [](int32_t number, uint16_t kind) { return SequenceSelected(number, kind); };
  services.runSketchValuesDialog = graphtable::RunSketchValuesDialog;
  services.runSequenceDrawDialog = graphtable::RunSequenceDrawDialog;
  services.storeViewWindowMemory = StoreViewWindowMemoryList;
  services.recallViewWindowMemory = RecallViewWindowMemoryList;
  services.runDynamicGraphDialog = RunDynamicGraphSettings;
  services.runBuiltinDialog = RunBuiltin;
  services.showSliderMark = SliderMark;
  services.setStatusPointerLayout = StatusPointerLayout;
  services.readFunctionAttributeWord = ReadColourWord;
  services.writeFunctionAttributeWord = WriteColourWord;
  services.showPointerPosition = PointerPosition;
  services.storeEditorForDynamicGraph = StoreEditorBesideGraph;
  services.editorKindOf = EditorKindOf;
  services.conicsEditorChanged = ConicsEditorChangedSinceLastLook;
  // The table is handed over after its last field is set; a new service belongs above this call.
  SetGraphAppServices(services);
  // DumpGraphEditor gives no text while a box or dialog covers the frame, so the dialogs register
  // dump functions of their own.
  RegisterDialogDump(DumpInputDialog);
  RegisterDialogDump(DumpStoreDialog);
  RegisterDialogDump(DumpViewWindowDialog);
  RegisterDialogDump(DumpModifyDialog);
  RegisterDialogDump(DumpDrawShadePopUp);
  RegisterDialogDump(DumpInputRangeDialog);
  RegisterDialogDump(DumpSketchValuesDialog);
  RegisterDialogDump(DumpDynamicGraphDialog);
  RegisterDialogDump(DumpBuiltinDialog);
  // This one goes into the framework's hooks instead of the graph window's table, which lets
  // framework code run the dialog without depending on this application.
  FrameworkHooks().RunViewWindowDialog = RunViewWindowDialog;
}

}  // namespace graphtable
