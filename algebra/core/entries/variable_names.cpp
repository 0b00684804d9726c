/*
 * Finds the variables an expression uses, stores their names as a list variable, and answers
 * whether an image holds a given name. The two storing entries differ only in their input, typed
 * text or ready tokens, and then share one routine that parses, refuses relations, collects and
 * writes. Collecting is a recursive walk that leaves out system variables, duplicates and the
 * dummy of a command such as a sum. Helpers raise errors, so they have to run inside an entry
 * frame, which turns the error into a code.
 */
#include "algebra/core/entries/variable_names.h"

#include <cstring>
#include <vector>

#include "algebra/core/entries/entry_frame.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/input/input_preparation.h"
#include "algebra/core/input/keyword_table.h"
#include "algebra/core/input/parse_entries.h"
#include "algebra/core/input/tokeniser.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/variables/bound_names.h"
#include "algebra/core/variables/expr_image.h"
#include "algebra/core/variables/variables.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr uint32_t kNameBytes = 8;

bool SameName(const CasNode* a, const CasNode* b) {
  // Compares the full 8-byte field rather than a terminated string, since a name may fill it.
  return std::memcmp(CasVariableName(a), CasVariableName(b), kNameBytes) == 0;
}

bool IsSystemVariable(const CasNode* var) {
  char key[kNameBytes + 1];
  char normalized[16];
  CasVariableKey(var, key);
  return NormalizeVarName(key, normalized);
}

// The dummy of a command, or null when the node binds none.
const CasNode* DummyOf(const CasNode* n) {
  // The dummy is the second argument. The first three commands bind it only with four or more
  // arguments: a kOpDiff of x^2 and x alone binds nothing, so x is reported as free.
  switch (n->opcode) {
    case kOpDiff: case kOpIntegral: case kOpArcLen:
      if (n->count < 4) return nullptr;
      break;
    case kOpLim: case kOpLaplace: case kOpInvLaplace: case kOpFourier: case kOpInvFourier: case kOpSumSign:
    case kOpProductSign:
      break;
    default: return nullptr;
  }
  if (n->count < 2) return nullptr;
  const CasNode* dummy = CasCellItem(CasRestCells(n));
  return dummy->opcode == kOpVariable ? dummy : nullptr;
}

// Gathers names in the order they are first met. Appending may give back a different list node, so
// list is always reassigned.
struct FreeVariables {
  CasNode* list;

  void Add(const CasNode* var, const CasNode* excluded) {
    if (excluded != nullptr && SameName(var, excluded)) return;
    if (IsSystemVariable(var)) return;
    for (const CasNode* v : CasArgVector(list))
      if (SameName(v, var)) return;
    list = CasAppendArg(list, CasCopyTree(var));
  }

  void Walk(const CasNode* n, const CasNode* excluded) {
    if (n == nullptr) return;
    if (n->opcode == kOpVariable) {
      Add(n, excluded);
      return;
    }
    if (!CasHasArgs(n)) return;
    CasDepthGuard guard;
    std::vector<CasNode*> args = CasArgVector(n);
    switch (n->opcode) {
      case kOpBindScope:
      case kOpReleaseScope:
        // Only the first argument of a scope node is searched; the others do not count as
        // variables in use.
        Walk(args[0], excluded);
        return;
      case kOpStrToExp: {
        // Here the variables of the value count, not those of the node's arguments. A copy is
        // evaluated because the tree being walked must stay as it is.
        CasNode* value = CasEvaluate(CasCopyTree(n));
        Walk(value, excluded);
        CasFreeTree(value);
        return;
      }
      case kOpUserFunction:
        // The name is not a variable of the expression; the arguments are.
        for (size_t i = 1; i < args.size(); ++i) Walk(args[i], excluded);
        return;
      default: break;
    }
    if (const CasNode* dummy = DummyOf(n)) {
      // Index 1 is the dummy itself and is skipped, so it is not reported from its own position.
      for (size_t i = 0; i < args.size(); ++i)
        if (i != 1) Walk(args[i], dummy);
      return;
    }
    for (CasNode* a : args) Walk(a, excluded);
  }
};

