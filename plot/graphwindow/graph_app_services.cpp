/*
 * Keeps one table of callbacks through which the graph window reaches dialogs, stored functions,
 * settings and widgets that other modules provide. The public functions further down mostly
 * forward their arguments to the matching entry, and a few guard against null or out-of-range
 * values. The table starts with built-in defaults, so the calls work before anything is installed;
 * most defaults do nothing, report nothing found or answer as a cancelled dialog.
 * SetGraphAppServices installs a new set, filling empty entries from the defaults, and
 * ResetGraphAppServices returns to the defaults alone.
 */
#include "plot/graphwindow/graph_app_services.h"

#include "guikit/core/peg_message.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/peg_string.h"
#include "guikit/widgets/windows/status_bar.h"
#include "storage/flash/formats/view_window_flags.h"
#include "storage/memory/settings_records.h"

namespace {

// Reports that no function exists under the number and leaves the outputs untouched, so callers
// must test the result before reading them.
bool DefaultFindGraphFunction(int32_t, std::string*, std::string*, GraphFunctionInfo*) { return false; }

// The cast keeps only the low byte of the setting; GetCurrentGraphSheet then limits the value to
// the sheets it accepts.
uint8_t DefaultCurrentSheet() { return static_cast<uint8_t>(ReadSettingsRecordElement("Graph2D", 0)); }

// Makes a new bar on each call and keeps no pointer to it here.
PegStatusBar* DefaultStatusBar(GraphWindow*) { return new PegStatusBar; }
void DefaultRefreshStatusBar(PegStatusBar*) {}
// Stores nothing and returns 32 whatever the arguments are.
int32_t DefaultStoreFunction(int32_t, uint16_t, const char*, const char*, uint16_t, uint8_t) { return 32; }
void DefaultFunctionsChanged(uint32_t) {}
std::string DefaultDisplayText(const uint8_t*) { return std::string(); }
// Answers as if the user had cancelled. The two values are not written, so a caller must take them
// only after a different button code.
uint32_t DefaultInputNumbers(const char*, const char*, OBCD*, const char*, OBCD*, uint32_t, uint32_t, uint16_t) {
  return kButtonCancel;
}
PegPrompt* DefaultValuePrompt(const PegRect& rect, const char* text, uint16_t id, uint16_t style) {
  return new PegPrompt(rect, text, id, style);
}
// Computes no view and leaves the View Window alone; the constant 1 is the whole answer.
int32_t DefaultAutoViewWindow(QVModuleWindow*, const char*) { return 1; }
uint32_t DefaultModifyStepDialog() { return kButtonCancel; }
uint32_t DefaultDrawShadeDialog(std::string*, int8_t*, uint16_t*) { return kButtonCancel; }
uint32_t DefaultSketchValuesDialog(uint32_t, OBCD*, uint16_t) { return kButtonCancel; }
uint32_t DefaultSequenceDrawDialog(uint32_t*) { return kButtonCancel; }
// Shared by the store and recall defaults, so both report the same result when no memory is
// connected.
constexpr int32_t kNoViewWindowMemory = 2;
int32_t DefaultStoreViewWindowMemory(const char*, const char*, const ViewWindowRecord&, bool, bool, bool) {
  return kNoViewWindowMemory;
}
// The record and its three flags are not written, so they hold whatever the caller put there.
int32_t DefaultRecallViewWindowMemory(const char*, const char*, ViewWindowRecord*, bool*, bool*, bool*) {
  return kNoViewWindowMemory;
}
uint32_t DefaultDynamicGraphDialog() { return kButtonCancel; }
uint32_t DefaultBuiltinDialog(uint32_t, std::string*) { return kButtonCancel; }
void DefaultSliderMark(GraphWindow*, bool) {}
void DefaultStatusPointerLayout(GraphWindow*, bool) {}
// Unlike the value prompt, the field takes a maximum length, which is handed on to PegString.
PegString* DefaultValueField(const PegRect& rect, const char* text, uint16_t id, uint16_t style, uint16_t maxLength) {
  return new PegString(rect, text, id, style, maxLength);
}

uint8_t DefaultTablePlotStyle(QVModuleWindow*) { return 0; }
// Reports the sequence as defined but with an empty text. Either output may be null when the
// caller does not need it.
int32_t DefaultFindSequenceFunction(int32_t, uint8_t* defined, std::string* text, uint16_t) {
  if (defined != nullptr) *defined = 1;
  if (text != nullptr) text->clear();
  return 0;
}

// On false the word is not written; a caller that changes single bits must not go on with it.
bool DefaultReadAttributeWord(int32_t, uint16_t*) { return false; }
void DefaultWriteAttributeWord(int32_t, uint16_t) {}
void DefaultPointerPosition(GraphWindow*, int16_t, int16_t) {}
// Returns 0 without writing the sheet.
int32_t DefaultStoreEditor(QVModuleWindow*, uint8_t*) { return 0; }
GraphEditorKind DefaultEditorKind(const QVModuleWindow*) { return GraphEditorKind::kNone; }
bool DefaultConicsEditorChanged() { return false; }
// Counts each sequence as selected, in line with DefaultFindSequenceFunction, which reports each
// as defined.
uint8_t DefaultSequenceSelected(int32_t, uint16_t) { return 1; }

// Must assign each entry of the table, because the forwarding functions call entries without
// testing them. A new service needs a default here and a matching line in SetGraphAppServices.
GraphAppServices Defaults() {
  GraphAppServices s;
  s.findGraphFunctionByNumber = DefaultFindGraphFunction;
  s.getCurrentGraphSheet = DefaultCurrentSheet;
  s.currentSheetHasSurface = [] { return false; };
  // The View Window fields have working defaults: they go straight to the settings record
  // functions, so the log flags can be read and set with no service installed.
  s.getViewWindowField = ViewWindowRecordField;
  s.setViewWindowField = SetViewWindowRecordField;
  s.createStatusBar = DefaultStatusBar;
  s.refreshStatusBar = DefaultRefreshStatusBar;
  s.storeGraphFunction = DefaultStoreFunction;
  s.graphFunctionsChanged = DefaultFunctionsChanged;
  s.displayText = DefaultDisplayText;
  s.inputNumbers = DefaultInputNumbers;
  s.createValuePrompt = DefaultValuePrompt;
  s.createValueField = DefaultValueField;
  s.computeAutoViewWindow = DefaultAutoViewWindow;
  s.runModifyStepDialog = DefaultModifyStepDialog;
  s.runDrawShadeDialog = DefaultDrawShadeDialog;
  s.tableWindowPlotStyle = DefaultTablePlotStyle;
  s.findSequenceFunction = DefaultFindSequenceFunction;
  s.sequenceSelected = DefaultSequenceSelected;
  s.runSketchValuesDialog = DefaultSketchValuesDialog;
  s.runSequenceDrawDialog = DefaultSequenceDrawDialog;
  s.storeViewWindowMemory = DefaultStoreViewWindowMemory;
  s.recallViewWindowMemory = DefaultRecallViewWindowMemory;
  s.runDynamicGraphDialog = DefaultDynamicGraphDialog;
  s.runBuiltinDialog = DefaultBuiltinDialog;
  s.showSliderMark = DefaultSliderMark;
  s.setStatusPointerLayout = DefaultStatusPointerLayout;
  s.readFunctionAttributeWord = DefaultReadAttributeWord;
  s.writeFunctionAttributeWord = DefaultWriteAttributeWord;
  s.showPointerPosition = DefaultPointerPosition;
  s.storeEditorForDynamicGraph = DefaultStoreEditor;
  s.editorKindOf = DefaultEditorKind;
  s.conicsEditorChanged = DefaultConicsEditorChanged;
  return s;
}

// The table is built on the first call, so it is ready even when another static initialiser asks
// for it. The reference stays valid across SetGraphAppServices and ResetGraphAppServices, which
// assign into the same object.
GraphAppServices& Services() {
  static GraphAppServices services = Defaults();
  return services;
}

}  // namespace

