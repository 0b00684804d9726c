/*
 * Replaces variable and ans nodes by their stored values, manages the scopes of bound names and
 * writes trees back as variable images. A lookup reads the stored tree, prepares it and, unless it
 * names itself or calls a user function, evaluates it. That evaluation may come back into the
 * lookup for other names, and the table of bound names is what stops it at a name already being
 * worked on. The answer text goes through the same preparation once it has been tokenised and
 * parsed. Failures while reading come back as result-word nodes, failures while storing as number
 * codes.
 */
#include "algebra/core/variables/variables.h"

#include <cstring>

#include "algebra/core/angles/angle_conversion.h"
#include "algebra/core/angles/angle_marks.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/assistant/assistant_evaluation.h"
#include "algebra/core/variables/bound_names.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/variables/expr_image.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/input/keyword_table.h"
#include "algebra/core/runtime/output_buffer.h"
#include "algebra/core/input/parse_entries.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/input/tokeniser.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/variables/variable_services.h"
#include "algebra/core/variables/variable_images.h"

namespace {

bool IsVariable(const CasNode* n) { return n != nullptr && n->opcode == kOpVariable; }

// Calls f on each argument of n.
template <class F>
void ForArgs(const CasNode* n, F f) {
  // Opcodes below kOpFraction are leaves without argument cells, so this test must come before
  // CasFirstArg.
  if (n == nullptr || n->opcode < kOpFraction || n->count == 0) return;
  f(CasFirstArg(n));
  for (const CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) f(CasCellItem(c));
}

bool HasUserCall(const CasNode* tree) { return CasTreeHasOpcode(tree, kOpUserFunction) != 0; }

// CasTreeContains takes the sought node first and the tree second, the reverse of this helper.
bool ContainsVariable(const CasNode* tree, const CasNode* var) { return CasTreeContains(var, tree) != 0; }

// Variables named by the imaginary-unit character become the unit; -1
// times +infinity becomes -infinity.
CasNode* PrepareLeaves(CasNode* n) {
  if (n == nullptr) return n;
  CasDepthGuard guard;
  if (IsVariable(n)) {
    const uint8_t* name = CasVariableName(n);
    if (name[0] == 0xEE && name[1] == 0x01 && name[2] == 0) {
      CasFreeTree(n);
      return CasImaginaryUnit();
    }
    return n;
  }
  if (n->opcode < kOpFraction) return n;
  // Only a product of exactly these two factors in this order is folded; -1 times x times infinity
  // stays as it is.
  if (n->opcode == kOpProduct && n->count == 2) {
    CasNode* a = CasFirstArg(n);
    CasNode* b = CasCellItem(CasRestCells(n));
    if (a->opcode == kOpInteger && CasResultWordCode(a) == 0 && b->opcode == kOpInfinity) {
      CasNode* minusOne = CasIntMinusOne();
      bool isMinusOne = CasTreesEqual(a, minusOne);
      CasFreeTree(minusOne);
      CasNode* plus = CasPlusInfinity();
      bool isPlus = CasTreesEqual(b, plus);
      CasFreeTree(plus);
      if (isMinusOne && isPlus) {
        CasFreeTree(n);
        return CasMinusInfinity();
      }
    }
  }
  // The recursive call may free its argument and answer another node, so each result has to be
  // written back into its slot.
  CasNode* first = PrepareLeaves(CasFirstArg(n));
  CasSetFirstArg(n, first);
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c))
    c->item = CasRefOf(PrepareLeaves(CasCellItem(c)));
  return n;
}

// Consumes tree. Each step may answer a different node, so callers must go on with the returned
// pointer only.
CasNode* PrepareStoredValue(CasNode* tree) {
  if (CasGetAngleUnit() != 1) tree = CasTreeToRadian(tree);
  tree = PrepareLeaves(tree);
  return CasScanAngleMarks(tree);
}