// The first equation met depth-first becomes a sum of its sides; 1 when one was found.
bool FirstEquationToSum(CasNode* n) {
  if (!CasHasArgs(n)) return false;
  CasDepthGuard guard;
  if (n->opcode == kOpEqual) {
    // Only the opcode changes: x+1=y becomes (x+1)+y. The value is different but the names are the
    // same, and names are all that is wanted here.
    n->opcode = kOpSum;
    return true;
  }
  for (CasNode* a : CasArgVector(n))
    if (FirstEquationToSum(a)) return true;
  return false;
}

// Run after the first equation has been turned into a sum, so it finds a second equation, an
// inequality or a result word at any depth.
bool HasRelationOrWord(const CasNode* n) {
  if (n == nullptr) return false;
  if (CasIsRelation(n) || n->opcode == kOpResultWord) return true;
  if (!CasHasArgs(n)) return false;
  CasDepthGuard guard;
  for (CasNode* a : CasArgVector(n))
    if (HasRelationOrWord(a)) return true;
  return false;
}

// Looks for the name anywhere in the tree, the dummy of a command included, unlike the
// free-variable walk.
bool HoldsVariable(const CasNode* n, const char* name) {
  if (n == nullptr) return false;
  if (n->opcode == kOpVariable) {
    char key[kNameBytes + 1];
    CasVariableKey(n, key);
    return std::strcmp(key, name) == 0;
  }
  if (!CasHasArgs(n)) return false;
  CasDepthGuard guard;
  for (CasNode* a : CasArgVector(n))
    if (HoldsVariable(a, name)) return true;
  return false;
}

CasNode* ParseOrRaise(const char* tokens, bool keepForm) {
  uint32_t pos = 0;
  uint16_t parseCode = 0;
  CasNode* tree = keepForm ? CasParseKeepForm(tokens, &pos, &parseCode) : CasParseExpression(tokens, &pos, &parseCode);
  if (tree == nullptr || parseCode != 0)
    CasRaiseError(static_cast<int16_t>(parseCode != 0 ? parseCode : kCasErrInvalidSyntax));
  return tree;
}

}  // namespace

// Returns a new list node with copies of the variables, so the tree is untouched and the list is
// the caller's to free.
CasNode* CasCollectFreeVariables(const CasNode* tree) {
  FreeVariables found{CasNewNode(kOpList, 0)};
  found.Walk(tree, nullptr);
  return found.list;
}

namespace {

// The names of the token text's variables as the list (folder, name): the
// kernel's part of both entries below, run inside its frame.
uint32_t StoreNamesOfTokens(const char* tokens, const char* folder, const char* name) {
  uint32_t result = 0;
  const int32_t code = CasEntryFrame(true, [&] {
    CasNode* tree = ParseOrRaise(tokens, false);
    if (CasTreeHasOpcode2(tree, kOpLU, kOpQR)) CasRaiseError(kCasErrInvalidSyntax);
    FirstEquationToSum(tree);
    if (HasRelationOrWord(tree)) CasRaiseError(kCasErrInvalidSyntax);
    CasNode* list = CasCollectFreeVariables(tree);
    std::vector<CasNode*> vars = CasArgVector(list);
    // Each element is exactly 8 bytes. A shorter name is followed by zeros, a name of 8 has no
    // terminator.
    if (McsCreateList(folder, name, kNameBytes, static_cast<uint32_t>(vars.size()), kElementString) != 0) {
      result = kCasErrInsufficientMemory;
      return;
    }
    for (uint32_t i = 0; i < vars.size(); ++i) {
      char printed[kNameBytes] = {};
      std::memcpy(printed, CasVariableName(vars[i]), kNameBytes);
      // A failed write deletes the list so that no partial set of names remains. The nodes are not
      // freed on this path, as the non-zero result leads to the heap reset below.
      if (McsWriteListElement(folder, name, kNameBytes, i, kElementString, printed) != 0) {
        McsDeleteItem(folder, name);
        result = kCasErrInsufficientMemory;
        return;
      }
    }
    CasFreeTree(list);
  });
  if (code != 0) result = static_cast<uint32_t>(code);
  if (result != 0) CasHeapReset();
  CasResetApiState();
  return result;
}

}  // namespace

