// The framework demo's equation rows: a module window whose client area is a
// validating positioning window with three rows (two with a check box and a
// renumbered field y1', y2'; one titled "Initial Condition" with the numeric
// fields t0 and x0), so that the rows can be used and checked headless and
// in the desktop window. Its dump is the rows' (matheditor/rows/rows_dump.h).
#pragma once

#include <cstdint>

struct PegMenuDescription;
class QVMainFrame;
class QVModuleWindow;
namespace rows {
class PositioningWindow;
}

// The demo frame's command that opens the rows in the first slot.
constexpr uint16_t kDemoOpenRows = 2114;
// The window kind of the rows view (its dump's key).
constexpr uint8_t kDemoRowsWindowKind = 226;

// A new rows module window for the frame with the given menu; the focus
// goes to the first row once it is shown (FocusDemoRows).
QVModuleWindow* NewDemoRowsView(QVMainFrame* frame, const PegMenuDescription* menu);
void FocusDemoRows(QVModuleWindow* view);
// The demo's three rows, touching, from the window's client top.
void AddDemoRows(rows::PositioningWindow* window);
// Registers the dump of the rows view.
void RegisterDemoRowsDump();
