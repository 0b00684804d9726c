// Algebra results read as geometric objects: a number or linear equation is
// a line, a quadratic equation in x and y a conic, y = f(x) or f(x) a
// function graph, an equation in r and θ a polar graph, a column of two
// expressions in t a parametric curve, a constant 1 × 2 or 2 × 1 matrix a
// point and a constant 2 × n or n × 2 matrix a list of points. The Geometry
// application builds its figures from the record.
#pragma once

#include <cstdint>

#include "algebra/core/entries/expressions/app_trees.h"
#include "numbers/engine/bcd_records.h"

// Kinds of a geometry record.
inline constexpr uint32_t kGeomNone = 0;
inline constexpr uint32_t kGeomLine = 1;          // a·x + b·y + c = 0: values 0..2
inline constexpr uint32_t kGeomConic = 3;         // A, B, C, D, E, F: values 0..5
inline constexpr uint32_t kGeomFunction = 4;      // y = f(x): trees[0]
inline constexpr uint32_t kGeomPolar = 5;         // r = f(θ): trees[0]
inline constexpr uint32_t kGeomParametric = 6;    // (x(t), y(t)): trees[0], trees[1]
inline constexpr uint32_t kGeomPoint = 7;         // (x, y): values 0..1
inline constexpr uint32_t kGeomColumnPoints = 9;  // one point a column: trees[0] the matrix
inline constexpr uint32_t kGeomRowPoints = 10;    // one point a row: trees[0] the matrix

// The result of a classification. The trees are application-heap trees (the
// C heap of CasAppHeapAlloc) in the plain variables; the caller owns them
// and frees them with FreeGeometryRecord.
struct ClassifiedGeometry {
  uint32_t kind = kGeomNone;
  OBCD values[6] = {};
  CasAppNode* trees[2] = {nullptr, nullptr};
};

// Every variable x, y, t, r and θ (0xED6E) of tree given its internal name
// (0xEDEB followed by x, y, t, r or th), or the plain name back.
void RenameToInternalVariables(CasAppNode* tree);
void RenameToPlainVariables(CasAppNode* tree);

// Classifies expression (only read). functionsOnly skips the lines and
// conics; noExplicitY reads y = f(x) as an equation in x and y. Any kernel
// failure gives kind 0; the kernel's angle unit and internal-evaluation flag
// are as before on every exit.
ClassifiedGeometry* ClassifyAsGeometry(ClassifiedGeometry* out, const CasAppNode* expression, uint8_t functionsOnly,
                                   uint8_t noExplicitY);
// Frees the trees of a record and sets its kind to 0.
void FreeGeometryRecord(ClassifiedGeometry* record);

// The point lists: the number of points of a kind 9 (columns) or kind 10
// (rows) record, and point i (from 0) as a kind-7 record (kind 0 when the
// record has no such point or its coordinates are not numbers).
uint32_t ColumnPointCount(const ClassifiedGeometry* record);
uint32_t RowPointCount(const ClassifiedGeometry* record);
ClassifiedGeometry* ColumnPoint(ClassifiedGeometry* out, const ClassifiedGeometry* record, uint32_t i);
ClassifiedGeometry* RowPoint(ClassifiedGeometry* out, const ClassifiedGeometry* record, uint32_t i);

// The angle-unit code the classification evaluates in (0 degree, 1 radian,
// 2 grad; another value keeps the kernel's unit). The system shell installs
// its colour-mode setting; by default the kernel's own unit is kept.
using GeometryAngleCodeFn = uint32_t (*)();
void SetGeometryAngleCodeHook(GeometryAngleCodeFn hook);
