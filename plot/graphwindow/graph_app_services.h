// What the graph window asks of the Graph & Table application above it: the
// stored graph functions, the current sheet of "Graph2D" and the fields of
// the "ViewWindow" record. The application installs its own services when it
// lands; until then (and in tests) the defaults answer: no function found,
// the sheet from element 0 of "Graph2D", the record's fields through
// storage's accessors, the kit's plain status bar.
#pragma once

#include <cstdint>
#include <string>

#include "guikit/core/peg_rect.h"
#include "numbers/engine/bcd_records.h"

class GraphWindow;
struct ViewWindowRecord;
class PegPrompt;
class PegStatusBar;
class PegString;
class QVModuleWindow;

// The application's editors that Dynamic Graph and the sliders tell apart.
enum class GraphEditorKind : uint8_t { kNone, kFunctions, kConics };

// The type record of a stored graph function.
struct GraphFunctionInfo {
  uint16_t typeCode = 0;  // 3123 y=, 3124 parametric, 3125 r=, 3126 x=, 3127-3134 inequalities, 3199
  uint8_t lineStyle = 0;  // the style its graph is drawn with
  uint8_t selected = 0;   // selected for drawing
  uint16_t colour = 0;    // RGB565
};

struct GraphAppServices {
  // The function of that number (1 to 100): its text, the y-text of a
  // parametric function in second, and its type record; false when absent.
  bool (*findGraphFunctionByNumber)(int32_t number, std::string* text, std::string* second,
                                    GraphFunctionInfo* info) = nullptr;
  uint8_t (*getCurrentGraphSheet)() = nullptr;  // 0 to 4
  // True when one of the twenty 3D surfaces of the current 3D sheet exists;
  // the default (no 3D graph application) answers false.
  bool (*currentSheetHasSurface)() = nullptr;
  uint8_t (*getViewWindowField)(uint32_t field) = nullptr;  // 0 state, 1 x log, 2 y log
  void (*setViewWindowField)(uint32_t field, uint8_t value) = nullptr;
  // The graph window's status bar (the graph status bar it shares with the
  // table windows); the default is the kit's plain status bar.
  PegStatusBar* (*createStatusBar)(GraphWindow* window) = nullptr;
  // A status bar made by createStatusBar shows the current setup again
  // (angle unit, complex mode) and is redrawn; the default does nothing.
  void (*refreshStatusBar)(PegStatusBar* bar) = nullptr;
  // Stores a typed text as function number (1 to 100) of the type with the
  // colour and selection (text2: the y-text of a parametric function): 0 or
  // the code; the default stores nothing and answers 32.
  int32_t (*storeGraphFunction)(int32_t number, uint16_t type, const char* text, const char* text2,
                                uint16_t colour, uint8_t selected) = nullptr;
  // Tells the open function editors and graph windows that the functions
  // changed (rebuild: the editors' notebooks too); the default does nothing.
  void (*graphFunctionsChanged)(uint32_t rebuild) = nullptr;
  // The display text of a stored token text; the default answers "".
  std::string (*displayText)(const uint8_t* tokens) = nullptr;
  // The number dialog ("Enter Value", the zoom factors, the bounds): one
  // number when label2 or value2 is null; the modal result, the numbers
  // written only with 1002. The default answers 1003 (Cancel).
  uint32_t (*inputNumbers)(const char* title, const char* label1, OBCD* value1, const char* label2, OBCD* value2,
                           uint32_t prefill, uint32_t withColons, uint16_t firstChar) = nullptr;
  // The caption-plus-number read-out and the value field of the dialogs;
  // the defaults are the kit's plain prompt and text field.
  PegPrompt* (*createValuePrompt)(const PegRect& rect, const char* text, uint16_t id, uint16_t style) = nullptr;
  PegString* (*createValueField)(const PegRect& rect, const char* text, uint16_t id, uint16_t style,
                                 uint16_t maxLength) = nullptr;
  // The automatic View Window while the state flag is set: computed from
  // the text (null: the first selected y= function) and stored; 0, or 1
  // when there is none or it failed (its error shown). The window is a
  // graph window, or a module window that names its own function text (the
  // differential calculus's). The default answers 1.
  int32_t (*computeAutoViewWindow)(QVModuleWindow* window, const char* text) = nullptr;
  // The Modify step dialog: 1002 after OK (the step stored in "GconWStep"),
  // else 1003. The default answers 1003.
  uint32_t (*runModifyStepDialog)() = nullptr;
  // The Draw Shade dialog over texts (lower, upper, x min, x max), the line
  // style and the colour, all written back only with 1002. The default
  // answers 1003.
  uint32_t (*runDrawShadeDialog)(std::string texts[4], int8_t* style, uint16_t* colour) = nullptr;
  // The byte a table window keeps for drawing its table graph (the
  // application knows its table windows); 0 for any other window, and the
  // default answers 0.
  uint8_t (*tableWindowPlotStyle)(QVModuleWindow* window) = nullptr;
  // The Sequence application's sequence function number (1 to 3: a, b, c)
  // of the kind (3136 to 3140): 0, with *defined set when it is stored and
  // *text its text. The default counts every one as defined, with no text.
  int32_t (*findSequenceFunction)(int32_t number, uint8_t* defined, std::string* text, uint16_t kind) = nullptr;
  // Whether sequence number (1 to 3) of the kind is selected for drawing;
  // the default answers 1.
  uint8_t (*sequenceSelected)(int32_t number, uint16_t kind) = nullptr;
  // The sketch entry dialogs: count 3 the circle's (x, y, radius), 4 the
  // line's (x1, y1, x2, y2), the first field started with the typed key (0
  // none); the modal result, the values written only with 1002. The
  // default answers 1003.
  uint32_t (*runSketchValuesDialog)(uint32_t count, OBCD* values, uint16_t startKey) = nullptr;
  // The sequence draw's "Type" dialog: *drawType 0 the terms, 1 the sums,
  // written with 1002. The default answers 1003.
  uint32_t (*runSequenceDrawDialog)(uint32_t* drawType) = nullptr;
  // View Window memories by name: the record with its x-log, y-log and
  // state flags stored or read back; 0 or the code. The defaults answer 2.
  int32_t (*storeViewWindowMemory)(const char* folder, const char* name, const ViewWindowRecord& record, bool xLog,
                                   bool yLog, bool state) = nullptr;
  int32_t (*recallViewWindowMemory)(const char* folder, const char* name, ViewWindowRecord* record, bool* xLog,
                                    bool* yLog, bool* state) = nullptr;
  // The Dynamic Graph dialog: 1020 after OK (the mode, the names and the
  // ranges written), else 1003. The default answers 1003.
  uint32_t (*runDynamicGraphDialog)() = nullptr;
  // The Built-in function dialog of template index 0 to 10: 1002 with
  // *text the function ("y=..."), else 1003. The default answers 1003.
  uint32_t (*runBuiltinDialog)(uint32_t index, std::string* text) = nullptr;
  // The slider mark in the window's status bar shown (Minimize) or
  // emptied; the default does nothing.
  void (*showSliderMark)(GraphWindow* window, bool show) = nullptr;
  // The window's status bar switched to its one-field pointer read-out
  // (pointer true) or back to its setting fields; the default does nothing.
  void (*setStatusPointerLayout)(GraphWindow* window, bool pointer) = nullptr;
  // The attribute word of graph function number (1 to 100) that a drawing
  // in one colour swaps for the time of the draw: its colour (RGB565). The
  // read is false when the function does not exist; the defaults find none
  // and write nothing.
  bool (*readFunctionAttributeWord)(int32_t number, uint16_t* word) = nullptr;
  void (*writeFunctionAttributeWord)(int32_t number, uint16_t word) = nullptr;
  // The pointer's position (a pixel of the window's client area) in the
  // window's status bar while the bar is in its pointer layout; the default
  // does nothing.
  void (*showPointerPosition)(GraphWindow* window, int16_t x, int16_t y) = nullptr;
  // Before Dynamic Graph starts, the editor beside the graph window stores
  // what is typed in it: the function editor its edited lines, unchecked
  // and deleting the functions of emptied lines, with *sheet its notebook's
  // current sheet; the conics editor its line as the conics equation. 0, or
  // non-zero when a line could not be stored (the command then stops). The
  // default stores nothing and answers 0.
  int32_t (*storeEditorForDynamicGraph)(QVModuleWindow* editor, uint8_t* sheet) = nullptr;
  // Which of the application's editors the window is (the function editor,
  // the conics editor, or none); the default answers none.
  GraphEditorKind (*editorKindOf)(const QVModuleWindow* window) = nullptr;
  // Whether main memory changed since the conics editor last looked (its
  // change flag tested and cleared); the default answers false.
  bool (*conicsEditorChanged)() = nullptr;
};

