// The geometric classification of algebra results (geometry_classification.h).
// It runs in the kernel on internal variable names, so that values the user
// stored in x or y play no part, once approximately and, for functions and
// curves, once more exactly.
#include "mathobjects/interchange/geometry_classification.h"

#include <algorithm>
#include <cstring>

#include "algebra/core/angles/angle_conversion.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/expressions/collect_variables.h"
#include "algebra/polynomial/terms/kernels.h"
#include "algebra/polynomial/gcd/square_free.h"
#include "algebra/polynomial/terms/term_lists.h"
#include "algebra/polynomial/terms/polynomial_terms.h"

namespace {

// The angle unit in which classification runs; trees in another unit are converted on the way in
// and back on the way out.
constexpr int kRadian = 1;

struct VariablePair {
  const char* plain;
  const char* internal;
};
// RenameAll reads this table in both directions, so each pair is renamed on entry and restored in
// the results. The kInternal constants below must spell the same names as the second column.
constexpr VariablePair kVariables[] = {{"x", "\xED\xEBx"},
                                       {"y", "\xED\xEBy"},
                                       {"t", "\xED\xEBt"},
                                       {"r", "\xED\xEBr"},
                                       {"\xED\x6E", "\xED\xEBth"}};
constexpr const char* kInternalX = "\xED\xEBx";
constexpr const char* kInternalY = "\xED\xEBy";
constexpr const char* kInternalT = "\xED\xEBt";
constexpr const char* kInternalR = "\xED\xEBr";
constexpr const char* kInternalTheta = "\xED\xEBth";

// Any code above 2 makes ClassifyAsGeometry leave the kernel's angle unit as it is.
uint32_t KeepKernelUnit() { return 3; }
GeometryAngleCodeFn g_angleCode = KeepKernelUnit;

// The kernel's working record of one pass: the kind, its numbers and its
// trees on the algebra heap.
struct Pass {
  uint32_t kind = kGeomNone;
  // A line a*x + b*y + c = 0 uses slots 0 to 2 for a, b, c. A conic uses slots 0 to 5 for the
  // coefficients of x^2, y^2, xy, x, y and the constant. A point uses slots 0 and 1. A rule that
  // gives up midway can leave numbers behind, so the slots count only together with a matching
  // kind.
  OBCD values[6] = {};
  // A function or a point matrix uses only the first tree; a parametric curve uses both, x before
  // y.
  CasNode* trees[2] = {nullptr, nullptr};
};

bool IsVariableNamed(const CasNode* n, const char* name) {
  if (n == nullptr || n->opcode != kOpVariable) return false;
  // All 8 bytes of the name are compared, so the wanted name is padded with zeros first; without
  // that a longer name with the same beginning could match.
  char padded[8] = {};
  std::memcpy(padded, name, std::min(std::strlen(name), sizeof padded));
  return std::memcmp(CasVariableName(n), padded, sizeof padded) == 0;
}

// A number accepted as a coordinate: an integer, a fraction or a decimal,
// stored as its decimal.
bool NumberValue(const CasNode* n, OBCD* out) {
  if (n == nullptr || (n->opcode != kOpInteger && n->opcode != kOpFraction && n->opcode != kOpReal)) return false;
  CasNode* d = CasApproximateTree(CasCopyTree(n));
  // The approximation can end in something other than a decimal; *out is then left unchanged.
  if (d == nullptr || d->opcode != kOpReal) return false;
  *out = CasRealValue(d);
  return true;
}

// Complex parts always disqualify. Infinity is tolerated in a tree that also holds kOpFinCalc, and
// in a piecewise tree only when the caller allows it, as FunctionRule does and ConicRule does not.
bool HasInfinityOrComplex(const CasNode* f, bool allowPiecewise) {
  if (CasTreeHasOpcode2(f, kOpComplex, kOpImaginaryUnit) != 0) return true;
  if (CasTreeHasOpcode(f, kOpInfinity) == 0) return false;
  return !(CasTreeHasOpcode(f, kOpFinCalc) != 0 || (allowPiecewise && CasTreeHasOpcode(f, kOpPiecewise) != 0));
}

// The variables of tree: 0 none, 1 only X, 2 only Y, 3 X and Y, 4 others.
int VariableSet(const CasNode* tree, const char* x, const char* y) {
  CasNode* vars = CasCollectVariables(tree);
  int set = 0;
  for (uint32_t i = 0; i < vars->count; ++i) {
    const CasNode* v = CasGetArg(vars, i);
    if (IsVariableNamed(v, x)) {
      set |= 1;
    } else if (IsVariableNamed(v, y)) {
      set |= 2;
    } else {
      // One foreign variable decides the answer, so the bits gathered so far are dropped: x and y
      // alone give 1 | 2 = 3, but x, y and t give 4.
      set = 4;
      break;
    }
  }
  CasFreeTree(vars);
  return set;
}

// Accepts a constant or an expression in x alone. The pass keeps f itself, not a copy, so a caller
// must not free or reuse the tree afterwards.
void FunctionRule(Pass* pass, CasNode* f, const char* x, const char* y) {
  const int vars = VariableSet(f, x, y);
  if ((vars == 0 || vars == 1) && !HasInfinityOrComplex(f, true)) {
    pass->kind = kGeomFunction;
    pass->trees[0] = f;
  }
}

// The coefficient of v^degree in p (p only read).
CasNode* CoefficientOf(const CasNode* p, const CasNode* v, int32_t degree) {
  CasNode* terms = CasPolynomialTerms(CasCopyTree(p), v);
  CasNode* c = CasPolyCoefficient(terms, degree);
  CasFreeTree(terms);
  return c;
}

// Fails when the coefficient is not a plain number. In x*y - 1 the coefficient of x is y, so the
// line test rejects it and the equation can still be solved for y.
bool CoefficientValue(const CasNode* p, const CasNode* v, int32_t degree, OBCD* out) {
  CasNode* c = CasEvaluate(CoefficientOf(p, v, degree));
  return NumberValue(c, out);
}

void ConicRule(Pass* pass, const CasNode* p, const CasNode* x, const CasNode* y) {
  if (HasInfinityOrComplex(p, false)) return;
  const int32_t dx = CasDegree(p, x);
  const int32_t dy = CasDegree(p, y);
  if (dx >= 3 || dy >= 3) return;
  // With both degrees at most 1 only a line is possible. A parabola such as y - x^2 has dx = 2 and
  // dy = 1 and goes on to the conic part.
  if (dy == 1 && dx <= 1) {
    if (dx != 1) return;
    if (CoefficientValue(p, x, 1, &pass->values[0]) && CoefficientValue(p, y, 1, &pass->values[1]) &&
        CoefficientValue(CoefficientOf(p, x, 0), y, 0, &pass->values[2]))
      pass->kind = kGeomLine;
    return;
  }
  // p is split by powers of x: p1 is the factor of x and p0 the part without x, each still a
  // polynomial in y. For x^2 + y^2 - 4 that is p1 = 0 and p0 = y^2 - 4, and the six slots become
  // 1, 1, 0, 0, 0, -4.
  CasNode* p1 = CasEvaluate(CoefficientOf(p, x, 1));
  CasNode* p0 = CasEvaluate(CoefficientOf(p, x, 0));
  // A term such as x*y^2 passes the separate degree limits but is no conic. A term x^2*y falls out
  // below, because its x^2 coefficient is not a number.
  if (CasDegree(p1, y) >= 2) return;
  if (CoefficientValue(p, x, 2, &pass->values[0]) && CoefficientValue(p0, y, 2, &pass->values[1]) &&
      CoefficientValue(p1, y, 1, &pass->values[2]) && CoefficientValue(p1, y, 0, &pass->values[3]) &&
      CoefficientValue(p0, y, 1, &pass->values[4]) && CoefficientValue(p0, y, 0, &pass->values[5]))
    pass->kind = kGeomConic;
}

// Reads p as a*y + b = 0 and takes y = 0 - b/a. For x*y - 1 that is a = x and b = -1, so the
// function is 1/x. FunctionRule then rejects a result with other variables.
void SolvedForYRule(Pass* pass, const CasNode* p, const char* xName, const char* yName, const CasNode* y) {
  if (CasDegree(p, y) != 1) return;
  CasNode* f = CasEvaluate(CasSub(CasNewInteger(0), CasDiv(CoefficientOf(p, y, 0), CoefficientOf(p, y, 1))));
  FunctionRule(pass, f, xName, yName);
}

// For an equation p is left minus right, otherwise the expression itself. Lines and conics are
// tried first, unless only functions are wanted; what they do not claim is tried as a function of
// x.
void PolynomialRule(Pass* pass, CasNode* p, bool isEquation, bool functionsOnly, const char* xName,
                    const char* yName) {
  const int vars = VariableSet(p, xName, yName);
  if (vars == 4) return;
  CasNode* x = CasNewVariable(xName);
  CasNode* y = CasNewVariable(yName);
  CasNode* kernels = CasCollectKernels(p);
  bool yIsKernel = false;
  for (uint32_t i = 0; i < kernels->count; ++i) yIsKernel |= CasTreesEqual(CasGetArg(kernels, i), y) != 0;
  if (!functionsOnly) {
    if (kernels->count == 0) {
      if (isEquation || !NumberValue(p, &pass->values[2])) return;
      // A constant c stands for the horizontal line y = c, stored as 0*x - 1*y + c = 0; 5 gives 0,
      // -1, 5. An equation without kernels describes no line.
      pass->values[0] = CasRealValue(CasApproximateTree(CasNewInteger(0)));
      pass->values[1] = CasRealValue(CasApproximateTree(CasNewInteger(-1)));
      pass->kind = kGeomLine;
      return;
    }
    const CasNode* k0 = CasGetArg(kernels, 0);
    if (kernels->count == 1 && CasTreesEqual(k0, x) != 0) {
      if (CasDegree(p, x) == 1 && CoefficientValue(p, x, 1, &pass->values[0]) &&
          CoefficientValue(p, x, 0, &pass->values[2])) {
        // The equation 2x + 3 = 0 is a vertical line with y coefficient 0, while the bare
        // expression 2x + 3 means y = 2x + 3 and gets -1.
        pass->values[1] = CasRealValue(CasApproximateTree(CasNewInteger(isEquation ? 0 : -1)));
        pass->kind = kGeomLine;
        return;
      }
    } else if (kernels->count == 1 && CasTreesEqual(k0, y) != 0) {
      if (CasDegree(p, y) == 1 && CoefficientValue(p, y, 1, &pass->values[1]) &&
          CoefficientValue(p, y, 0, &pass->values[2])) {
        pass->values[0] = CasRealValue(CasApproximateTree(CasNewInteger(0)));
        pass->kind = kGeomLine;
        return;
      }
    } else if (kernels->count == 2 && ((CasTreesEqual(k0, x) != 0 && CasTreesEqual(CasGetArg(kernels, 1), y) != 0) ||
                                       (CasTreesEqual(k0, y) != 0 && CasTreesEqual(CasGetArg(kernels, 1), x) != 0))) {
      // The kernels may come in either order. A failed conic test does not end the search: the
      // function rules below still get their turn.
      ConicRule(pass, p, x, y);
      if (pass->kind != kGeomNone) return;
    }
  }
  // An equation in x alone, such as x^2 - 4 = 0, passes neither test and stays unclassified,
  // because y is not among its kernels.
  if (vars <= 1 && !isEquation) {
    FunctionRule(pass, p, xName, yName);
  } else if (yIsKernel) {
    SolvedForYRule(pass, p, xName, yName, y);
  }
}

void MatrixRule(Pass* pass, CasNode* m) {
  const uint32_t rows = m->count;
  // A matrix is a node whose arguments are its rows, each again a matrix node; anything else has
  // no points.
  if (rows == 0 || CasFirstArg(m)->opcode != kOpMatrix) return;
  const uint32_t columns = CasFirstArg(m)->count;
  CasNode* vars = CasCollectVariables(m);
  const bool constant = vars->count == 0;
  const bool onlyT = vars->count == 1 && IsVariableNamed(CasGetArg(vars, 0), kInternalT);
  CasFreeTree(vars);
  if (rows == 2 && columns == 1) {
    CasNode* a = CasFirstArg(CasGetArg(m, 0));
    CasNode* b = CasFirstArg(CasGetArg(m, 1));
    if (constant) {
      // A 2 by 1 matrix is one point when constant and a curve when its only variable is t.
      if (NumberValue(a, &pass->values[0]) && NumberValue(b, &pass->values[1])) pass->kind = kGeomPoint;
    } else if (onlyT) {
      pass->kind = kGeomParametric;
      pass->trees[0] = CasCopyTree(a);
      pass->trees[1] = CasCopyTree(b);
    }
  } else if (rows == 2 && columns > 2 && constant) {
    // Each column is a point: rows 1 2 3 and 4 5 6 give (1, 4), (2, 5) and (3, 6). A 2 by 2 matrix
    // matches no branch, as its points could be rows or columns. Elements are not tested here;
    // MatrixElement does that for each point.
    pass->kind = kGeomColumnPoints;
    pass->trees[0] = CasCopyTree(m);
  } else if (rows == 1 && columns == 2 && constant) {
    CasNode* row = CasGetArg(m, 0);
    if (NumberValue(CasGetArg(row, 0), &pass->values[0]) && NumberValue(CasGetArg(row, 1), &pass->values[1]))
      pass->kind = kGeomPoint;
  } else if (rows > 2 && columns == 2 && constant) {
    pass->kind = kGeomRowPoints;
    pass->trees[0] = CasCopyTree(m);
  }
}

// One pass over a copy of expression, approximated when approximate is set.
Pass ClassifyPass(const CasNode* expression, bool approximate, bool functionsOnly, bool noExplicitY,
                  const char* xName, const char* yName) {
  Pass pass;
  CasBreakCheck();
  CasNode* e = nullptr;
  {
    // The approximating pass evaluates in decimals, as the approx command
    // does; the flag is restored also when the evaluation raises.
    struct ApproxScope {
      uint32_t saved;
      ~ApproxScope() { CasSetApproxFlag(saved); }
    } scope{CasGetApproxFlag()};
    if (approximate) CasSetApproxFlag(1);
    // Evaluation works on a copy because ClassifyWith may pass the same expression again for the
    // exact run.
    e = CasEvaluate(CasCopyTree(expression));
    if (approximate) e = CasApproximateTree(e);
  }
  switch (e->opcode) {
    // These results have no geometric reading, so the pass returns with kGeomNone.
    case kOpString:
    case kOpList:
    case kOpLess:
    case kOpGreater:
    case kOpLessEqual:
    case kOpGreaterEqual:
    case kOpAnd:
    case kOpOr:
    case kOpNot:
    case kOpArgumentList:
    case kOpMarker:
    case kOpResultWord:
    case kOpHeldName:
      return pass;
    case kOpMatrix:
      MatrixRule(&pass, e);
      return pass;
    case kOpEqual: {
      CasNode* left = CasFirstArg(e);
      CasNode* right = CasLastArg(e);
      if (!noExplicitY && IsVariableNamed(left, yName)) {
        CasNode* x = CasNewVariable(xName);
        // An equation y = x^2 becomes a function here. Degree 1 is left to PolynomialRule, which
        // makes y = 2x + 1 a line. With noExplicitY set, y = x^2 goes there too and becomes the
        // conic -1, 0, 0, 0, 1, 0.
        if (CasDegree(right, x) > 1) {
          FunctionRule(&pass, CasCopyTree(right), xName, yName);
          return pass;
        }
      }
      PolynomialRule(&pass, CasEvaluate(CasSub(CasCopyTree(left), CasCopyTree(right))), true, functionsOnly, xName,
                     yName);
      return pass;
    }
    default:
      PolynomialRule(&pass, e, false, functionsOnly, xName, yName);
      return pass;
  }
}

// Classification with variables (X, Y): approximately, then exactly for a
// function or curve; the exact result only when it is of the same kind.
Pass ClassifyWith(const CasNode* expression, bool functionsOnly, bool noExplicitY, const char* x, const char* y) {
  Pass approximate = ClassifyPass(expression, true, functionsOnly, noExplicitY, x, y);
  // Only these two kinds carry formulas in which an exact number matters, such as 1/3 against its
  // decimal. Lines, conics and points are finished with their decimals.
  if (approximate.kind != kGeomFunction && approximate.kind != kGeomParametric) return approximate;
  Pass exact;
  // The exact run has its own guard, so that an error in it costs only exactness and does not
  // reach the outer guard, which would discard the whole classification.
  if (CasGuard([&] { exact = ClassifyPass(expression, false, functionsOnly, noExplicitY, x, y); }) != 0) {
    return approximate;
  }
  return exact.kind == approximate.kind ? exact : approximate;
}

void RenameAll(CasAppNode* tree, bool toInternal) {
  for (const VariablePair& v : kVariables) {
    CasRenameVariables(tree, toInternal ? v.plain : v.internal, toInternal ? v.internal : v.plain);
  }
}

// The application-heap copy of a finished tree of the record.
CasAppNode* FinishTree(CasNode* tree, bool fromRadian) {
  // Must run inside a guard, since a failed copy is raised as an error. The angle conversion is
  // undone on the kernel tree, and the plain names return on the application-heap copy.
  tree = CasEvaluate(tree);
  if (fromRadian) tree = CasTreeFromRadian(tree);
  CasAppNode* copy = CasTreeToAppHeap(tree, CasAppHeapAlloc);
  if (copy == nullptr) CasRaiseError(kCasErrInsufficientMemory);
  RenameToPlainVariables(copy);
  return copy;
}


// The decimal at row, column of a matrix record tree; *ok cleared when it
// is missing or not a decimal.
OBCD MatrixElement(const CasAppNode* m, uint32_t row, uint32_t column, bool* ok) {
  // ok is cleared but never set here, so a caller starts it as true and can share it between both
  // coordinates of a point.
  OBCD v{};
  const CasAppNode* e = CasAppArg(CasAppArg(m, row), column);
  if (e == nullptr || e->opcode != kOpReal) {
    *ok = false;
    return v;
  }
  std::memcpy(v.b, e->value, 12);
  return v;
}

}  // namespace

