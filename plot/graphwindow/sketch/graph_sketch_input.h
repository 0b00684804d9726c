// The Sketch menu's figures by pen and by keys. The commands Plot, Line,
// Text, Circle, Vertical, Horizontal and Distance put the window into the
// state that waits for the figure's first point; a press and a release in
// those states draw a rubber-band preview while the pen moves and commit the
// figure on release (setup byte 26: 1 its equation at once, 2 kept until
// EXE); a value key typed instead opens the figure's entry dialog (the
// commands 3029 to 3034) started with that key.
#pragma once

#include <cstdint>

#include "guikit/core/peg_rect.h"

class GraphWindow;
struct PegMessage;

// Plot, Line, Text, Circle, Vertical, Horizontal, Distance and the key
// entries 3029 to 3034.
bool IsSketchCommand(uint16_t command);
// Runs one of them; message is the command's (the key entries take the
// starting key from its first payload word).
void RunSketchCommand(GraphWindow& window, uint16_t command, const PegMessage& message);

// The states of a sketch under way: waiting for the first point (9, 14, 16,
// 18, 23, 26, 32), dragging a point (their successors and 11, 20, 33 to 35)
// and waiting for EXE (13, 22, 25, 28).
bool IsSketchState(int32_t state);

// A key in a sketch state: EXE commits a waiting figure, a value key opens
// the entry dialog of a sketch waiting for its first point; true when the
// key was taken (ESC never is: the window leaves the function).
bool HandleSketchKey(GraphWindow& window, const PegMessage& message);

// A pointer message in a sketch state, with the pointer relative to the
// window's client area: true when it was consumed, false when it goes on to
// the module window (a press after moving the state on, a release outside
// the bitmap window).
bool HandleSketchPointer(GraphWindow& window, const PegMessage& message, const PegPoint& point);
