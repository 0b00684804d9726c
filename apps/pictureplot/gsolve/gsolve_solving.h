// The steps of a G-Solve command that stand without the window: choosing
// the curve by its first visible point, solving the command at the
// confirmed curve, stepping to the next point on a cursor key, and the
// status text of the point. The session (gsolve_session.h) shows what
// they answer.
#pragma once

#include <cstdint>

#include "apps/pictureplot/gsolve/gsolve_records.h"
#include "storage/objects/qv_string.h"

// The answers of choosing.
constexpr int32_t kGSolveDone = 0, kGSolveNothing = 1, kGSolveCancelled = 2, kGSolveConfirmed = 5;

// The first entry of kind 0x100 (and not 0x800) and its first point inside
// the plot area, walking the columns from the left (the last column's
// point when no y lies inside but some is a finite number): 5 with the
// point in the record and the entry confirmed, 1 when there is no such
// entry or no finite value, 2 with *error the evaluation's code.
int32_t ChooseGSolveCurve(const GSolveView& view, const GSolveFunctionTable& table, GSolveCursorRecord& record,
                          uint32_t* error);
// The record's command at the confirmed curve, from xmin rightwards: 0 with
// the point, its flags, the previous result and the scan position; else
// the code to show (21 "Not Found" or the evaluation's), or kGSolveSilent.
// derivativeWanted is set for Root when setup byte 22 is 1.
uint32_t SolveGSolveCommand(const GSolveView& view, const GSolveFunctionTable& table, GSolveCursorRecord& record);
// Key 608 or 609: the next point in that direction, or the point kept when
// there is none (0 either way), or the code to show; the flags follow the
// point.
uint32_t StepGSolveKey(const GSolveView& view, const GSolveFunctionTable& table, GSolveCursorRecord& record,
                       uint16_t key);
// "x,y:(X,Y)" of the record's point.
QVString GSolveStatusText(const GSolveCursorRecord& record);
