/*
 * Gives the arithmetic evaluators their common steps: taking a node apart into a plain list of
 * arguments, surveying and approximating those arguments, and building a node from the list again.
 * Taking apart frees the node and its cells but hands the arguments on, so the list owns them
 * until they are put into a node or freed. Borrowed lists come from a store kept per thread and
 * return to it when their scope ends.
 */
#include "algebra/core/arithmetic/arith_common.h"

#include <memory>

#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/numbers/exact/approximation.h"

namespace cas_arith {

// An infinity without an argument has no direction and gives nullptr.
CasNode* InfinityDirection(const CasNode* infinity) { return CasHasArgs(infinity) ? CasFirstArg(infinity) : nullptr; }

CasNode* MakeInfinity(CasNode* direction) {
  CasNode* n = CasNewConstantUnary(kOpInfinity, direction);
  n->flags |= kCasFinal;
  return n;
}

CasNode* MergeWords(CasNode* a, CasNode* b) { return CasAbsorbIntoResultWord(CasNewUnary(kOpList, b), a); }

bool IsFoldable(const CasNode* n) { return CasIsNumber(n) || Op(n) == kOpInfinity || IsWord(n); }

void ApproximateConstantsIfReal(CasNode** args, size_t count, bool keepQuotients) {
  bool real = false;
  // A full pass comes first, because a decimal late in the list also affects the arguments before
  // it.
  for (size_t i = 0; i < count; ++i) {
    const CasNode* a = args[i];
    if (Op(a) == kOpReal || (Op(a) == kOpComplex && Op(CasFirstArg(a)) == kOpReal)) real = true;
  }
  if (!real) return;
  for (size_t i = 0; i < count; ++i) {
    CasNode*& a = args[i];
    // With 0.5 present, 2 and 1/3 become decimals and x stays; keepQuotients leaves 1/3 exact.
    if (a != nullptr && (a->flags & kCasConstant) != 0 && Op(a) != kOpReal &&
        !(keepQuotients && Op(a) == kOpFraction))
      a = CasApproximateTree(a);
  }
}

void ApproximateConstantsIfReal(std::vector<CasNode*>& args, bool keepQuotients) {
  ApproximateConstantsIfReal(args.data(), args.size(), keepQuotients);
}

std::vector<CasNode*> TakeArgs(CasNode* node) {
  std::vector<CasNode*> args;
  TakeArgsInto(node, args);
  return args;
}

void TakeArgsInto(CasNode* node, std::vector<CasNode*>& args) {
  args.clear();
  args.reserve(node->count);
  // An empty node has no first argument to read, so it is freed on its own.
  if (node->count == 0) {
    CasFree(node);
    return;
  }
  // The node is freed first, as CasArgsToCells would free it, but without
  // the cell CasArgsToCells makes for the first argument (freed straight
  // away in this loop).
  CasNode* first = CasFirstArg(node);
  // The cell chain is read before the node that points to it is freed.
  CasArgCell* rest = CasRestCells(node);
  CasFreeNodeBlock(node);
  args.push_back(first);
  // Freeing a cell yields the next one, so the item is taken out before the step.
  for (CasArgCell* c = rest; c != nullptr; c = CasFreeCell(c)) args.push_back(CasCellItem(c));
}

namespace {

// The lists not borrowed now. A list that grew past kKeptCapacity is freed
// instead of kept, so one huge sum does not hold its storage for good.
constexpr size_t kKeptCapacity = 4096;
std::vector<std::unique_ptr<std::vector<CasNode*>>>& FreeLists() {
  // Each thread has its own store, so borrowing needs no lock.
  thread_local std::vector<std::unique_ptr<std::vector<CasNode*>>> lists;
  return lists;
}

}  // namespace

ScratchArgs::ScratchArgs() {
  auto& lists = FreeLists();
  if (lists.empty()) {
    list_ = new std::vector<CasNode*>();
  } else {
    list_ = lists.back().release();
    lists.pop_back();
  }
}

ScratchArgs::~ScratchArgs() {
  // Clearing drops the pointers without freeing the nodes; the borrower must have passed them on
  // by now.
  list_->clear();
  if (list_->capacity() > kKeptCapacity) {
    delete list_;
    return;
  }
  FreeLists().emplace_back(list_);
}

CasNode* BuildNode(uint8_t opcode, const std::vector<CasNode*>& args) {
  CasNode* n = CasNewNode(opcode, 0);
  // Built back to front so that each argument costs one step.
  for (auto it = args.rbegin(); it != args.rend(); ++it) CasPrependArg(n, *it);
  return n;
}

ArgKinds SurveyArgs(const CasNode* node) {
  ArgKinds kinds;
  if (!CasHasArgs(node)) return kinds;
  auto note = [&kinds](const CasNode* a) {
    switch (Op(a)) {
      case kOpList: kinds.list = true; break;
      case kOpMatrix: kinds.matrix = true; break;
      case kOpEqual: kinds.equation = true; break;
      case kOpUndefined: kinds.undefined = true; break;
      case kOpNotEqual: kinds.inequalityOrNotEqual = true; break;
      // The old value is kept in the test, so a later plain argument cannot clear an inequality
      // found earlier.
      default: kinds.inequalityOrNotEqual = kinds.inequalityOrNotEqual || CasIsInequalityOpcode(Op(a)) != 0; break;
    }
  };
  note(CasFirstArg(node));
  for (const CasArgCell* c = CasRestCells(node); c != nullptr; c = CasCellNext(c)) note(CasCellItem(c));
  return kinds;
}

}  // namespace cas_arith