// Installs the services (a null member keeps its default).
void SetGraphAppServices(const GraphAppServices& services);
void ResetGraphAppServices();

bool FindGraphFunctionByNumber(int32_t number, std::string* text, std::string* second, GraphFunctionInfo* info);
// The first byte of element 0 of "Graph2D" in the default; 0 to 4 (a value
// above 4 reads as 0).
uint8_t GetCurrentGraphSheet();
bool CurrentSheetHasSurface();
PegStatusBar* CreateGraphStatusBar(GraphWindow* window);
void RefreshGraphStatusBar(PegStatusBar* bar);
int32_t StoreGraphFunctionText(int32_t number, uint16_t type, const char* text, const char* text2, uint16_t colour,
                               uint8_t selected);
void NotifyGraphFunctionsChanged(uint32_t rebuild);
std::string GraphDisplayText(const uint8_t* tokens);
uint32_t RunGraphInputNumbers(const char* title, const char* label1, OBCD* value1, const char* label2, OBCD* value2,
                              uint32_t prefill, uint32_t withColons, uint16_t firstChar);
PegPrompt* CreateGraphValuePrompt(const PegRect& rect, const char* text, uint16_t id, uint16_t style);
PegString* CreateGraphValueField(const PegRect& rect, const char* text, uint16_t id, uint16_t style,
                                 uint16_t maxLength);
