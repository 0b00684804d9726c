// The runner of the list calculations: checks and prepares the request's
// lists (work lists "staHCALX/Y/F" of "@APLWORK" where a list needs
// converting), runs one- and two-variable statistics, the regressions and
// the box statistics into the request's result area, stores the results as
// the statistics result variables, reads them back, evaluates a fitted
// model and copies residuals.
#pragma once

#include <cstdint>

#include "statistics/commands/app_services.h"

// One stored result of a list calculation: a slot of the result area and
// the result variable it is stored as.
struct StatStoredSlot {
  int8_t slot;
  uint16_t token;
};
struct StatStoredTable {
  const StatStoredSlot* vars;
  int count;
};
// The stored variables of a list calculation type (1 to 14), in the order
// they are stored; none for other types.
StatStoredTable StatStoredVariables(int16_t type);

// 0 or an error code; on failure the work lists are released.
int32_t RunStatCalculation(StatCalcSetup* request, bool reset);
int32_t CheckCalcLists(StatCalcSetup* request, int16_t type);
void ReleaseCalcWorkLists(StatCalcSetup* request);

// "STATCALC" := (type, 0) and the slots as result variables; 0 or 4. The
// work lists are kept on success (CopyResiduals reads them); the caller
// releases them with ReleaseCalcWorkLists.
int32_t StoreStatResults(StatCalcSetup* request);
// Deletes the variable; an error value gives its code, else 0 or 4.
int32_t StatVarStore(uint16_t token, const OBCD& value);
// Reads "STATCALC" and the result variables (and "STATANS") of its type
// into out, in the layout of that type; 0, or 33 for type 0, a type above
// 143 or without a layout, a missing "STATANS" that the type needs, or an
// engine type none of whose variables was found.
int32_t CollectStatResults(StatCalcSetup* out);
// 2 for the condition ">" (flags 0x100), 3 for "<" (0x200), else 1.
uint32_t AlternativeFromFlags(uint32_t flags);

// y of the request's fitted model at x (y = x for other types).
OBCD EvaluateRegressionModel(const StatCalcSetup& request, const OBCD& x);
// Deletes "residual"; with a name, fills that list with y - model(x).
int32_t CopyResiduals(StatCalcSetup* request, const char* folder, const char* name);