uint32_t CasStoreVariableNames(const char* text, const char* folder, const char* name) {
  std::vector<uint8_t> tokens(kCasInputTextCapacity + 1, 0);
  uint32_t length = 0, pos = 0;
  const int32_t code = TokeniseText(text != nullptr ? text : "", tokens.data(), &length, &pos);
  // Tokenising happens before the shared routine and its frame, so this failure has to do the two
  // resets itself.
  if (code != 0) {
    CasHeapReset();
    CasResetApiState();
    return static_cast<uint32_t>(code);
  }
  CasRewriteExponentMarks(reinterpret_cast<char*>(tokens.data()));
  return StoreNamesOfTokens(reinterpret_cast<const char*>(tokens.data()), folder, name);
}

uint32_t CasCollectVariableNames(const char* tokens, const char* folder, const char* name) {
  if (tokens == nullptr) tokens = "";
  if (std::strlen(tokens) > kCasInputTextCapacity) return kCasErrInsufficientMemory;
  // The copy includes the terminator, and the parser works on it rather than on the caller's
  // tokens.
  std::vector<char> work(tokens, tokens + std::strlen(tokens) + 1);
  return StoreNamesOfTokens(work.data(), folder, name);
}

// Wraps the names in braces so that the parser reads them as one list: a,b becomes {a,b}. The 3 in
// the length test stands for the two braces and the terminator.
uint32_t CasBindLocalNames(const char* text, uint32_t length) {
  if (text == nullptr || length + 3 > kCasInputTextCapacity) return kCasErrInsufficientMemory;
  std::vector<char> work(kCasInputTextCapacity + 1, '\0');
  work[0] = '{';
  std::memcpy(work.data() + 1, text, length);
  work[length + 1] = '}';
  int code = CasEntryFrame(false, [&] {
    CasNode* tree = ParseOrRaise(work.data(), false);
    if (tree->opcode != kOpList) return;
    for (CasNode* item : CasArgVector(tree)) {
      // Items that are not variables, and names already bound, are passed over, so a repeated name
      // does no harm.
      if (item->opcode != kOpVariable || !CasIsVariableUnbound(item)) continue;
      // A name that cannot be bound is skipped: its result word is freed and no error reaches the
      // caller.
      if (CasNode* word = CasBindVariable(item)) CasFreeTree(word);
    }
    CasFreeTree(tree);
  });
  if (code != 0) CasHeapReset();
  return static_cast<uint32_t>(code);
}

// Searches the evaluated expression, so a name that evaluation cancels, as in x-x becoming 0, is
// not found. An error inside the frame is not reported and gives 0.
uint32_t CasImageContainsVariable(const uint8_t* image, const char* name) {
  if (image == nullptr) return kCasErrInsufficientMemory;
  if (name == nullptr) return 0;
  CasResetApiState();
  uint32_t found = 0;
  int assistant = CasGetAssistantMode();
  CasEntryFrame(false, [&] {
    CasNode* tree = ExprDecodeImage(image);
    CasSetAssistantMode(0);
    tree = CasEvaluate(tree);
    CasSetAssistantMode(assistant);
    found = HoldsVariable(tree, name) ? 1 : 0;
    CasFreeTree(tree);
  });
  // Repeated because an error during evaluation skips the restoring call inside the frame.
  CasSetAssistantMode(assistant);
  return found;
}

// Searches the image as it stands, without evaluating it, so x is found in x-x.
uint32_t CasImageNamesVariable(const uint8_t* image, const char* name) {
  if (image == nullptr) return kCasErrInsufficientMemory;
  if (name == nullptr) return 0;
  CasResetApiState();
  uint32_t found = 0;
  CasEntryFrame(false, [&] {
    CasNode* tree = ExprDecodeImage(image);
    found = HoldsVariable(tree, name) ? 1 : 0;
    CasFreeTree(tree);
  });
  return found;
}
