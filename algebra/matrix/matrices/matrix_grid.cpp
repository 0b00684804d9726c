// Grids of element trees.
#include "algebra/matrix/matrices/matrix_grid.h"

#include "algebra/core/runtime/break_check.h"
#include "algebra/core/tree/expression_node.h"

// Null or a node that is not a matrix gives an empty grid. The elements are deep copies that the
// vectors do not free, so a grid must end in CasMatrixOfGrid or CasFreeGrid.
CasGrid CasGridOf(const CasNode* m) {
  CasGrid g;
  if (m == nullptr || m->opcode != kOpMatrix) return g;
  auto copy_row = [&](const CasNode* row) {
    CasBreakCheck();
    std::vector<CasNode*> r;
    if (row->count > 0) {
      r.push_back(CasCopyTree(CasFirstArg(row)));
      for (const CasArgCell* c = CasRestCells(row); c != nullptr; c = CasCellNext(c))
        r.push_back(CasCopyTree(CasCellItem(c)));
    }
    g.push_back(std::move(r));
  };
  if (m->count == 0) return g;
  copy_row(CasFirstArg(m));
  for (const CasArgCell* c = CasRestCells(m); c != nullptr; c = CasCellNext(c)) copy_row(CasCellItem(c));
  return g;
}

CasNode* CasMatrixOfGrid(CasGrid& g) {
  CasNode* m = CasNewNode(kOpMatrix, 0);
  for (auto& r : g) {
    CasNode* row = CasNewNode(kOpMatrix, 0);
    for (CasNode*& e : r) {
      CasAppendArg(row, e);
      // The matrix now owns the element; the cleared slot keeps the grid from freeing it again.
      e = nullptr;
    }
    CasAppendArg(m, CasUpdateConstantFlag(row));
  }
  return CasUpdateConstantFlag(m);
}

void CasFreeGrid(CasGrid& g) {
  for (auto& r : g)
    for (CasNode*& e : r) {
      CasFreeTree(e);
      e = nullptr;
    }
}

// Looks only at the top node of each element, row by row. The word still belongs to the grid, so
// copy it before CasFreeGrid.
CasNode* CasGridResultWord(const CasGrid& g) {
  for (const auto& r : g)
    for (CasNode* e : r)
      if (e != nullptr && e->opcode == kOpResultWord) return e;
  return nullptr;
}
