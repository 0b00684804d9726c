// What the graph window asks of the Graph & Table application above it: the
// stored graph functions, the current sheet of "Graph2D" and the fields of
// the "ViewWindow" record. The application installs its own services when it
// lands; until then (and in tests) the defaults answer: no function found,
// the sheet from element 0 of "Graph2D", the record's fields through
// storage's accessors, the kit's plain status bar.
#pragma once

#include <cstdint>
#include <string>

class GraphWindow;
class PegStatusBar;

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
  uint8_t (*getViewWindowField)(uint32_t field) = nullptr;  // 0 state, 1 x log, 2 y log
  void (*setViewWindowField)(uint32_t field, uint8_t value) = nullptr;
  // The graph window's status bar (the graph status bar it shares with the
  // table windows); the default is the kit's plain status bar.
  PegStatusBar* (*createStatusBar)(GraphWindow* window) = nullptr;
};

// Installs the services (a null member keeps its default).
void SetGraphAppServices(const GraphAppServices& services);
void ResetGraphAppServices();

bool FindGraphFunctionByNumber(int32_t number, std::string* text, std::string* second, GraphFunctionInfo* info);
// The first byte of element 0 of "Graph2D" in the default; 0 to 4 (a value
// above 4 reads as 0).
uint8_t GetCurrentGraphSheet();
PegStatusBar* CreateGraphStatusBar(GraphWindow* window);
uint8_t IsViewWindowXLog();
uint8_t IsViewWindowYLog();
uint8_t GetViewWindowStateFlag();
void SetViewWindowXLog(uint8_t value);
void SetViewWindowYLog(uint8_t value);
void SetViewWindowStateFlag(uint8_t value);
