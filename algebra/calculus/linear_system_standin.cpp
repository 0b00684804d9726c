// Stand-in for the linear-system solver over expression matrices of the
// polynomial and equation-solving layer (fraction-free elimination with
// parameter conditions), which Gosper's coefficient equations use. Until
// that solver lands this one eliminates by plain Gauss–Jordan steps over
// expanded trees brought over a common denominator; it reports free
// unknowns (status 5) and inconsistency (status 4) the same way.
#include <vector>

#include "algebra/calculus/gosper.h"
#include "algebra/calculus/kernel_services.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/evaluation/powers.h"
#include "algebra/core/evaluation/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/polynomial/fractions.h"
#include "algebra/polynomial/polynomial_terms.h"
#include "algebra/polynomial/term_lists.h"

namespace {

CasNode* Tidy(CasNode* e) { return CasToCommonDenominator(CasEvaluateExpanded(e)); }

bool HasVariable(const CasNode* e) { return CasTreeHasOpcode(e, kOpVariable) != 0; }

}  // namespace

CasNode* CasSolveLinearSystem(CasNode* equations, CasNode* unknowns, uint32_t* status) {
  const uint32_t rows = equations->count;
  const uint32_t n = unknowns->count;
  if (n > rows) {
    *status = 3;
    CasFreeTree(unknowns);
    return equations;
  }
  *status = 0;
  // cells[i][j]: coefficient of unknown j in equation i; column n the
  // negated constant term.
  std::vector<std::vector<CasNode*>> cells(rows, std::vector<CasNode*>(n + 1, nullptr));
  auto freeAll = [&]() {
    for (auto& row : cells) {
      for (CasNode* c : row) {
        if (c != nullptr) CasFreeTree(c);
      }
    }
    CasFreeTree(equations);
    CasFreeTree(unknowns);
  };
  for (uint32_t i = 0; i < rows && *status == 0; ++i) {
    CasNode* rest = CasEvaluateExpanded(CasCopyTree(CasGetArg(equations, i)));
    for (uint32_t j = 0; j < n; ++j) {
      const CasNode* u = CasGetArg(unknowns, j);
      if (CasTreeContains(u, rest) == 0) {
        cells[i][j] = CasIntZero();
        continue;
      }
      CasNode* terms = CasPolynomialTerms(CasCopyTree(rest), u);
      if (terms->opcode != kOpList || CasTermsDegree(terms) > 1) {
        *status = 2;
        CasFreeTree(terms);
        break;
      }
      cells[i][j] = CasPolyCoefficient(terms, 1);
      CasFreeTree(rest);
      rest = CasPolyCoefficient(terms, 0);
      CasFreeTree(terms);
    }
    cells[i][n] = Tidy(CasMul(CasIntMinusOne(), rest));
  }
  if (*status != 0) {
    freeAll();
    return CasNewNode(kOpList, 0);
  }
  std::vector<int32_t> pivotOf(n, -1);
  uint32_t r = 0;
  for (uint32_t col = 0; col < n && r < rows; ++col) {
    CasBreakCheck();
    uint32_t pick = rows;
    for (uint32_t i = r; i < rows; ++i) {
      if (!CasIsZero(cells[i][col])) {
        pick = i;
        break;
      }
    }
    if (pick == rows) continue;
    std::swap(cells[pick], cells[r]);
    for (uint32_t i = 0; i < rows; ++i) {
      if (i == r || CasIsZero(cells[i][col])) continue;
      CasNode* factor = Tidy(CasDiv(CasCopyTree(cells[i][col]), CasCopyTree(cells[r][col])));
      for (uint32_t j = col; j <= n; ++j) {
        cells[i][j] = Tidy(CasSub(cells[i][j], CasMul(CasCopyTree(factor), CasCopyTree(cells[r][j]))));
      }
      CasFreeTree(factor);
    }
    pivotOf[col] = static_cast<int32_t>(r);
    ++r;
  }
  // Rows without a pivot must read 0 = 0 (a right side holding a variable
  // is a condition on a parameter and counts as free).
  for (uint32_t i = r; i < rows; ++i) {
    if (CasIsZero(cells[i][n])) continue;
    if (!HasVariable(cells[i][n])) {
      *status = 4;
      freeAll();
      return CasNewNode(kOpList, 0);
    }
    *status = 5;
  }
  CasNode* result = CasNewNode(kOpList, 0);
  for (uint32_t col = 0; col < n; ++col) {
    const CasNode* u = CasGetArg(unknowns, col);
    CasNode* value = nullptr;
    if (pivotOf[col] < 0) {
      *status = 5;
      value = CasCopyTree(u);
    } else {
      const auto& row = cells[static_cast<size_t>(pivotOf[col])];
      CasNode* rhs = CasCopyTree(row[n]);
      for (uint32_t j = col + 1; j < n; ++j) {
        if (pivotOf[j] < 0 && !CasIsZero(row[j])) {
          rhs = CasSub(rhs, CasMul(CasCopyTree(row[j]), CasCopyTree(CasGetArg(unknowns, j))));
        }
      }
      value = Tidy(CasDiv(rhs, CasCopyTree(row[col])));
    }
    result = CasAppendArg(result, CasNewBinaryRaw(kOpEqual, CasCopyTree(u), value));
  }
  freeAll();
  return result;
}
