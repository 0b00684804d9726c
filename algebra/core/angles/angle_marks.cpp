// The input check of angle marks and the polar-result flag.
#include "algebra/core/angles/angle_marks.h"

#include <vector>

#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


bool HoldsMark(const CasNode* tree) { return CasTreeAny(tree, CasIsAngleMark) != 0; }

std::vector<const CasNode*> Args(const CasNode* n) {
  std::vector<const CasNode*> out;
  if (n->first != 0) out.push_back(CasFirstArg(n));
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) out.push_back(CasCellItem(c));
  return out;
}

// The elements of a vector (a row of 2 or 3, or a column of 2 or 3
// one-element rows); empty for any other shape.
std::vector<const CasNode*> VectorElements(const CasNode* matrix) {
  std::vector<const CasNode*> rows = Args(matrix);
  if (rows.size() == 1) {
    std::vector<const CasNode*> row = Args(rows[0]);
    if (row.size() == 2 || row.size() == 3) return row;
    return {};
  }
  if (rows.size() != 2 && rows.size() != 3) return {};
  std::vector<const CasNode*> column;
  for (const CasNode* r : rows) {
    if (Op(r) != kOpMatrix || r->count != 1) return {};
    column.push_back(CasFirstArg(r));
  }
  return column;
}

// A mark nested inside another mark is refused.
bool ProperMark(const CasNode* e) { return CasIsAngleMark(e) && !HoldsMark(CasFirstArg(e)); }

// For example [1,∠2] and [1,∠2,∠3] pass, while [∠1,2] and [1,2,∠3] fail. A matrix of any other
// shape passes when it holds no mark at any depth.
bool MarksInPlace(const CasNode* matrix) {
  std::vector<const CasNode*> v = VectorElements(matrix);
  if (v.empty()) return !HoldsMark(matrix);
  if (HoldsMark(v[0])) return false;
  bool second = CasIsAngleMark(v[1]);
  // An element that is not itself a mark must not hide one deeper inside.
  if (second ? !ProperMark(v[1]) : HoldsMark(v[1])) return false;
  if (v.size() == 3) {
    bool third = CasIsAngleMark(v[2]);
    if (third ? !(second && ProperMark(v[2])) : HoldsMark(v[2])) return false;
  }
  return true;
}

// Returns the tree, or one result word in its place once an error is found.
CasNode* Scan(CasNode* tree) {
  CasDepthGuard guard;
  if (tree == nullptr || tree->opcode < kOpFraction || tree->first == 0) return tree;
  // The walk does not go down into a matrix, which is checked as a whole; a mark met by the walk
  // itself is therefore outside any vector and is an error.
  if (tree->opcode == kOpMatrix) return CasCheckAngleVector(tree);
  if (CasIsAngleMark(tree)) return CasFreeAndResultWord(tree, kCasErrWrongArgumentType);
  // One-argument polar nodes have already been refused, and a flag of 2 is kept, so suppressed
  // display wins.
  if (tree->opcode == kOpPolar && CasGetPolarResultFlag() != 2) CasSetPolarResultFlag(1);
  auto visit = [&](CasRef* slot) {
    // The scan may have freed the old child, so the slot must hold the new one before the parent
    // can be freed.
    CasNode* scanned = Scan(CasNodeAt(*slot));
    *slot = CasRefOf(scanned);
    if (CasFirstErrorCode(scanned) == 0) return false;
    // The word hangs in the tree about to be freed, so a copy is taken first. Each level above
    // does the same, which carries the first error to the root.
    CasNode* word = CasCopyTree(scanned);
    CasFreeTree(tree);
    tree = word;
    return true;
  };
  if (visit(&tree->first)) return tree;
  for (CasArgCell* c = CasRestCells(tree); c != nullptr; c = CasCellNext(c))
    if (visit(&c->item)) return tree;
  return tree;
}

}  // namespace

void CasSetPolarResultFlag(uint8_t value) { CasState().polarFormFlag = value; }
uint8_t CasGetPolarResultFlag() { return static_cast<uint8_t>(CasState().polarFormFlag); }

int CasIsAngleMark(const CasNode* n) { return Op(n) == kOpPolar && n->count == 1 ? 1 : 0; }

CasNode* CasCheckAngleVector(CasNode* matrix) {
  // Rows are matrix nodes themselves, so a matrix with no rows or with a bare first element is
  // refused.
  bool shaped = matrix->count >= 1 && Op(CasFirstArg(matrix)) == kOpMatrix;
  if (shaped && MarksInPlace(matrix)) return matrix;
  return CasFreeAndResultWord(matrix, kCasErrWrongArgumentType);
}

CasNode* CasScanAngleMarks(CasNode* tree) { return Scan(tree); }
