// Pasting into the differential-equation graph: derivatives rewritten in
// the kernel (pairs x' = f, y' = g; an equation of order n solved for its
// highest derivative and turned into n first-order equations), then lists,
// matrices and single expressions stored as equations or conditions.
#include "plot/fieldgraph/field_paste.h"

#include "geometry/objects/ggraph.h"

#include <cstring>
#include <string>

#include "algebra/core/angles/angle_conversion.h"
#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/entries/guarded_tree_operations.h"
#include "algebra/core/entries/expressions/qv_expression.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/variables/bound_names.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/solve/solve.h"
#include "numbers/obcd_values.h"
#include "platform/break_deadline.h"
#include "plot/fieldgraph/field_graph.h"

namespace {

// The kernel's radian unit (0 degree, 1 radian, 2 grad).
constexpr int kRadianUnit = 1;

constexpr int32_t kMostPastedEquations = 10;

bool IsVariableNamed(const CasNode* n, const char* name) {
  if (n == nullptr || n->opcode != kOpVariable) return false;
  return std::strncmp(reinterpret_cast<const char*>(CasVariableName(n)), name, 8) == 0;
}

std::string VariableText(const CasNode* n) {
  const char* name = reinterpret_cast<const char*>(CasVariableName(n));
  return std::string(name, strnlen(name, 8));
}

// The right side of an equation whose left side is the first derivative
// of the variable, or null.
CasNode* PrimeRight(CasNode* equation, const char* name) {
  if (equation == nullptr || equation->opcode != kOpEqual || equation->count != 2) return nullptr;
  CasNode* left = CasGetArg(equation, 0);
  if (left->opcode != kOpPrime1 || left->count < 1 || !IsVariableNamed(CasFirstArg(left), name)) return nullptr;
  return CasGetArg(equation, 1);
}

struct DerivativeScan {
  int order = 0;
  std::string variable;
  int32_t kind = -1;
  bool solved = false;
};

// Every derivative prime of a variable replaced by the bound variable
// "d" + name + ('1' + order); the highest order and its variable noted.
CasNode* ReplacePrimes(CasNode* n, DerivativeScan& scan) {
  if (n == nullptr || CasIsLeafOpcode(n->opcode)) return n;
  if ((n->opcode == kOpPrime1 || n->opcode == kOpPrime2 || n->opcode == kOpPrime3) && n->count >= 1 &&
      CasFirstArg(n)->opcode == kOpVariable) {
    const int order = n->opcode - kOpPrime1 + 1;
    const std::string name = VariableText(CasFirstArg(n));
    if (name.size() > 6) return n;
    CasNode* temp = CasNewVariable(("d" + name + static_cast<char>('1' + order)).c_str());
    CasBindVariable(temp);
    if (order > scan.order) {
      scan.order = order;
      scan.variable = name;
    }
    CasFreeTree(n);
    return temp;
  }
  for (uint32_t i = 0; i < n->count; ++i) CasSetArg(n, i, ReplacePrimes(CasGetArg(n, i), scan));
  return n;
}

struct AppEvaluationScope {
  AppEvaluationScope() { CasEnterAppEvaluation(); }
  ~AppEvaluationScope() { CasLeaveAppEvaluation(); }
};

struct InternalEvaluationScope {
  InternalEvaluationScope() { CasSetInternalEvaluation(1); }
  ~InternalEvaluationScope() { CasSetInternalEvaluation(0); }
};

CasNode* NewList() { return CasNewNode(kOpList, 0); }

CasNode* RewriteDerivatives(CasNode* tree, DerivativeScan& scan) {
  int32_t* kind = &scan.kind;
  *kind = -1;
  if (tree->opcode == kOpList && tree->count == 2) {
    CasNode* e0 = CasGetArg(tree, 0);
    CasNode* e1 = CasGetArg(tree, 1);
    CasNode* f = PrimeRight(e0, "x");
    CasNode* g = PrimeRight(e1, "y");
    if (f == nullptr) {
      f = PrimeRight(e1, "x");
      g = PrimeRight(e0, "y");
    }
    if (f != nullptr && g != nullptr) {
      CasNode* out = NewList();
      CasAppendArg(out, CasCopyTree(f));
      CasAppendArg(out, CasCopyTree(g));
      CasFreeTree(tree);
      *kind = 2;
      return out;
    }
  }
  CasNode* original = CasCopyTree(tree);
  {
    // In the angle unit, as the graph evaluates the equation: in Deg
    // sin(π/6)·y stays the slope sin(π/6 degrees)·y, never y/2.
    AppEvaluationScope mark;
    tree = CasEvaluateInRadians(ReplacePrimes(tree, scan));
  }
  if (scan.order < 1) {
    CasFreeTree(tree);
    return original;
  }
  scan.solved = true;
  const std::string& v = scan.variable;
  const auto temp = [&](int order) { return CasNewVariable(("d" + v + static_cast<char>('1' + order)).c_str()); };
  if (tree->opcode == kOpList && tree->count == 1) tree = CasUnwrapFirstArg(tree);
  if (tree->opcode == kOpEqual) tree = CasEquationToDifference(tree);
  CasNode* top = temp(scan.order);
  CasNode* solutions;
  {
    // Arbitrary pasted text may keep the solver busy: a Break past the
    // budget ends the walk, and the paste then fails as every other.
    platform::BreakDeadlineScope budget(kFieldPasteSolveMs);
    InternalEvaluationScope internal;
    // Solved in the angle unit too: the solver evaluates as it goes.
    const bool convert = CasGetAngleUnit() != kRadianUnit;
    if (convert) tree = CasTreeToRadian(tree);
    solutions = CasEvaluate(CasSolve(tree, top));
    if (convert) solutions = CasTreeFromRadian(solutions);
  }
  const bool none = solutions == nullptr || solutions->opcode != kOpList || solutions->count == 0 ||
                    CasGetArg(solutions, 0)->opcode != kOpEqual ||
                    (solutions->count == 1 && CasTreesEqual(CasGetArg(CasGetArg(solutions, 0), 0), top) == 0);
  CasFreeTree(top);
  if (none) {
    if (solutions != nullptr) CasFreeTree(solutions);
    scan.solved = false;
    return original;
  }
  // The list in the temporary names; the caller renames them to the
  // final ones (no evaluation sees y1, y2 …, which are graph functions).
  CasNode* out = NewList();
  for (int i = 1; i < scan.order; ++i) CasAppendArg(out, temp(i));
  CasAppendArg(out, CasCopyTree(CasGetArg(CasGetArg(solutions, 0), 1)));
  CasFreeTree(solutions);
  CasFreeTree(original);
  *kind = out->count == 1 ? 1 : 0;
  return out;
}

QVExpression ExpressionOf(const CasAppNode* tree) {
  QVExpression e;
  if (tree != nullptr) e.SetTree(CopyExprTreeWith(tree, CasAppHeapAlloc));
  return e;
}

// Relations, lists, matrices and the logical operators (the kernel's test
// reads the opcode only).
bool AppIsCompound(const CasAppNode* n) {
  if (n == nullptr) return false;
  CasNode probe{};
  probe.opcode = n->opcode;
  return CasIsCompound(&probe) != 0;
}

// Every row of the matrix a new condition; the components of finite
// values below 10^7.
bool PasteConditions(VFieldGraph& graph, const CasAppNode* matrix) {
  const int32_t components = graph.CurrentList()->Count() + 1;
  const CasAppNode* first = CasAppArg(matrix, 0);
  if (first == nullptr) return false;
  const int32_t columns = first->count;
  bool changed = false;
  for (uint32_t r = 0; r < matrix->count; ++r) {
    const CasAppNode* row = CasAppArg(matrix, r);
    if (row == nullptr) continue;
    graph.UpdateConditionAxes();
    IC* ic = new IC(graph.conditions.xIndex, graph.conditions.yIndex);
    for (int32_t j = 0; j < columns && j < components; ++j) {
      const OBCD v = ExpressionOf(CasAppArg(row, static_cast<uint32_t>(j))).GetObcd();
      if (ObcdIsFiniteBelow1e7(v)) ic->SetValue(j, v);
    }
    graph.AddConditionObject(ic, false);
    changed = true;
  }
  return changed;
}

// Every variable leaf named from gets the name to and the attributes of a
// freshly parsed name (none), so that substitutions find it.
void RenameVariable(CasAppNode* n, const std::string& from, const std::string& to) {
  if (n == nullptr) return;
  if (n->opcode == kOpVariable) {
    if (std::strncmp(reinterpret_cast<const char*>(n->value), from.c_str(), 8) == 0 &&
        strnlen(reinterpret_cast<const char*>(n->value), 8) == from.size()) {
      std::memset(n->value, 0, sizeof n->value);
      n->flags = 0;
      std::memcpy(n->value, to.c_str(), to.size() < 8 ? to.size() : 8);
    }
    return;
  }
  if (n->opcode <= kOpString) return;
  if (n->count > 0) RenameVariable(static_cast<CasAppNode*>(n->payload), from, to);
  for (CasAppCell* c = n->rest; c != nullptr; c = c->next) RenameVariable(c->item, from, to);
}

}  // namespace

