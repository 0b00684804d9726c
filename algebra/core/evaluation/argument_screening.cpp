// The screening of arguments that handlers run before their own work, and
// the small relation helpers that go with it.
#include "algebra/core/tree/opcodes.h"

#include "algebra/core/evaluation/argument_screening.h"

#include "algebra/core/evaluation/element_wise.h"
#include "algebra/core/matrices/matrix_arithmetic.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

// A result word carrying true or false.
[[gnu::noinline]] bool IsTruthWord(const CasNode* n) {
  return CasResultWordHasCode(n, 296) != 0 || CasResultWordHasCode(n, 297) != 0;
}

// Runs on every node of every argument tree each time a handler screens its
// arguments: the opcode is read first, the word's codes only for a word.
[[gnu::always_inline]] inline bool IsTruthNode(const CasNode* n) {
  const uint8_t op = Op(n);
  if (op == kOpTrue || op == kOpFalse) return true;
  return op == kOpResultWord && IsTruthWord(n);
}

// Callable types rather than functions, so that the tree walks inline them.
constexpr auto IsTruthOrLogic = [](const CasNode* n) { return IsTruthNode(n) || CasIsLogicOpcode(n) != 0; };
constexpr auto IsTruth = [](const CasNode* n) { return IsTruthNode(n); };
int IsString(const CasNode* n) { return Op(n) == kOpString; }

bool IsNoSolutionOrIdentityWord(const CasNode* n) {
  return CasResultWordHasCode(n, 18) != 0 || CasResultWordHasCode(n, 291) != 0;
}

// Stores the value and gives 1, so that a screen can end in a single return. The callers compute
// value from the old node before the slot is overwritten.
int Answer(CasNode** slot, CasNode* value) {
  *slot = value;
  return 1;
}

// The node failed with code (merged with the codes in its arguments).
int Fail(CasNode** slot, uint16_t code) { return Answer(slot, CasFailWith(*slot, code)); }
// The node replaced by a fresh word.
int Word(CasNode** slot, uint16_t code) { return Answer(slot, CasFreeAndResultWord(*slot, code)); }

// A word carrying No Solution or Identity in *slot becomes 43.
int RejectNoSolutionOrIdentity(CasNode** slot) {
  // Both callers come here with an answer already in the slot, so the result is 1 even when the
  // word carries neither code and stays as it is.
  if (IsNoSolutionOrIdentityWord(*slot)) {
    CasFreeTree(*slot);
    *slot = CasNewResultWord(43);
  }
  return 1;
}

// pred holds somewhere in the tree of some argument.
template <typename Pred>
bool AnyArgTree(const CasNode* n, const Pred& pred) {
  // The node itself is not tested, just the trees under it. The first argument lies outside the
  // cell chain and is walked on its own.
  if (!CasHasArgs(n)) return false;
  if (CasTreeAnyOf(CasFirstArg(n), pred)) return true;
  for (const CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c))
    if (CasTreeAnyOf(CasCellItem(c), pred)) return true;
  return false;
}

// Names the relations whose two sides each get the function, f(a = b) becoming f(a) = f(b); other
// relations become word 43. With kNone the relation is left in place for the handler.
enum class Relations { kNone, kEquationOnly, kEquationAndNotEqual, kAll, kReject };

// The seven unary screens share ScreenUnary and differ in these settings alone. testTruth also
// switches the test for a logical operator, so onlyNot has no effect while testTruth is false.
struct UnaryRules {
  uint16_t stringCode;    // failure code for a string argument
  bool testTruth;         // truth values in the argument's tree fail with 43
  bool onlyNot;           // of the logical operators only not is refused
  bool noRelation;        // relations, No Solution and Identity give word 43
  Relations relations;    // what a relation argument does
  bool copyConstant;      // the node takes its argument's constant flag
};

