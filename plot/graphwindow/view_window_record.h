// Folder plot/graphwindow: the graph window of the function-graph
// applications and the View Window it draws in, with its rooms: the plot
// engine (engine/), Modify and Dynamic Graph (dynamic/), the overlays, the
// current point and the analyses (point/), conics, the background picture
// (picture/), the window variants, the sketches, the cursor modes and the
// data graphs. It calls the numbers, storage, the kernel's text library,
// the framework and the shell; the Graph & Table application above it is
// reached only through the hook table of graph_app_services.h.
//
// The View Window record: eleven decimals kept in system variables of the
// folder "system" and shared by every graph, with the recentring that ties a
// linear axis to its dot size, the validation codes, the presets of the zoom
// commands and the two kept copies behind Zoom Original and Zoom Previous.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

struct ViewWindowRecord {
  OBCD xmin, xmax, xscl, xdot;
  OBCD ymin, ymax, yscl, ydot;
  OBCD tmin, tmax, tstep;  // t-theta min, max and step
};
static_assert(sizeof(ViewWindowRecord) == 132);

constexpr int kViewWindowFieldCount = 11;
// The fields in table order, and the two-byte token names of their system
// variables (xmin 0xE41A ... yscl 0xE420, ydot 0xE4D0, t-theta 0xE421-0xE423).
extern OBCD ViewWindowRecord::* const kViewWindowFields[kViewWindowFieldCount];
extern const char* const kViewWindowTokens[kViewWindowFieldCount];
// System variable 0xE4DB: the angle unit in force when the record was stored.
extern const char kViewWindowAngleUnitToken[3];

// The command ids of the presets.
enum : uint32_t {
  kPresetInitial = 3045,
  kPresetTrigonometric = 3046,
  kPresetQuickLog = 3047,
  kPresetQuickExp = 3048,
  kPresetQuickSquare = 3049,
  kPresetQuickMinusSquare = 3050,
  kPresetStandard = 3051,
  kPresetDistribution = 3203,
};

// The View Window codes.
enum : uint32_t {
  kViewInvalidRange = 28,     // "Invalid Range Value"
  kViewInvalidValue = 48,     // "Invalid View Window Value"
  kViewMaxBelowMin = 81,      // "Maximum value needs to be larger than minimum."
  kViewLogNotPositive = 82,   // "View Window settings for log contain a 0 or negative value."
  kViewNegativeScale = 83,    // "Negative Value Set in Scale"
  kViewOutOfRange = 84,       // "View Window value is out of range."
};

// Dots from the centre to the edge of the half-height plot area: x 154 and
// y 92 on the portrait screen; y 104 for the Picture Plot windows.
int32_t ViewWindowXHalfSpan();
int32_t ViewWindowYHalfSpan(bool picturePlot);
// min and max become centre ∓ k × dot, centre = (min + max) / 2.
void RecentreViewRange(OBCD& min, OBCD& max, const OBCD& dot, int32_t k);

// Reads the eleven variables (after converting the t-theta values to the
// angle unit), recentres the linear axes and validates: 0, 48 or 84. The
// record keeps what was read even when a code comes back.
uint32_t LoadViewWindowVariables(ViewWindowRecord& out);
// Writes the eleven variables and the angle unit (setup byte 2) into
// 0xE4DB; no validation, no recentring.
void StoreViewWindowVariables(const ViewWindowRecord& record);

// The preset of a zoom command (x and y only; ids without one leave the
// record as it is) and the t-theta preset of the angle unit.
void LoadViewWindowPreset(ViewWindowRecord& record, uint32_t commandId);
void LoadTThetaPreset(ViewWindowRecord& record);

// The two kept copies, one of each for the whole program, with the
// logarithmic-axis flags in force when they were kept. Keeping the original
// marks the previous one absent; restoring sets the flags to the kept ones
// and answers 1 when the slot is absent (the record untouched).
uint32_t KeepOriginalViewWindow(const ViewWindowRecord& record, bool toLogForm);
uint32_t RestoreOriginalViewWindow(ViewWindowRecord& out);
uint32_t KeepPreviousViewWindow(const ViewWindowRecord& record);
uint32_t RestorePreviousViewWindow(ViewWindowRecord& out);
// Both slots absent (a fresh program).
void ForgetKeptViewWindows();