// A result word for a failed answer read, or the parsed tree.
CasNode* ParseAnswerText(char* work) {
  auto* tokens = static_cast<uint8_t*>(CasAlloc(kCasOutputBufferSize));
  uint32_t length = 0, errorPos = 0;
  int32_t code = TokeniseText(work, tokens, &length, &errorPos);
  if (code != 0) {
    CasFree(tokens);
    return CasNewResultWord(static_cast<uint16_t>(code));
  }
  uint16_t parseCode = 0;
  CasNode* tree = CasGetAssistantMode() != 0
                      ? CasParseKeepForm(reinterpret_cast<const char*>(tokens), &errorPos, &parseCode)
                      : CasParseExpression(reinterpret_cast<const char*>(tokens), &errorPos, &parseCode);
  CasFree(tokens);
  // A null tree becomes a result word here, which lets CasAnswerValue read the opcode of the
  // result without a null check.
  if (tree == nullptr) return CasNewResultWord(parseCode != 0 ? parseCode : kCasErrDomain);
  // Evaluating an ans node inside the answer would lead through CasEvalAns back to CasAnswerValue
  // and the same text, without end.
  if (CasTreeHasOpcode(tree, kOpAns)) {
    CasFreeTree(tree);
    return CasNewResultWord(kCasErrInvalidVariableReference);
  }
  return tree;
}

}  // namespace

// Consumes tree; var is only read and stays with the caller.
CasNode* CasEvaluateStoredValue(CasNode* tree, const CasNode* var, uint32_t restoreIfSelf) {
  tree = PrepareStoredValue(tree);
  // A stored number (what a program's loop reads on every pass) refers to
  // no name: it is evaluated without binding the variable around it.
  if ((tree->opcode == kOpReal || tree->opcode == kOpInteger) && CasGetPreEvaluateHook() == nullptr)
    return CasGetAssistantMode() != 0 ? CasEvaluateAssistant(tree) : CasEvaluate(tree);
  // With x holding x+1, the prepared x+1 is returned as it stands; evaluating it would mean
  // looking up x again.
  if ((var != nullptr && ContainsVariable(tree, var)) || HasUserCall(tree)) return tree;
  bool bound = false;
  // Only a name that is unbound now is bound here, so the unbinding below cannot end a scope
  // opened by an outer caller. If binding fails, its word is dropped and the evaluation runs
  // without it.
  if (var != nullptr && CasIsVariableUnbound(var)) {
    CasNode* word = CasBindVariable(var);
    if (word != nullptr) CasFreeTree(word);
    else bound = true;
  }
  // Evaluation consumes the tree, so the copy must be made first. It matters when var returns
  // indirectly: if a holds b and b holds a+1, evaluating b gives a+1, which contains a, and the
  // copy b is answered instead.
  CasNode* kept = restoreIfSelf ? CasCopyTree(tree) : nullptr;
  tree = CasGetAssistantMode() != 0 ? CasEvaluateAssistant(tree) : CasEvaluate(tree);
  if (bound) CasUnbindVariable(var);
  if (kept != nullptr) {
    if (var != nullptr && ContainsVariable(tree, var)) {
      CasFreeTree(tree);
      return kept;
    }
    CasFreeTree(kept);
  }
  return tree;
}

CasNode* CasAnswerValue() {
  auto* work = static_cast<char*>(CasAlloc(kCasAnswerTextLimit + 1));
  int32_t read = CasReadAnswerText(work);
  CasNode* result = nullptr;
  // Code 4 means the text exceeds kCasAnswerTextLimit; any other failure, such as no stored
  // answer, counts as an answer of 0.
  if (read == 4) {
    result = CasNewResultWord(kCasErrInsufficientMemory);
  } else if (read != 0) {
    result = CasIntZero();
  } else if (std::strncmp(work, "ERROR:", 6) == 0) {
    result = CasNewResultWord(kCasErrInvalidSyntax);
  } else {
    CasNode* tree = ParseAnswerText(work);
    if (tree->opcode == kOpResultWord) {
      result = tree;
    } else {
      tree = PrepareStoredValue(tree);
      // The hold has to be set before the evaluation below, which runs under it.
      if (CasHasDummyVariableOperator(tree)) CasSetPiecewiseHold(1);
      result = HasUserCall(tree) ? tree
                                 : (CasGetAssistantMode() != 0 ? CasEvaluateAssistant(tree) : CasEvaluate(tree));
    }
  }
  CasFree(work);
  return result != nullptr ? result : CasNewResultWord(kCasErrDomain);
}

