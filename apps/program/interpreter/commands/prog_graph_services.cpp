/*
 * Keeps the one table of graph operations that program commands call, with a default for each
 * operation until an application installs its own. Commands call through ProgGraph();
 * SetProgGraphServices rebuilds the table from MakeDefaults and then copies the non-null members
 * over it, so callers need no null check. The defaults for graph functions and the current sheet
 * work on items of the "system" folder, finding functions by names built from a prefix and a
 * number. The other defaults answer a failure or a fixed value, or do nothing. The pixel tests at
 * the end go through the same table, so their answers depend on the installed set.
 */
#include "apps/program/interpreter/commands/prog_graph_services.h"

#include <cstdio>
#include <cstring>

#include "algebra/core/input/text_variables.h"
#include "storage/memory/calc_error_map.h"
#include "storage/memory/main_memory.h"
#include "storage/memory/settings_records.h"

namespace prog {
namespace {

constexpr uint32_t kGraph2DCount = 2;

// The name prefixes of the functions of one number, in lookup order; the
// shade name is the two-byte letter 0xED 0xB9.
constexpr const char* kFunctionPrefixes[] = {"y", "x", "r", "\xed\xb9", "xt", "yt"};
// Graph types parallel to kFunctionPrefixes, so both arrays must change together: the shade name
// at index 3 counts as type 1 like y, and yt at index 5 as type 3 like xt.
constexpr uint8_t kFunctionTypes[] = {1, 0, 2, 1, 3, 3};
// FindInMainMemory also uses the literal indexes 4 and 5, so xt and yt must keep their places in
// the prefix list.
constexpr uint32_t kPrefixCount = sizeof kFunctionPrefixes / sizeof kFunctionPrefixes[0];

// The prefix is an index below kPrefixCount: 4 with number 12 gives "xt12". Two prefix bytes, ten
// digits and the terminator make 13 bytes at most, so the callers' 16-byte buffers hold any 32-bit
// number.
void FunctionName(char* out, size_t size, uint32_t prefix, uint32_t number) {
  std::snprintf(out, size, "%s%u", kFunctionPrefixes[prefix], number);
}

// These defaults exist per signature, not per service: FailCommand answers for sendWindowCommand,
// buildHiddenTable and zoom alike. They leave out parameters unwritten, so a window id may be used
// only after a 0.
uint16_t NoWindow(uint32_t*) { return kErrWindowFailed; }
uint16_t FailOpen(uint32_t, uint32_t) { return kErrWindowFailed; }
uint16_t FailPrepare(uint32_t, bool) { return kErrWindowFailed; }
uint16_t FailCommand(uint32_t, uint16_t) { return kErrWindowFailed; }
uint16_t NoMode(uint32_t) { return 0; }
void IgnoreMode(uint32_t, uint16_t) {}
void IgnoreWindow(uint32_t) {}
uint16_t FailConnect(uint32_t, uint8_t) { return kErrWindowFailed; }
uint16_t FailRecursion(uint32_t, uint8_t, uint8_t, uint8_t) { return kErrWindowFailed; }
uint16_t FailConicsText(uint32_t, const char*) { return kErrWindowFailed; }
uint16_t FailWindow(uint32_t) { return kErrWindowFailed; }
uint16_t FailSketch(uint8_t, const double*, uint32_t, uint16_t) { return kErrWindowFailed; }
// The caller takes this result as a colour and has no error to test for, so the default must be a
// colour and not kErrWindowFailed.
uint16_t BlueSketch() { return 0x633F; }
uint16_t FailGraph(const char*, uint8_t, uint16_t, bool) { return kErrWindowFailed; }
uint16_t FailShade(const char*, const double*, uint8_t, uint8_t, uint16_t) { return kErrWindowFailed; }
uint16_t FailText(int32_t, int32_t, const char*, uint16_t) { return kErrWindowFailed; }
// Being negative, this answer also makes GraphPixelIsOn and GraphPointIsOn false.
int32_t NoPixel(int32_t, int32_t) { return -1; }
int32_t NoPoint(double, double) { return -1; }
uint16_t FailPath(const char*) { return kErrWindowFailed; }
void NoPicture() {}
uint16_t FailMemory(const char*, const char*) { return kErrWindowFailed; }
uint16_t FailPlain() { return kErrWindowFailed; }
uint16_t FailValue(uint32_t, double) { return kErrWindowFailed; }
uint16_t FailLog(bool, bool) { return kErrWindowFailed; }
void NoDots() {}
void NoRefresh(uint32_t) {}
void NoSequenceType(bool) {}

// The attribute block of a function item whose header carries one (format
// word 4 at offset 8); false for another item.
bool ReadAttributes(const char* name, uint8_t words[8]) {
  uint32_t format = 0;
  // The format test comes before the attribute read, so an item with another header layout is not
  // read as if it had the block; the caller's words stay as they were.
  if (McsReadItemData(kGraphFolder, name, 8, 4, &format) != 0 || format != 4) return false;
  return ReadTextVarAttributes(kGraphFolder, name, words) == 0;
}

// Reports the first name that exists in prefix order and stops there: with both y3 and r3 stored,
// number 3 gives type 1 and the size of y3. The info is cleared first, so a miss returns 0 with
// zero fields, and an item without an attribute block reports selected as 0.
uint32_t FindInMainMemory(uint32_t number, GraphFunctionInfo* info) {
  *info = {};
  for (uint32_t i = 0; i < kPrefixCount; ++i) {
    char name[16];
    FunctionName(name, sizeof name, i, number);
    uint8_t type = 0;
    uint8_t* record = nullptr;
    uint8_t* data = nullptr;
    uint32_t size = 0;
    if (McsFindItem(kGraphFolder, name, &type, &record, &data, &size) != 0) continue;
    info->size = size;
    info->type = kFunctionTypes[i];
    uint8_t words[8] = {};
    if (ReadAttributes(name, words)) info->selected = words[3];
    // Only xt looks for a partner. A yt without its xt is found at index 5 instead, with type 3
    // and secondSize 0. The partner lookup may overwrite type, record and data because info
    // already holds what is needed of the first item.
    if (i == 4) {
      char partner[16];
      FunctionName(partner, sizeof partner, 5, number);
      uint32_t partnerSize = 0;
      if (McsFindItem(kGraphFolder, partner, &type, &record, &data, &partnerSize) == 0)
        info->secondSize = partnerSize;
    }
    return 1;
  }
  return 0;
}

// Unlike the lookup, this does not stop at the first name that exists; results are ignored because
// a number seldom has every kind of function.
void DeleteInMainMemory(uint32_t number) {
  for (uint32_t i = 0; i < kPrefixCount; ++i) {
    char name[16];
    FunctionName(name, sizeof name, i, number);
    McsDeleteItem(kGraphFolder, name);
  }
}

// Writes bytes [offset, offset + count) of the attribute block of every
// function of the number that exists.
uint16_t WriteAttributeField(uint32_t number, uint32_t offset, const uint8_t* bytes, uint32_t count) {
  // The whole 8-byte block is read, patched and written back, so the other fields keep their
  // values; offset + count must not exceed 8. Names without a block are skipped, so a number with
  // no functions gives 0. A failed write ends the loop, and functions written before it keep the
  // new value.
  for (uint32_t i = 0; i < kPrefixCount; ++i) {
    char name[16];
    FunctionName(name, sizeof name, i, number);
    uint8_t words[8] = {};
    if (!ReadAttributes(name, words)) continue;
    std::memcpy(words + offset, bytes, count);
    if (int32_t code = WriteTextVarAttributes(kGraphFolder, name, words))
      return static_cast<uint16_t>(McsErrorToCalcError(code));
  }
  return 0;
}

uint16_t StyleInMainMemory(uint32_t number, uint8_t style) { return WriteAttributeField(number, 2, &style, 1); }

uint16_t SelectInMainMemory(uint32_t number, bool selected) {
  const uint8_t flag = selected ? 1 : 0;
  return WriteAttributeField(number, 3, &flag, 1);
}

// Fills bytes 4 and 5 of the block in the machine's own byte order, so a reader must copy them
// back the same way.
uint16_t ColourInMainMemory(uint32_t number, uint16_t colour) {
  uint8_t bytes[2];
  std::memcpy(bytes, &colour, 2);
  return WriteAttributeField(number, 4, bytes, 2);
}

// The summary table tabulates one function of a sheet.
uint16_t SummaryInMainMemory(uint32_t number) {
  // Integer division finds the first number of the sheet's block of 20: for 27, 26 / 20 * 20 + 1 =
  // 21, so 21 to 40 are visited. The number must be at least 1, as the subtraction is unsigned.
  const uint32_t first = (number - 1) / 20 * 20 + 1;
  for (uint32_t n = first; n < first + 20; ++n)
    if (uint16_t code = SelectInMainMemory(n, n == number)) return code;
  return 0;
}

// The current sheet is element 0 of "Graph2D", which a fresh calculator
// does not hold yet: the write creates it.
void SheetInMainMemory(uint32_t sheet) {
  WriteSettingsRecordElement("Graph2D", kGraph2DCount, 0, static_cast<int32_t>(sheet));
}

// Every member starts null, so each needs an assignment here: callers such as GraphPixelTest call
// the pointer without a check. A new service also needs a Take line in SetProgGraphServices, or
// its installed version is ignored.
ProgGraphServices MakeDefaults() {
  ProgGraphServices s{};
  s.graphWindowOnScreen = NoWindow;
  s.currentGraphWindow = NoWindow;
  s.openWindow = FailOpen;
  s.prepareGraphWindow = FailPrepare;
  s.sendWindowCommand = FailCommand;
  s.buildHiddenTable = FailCommand;
  s.modeWord = NoMode;
  s.setModeWord = IgnoreMode;
  s.redraw = IgnoreWindow;
  s.zoom = FailCommand;
  s.removeFigures = IgnoreWindow;
  s.resetViewWindow = IgnoreWindow;
  s.drawTableGraph = FailConnect;
  s.drawRecursionGraph = FailRecursion;
  s.loadConics = FailConicsText;
  s.drawConics = FailWindow;
  s.sketch = FailSketch;
  s.sketchColour = BlueSketch;
  s.drawGraph = FailGraph;
  s.drawShade = FailShade;
  s.drawText = FailText;
  s.pixelState = NoPixel;
  s.pointState = NoPoint;
  s.loadPicture = FailPath;
  s.savePicture = FailPath;
  s.clearPicture = NoPicture;
  s.loadGraphMemory = FailMemory;
  s.storeGraphMemory = FailMemory;
  s.loadViewWindowMemory = FailMemory;
  s.storeViewWindowMemory = FailMemory;
  s.viewWindowDefault = FailPlain;
  s.setViewWindowValue = FailValue;
  s.setViewWindowLog = FailLog;
  s.viewWindowCallUndef = FailPlain;
  s.recomputeDots = NoDots;
  s.findGraphFunction = FindInMainMemory;
  s.deleteGraphFunctions = DeleteInMainMemory;
  s.setFunctionStyle = StyleInMainMemory;
  s.setFunctionSelected = SelectInMainMemory;
  s.setFunctionColour = ColourInMainMemory;
  s.selectSummaryFunction = SummaryInMainMemory;
  s.refresh = NoRefresh;
  s.setCurrentSheet = SheetInMainMemory;
  s.setSequenceType = NoSequenceType;
  return s;
}

ProgGraphServices g_services = MakeDefaults();

// Copies the installed members over the defaults.
template <typename T>
void Take(T& target, T source) {
  if (source != nullptr) target = source;
}

}  // namespace

// The reference is to the live table, which later installs change in place.
const ProgGraphServices& ProgGraph() { return g_services; }

ProgGraphServices DefaultProgGraphServices() { return MakeDefaults(); }

void SetProgGraphServices(const ProgGraphServices* s) {
  // Starting again from the defaults makes a set replace the earlier one and not add to it: after
  // a set with only zoom, one with only sketch brings the default zoom back. The argument must not
  // point to the table ProgGraph() returns, since this line overwrites it before the copies read
  // it.
  g_services = MakeDefaults();
  if (s == nullptr) return;
  ProgGraphServices& g = g_services;
  Take(g.graphWindowOnScreen, s->graphWindowOnScreen);
  Take(g.currentGraphWindow, s->currentGraphWindow);
  Take(g.openWindow, s->openWindow);
  Take(g.prepareGraphWindow, s->prepareGraphWindow);
  Take(g.sendWindowCommand, s->sendWindowCommand);
  Take(g.buildHiddenTable, s->buildHiddenTable);
  Take(g.modeWord, s->modeWord);
  Take(g.setModeWord, s->setModeWord);
  Take(g.redraw, s->redraw);
  Take(g.zoom, s->zoom);
  Take(g.removeFigures, s->removeFigures);
  Take(g.resetViewWindow, s->resetViewWindow);
  Take(g.drawTableGraph, s->drawTableGraph);
  Take(g.drawRecursionGraph, s->drawRecursionGraph);
  Take(g.loadConics, s->loadConics);
  Take(g.drawConics, s->drawConics);
  Take(g.sketch, s->sketch);
  Take(g.sketchColour, s->sketchColour);
  Take(g.drawGraph, s->drawGraph);
  Take(g.drawShade, s->drawShade);
  Take(g.drawText, s->drawText);
  Take(g.pixelState, s->pixelState);
  Take(g.pointState, s->pointState);
  Take(g.loadPicture, s->loadPicture);
  Take(g.savePicture, s->savePicture);
  Take(g.clearPicture, s->clearPicture);
  Take(g.loadGraphMemory, s->loadGraphMemory);
  Take(g.storeGraphMemory, s->storeGraphMemory);
  Take(g.loadViewWindowMemory, s->loadViewWindowMemory);
  Take(g.storeViewWindowMemory, s->storeViewWindowMemory);
  Take(g.viewWindowDefault, s->viewWindowDefault);
  Take(g.setViewWindowValue, s->setViewWindowValue);
  Take(g.setViewWindowLog, s->setViewWindowLog);
  Take(g.viewWindowCallUndef, s->viewWindowCallUndef);
  Take(g.recomputeDots, s->recomputeDots);
  Take(g.findGraphFunction, s->findGraphFunction);
  Take(g.deleteGraphFunctions, s->deleteGraphFunctions);
  Take(g.setFunctionStyle, s->setFunctionStyle);
  Take(g.setFunctionSelected, s->setFunctionSelected);
  Take(g.setFunctionColour, s->setFunctionColour);
  Take(g.selectSummaryFunction, s->selectSummaryFunction);
  Take(g.refresh, s->refresh);
  Take(g.setCurrentSheet, s->setCurrentSheet);
  Take(g.setSequenceType, s->setSequenceType);
}

// The boolean pixel tests the kernel and the graph window call.
int32_t GraphPixelTest(int32_t x, int32_t y) { return ProgGraph().pixelState(x, y); }
int32_t GraphPointTest(double x, double y) { return ProgGraph().pointState(x, y); }
// No window (-1) and outside (-2) read the same as an unlit pixel here; a caller that must tell
// them apart uses GraphPixelTest.
bool GraphPixelIsOn(int32_t x, int32_t y) { return GraphPixelTest(x, y) > 0; }
bool GraphPointIsOn(double x, double y) { return GraphPointTest(x, y) > 0; }

}  // namespace prog
