// What the graph and window commands of programs ask of the graph window and
// the graph applications: drawing on the graph screen, the graph window's
// mode word, zoom, View Window values and memories, pictures, the table,
// recursion and conic graphs, the table windows, graph-function lookups and
// the refresh of the applications' windows.
//
// The interpreter must not reach into the applications, so they install
// their operations here when they register (SetProgGraphServices). Until an
// operation is installed its default answers: graph-function lookups and
// deletions and the current-sheet write work on main memory directly, pixel
// and point state answer -1 (no graph window), refresh does nothing, and
// every drawing and window operation fails, so that the command gives 135.
#pragma once

#include <cstdint>

namespace prog {

// The folder of the graph functions and the graph settings records.
inline constexpr const char* kGraphFolder = "system";

// A window failure of a graph or window command.
inline constexpr uint16_t kErrWindowFailed = 135;

// The sketch primitives of the drawing commands.
enum SketchPrimitive : uint8_t {
  kSketchCircle,
  kSketchPlot,
  kSketchPlotOn,
  kSketchPlotOff,
  kSketchPlotChange,
  kSketchLine,
  kSketchDistance,
  kSketchHorizontal,
  kSketchVertical,
  kSketchPixelOn,
  kSketchPixelOff,
  kSketchPixelChange,
  kSketchInverse,
  kSketchNormalLine,
  kSketchTangentLine,
};

// What FindGraphFunction reports of the functions of one number.
struct GraphFunctionInfo {
  uint32_t size;        // data size of the first function found (0 none)
  uint32_t secondSize;  // of its partner (yt of an xt function)
  uint8_t type;         // graph type of the function found (0 x, 1 y, 2 r, 3 xt)
  uint8_t selected;     // the selection flag of its type record
};

struct ProgGraphServices {
  // The graph window on screen (0 and its id), else a failure.
  uint16_t (*graphWindowOnScreen)(uint32_t* windowOut);
  // The graph window now on screen, or window 204 opened and prepared
  // without the setup step; 0 and its id, else a failure.
  uint16_t (*currentGraphWindow)(uint32_t* windowOut);
  // Tests and clears the change flag of kind changeKind, creates or brings up
  // the module window and purges its queued messages; 0 or a failure.
  uint16_t (*openWindow)(uint32_t window, uint32_t changeKind);
  // Leaves an interactive function, rebuilds the display areas and, when
  // withSetup, brings the graph in line with the setup; 0 or a failure.
  uint16_t (*prepareGraphWindow)(uint32_t window, bool withSetup);
  // Delivers command as signal 8 of object id command straight to the
  // window's message handler; the window's answer (0 done).
  uint16_t (*sendWindowCommand)(uint32_t window, uint16_t command);
  // Creates a table window (205 or 3003) without showing it, sends it the
  // command and destroys it; the window's answer.
  uint16_t (*buildHiddenTable)(uint32_t window, uint16_t command);
  uint16_t (*modeWord)(uint32_t window);
  void (*setModeWord)(uint32_t window, uint16_t mode);
  void (*redraw)(uint32_t window);
  // 0 or a failure; command 3039 automatic zoom.
  uint16_t (*zoom)(uint32_t window, uint16_t command);
  // Removes the figures that commands drew.
  void (*removeFigures)(uint32_t window);
  // The "ViewWindow" record's state and logarithmic flags and the graph's
  // own logarithmic bits cleared, then preset 3045 with linear axes.
  void (*resetViewWindow)(uint32_t window);
  uint16_t (*drawTableGraph)(uint32_t window, uint8_t connect);
  uint16_t (*drawRecursionGraph)(uint32_t window, uint8_t displayKind, uint8_t second, uint8_t connect);
  uint16_t (*loadConics)(uint32_t window, const char* equationText);
  uint16_t (*drawConics)(uint32_t window);

  // One sketch primitive in world (or pixel) coordinates and an RGB565
  // colour; 0 or an error code.
  uint16_t (*sketch)(uint8_t primitive, const double* values, uint32_t count, uint16_t colour);
  uint16_t (*sketchColour)();
  // The graph of an expression (token text), of list1 to list6 (list > 0)
  // or, with neither, of the selected functions (ownColours: each in its
  // own colour).
  uint16_t (*drawGraph)(const char* expression, uint8_t list, uint16_t colour, bool ownColours);
  // Shading between the two graphs of the list text "{f,g}".
  uint16_t (*drawShade)(const char* listText, const double* bounds, uint8_t boundCount, uint8_t style,
                        uint16_t colour);
  uint16_t (*drawText)(int32_t x, int32_t y, const char* text, uint16_t colour);
  // -1 no graph window, -2 outside, else the pixel's state.
  int32_t (*pixelState)(int32_t x, int32_t y);
  int32_t (*pointState)(double x, double y);
  uint16_t (*loadPicture)(const char* path);
  uint16_t (*savePicture)(const char* path);
  void (*clearPicture)();

  // Graph memories (item type 'P') and View Window memories by name.
  uint16_t (*loadGraphMemory)(const char* folder, const char* name);
  uint16_t (*storeGraphMemory)(const char* folder, const char* name);
  uint16_t (*loadViewWindowMemory)(const char* folder, const char* name);
  uint16_t (*storeViewWindowMemory)(const char* folder, const char* name);
  // View Window: preset 3045 with linear axes; one value (0 xmin .. 8 the
  // last parameter value) validated and written (0 or its code); the
  // logarithmic axes; xdot and ydot from the ranges and the screen.
  uint16_t (*viewWindowDefault)();
  uint16_t (*setViewWindowValue)(uint32_t index, double value);
  uint16_t (*setViewWindowLog)(bool xLog, bool yLog);
  uint16_t (*viewWindowCallUndef)();
  void (*recomputeDots)();

  // Graph functions of "system": FindGraphFunction -> 1 when found.
  uint32_t (*findGraphFunction)(uint32_t number, GraphFunctionInfo* infoOut);
  void (*deleteGraphFunctions)(uint32_t number);
  // Line style (byte 2 of the attributes), selection (byte 3) and colour of
  // every function of the number; 0 or a storage code.
  uint16_t (*setFunctionStyle)(uint32_t number, uint8_t style);
  uint16_t (*setFunctionSelected)(uint32_t number, bool selected);
  uint16_t (*setFunctionColour)(uint32_t number, uint16_t colour);
  uint16_t (*selectSummaryFunction)(uint32_t number);
  // Asks the open graph-application windows to rebuild (1 after a sheet
  // change, 0 after variable changes).
  void (*refresh)(uint32_t argument);
  void (*setCurrentSheet)(uint32_t sheet);
  void (*setSequenceType)(bool recursiveThird);
};

// The services in force (defaults where nothing is installed).
const ProgGraphServices& ProgGraph();
// Installs a set; null members keep their defaults. Null restores all.
void SetProgGraphServices(const ProgGraphServices* services);
// The defaults, for a caller that replaces only some members.
ProgGraphServices DefaultProgGraphServices();

}  // namespace prog

namespace prog {

// The pixel tests of the kernel and the graph window: -1 no graph window,
// -2 outside, else the state of the pixel at pixel or world coordinates;
// the boolean forms tell whether that result is positive.
int32_t GraphPixelTest(int32_t x, int32_t y);
int32_t GraphPointTest(double x, double y);
bool GraphPixelIsOn(int32_t x, int32_t y);
bool GraphPointIsOn(double x, double y);

}  // namespace prog
