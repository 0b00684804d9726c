// The numeric solvers as the algebra kernel's statistics-engine entries:
// polynomial roots with the list-element access of its work lists, the
// scanning root finder for solve, and the bounded solver (mode 1) for
// solve with an integral. A Break (1) passes through as 1.
#pragma once

#include "algebra/core/runtime/statistics_engine.h"

void InstallNumericSolveEntries(StatisticsEngineHooks* hooks);