CasNode* CasEvalAns(CasNode* node) {
  CasFreeTree(node);
  return CasAnswerValue();
}

// On 0 the slot is untouched; on 1 the old node has been freed and the slot owns its replacement.
uint32_t CasLookupVariable(CasNode** slot) {
  CasNode* var = *slot;
  if (CasGetRawDisplay() != 0 || !IsVariable(var)) return 0;
  char key[9];
  CasVariableKey(var, key);
  // A bound name stays symbolic even if a value is stored for it. Since this comes before the ans
  // test, a bound ans is not replaced either.
  if (CasIsNameBound(key)) return 0;
  CasNode* result = nullptr;
  if (std::strcmp(key, "ans") == 0) {
    result = CasAnswerValue();
  } else {
    // A name marked by CasSetUnknownLetter after a failed search is answered here without
    // searching main memory.
    if (CasUnknownLetter(key)) return 0;
    uint16_t code = 0;
    uint8_t local = 0;
    CasNode* tree = nullptr;
    if (CasReadVariableTree(key, &tree, &code, &local)) {
      // A successful read with a null tree means the stored image did not decode. The local flag
      // asks for the unevaluated value back if evaluation leads to the variable itself.
      result = tree != nullptr ? CasEvaluateStoredValue(tree, var, local) : CasNewResultWord(31);
    } else if (code == 1) {
      CasSetUnknownLetter(key);
      return 0;
    } else {
      // A system variable never stored is an undefined variable.
      result = CasNewResultWord(code == kCasErrInvalidVariableReference ? kCasErrUndefinedVariable : code);
    }
  }
  // Freed only now, because CasEvaluateStoredValue still needs var for its comparisons and
  // binding.
  CasFreeTree(var);
  *slot = result;
  return 1;
}

CasNode* CasVariableValue(CasNode* var) {
  // If a holds b and b has no value, the replacement is itself a variable and gets the mark; a
  // variable that was not replaced is returned unmarked.
  if (CasLookupVariable(&var) && IsVariable(var)) var->flags |= kCasFinal;
  return var;
}

CasNode* CasHoldVariables(CasNode* node) {
  if (node == nullptr || node->count < 2) return CasUnwrapFirstArg(node);
  CasNode* vars = CasCellItem(CasRestCells(node));
  CasNode* word = nullptr;
  if (vars->opcode == kOpList) {
    ForArgs(vars, [&](const CasNode* v) {
      // ForArgs cannot stop early, so the null test skips the remaining names after the first
      // failure and keeps its word from being overwritten.
      if (word == nullptr) word = CasBindVariable(v);
    });
  } else {
    word = CasBindVariable(vars);
  }
  if (word != nullptr) {
    CasFreeTree(node);
    return word;
  }
  return CasUnwrapFirstArg(node);
}

CasNode* CasEvalBoundScope(CasNode* scope) { return CasHoldVariables(scope); }

CasNode* CasReleaseVariables(CasNode* node) {
  if (node == nullptr || node->count < 2) return CasUnwrapFirstArg(node);
  CasNode* vars = CasCellItem(CasRestCells(node));
  if (vars->opcode == kOpList) {
    // From the last element to the first.
    CasNode* items[256];
    // ForArgs only walks forwards, so the elements are collected first. They are borrowed from
    // node, which must stay whole until the unbinding is done.
    uint32_t n = 0;
    ForArgs(vars, [&](const CasNode* v) {
      if (n < 256) items[n++] = const_cast<CasNode*>(v);
    });
    while (n > 0) CasUnbindVariable(items[--n]);
  } else {
    CasUnbindVariable(vars);
  }
  CasNode* c = CasUnwrapFirstArg(node);
  CasPropagateError(&c);
  return c;
}