// The order of the tests decides the answer when several apply, so moving one changes results.
// Once a test has answered, the old node has been consumed and *slot is the one valid reference.
int ScreenUnary(CasNode** slot, const UnaryRules& rules) {
  CasNode* n = *slot;
  if (!CasHasArgs(n)) return 0;
  CasNode* arg = CasFirstArg(n);
  if (Op(arg) == kOpString) return Fail(slot, rules.stringCode);
  // Truth values are looked for at any depth, and before result words are passed on: an argument
  // that is a word carrying 296 fails with 43 here instead of becoming the answer.
  if (rules.testTruth && CasTreeAnyOf(arg, IsTruth)) return Fail(slot, 43);
  // Has to come before the next test, which would pass a word carrying 18 or 291 on unchanged.
  if (rules.noRelation && (CasIsRelation(arg) || IsNoSolutionOrIdentityWord(arg))) return Word(slot, 43);
  // The error in the argument becomes the answer itself, and the function node around it is
  // dropped.
  if (Op(arg) == kOpResultWord) return Answer(slot, CasUnwrapFirstArg(n));
  // Unlike the truth test, this looks at the argument's top operator alone. A not deeper in the
  // argument does not stop the handler.
  if (rules.testTruth && (rules.onlyNot ? Op(arg) == kOpNot : CasIsLogicOpcode(arg) != 0)) return Fail(slot, 43);
  // The mapping consumes n and evaluates the function on each element, so neither n nor arg may be
  // used afterwards. The same holds for matrices.
  if (Op(arg) == kOpList) return Answer(slot, CasMapUnaryOverList(n));
  if (Op(arg) == kOpMatrix) return Answer(slot, CasMapUnaryOverMatrix(n));
  if (CasIsRelation(arg)) {
    bool equation = Op(arg) == kOpEqual;
    bool notEqual = Op(arg) == kOpNotEqual;
    switch (rules.relations) {
      case Relations::kNone: break;
      case Relations::kEquationOnly:
        // The list mapper replaces the arguments of whatever container it gets, here the two
        // sides, and keeps the container's own opcode.
        return equation ? Answer(slot, CasMapUnaryOverList(n)) : Word(slot, 43);
      case Relations::kEquationAndNotEqual:
        return equation || notEqual ? Answer(slot, CasMapUnaryOverList(n)) : Word(slot, 43);
      case Relations::kAll: return Answer(slot, CasMapUnaryOverList(n));
      case Relations::kReject: return Word(slot, 43);
    }
  }
  // The constant bit is cleared before the argument's bit is merged in, so an old setting does not
  // survive; the node's other flags stay.
  if (rules.copyConstant) n->flags = static_cast<uint8_t>((n->flags & ~kCasConstant) | (arg->flags & kCasConstant));
  return 0;
}

constexpr UnaryRules kUnary{43, true, false, false, Relations::kNone, true};
constexpr UnaryRules kUnaryPart{2, true, true, false, Relations::kNone, true};
constexpr UnaryRules kUnaryEq{43, true, false, false, Relations::kEquationOnly, false};
constexpr UnaryRules kUnaryEqNe{43, true, false, false, Relations::kEquationAndNotEqual, false};
constexpr UnaryRules kUnaryNoRelation{43, true, false, true, Relations::kReject, false};
constexpr UnaryRules kUnaryAllRelations{43, true, false, false, Relations::kAll, false};
// With testTruth false the logical-operator test is off as well, so TRUE and not x both reach the
// handler.
constexpr UnaryRules kUnaryLoose{2, false, false, false, Relations::kAll, true};

// f(g(x)) with g of opcode inverse: x.
int ScreenInverse(CasNode** slot, uint8_t inverse) {
  CasNode* n = *slot;
  if (!CasHasArgs(n) || Op(CasFirstArg(n)) != inverse || !CasHasArgs(CasFirstArg(n))) return 0;
  // The inner call takes f off and leaves g(x), the outer one takes g off and leaves x. The
  // string, truth and relation tests are not run on x.
  return Answer(slot, CasUnwrapFirstArg(CasUnwrapFirstArg(n)));
}

CasNode* SecondArg(const CasNode* n) { return n->count >= 2 ? CasCellItem(CasRestCells(n)) : nullptr; }

}  // namespace