// Replaces the whole set, not just the entries supplied: an empty entry goes back to its default,
// not to what was installed before. If one call supplies displayText and a second only
// inputNumbers, displayText is the default again afterwards. Callers that want several services
// must pass them together.
void SetGraphAppServices(const GraphAppServices& services) {
  // Taken fresh because the live table may already hold callbacks from an earlier call.
  const GraphAppServices d = Defaults();
  GraphAppServices& s = Services();
  s.findGraphFunctionByNumber = services.findGraphFunctionByNumber ? services.findGraphFunctionByNumber
                                                                   : d.findGraphFunctionByNumber;
  s.getCurrentGraphSheet = services.getCurrentGraphSheet ? services.getCurrentGraphSheet : d.getCurrentGraphSheet;
  s.currentSheetHasSurface =
      services.currentSheetHasSurface ? services.currentSheetHasSurface : d.currentSheetHasSurface;
  s.getViewWindowField = services.getViewWindowField ? services.getViewWindowField : d.getViewWindowField;
  s.setViewWindowField = services.setViewWindowField ? services.setViewWindowField : d.setViewWindowField;
  s.createStatusBar = services.createStatusBar ? services.createStatusBar : d.createStatusBar;
  s.refreshStatusBar = services.refreshStatusBar ? services.refreshStatusBar : d.refreshStatusBar;
  s.storeGraphFunction = services.storeGraphFunction ? services.storeGraphFunction : d.storeGraphFunction;
  s.graphFunctionsChanged = services.graphFunctionsChanged ? services.graphFunctionsChanged : d.graphFunctionsChanged;
  s.displayText = services.displayText ? services.displayText : d.displayText;
  s.inputNumbers = services.inputNumbers ? services.inputNumbers : d.inputNumbers;
  s.createValuePrompt = services.createValuePrompt ? services.createValuePrompt : d.createValuePrompt;
  s.createValueField = services.createValueField ? services.createValueField : d.createValueField;
  s.computeAutoViewWindow = services.computeAutoViewWindow ? services.computeAutoViewWindow : d.computeAutoViewWindow;
  s.runModifyStepDialog = services.runModifyStepDialog ? services.runModifyStepDialog : d.runModifyStepDialog;
  s.runDrawShadeDialog = services.runDrawShadeDialog ? services.runDrawShadeDialog : d.runDrawShadeDialog;
  s.tableWindowPlotStyle = services.tableWindowPlotStyle ? services.tableWindowPlotStyle : d.tableWindowPlotStyle;
  s.findSequenceFunction = services.findSequenceFunction ? services.findSequenceFunction : d.findSequenceFunction;
  s.sequenceSelected = services.sequenceSelected ? services.sequenceSelected : d.sequenceSelected;
  s.runSketchValuesDialog = services.runSketchValuesDialog ? services.runSketchValuesDialog : d.runSketchValuesDialog;
  s.runSequenceDrawDialog = services.runSequenceDrawDialog ? services.runSequenceDrawDialog : d.runSequenceDrawDialog;
  s.storeViewWindowMemory = services.storeViewWindowMemory ? services.storeViewWindowMemory : d.storeViewWindowMemory;
  s.recallViewWindowMemory =
      services.recallViewWindowMemory ? services.recallViewWindowMemory : d.recallViewWindowMemory;
  s.runDynamicGraphDialog = services.runDynamicGraphDialog ? services.runDynamicGraphDialog : d.runDynamicGraphDialog;
  s.runBuiltinDialog = services.runBuiltinDialog ? services.runBuiltinDialog : d.runBuiltinDialog;
  s.showSliderMark = services.showSliderMark ? services.showSliderMark : d.showSliderMark;
  s.setStatusPointerLayout =
      services.setStatusPointerLayout ? services.setStatusPointerLayout : d.setStatusPointerLayout;
  s.readFunctionAttributeWord =
      services.readFunctionAttributeWord ? services.readFunctionAttributeWord : d.readFunctionAttributeWord;
  s.writeFunctionAttributeWord =
      services.writeFunctionAttributeWord ? services.writeFunctionAttributeWord : d.writeFunctionAttributeWord;
  s.showPointerPosition = services.showPointerPosition ? services.showPointerPosition : d.showPointerPosition;
  s.storeEditorForDynamicGraph =
      services.storeEditorForDynamicGraph ? services.storeEditorForDynamicGraph : d.storeEditorForDynamicGraph;
  s.editorKindOf = services.editorKindOf ? services.editorKindOf : d.editorKindOf;
  s.conicsEditorChanged = services.conicsEditorChanged ? services.conicsEditorChanged : d.conicsEditorChanged;
}