CasAppNode* NormalizeDifferentialEquation(CasAppNode* tree, int32_t* kind) {
  DerivativeScan scan;
  CasBindXY();
  CasAppNode* out = EvaluateExprTreeWith(tree, reinterpret_cast<uintptr_t>(&scan), [](CasNode* n, uintptr_t s) {
    return RewriteDerivatives(n, *reinterpret_cast<DerivativeScan*>(s));
  });
  CasClearBindings();
  *kind = out != nullptr && out->opcode != kOpResultWord ? scan.kind : -1;
  if (*kind < 0 || !scan.solved || out == nullptr) return out;
  // y becomes y1 (order above 1), the temporary d·y·k the final y·k.
  const std::string& v = scan.variable;
  if (scan.order > 1) RenameVariable(out, v, v + '1');
  for (int i = 1; i <= scan.order; ++i) RenameVariable(out, "d" + v + static_cast<char>('1' + i), v + static_cast<char>('1' + i));
  return out;
}

bool FieldPasteText(VFieldGraph& graph, const char* text) {
  if (text == nullptr || *text == '\0') return false;
  QVExpression e(text, 0);
  if (!e.IsValid()) return false;
  int32_t kind = -1;
  CasAppNode* tree = NormalizeDifferentialEquation(e.TakeTree(), &kind);
  if (tree == nullptr || tree->opcode == kOpResultWord) {
    if (tree != nullptr) FreeExprTreeWith(tree, CasAppHeapRelease);
    return false;
  }
  e.SetTree(tree);
  const CasAppNode* root = e.GetTree();
  bool changed = false;
  if (kind == -1) {
    if (root->opcode == kOpList && root->count >= 1) {
      kind = 0;
      for (uint32_t i = 0; i < root->count; ++i)
        if (AppIsCompound(CasAppArg(root, i))) kind = -1;
    } else if (root->opcode == kOpEqual) {
      // y = f is a function graph over the field; another equation does
      // nothing.
      const CasAppNode* left = CasAppArg(root, 0);
      if (left == nullptr || left->opcode != kOpVariable ||
          std::strncmp(reinterpret_cast<const char*>(left->value), "y", sizeof left->value) != 0)
        return false;
      QVString text;
      int32_t status = 0;
      ExpressionOf(CasAppArg(root, 1)).GetText(&text, &status);
      return status == 0 && graph.AddGraphObject(new gfunction(text.Text()));
    } else if (root->opcode == kOpMatrix) {
      changed = PasteConditions(graph, root);
      return changed;
    } else {
      kind = 1;
    }
  }
  if (kind < 0) return false;
  const bool isList = root->opcode == kOpList;
  const int32_t available = isList ? static_cast<int32_t>(root->count) : 1;
  const int32_t most = kind == 0 ? kMostPastedEquations : kind;
  const int32_t n = available < most ? available : most;
  if (n == 0) return false;
  if (graph.GetKind() != kind) graph.SetKind(kind);
  for (int32_t i = 0; i < n; ++i) {
    const CasAppNode* element = isList ? CasAppArg(root, static_cast<uint32_t>(i)) : root;
    if (element != nullptr && element->opcode == kOpEqual) {
      const CasAppNode* left = CasAppArg(element, 0);
      element = left != nullptr && left->opcode == kOpVariable ? CasAppArg(element, 1) : left;
    }
    graph.SetEquation(i, ExpressionOf(element));
    graph.SetEquationActive(i, true);
  }
  return true;
}