void RenameToInternalVariables(CasAppNode* tree) { RenameAll(tree, true); }
void RenameToPlainVariables(CasAppNode* tree) { RenameAll(tree, false); }

// A null hook brings back the default, so g_angleCode can be called without a test.
void SetGeometryAngleCodeHook(GeometryAngleCodeFn hook) { g_angleCode = hook != nullptr ? hook : KeepKernelUnit; }

// Each pointer is cleared after its release, so a second call on the same record does nothing
// more. The numbers in values stay, but kGeomNone makes them meaningless.
void FreeGeometryRecord(ClassifiedGeometry* record) {
  for (CasAppNode*& t : record->trees) {
    if (t != nullptr) FreeExprTreeWith(t, CasAppHeapRelease);
    t = nullptr;
  }
  record->kind = kGeomNone;
}

// Saves the kernel's settings, classifies under a guard and restores the settings on success and
// on error alike. Null input, a failed copy or a kernel error gives kGeomNone. The trees in *out
// belong to the caller, who releases them with FreeGeometryRecord.
ClassifiedGeometry* ClassifyAsGeometry(ClassifiedGeometry* out, const CasAppNode* expression, uint8_t functionsOnly,
                                   uint8_t noExplicitY) {
  *out = ClassifiedGeometry{};
  if (expression == nullptr) return out;
  // The renaming changes the tree in place, so it is done on a copy and the caller's expression
  // keeps its names.
  CasAppNode* renamed = CopyExprTreeWith(expression, CasAppHeapAlloc);
  if (renamed == nullptr) return out;
  RenameToInternalVariables(renamed);
  const int savedUnit = CasGetAngleUnit();
  const uint8_t savedInternal = CasGetInternalEvaluation();
  CasSetInternalEvaluation(1);
  ClassifiedGeometry result;
  const int code = CasGuard([&] {
    CasKernelReset();
    CasEnterAppEvaluation();
    CasNode* e = CasTreeFromAppHeap(renamed);
    const uint32_t unitCode = g_angleCode();
    // The unit has to be set before the test below, which decides whether the trees need
    // converting.
    if (unitCode <= 2) CasSetAngleUnit(static_cast<int>(unitCode));
    const bool radian = CasGetAngleUnit() == kRadian;
    if (!radian) e = CasTreeToRadian(e);
    Pass pass;
    CasNode* theta = CasNewVariable(kInternalTheta);
    if (CasTreeContains(theta, e) != 0) {
      // With theta present the expression is read as r depending on theta: theta takes the part of
      // x and r that of y. Only functions are wanted then, whatever the caller's flags say, so r =
      // 2*theta ends as a polar curve and not as a line.
      pass = ClassifyWith(e, true, false, kInternalTheta, kInternalR);
      if (pass.kind == kGeomFunction) pass.kind = kGeomPolar;
    } else {
      pass = ClassifyWith(e, functionsOnly != 0, noExplicitY != 0, kInternalX, kInternalY);
    }
    result.kind = pass.kind;
    std::memcpy(result.values, pass.values, sizeof result.values);
    for (int i = 0; i < 2; ++i) {
      // The conversion from radians is asked for exactly when the input was converted to them
      // above.
      if (pass.trees[i] != nullptr) result.trees[i] = FinishTree(pass.trees[i], !radian);
    }
    CasLeaveAppEvaluation();
  });
  if (code != 0) {
    // An error skips the leave call at the end of the guarded block, so it is made up for here.
    // The first tree may already be finished when the second one fails, and freeing the record
    // releases it.
    CasLeaveAppEvaluation();
    FreeGeometryRecord(&result);
  }
  CasSetAngleUnit(savedUnit);
  CasEndCalculation();
  CasSetInternalEvaluation(savedInternal);
  FreeExprTreeWith(renamed, CasAppHeapRelease);
  *out = result;
  return out;
}