// The sheet is an output of the service; the default returns 0 and leaves it as it was.
int32_t StoreEditorForDynamicGraph(QVModuleWindow* editor, uint8_t* sheet) {
  return Services().storeEditorForDynamicGraph(editor, sheet);
}

// A null window is answered here, so the installed service is asked only about real windows.
GraphEditorKind GraphEditorKindOf(const QVModuleWindow* window) {
  return window != nullptr ? Services().editorKindOf(window) : GraphEditorKind::kNone;
}
bool ConicsEditorChanged() { return Services().conicsEditorChanged(); }

// The coordinates are handed on unchanged; the default shows nothing.
void ShowGraphPointerPosition(GraphWindow* window, int16_t x, int16_t y) {
  Services().showPointerPosition(window, x, y);
}

// The word is meaningful only when the result is true. Together with
// WriteGraphFunctionAttributeWord this allows a read, change and write back of the word.
bool ReadGraphFunctionAttributeWord(int32_t number, uint16_t* word) {
  return Services().readFunctionAttributeWord(number, word);
}

void WriteGraphFunctionAttributeWord(int32_t number, uint16_t word) {
  Services().writeFunctionAttributeWord(number, word);
}

// The service decides which concrete status bar stands behind the pointer; the default is a plain
// PegStatusBar.
PegStatusBar* CreateGraphStatusBar(GraphWindow* window) { return Services().createStatusBar(window); }
// Null is accepted, so a window without a status bar can call this without a test of its own.
void RefreshGraphStatusBar(PegStatusBar* bar) {
  if (bar != nullptr) Services().refreshStatusBar(bar);
}

