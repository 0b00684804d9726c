// Folder apps/pictureplot/gsolve: G-Solve on Picture Plot's curve. Root,
// Max, Min and y-Intercept of the graph's only formula curve or of the
// selected regression curve: the function table built from the curve's
// text, the cursor record a command keeps between its keys, the view the
// searches scan (the View Window record and the plot area in pixels), the
// searches themselves and the session that shows their results in the
// graph window. The searches and the solving steps stand without the
// window (gsolve_searches.h, gsolve_solving.h); only gsolve_session.h
// talks to it, through the services of gsolve_window_services.h.
// It calls the numbers, the kernel's entries, the shared guards of
// plot/graphwindow/ and the shell.
//
// This file: the records.
#pragma once

#include <cstdint>
#include <memory>

#include "numbers/engine/bcd_records.h"
#include "plot/graphwindow/view_window_record.h"

// The G-Solve commands (the ids of the graph window's menu).
constexpr uint32_t kGSolveRoot = 3060, kGSolveMax = 3061, kGSolveMin = 3062, kGSolveYIntercept = 3063;
// The keys: left and right step to the next point, 602 places the cursor
// again after a resize.
constexpr uint16_t kGSolveKeyLeft = 608, kGSolveKeyRight = 609, kGSolveKeyRefresh = 602;
// "Not Found", and "Can't Solve!" (passed between the root steps only).
constexpr uint32_t kGSolveNotFound = 21, kGSolveCantSolve = 27;
// A search whose curve text did not parse: it ends without a message.
constexpr uint32_t kGSolveSilent = 0xFFFF;

// The kind flags of an entry: a function y = f(x), and the flag that
// excludes an entry from G-Solve.
constexpr uint32_t kGSolveFunctionKind = 0x100, kGSolveExcludedKind = 0x800;
constexpr uint32_t kGSolveTokenBufferSize = 30720;
constexpr int32_t kGSolveMaxEntries = 32;

// One function of the table: its kind flags, style byte and colour, and
// its token text (the table's buffer).
struct GSolveFunctionEntry {
  uint32_t kindFlags = 0;
  uint8_t style = 0;
  uint16_t colour = 0;
  const uint8_t* tokens = nullptr;
};

// The function table: G-Solve builds at most one entry, over the token
// buffer the table owns.
struct GSolveFunctionTable {
  int32_t count = 0;
  GSolveFunctionEntry entries[kGSolveMaxEntries];
  std::unique_ptr<uint8_t[]> tokens;
};

// The off-screen flags of a point: 0 inside the plot area.
enum : uint32_t {
  kGSolveAbove = 0x100,
  kGSolveBelow = 0x200,
  kGSolveRightOf = 0x400,
  kGSolveLeftOf = 0x800,
  kGSolveYNotFinite = 0x1000,
  kGSolveXNotFinite = 0x2000,
};

// What the searches scan: the View Window record (xmin, xmax, x dot, ymin,
// ymax, y dot) and the plot area's pixel edges.
struct GSolveView {
  ViewWindowRecord record{};
  int16_t left = 0, right = 0, top = 0, bottom = 0;
};

// A view over the portrait screen's plot area (columns 2 to 310, rows 0 to
// bottom: 424 tall, 208 short) with the dots of the ranges: x dot = (xmax -
// xmin) / 308, y dot = (ymax - ymin) / bottom. What the graph window lays
// out, for the probe, the tests and the benchmarks.
GSolveView GSolveViewOver(const OBCD& xmin, const OBCD& xmax, const OBCD& ymin, const OBCD& ymax, int16_t bottom);

// The cursor record of a command, allocated zeroed by each new command.
struct GSolveCursorRecord {
  OBCD derivative{};      // dy/dx left by the derivative at a candidate point
  OBCD previousResult{};  // x of the point last found (undefined before the first)
  OBCD scanPosition{};    // where the next search starts
  OBCD x{}, y{};          // the point shown
  uint32_t functionFlags = 0;
  uint16_t functionStyle = 0;
  uint32_t derivativeWanted = 0;
  int32_t functionIndex = 0, branch = 0;
  int32_t pixelX = 0, pixelY = 0;
  uint32_t offScreenFlags = 0;
  int32_t command = 0;
  int32_t chosenIndex = 0, chosenBranch = 0;
};

// The pixel column of x (left + (x - xmin) / x dot rounded to the nearest
// integer) and the pixel row of y (bottom - (y - ymin) / y dot rounded),
// with their off-screen flags; a quotient too large for 32 bits counts as
// beyond the edge on its side.
uint32_t XPixelOf(const GSolveView& view, const OBCD& x, int32_t* pixel);
uint32_t YPixelOf(const GSolveView& view, const OBCD& y, int32_t* pixel);
// Both, into the record's pixels and flags.
void ComputeOffScreenFlags(const GSolveView& view, GSolveCursorRecord& record);

// Tokenises the curve's text (calculator text) into the table's buffer and
// makes the one entry of kind 0x100: 0, or the tokeniser's code with an
// empty table. An empty text leaves the table empty (nothing to solve).
int32_t BuildGSolveFunctionTable(GSolveFunctionTable& table, const char* curveText);