int CasScreenArgs(CasNode** slot) {
  CasNode* n = *slot;
  if (!CasHasArgs(n)) return 0;
  // Every sum and product is screened, so the direct arguments are read in
  // one pass for strings (they decide before anything in the trees) and
  // result words, and the trees are walked with the test inlined.
  const CasNode* first = CasFirstArg(n);
  if (Op(first) == kOpString) return Fail(slot, 43);
  // The node itself counts too, since it can be a result word with arguments.
  bool word = Op(n) == kOpResultWord || Op(first) == kOpResultWord;
  for (const CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) {
    uint8_t op = Op(CasCellItem(c));
    if (op == kOpString) return Fail(slot, 43);
    // Finding a word does not end the loop: a string in a later argument still has to win with 43.
    word = word || op == kOpResultWord;
  }
  // The search for a piecewise runs just when a truth value or logical operator was found. Its
  // conditions may hold such nodes, so they are let through; a result word is still handled below.
  if (AnyArgTree(n, IsTruthOrLogic) && !CasTreeHasOpcode(n, kOpPiecewise)) return Fail(slot, 2);
  // Without a result word in the node or among its arguments
  // CasPropagateError answers 0 and changes nothing.
  return word ? CasPropagateError(slot) : 0;
}

int CasRejectBadArgs(CasNode** slot) {
  if (CasScreenArgs(slot) == 0) return 0;
  return RejectNoSolutionOrIdentity(slot);
}

namespace {

// This set differs from IsNestingCommand's: diff and taylor appear here alone, solve and fMin
// there alone. A new command has to be considered for each of them.
int IsPendingCommand(const CasNode* n) {
  switch (n->opcode) {
    case kOpDiff: case kOpIntegral: case kOpLim: case kOpTaylor: case kOpProductSign: case kOpSumSign:
    case kOpTanLine: case kOpWith: case kOpHeld: case kOpGrouping: case kOpHeldProduct: case kOpHeldPower:
    case kOpMod: case kOpWrapper: case kOpNormal: case kOpFRound: case kOpSRound: case kOpUserFunction:
      return 1;
    default: return 0;
  }
}

int IsNestingCommand(const CasNode* n) {
  switch (n->opcode) {
    case kOpIntegral: case kOpFMin: case kOpFMax: case kOpSolve: case kOpSumSign: case kOpProductSign:
    case kOpLim: case kOpSeq:
      return 1;
    default: return 0;
  }
}

}  // namespace

// The mark is written as 1 or 0 on every call, so a tree without such commands clears what an
// earlier evaluation left behind.
void CasMarkNestedCommands(const CasNode* tree) { CasSetNestedCommandMark(CasTreeAny(tree, IsNestingCommand) != 0 ? 1 : 0); }

int CasHasPendingCommand(const CasNode* node) {
  if (!CasHasArgs(node) || node->count == 0) return 0;
  for (uint32_t i = 0; i < node->count; ++i) {
    const CasNode* a = CasGetArg(const_cast<CasNode*>(node), i);
    // A null first argument counts as pending. A later null ends the search with 0, and the
    // arguments after it are not looked at.
    if (a == nullptr) return i == 0 ? 1 : 0;
    if (CasTreeAny(a, IsPendingCommand)) return 1;
  }
  return 0;
}

int CasHoldIfNestedCommand(CasNode* node) {
  if (CasHasPendingCommand(node) == 0) return 0;
  node->flags |= kCasFinal;
  return 1;
}

// Runs no tests for strings, truth values or logic; without an error word to pass on, the handler
// goes on.
int CasPropagateOrReject(CasNode** slot) {
  if (CasPropagateError(slot) == 0) return 0;
  return RejectNoSolutionOrIdentity(slot);
}