// The result is the service's own code; without a service it is 32 and the text is dropped.
int32_t StoreGraphFunctionText(int32_t number, uint16_t type, const char* text, const char* text2, uint16_t colour,
                               uint8_t selected) {
  return Services().storeGraphFunction(number, type, text, text2, colour, selected);
}

void NotifyGraphFunctionsChanged(uint32_t rebuild) { Services().graphFunctionsChanged(rebuild); }

// Gives an empty string until a service that can turn tokens into text is installed.
std::string GraphDisplayText(const uint8_t* tokens) { return Services().displayText(tokens); }

// The values are written by the service, if at all; the returned button code tells the caller
// whether to use them.
uint32_t RunGraphInputNumbers(const char* title, const char* label1, OBCD* value1, const char* label2, OBCD* value2,
                              uint32_t prefill, uint32_t withColons, uint16_t firstChar) {
  return Services().inputNumbers(title, label1, value1, label2, value2, prefill, withColons, firstChar);
}

// Lets the application supply its own kind of prompt; the default builds a plain PegPrompt from
// the same four arguments.
PegPrompt* CreateGraphValuePrompt(const PegRect& rect, const char* text, uint16_t id, uint16_t style) {
  return Services().createValuePrompt(rect, text, id, style);
}

PegString* CreateGraphValueField(const PegRect& rect, const char* text, uint16_t id, uint16_t style,
                                 uint16_t maxLength) {
  return Services().createValueField(rect, text, id, style, maxLength);
}

// The window and text reach the service unchanged; 1 is the answer when none is installed.
int32_t ComputeAutoViewWindow(QVModuleWindow* window, const char* text) {
  return Services().computeAutoViewWindow(window, text);
}

uint32_t RunModifyStepDialog() { return Services().runModifyStepDialog(); }