uint32_t ColumnPointCount(const ClassifiedGeometry* record) {
  if (record->kind != kGeomColumnPoints || record->trees[0] == nullptr || record->trees[0]->count == 0) return 0;
  // The payload of the outer node leads to the first row, whose argument count is the number of
  // columns and so of points.
  return static_cast<const CasAppNode*>(record->trees[0]->payload)->count;
}

uint32_t RowPointCount(const ClassifiedGeometry* record) {
  return record->kind == kGeomRowPoints && record->trees[0] != nullptr ? record->trees[0]->count : 0;
}

ClassifiedGeometry* ColumnPoint(ClassifiedGeometry* out, const ClassifiedGeometry* record, uint32_t i) {
  *out = ClassifiedGeometry{};
  // An index past the end gives kGeomNone, and so does a record of another kind, whose count is 0.
  // Since *out is reset before record is read, the two must be different objects.
  if (i >= ColumnPointCount(record)) return out;
  bool ok = true;
  out->values[0] = MatrixElement(record->trees[0], 0, i, &ok);
  out->values[1] = MatrixElement(record->trees[0], 1, i, &ok);
  // The kind is set only when both coordinates were decimals, so one symbolic element spoils its
  // own point and not the others.
  if (ok) out->kind = kGeomPoint;
  return out;
}

ClassifiedGeometry* RowPoint(ClassifiedGeometry* out, const ClassifiedGeometry* record, uint32_t i) {
  *out = ClassifiedGeometry{};
  if (i >= RowPointCount(record)) return out;
  bool ok = true;
  // Here a point is a row: index i picks the row, and columns 0 and 1 hold x and y. ColumnPoint
  // uses the indices the other way round.
  out->values[0] = MatrixElement(record->trees[0], i, 0, &ok);
  out->values[1] = MatrixElement(record->trees[0], i, 1, &ok);
  if (ok) out->kind = kGeomPoint;
  return out;
}