int CasScreenUnary(CasNode** slot) { return ScreenUnary(slot, kUnary); }
int CasScreenUnaryPart(CasNode** slot) { return ScreenUnary(slot, kUnaryPart); }
int CasScreenUnaryEq(CasNode** slot) { return ScreenUnary(slot, kUnaryEq); }
int CasScreenUnaryEqNe(CasNode** slot) { return ScreenUnary(slot, kUnaryEqNe); }
int CasScreenUnaryNoRelation(CasNode** slot) { return ScreenUnary(slot, kUnaryNoRelation); }
int CasScreenUnaryAllRelations(CasNode** slot) { return ScreenUnary(slot, kUnaryAllRelations); }
int CasScreenUnaryLoose(CasNode** slot) { return ScreenUnary(slot, kUnaryLoose); }

// The inverse is tried first because the second screen may replace the node in the slot. It runs
// just when the slot is still untouched.
int CasScreenInverseEq(CasNode** slot, uint8_t inverse) {
  return ScreenInverse(slot, inverse) != 0 ? 1 : CasScreenUnaryEq(slot);
}

int CasScreenInverseEqNe(CasNode** slot, uint8_t inverse) {
  return ScreenInverse(slot, inverse) != 0 ? 1 : CasScreenUnaryEqNe(slot);
}

int CasScreenBinary(CasNode** slot, uint32_t rejectFirstRelation, uint32_t rejectSecondRelation) {
  CasNode* n = *slot;
  if (!CasHasArgs(n)) return 0;
  CasNode* a = CasFirstArg(n);
  CasNode* b = SecondArg(n);
  if (CasAnyArg(n, IsString)) return Fail(slot, 2);
  // Logical operators are refused at any depth here, and a piecewise in the tree makes no
  // exception, unlike in CasScreenArgs.
  if (AnyArgTree(n, IsTruthOrLogic)) return Fail(slot, 2);
  if (Op(a) == kOpResultWord || Op(b) == kOpResultWord) return CasPropagateError(slot);
  // Lists come before matrices: {1,2}*M takes this path and becomes {1*M, 2*M}, with the matrix
  // copied whole for each element.
  if (Op(a) == kOpList || Op(b) == kOpList) return Answer(slot, CasMapBinaryOverContainers(n, kOpList));
  if (Op(a) == kOpMatrix || Op(b) == kOpMatrix) return Answer(slot, CasMatrixBinary(n));
  if ((rejectFirstRelation != 0 && CasIsRelation(a)) || (rejectSecondRelation != 0 && CasIsRelation(b)))
    return Word(slot, 43);
  return 0;
}

int CasScreenBinaryNoRelation(CasNode** slot) {
  CasNode* n = *slot;
  if (CasHasArgs(n)) {
    CasNode* a = CasFirstArg(n);
    CasNode* b = SecondArg(n);
    // Tested ahead of the common screen, so a relation beside a string gives 43 rather than 2, and
    // a word with No Solution is replaced instead of passed on.
    if (CasIsRelation(a) || CasIsRelation(b) || IsNoSolutionOrIdentityWord(a) || IsNoSolutionOrIdentityWord(b))
      return Word(slot, 43);
  }
  return CasScreenBinary(slot, 0, 0);
}

int CasScreenBinaryEq(CasNode** slot) {
  CasNode* n = *slot;
  // With c beside an equation, (a = b) + c becomes a + c = b + c; two equations pair up, (a = b) +
  // (c = d) giving a + c = b + d. This happens before the string and logic tests of
  // CasScreenBinary.
  if (CasHasArgs(n) && (Op(CasFirstArg(n)) == kOpEqual || Op(SecondArg(n)) == kOpEqual))
    return Answer(slot, CasMapBinaryOverContainers(n, kOpEqual));
  return CasScreenBinary(slot, 0, 0);
}

int CasHasTruthValue(const CasNode* node) { return CasTreeAnyOf(node, IsTruth) ? 1 : 0; }

int CasMarkFinalIfBinding(CasNode** slot) {
  CasNode* n = *slot;
  if (n == nullptr || CasArgsHaveHeldOperator(n) == 0) return 0;
  n->flags |= kCasFinal;
  return 1;
}