// The parameter is really a pointer, so the array size is not checked. Callers must provide four
// strings, as the service has no other way to learn the count.
uint32_t RunDrawShadeDialog(std::string texts[4], int8_t* style, uint16_t* colour) {
  return Services().runDrawShadeDialog(texts, style, colour);
}

// The default answers 0 for any window, null included.
uint8_t TableWindowPlotStyle(QVModuleWindow* window) { return Services().tableWindowPlotStyle(window); }
// Both outputs are passed on as given, so a replacement service has to cope with null pointers if
// callers leave one out.
int32_t FindSequenceFunction(int32_t number, uint8_t* defined, std::string* text, uint16_t kind) {
  return Services().findSequenceFunction(number, defined, text, kind);
}
uint8_t SequenceSelectedForGraph(int32_t number, uint16_t kind) { return Services().sequenceSelected(number, kind); }

uint32_t RunDynamicGraphDialog() { return Services().runDynamicGraphDialog(); }
// The index and the text go to the service unchanged; when the default cancels, the text is not
// touched.
uint32_t RunBuiltinDialog(uint32_t index, std::string* text) { return Services().runBuiltinDialog(index, text); }

void ShowGraphSliderMark(GraphWindow* window, bool show) { Services().showSliderMark(window, show); }
void SetGraphStatusPointerLayout(GraphWindow* window, bool pointer) {
  Services().setStatusPointerLayout(window, pointer);
}

// Discards all installed callbacks at once by overwriting the table.
void ResetGraphAppServices() { Services() = Defaults(); }

// The three outputs are filled by the service, so they count only when the result is true.
bool FindGraphFunctionByNumber(int32_t number, std::string* text, std::string* second, GraphFunctionInfo* info) {
  return Services().findGraphFunctionByNumber(number, text, second, info);
}

// Sheets 0 to 4 pass; a larger number, such as 7 from a damaged or foreign setting, becomes 0, so
// callers can use the result as an index into five sheets.
uint8_t GetCurrentGraphSheet() {
  const uint8_t sheet = Services().getCurrentGraphSheet();
  return sheet <= 4 ? sheet : 0;
}

bool CurrentSheetHasSurface() { return Services().currentSheetHasSurface(); }

// The field numbers tie these getters to the setters below: 0 is the state flag, 1 the x log flag
// and 2 the y log flag. A service that replaces one of the two callbacks must keep the same
// numbering.
uint8_t IsViewWindowXLog() { return Services().getViewWindowField(1); }
uint8_t IsViewWindowYLog() { return Services().getViewWindowField(2); }
uint8_t GetViewWindowStateFlag() { return Services().getViewWindowField(0); }
void SetViewWindowXLog(uint8_t value) { Services().setViewWindowField(1, value); }
void SetViewWindowYLog(uint8_t value) { Services().setViewWindowField(2, value); }
void SetViewWindowStateFlag(uint8_t value) { Services().setViewWindowField(0, value); }

// values must have room for count numbers, since the service receives only the pointer and the
// count.
uint32_t RunSketchValuesDialog(uint32_t count, OBCD* values, uint16_t startKey) {
  return Services().runSketchValuesDialog(count, values, startKey);
}

// The default returns kNoViewWindowMemory and saves nothing, so callers have to look at the result
// before treating the view as stored.
int32_t StoreViewWindowMemory(const char* folder, const char* name, const ViewWindowRecord& record, bool xLog,
                              bool yLog, bool state) {
  return Services().storeViewWindowMemory(folder, name, record, xLog, yLog, state);
}

// Takes the same folder and name as the store function, and hands the log and state flags back
// through pointers.
int32_t RecallViewWindowMemory(const char* folder, const char* name, ViewWindowRecord* record, bool* xLog,
                               bool* yLog, bool* state) {
  return Services().recallViewWindowMemory(folder, name, record, xLog, yLog, state);
}

// After a cancel from the default, drawType still holds the caller's value.
uint32_t RunSequenceDrawDialog(uint32_t* drawType) { return Services().runSequenceDrawDialog(drawType); }
