// Text pasted or dropped on the differential-equation graph made into its
// content: equations (a slope field y' = f, a phase plane {x' = f, y' = g},
// or a list of first-order equations, higher-order equations reduced to a
// first-order system in y1, y2, …), initial conditions (one a row of a
// matrix) or, once the graph holds function graphs, a graph y = f.
#pragma once

#include <cstdint>

#include "algebra/core/entries/expressions/app_trees.h"

class VFieldGraph;

// How long solving a pasted higher-order equation for its highest
// derivative may take before it counts as Break.
inline constexpr uint32_t kFieldPasteSolveMs = 2000;

// The kind of equation list the tree is (1 slope field, 2 phase plane, 0 a
// list of first-order equations, −1 none) and the tree rewritten into its
// right sides; the unchanged tree for −1. Runs in the kernel's guarded
// walk with x and y kept symbolic; consumes the tree. A kernel error gives
// its result word.
CasAppNode* NormalizeDifferentialEquation(CasAppNode* tree, int32_t* kind);

// The calculator text into the graph; true when the graph changed. Every
// failure is silent and leaves the graph as it was.
bool FieldPasteText(VFieldGraph& graph, const char* text);