uint8_t CasFirstInequalityArg(const CasNode* node) {
  if (!CasHasArgs(node)) return 0;
  if (CasIsInequalityOpcode(Op(CasFirstArg(node)))) return Op(CasFirstArg(node));
  for (const CasArgCell* c = CasRestCells(node); c != nullptr; c = CasCellNext(c))
    if (CasIsInequalityOpcode(Op(CasCellItem(c)))) return Op(CasCellItem(c));
  return 0;
}

uint8_t CasMirrorRelationOpcode(uint8_t opcode) { return CasMirrorInequalityOpcode(opcode); }

int CasRelationDirection(const CasNode* relation) {
  switch (Op(relation)) {
    case kOpLess:
    case kOpLessEqual: return -1;
    case kOpGreater:
    case kOpGreaterEqual: return 1;
    default: return 0;
  }
}

int CasSplitRelationArgs(CasNode* node, CasNode** relation, CasNode** rest, CasRelationCombine combine) {
  CasNode* acc = nullptr;
  CasNode* others = CasNewNode(node->opcode, 0);
  bool failed = false;
  if (node->count > 0) {
    // The arguments are moved, not copied: freeing a cell leaves its item to acc, to others or to
    // the explicit free. The node shell goes with CasArgsToCells, so just the empty branch frees
    // it.
    for (CasArgCell* c = CasArgsToCells(node); c != nullptr; c = CasFreeCell(c)) {
      CasNode* arg = CasCellItem(c);
      // After a failure the loop still runs to the end, because the remaining arguments belong to
      // nobody else.
      if (failed) {
        CasFreeTree(arg);
      } else if (Op(arg) == kOpInfinity) {
        CasFreeTree(arg);
        failed = true;
      } else if (CasIsRelation(arg)) {
        // For a < b, x, c < d, acc starts as a < b, x goes to others, and combine then takes over
        // both relations. A result that is no relation stays in acc and is freed after the loop.
        acc = acc == nullptr ? arg : combine(acc, arg);
        if (!CasIsRelation(acc)) failed = true;
      } else {
        CasAppendArg(others, arg);
      }
    }
  } else {
    CasFree(node);
  }
  if (failed || acc == nullptr) {
    CasFreeTree(acc);
    CasFreeTree(others);
    *relation = nullptr;
    *rest = nullptr;
    return 0;
  }
  // The relation leaves without the constant flag even if both its sides are constant. The rest
  // can be a node with no arguments, when the relations were all there was.
  acc->flags &= static_cast<uint8_t>(~kCasConstant);
  *relation = acc;
  *rest = CasUpdateConstantFlag(others);
  return 1;
}

CasNode* CasSplitConstantArgs(CasNode* node, CasNode** constant) {
  CasNode* part = CasNewNode(node->opcode, 0);
  CasNode* kept = CasNewNode(node->opcode, 0);
  // The kept node inherits the original flags; the constant part starts with those of a new node.
  kept->flags = node->flags;
  if (node->count > 0)
    for (CasArgCell* c = CasArgsToCells(node); c != nullptr; c = CasFreeCell(c)) {
      CasNode* arg = CasCellItem(c);
      // Sorting goes by the flag alone, so the arguments' constant flags must be up to date. From
      // c1, x, c2 with c1 and c2 flagged, part gets c1, c2 and kept gets x, each in the old order.
      CasAppendArg((arg->flags & kCasConstant) != 0 ? part : kept, arg);
    }
  else
    CasFree(node);
  CasUpdateConstantFlag(part);
  CasUpdateConstantFlag(kept);
  if (part->count > 0 && CasSign(part) == 3) {
    // The constant part's sign is unknown: everything stays together,
    // constant arguments first.
    while (kept->count > 0) CasAppendArg(part, CasPopFirstArg(kept));
    // The two nodes swap roles: part, now c1, c2, x, takes the original flags and becomes the
    // result, and a new empty node stands in as the constant part. The caller thus gets a node in
    // *constant in either case.
    part->flags = kept->flags;
    CasFree(kept);
    kept = CasUpdateConstantFlag(part);
    part = CasNewNode(kept->opcode, 0);
  }
  *constant = part;
  return kept;
}
