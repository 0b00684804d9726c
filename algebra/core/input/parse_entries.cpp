/*
 * Parses a text under a chosen mode and turns the outcome into a tree, or a failure, in the shape
 * the caller wants. The entries all end in Parse, which sets the mode, parses, refuses some trees
 * and then runs the post-passes in a fixed order; they differ in the mode, in the use of kept
 * parses and in how a failure is handed on. The parse mode and the kernel's complex flag stay as
 * Parse set them after it returns.
 */
#include "algebra/core/input/parse_entries.h"

#include "algebra/core/angles/angle_marks.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/input/input_preparation.h"
#include "algebra/core/input/parse_memo.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/input/parser.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/tree_predicates.h"

namespace {

// Calls fn on every argument slot of n.
template <class Fn>
void ForEachSlot(CasNode* n, Fn&& fn) {
  // Opcodes below kCasFirstOperator are leaves whose fields hold no arguments, so their slots must
  // not be followed as nodes.
  if (n == nullptr || n->opcode < kCasFirstOperator || n->opcode == kOpResultWord || n->count == 0) return;
  fn(&n->first);
  for (CasArgCell* c = n->count > 1 ? CasCellAt(n->rest) : nullptr; c != nullptr; c = CasCellAt(c->next))
    fn(&c->item);
}

void UnwrapBelow(CasNode* n) {
  CasDepthGuard depth;
  ForEachSlot(n, [](CasRef* slot) {
    CasNode* arg = CasNodeAt(*slot);
    // A loop, because wrappers can be nested: in 1+compToPol(compToTrig(x)) the slot ends up at x
    // itself. The root sits in no slot, so a conversion typed outermost survives.
    while (arg != nullptr && (arg->opcode == kOpCompToPol || arg->opcode == kOpCompToTrig) && arg->count > 0) {
      arg = CasUnwrapFirstArg(arg);
      *slot = CasRefOf(arg);
    }
    UnwrapBelow(arg);
  });
}

void RestoreQuotes(CasNode* n) {
  CasDepthGuard depth;
  if (n == nullptr) return;
  if (n->opcode == kOpString) {
    // Placeholder and quote are one byte each, so the text is changed in place and keeps its
    // length.
    for (char* p = CasStringText(n); p != nullptr && *p != '\0'; ++p)
      if (*p == kCasEscapedQuote) *p = '"';
    return;
  }
  ForEachSlot(n, [](CasRef* slot) { RestoreQuotes(CasNodeAt(*slot)); });
}

// Whether the tree or one of its arguments is a result word: only then can
// the propagation below leave one at the root.
bool ResultWordAtTop(const CasNode* tree) {
  if (tree->opcode == kOpResultWord) return true;
  if (!CasHasArgs(tree)) return false;
  if (CasFirstArg(tree)->opcode == kOpResultWord) return true;
  for (const CasArgCell* c = CasRestCells(tree); c != nullptr; c = CasCellNext(c))
    if (CasCellItem(c)->opcode == kOpResultWord) return true;
  return false;
}

bool Refused(CasNode* tree, bool refuseIdentity) {
  bool identity = false;
  if (refuseIdentity && ResultWordAtTop(tree)) {
    // Propagation rewrites the tree it is given, so it runs on a copy and the caller's tree keeps
    // its form.
    CasNode* copy = CasCopyTree(tree);
    CasPropagateError(&copy);
    identity = CasResultWordHasCode(copy, kCasResultIdentity);
    CasFreeTree(copy);
  }
  return identity || CasTreeHasOpcode3(tree, kOpMove, kOpCursor, kOpSelect);
}

CasNode* Parse(const char* text, uint32_t* errorPos, uint16_t* errorCode, uint32_t mode, bool kept = false) {
  CasSetParseMode(mode);
  CasNode* tree = kept ? CasParseTextKept(text, errorPos, errorCode) : CasParseText(text, errorPos, errorCode);
  if (tree == nullptr) return nullptr;
  if (Refused(tree, mode == 0)) {
    *errorPos = 0;
    *errorCode = 35;
    return nullptr;
  }
  if (mode == 0) CasUnwrapComplexForms(&tree);
  tree = CasScanAngleMarks(tree);
  CasRestoreQuotes(&tree);
  // Complex mode 2 accepts non-real input and leaves here; in the other modes one complex node
  // anywhere turns the whole tree into a result word, while *errorCode stays 0.
  if (CasGetComplexMode() == 2) {
    CasSetKernelComplexFlag(1);
    return tree;
  }
  if (CasTreeHasOpcode(tree, kOpComplex)) tree = CasFailWith(tree, kCasErrNonRealInCalc);
  CasSetKernelComplexFlag(0);
  CasSetKernelFlag37(1);
  return tree;
}

}  // namespace

void CasUnwrapComplexForms(CasNode** tree) { UnwrapBelow(*tree); }
void CasRestoreQuotes(CasNode** tree) { RestoreQuotes(*tree); }

CasNode* CasParseExpression(const char* text, uint32_t* errorPos, uint16_t* errorCode) {
  return Parse(text, errorPos, errorCode, 0);
}

CasNode* CasParseStatement(const char* text, uint32_t* errorPos, uint16_t* errorCode) {
  return Parse(text, errorPos, errorCode, 0, true);
}

CasNode* CasParseKeepForm(const char* text, uint32_t* errorPos, uint16_t* errorCode) {
  return Parse(text, errorPos, errorCode, 1);
}

CasNode* CasParseForMode(const char* text, uint32_t* errorPos, uint16_t* errorCode) {
  CasNode* tree = CasGetAssistantMode() != 0 ? CasParseKeepForm(text, errorPos, errorCode)
                                            : CasParseExpression(text, errorPos, errorCode);
  // Parse answers null whenever it sets a code, so codes 2 and 35 both give the Invalid Syntax
  // word; *errorCode still tells them apart.
  if (*errorCode != 0) return tree != nullptr ? CasFailWith(tree, kCasErrInvalidSyntax) : CasNewResultWord(kCasErrInvalidSyntax);
  return tree;
}

CasNode* CasParseKeepFormOrRaise(const char* text, uint32_t* errorPos, uint16_t* errorCode) {
  CasNode* tree = CasParseKeepForm(text, errorPos, errorCode);
  // Raised before the tree is looked at, since a failed parse leaves it null.
  if (*errorCode != 0) CasRaiseError(static_cast<int16_t>(*errorCode));
  if (CasIsNonReal(tree)) return CasFailWith(tree, kCasErrNonRealInCalc);
  return tree;
}