int32_t ComputeAutoViewWindow(QVModuleWindow* window, const char* text);
uint32_t RunModifyStepDialog();
uint32_t RunDrawShadeDialog(std::string texts[4], int8_t* style, uint16_t* colour);
uint8_t TableWindowPlotStyle(QVModuleWindow* window);
int32_t FindSequenceFunction(int32_t number, uint8_t* defined, std::string* text, uint16_t kind);
uint8_t SequenceSelectedForGraph(int32_t number, uint16_t kind);
uint32_t RunSketchValuesDialog(uint32_t count, OBCD* values, uint16_t startKey);
uint32_t RunSequenceDrawDialog(uint32_t* drawType);
int32_t StoreViewWindowMemory(const char* folder, const char* name, const ViewWindowRecord& record, bool xLog,
                              bool yLog, bool state);
int32_t RecallViewWindowMemory(const char* folder, const char* name, ViewWindowRecord* record, bool* xLog,
                               bool* yLog, bool* state);
uint32_t RunDynamicGraphDialog();
uint32_t RunBuiltinDialog(uint32_t index, std::string* text);
void ShowGraphSliderMark(GraphWindow* window, bool show);
void SetGraphStatusPointerLayout(GraphWindow* window, bool pointer);
bool ReadGraphFunctionAttributeWord(int32_t number, uint16_t* word);
void WriteGraphFunctionAttributeWord(int32_t number, uint16_t word);
void ShowGraphPointerPosition(GraphWindow* window, int16_t x, int16_t y);
int32_t StoreEditorForDynamicGraph(QVModuleWindow* editor, uint8_t* sheet);
GraphEditorKind GraphEditorKindOf(const QVModuleWindow* window);
bool ConicsEditorChanged();
uint8_t IsViewWindowXLog();
uint8_t IsViewWindowYLog();
uint8_t GetViewWindowStateFlag();
void SetViewWindowXLog(uint8_t value);
void SetViewWindowYLog(uint8_t value);
void SetViewWindowStateFlag(uint8_t value);