// Tries 50 letters, capitals first and without lower-case e and i. If A is bound and B occurs in
// tree, the answer is C, already bound. The result can also be the word of a failed binding, or
// null when no letter is free, so callers must check it before use.
CasNode* CasNewFreshVariable(CasNode* tree) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdfghjklmnopqrstuvwxyz";
  for (const char* p = kLetters; *p != '\0'; ++p) {
    char name[2] = {*p, '\0'};
    if (CasIsNameBound(name)) continue;
    CasNode* var = CasNewVariable(name);
    if (ContainsVariable(tree, var)) {
      CasFreeTree(var);
      continue;
    }
    if (CasNode* word = CasBindVariable(var)) {
      CasFreeTree(var);
      return word;
    }
    return var;
  }
  return nullptr;
}

void CasFreeFreshVariable(CasNode* var) {
  // Unbinding reads the name from the node, so it must come before the free.
  CasUnbindVariable(var);
  CasFreeTree(var);
}

namespace {

// Leaves tree to the caller, which is the difference between the two functions below: one frees
// it, the other does not. A non-variable target or an image size of 0 gives 4 before anything is
// stored.
uint32_t StoreAt(CasNode* tree, const CasNode* var, const char* folder) {
  if (!IsVariable(var)) return 4;
  char key[9];
  CasVariableKey(var, key);
  uint32_t size = ExprImageSize(tree);
  if (size == 0) return 4;
  auto* image = static_cast<uint8_t*>(CasAlloc(size));
  ExprEncodeImage(&tree, image, static_cast<uint16_t>(size));
  uint32_t code = folder != nullptr ? CasStoreImage(image, folder, key, size)
                                    : CasStoreImageInCurrentFolder(image, key, size);
  CasFree(image);
  return code;
}

}  // namespace

uint32_t CasStoreTreeAsVariable(CasNode* tree, const CasNode* var) {
  uint32_t code = StoreAt(tree, var, nullptr);
  // Freed whatever the code, so the caller must not use tree again even after a failed store.
  CasFreeTree(tree);
  return code;
}

uint32_t CasStoreTreeInFolder(CasNode* tree, const CasNode* var, const char* folder) {
  return StoreAt(tree, var, folder);
}

// The two kinds are tested differently: a matrix for list or matrix elements, a list for strings.
// So {1,"a"} gives 1 but {1,{2}} gives 0.
uint32_t CasIsNestedAggregate(const CasNode* n) {
  if (n == nullptr) return 0;
  uint32_t found = 0;
  if (n->opcode == kOpMatrix) {
    ForArgs(n, [&](const CasNode* row) {
      ForArgs(row, [&](const CasNode* e) { found |= (e->opcode == kOpList || e->opcode == kOpMatrix) ? 1u : 0u; });
    });
  } else if (n->opcode == kOpList) {
    ForArgs(n, [&](const CasNode* e) { found |= e->opcode == kOpString ? 1u : 0u; });
  }
  return found;
}

uint32_t CasHasAggregateElement(const CasNode* n) {
  if (n == nullptr) return 0;
  uint32_t found = 0;
  if (n->opcode == kOpList) {
    ForArgs(n, [&](const CasNode* e) { found |= (e->opcode == kOpList || e->opcode == kOpMatrix) ? 1u : 0u; });
  } else if (n->opcode == kOpMatrix) {
    // The rows of a matrix are matrix nodes themselves, so the test goes one level deeper; testing
    // the rows would report every matrix.
    ForArgs(n, [&](const CasNode* row) {
      ForArgs(row, [&](const CasNode* e) { found |= (e->opcode == kOpList || e->opcode == kOpMatrix) ? 1u : 0u; });
    });
  }
  return found;
}

uint32_t CasMixesListsAndMatrices(const CasNode* n) {
  if (n == nullptr || n->opcode < kOpFraction) return 0;
  CasDepthGuard guard;
  if (n->opcode == kOpList && CasTreeHasOpcode(n, kOpMatrix)) return 1;
  if (n->opcode == kOpMatrix && CasTreeHasOpcode(n, kOpList)) return 1;
  uint32_t found = 0;
  // Once a mixture is found, the remaining arguments are no longer descended into.
  ForArgs(n, [&](const CasNode* a) { found |= found ? 0u : CasMixesListsAndMatrices(a); });
  return found;
}
