// and, or and not: operand preparation, the short-circuit rules, the buckets,
// the pairwise merging of relations, duplicates and complements, the pass
// loop and the assembly of the result.
#include "algebra/numbers/relations/logical_operators.h"

#include "algebra/core/evaluation/element_wise.h"
#include "algebra/core/evaluation/truth_tests.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/numbers/relations/condition_passes.h"
#include "algebra/numbers/relations/exclusive_or.h"
#include "algebra/numbers/relations/relation_forms.h"
#include "algebra/numbers/relations/relation_forms.h"
#include "algebra/numbers/relations/relations.h"
#include "algebra/polynomial/solve/solve_methods.h"

namespace {

// The pass budget of the simplification loop.
constexpr int kConditionPasses = 50;

CasNode* Arg(const CasNode* n, uint32_t i) { return CasGetArg(const_cast<CasNode*>(n), i); }
bool IsBinary(const CasNode* n, uint8_t op) { return n->opcode == op && n->count == 2; }
bool IsNotNode(const CasNode* n) { return n->opcode == kOpNot && n->count == 1; }
bool IsRelation2(const CasNode* n) { return CasIsRelation(n) && n->count == 2; }
// The nested inequality may be either operand, depending on how the chain was grouped.
bool IsChain(const CasNode* n) {
  return CasIsInequalityOpcode(n->opcode) && n->count == 2 &&
         (CasIsInequalityOpcode(Arg(n, 0)->opcode) || CasIsInequalityOpcode(Arg(n, 1)->opcode));
}

void FreeAll(std::vector<CasNode*>* list) {
  for (CasNode* n : *list) CasFreeTree(n);
  list->clear();
}

}  // namespace

// A logic node is not judged; the word Undefined stands in for its verdict. Anything else is
// judged on a copy, because x itself is still needed by the call that follows.
CasNode* CasPrepareCondition(CasNode* x) {
  CasNode* judged = CasIsLogicOpcode(x) ? CasNewResultWord(kCasResultUndefined) : CasJudgeValue(CasCopyTree(x));
  return CasJudgeAndStandardize(x, judged);
}

namespace {

// The two halves a op1 b and b op2 c of a chained inequality, each in
// standard form unless raw.
void ChainHalves(const CasNode* chain, CasNode** first, CasNode** second) {
  const CasNode* a = Arg(chain, 0);
  const CasNode* b = Arg(chain, 1);
  // For 1 < x <= 5 grouped as (1 < x) <= 5, the first half is the nested 1 < x and the second is
  // built as x <= 5 from the shared middle operand. The other branch does the same when the nested
  // inequality is on the right. Everything is copied, so the caller still has to free the chain.
  if (CasIsInequalityOpcode(a->opcode) && a->count == 2) {
    *first = CasCopyTree(a);
    *second = CasNewBinaryRaw(chain->opcode, CasCopyTree(Arg(a, 1)), CasCopyTree(b));
  } else {
    *first = CasNewBinaryRaw(chain->opcode, CasCopyTree(a), CasCopyTree(Arg(b, 0)));
    *second = CasCopyTree(b);
  }
  *first = CasRelationToStandardForm(*first);
  *second = CasRelationToStandardForm(*second);
}

// Maps an inequality to the one that holds exactly when it fails: < to >=, <= to >. The operands
// stay where they are. Only the four inequality opcodes may be passed, as the default takes
// whatever is left for >=.
uint8_t ComplementOpcode(uint8_t op) {
  switch (op) {
    case kOpLess: return kOpGreaterEqual;
    case kOpGreater: return kOpLessEqual;
    case kOpLessEqual: return kOpGreater;
    default: return kOpLess;  // kOpGreaterEqual
  }
}

// The short-circuits on the two conditions themselves: equivalent ones give
// one of them; under or, a condition and its negation give TRUE. nullptr
// when neither applies.
CasNode* ShortCircuitSame(CasNode* a, CasNode* b, bool orKind) {
  // When the two are equivalent the form of a survives, because p and p as well as p or p is p.
  if (CasConditionsEquivalent(a, b)) {
    CasFreeTree(b);
    return a;
  }
  if (orKind) {
    bool complement = (IsNotNode(a) && CasConditionsEquivalent(CasFirstArg(a), b)) ||
                      (IsNotNode(b) && CasConditionsEquivalent(CasFirstArg(b), a));
    if (complement) return CasFreeTwoAndResultWord(a, b, kCasResultTrue);
  }
  return nullptr;
}

// Each list is cleaned by itself; members of different lists are not compared. The nullptr
// returned carries no information and the callers ignore it.
CasNode* DedupeAll(CasConditionBuckets* b) {
  CasRemoveDuplicateConditions(&b->relations);
  CasRemoveDuplicateConditions(&b->compounds);
  CasRemoveDuplicateConditions(&b->xors);
  CasRemoveDuplicateConditions(&b->others);
  return nullptr;
}

// The decided word the relations list was replaced by; the buckets freed.
CasNode* TakeDecided(CasConditionBuckets* b) {
  // The word has to leave the list before the buckets are freed, or it would be freed with them.
  // The list must not be empty here.
  CasNode* word = b->relations.front();
  b->relations.erase(b->relations.begin());
  CasFreeConditionBuckets(b);
  return word;
}

// The pass loop over the buckets of a and b (consumed).
CasNode* SimplifyJoin(CasNode* a, CasNode* b, uint8_t connective, int raw) {
  bool andKind = connective == kOpAnd;
  CasConditionBuckets buckets;
  CasSplitConditions(a, b, connective, raw, &buckets);
  // A rewrite in one pass can make new merges possible in the next, hence the loop. When the
  // budget runs out, the buckets are assembled as they stand.
  for (int pass = 0; pass < kConditionPasses; ++pass) {
    CasBreakCheck();
    // p together with not p decides the whole: false under and, true under or. Relations are not
    // tested here, since their pairwise merging just below finds such pairs itself.
    if (CasHasComplementPair(buckets.compounds) || CasHasComplementPair(buckets.xors) || CasHasComplementPair(buckets.others)) {
      CasFreeConditionBuckets(&buckets);
      return CasNewResultWord(andKind ? kCasResultFalse : kCasResultTrue);
    }
    // A nonzero answer means that the list now holds nothing but the deciding word, which
    // TakeDecided relies on.
    int collapsed = andKind ? CasAndRelationsPairwise(&buckets.relations) : CasOrRelationsPairwise(&buckets.relations);
    if (collapsed) return TakeDecided(&buckets);
    int compounds = andKind ? CasAndCompoundsStep(&buckets) : CasOrCompoundsStep(&buckets, raw);
    // The rewritten terms may equal members already present, so duplicates are removed before the
    // relations step looks at the buckets.
    if (compounds) DedupeAll(&buckets);
    int relations = andKind ? CasAndRelationsStep(&buckets) : CasOrRelationsStep(&buckets, raw);
    if (relations == 2) return TakeDecided(&buckets);
    if (relations == 1) DedupeAll(&buckets);
    // Neither step changed anything, so another pass would find the same buckets.
    if (compounds == 0 && relations == 0) break;
  }
  return CasAssembleConditionBuckets(&buckets, connective);
}

// The short-circuits on values: an error value passes on, the absorbing word
// (FALSE under and, TRUE under or) decides, the neutral one gives the other
// operand; nullptr when none applies.
CasNode* ShortCircuit(CasNode* a, CasNode* b, bool andKind, bool solver) {
  // Errors win over the absorbing word: an error and false gives the error, not false. With two
  // errors the one of a is returned.
  if (CasIsErrorValue(a)) {
    CasFreeTree(b);
    return a;
  }
  if (CasIsErrorValue(b)) {
    CasFreeTree(a);
    return b;
  }
  auto absorbing = [andKind](const CasNode* x) { return andKind ? CasIsFalseValue(x) : CasIsTrueValue(x); };
  auto neutral = [andKind](const CasNode* x) { return andKind ? CasIsTrueValue(x) : CasIsFalseValue(x); };
  uint16_t word = andKind ? kCasResultFalse : kCasResultTrue;
  if (absorbing(a)) return CasFreeTwoAndResultWord(a, b, word);
  // The solver's variants stop only at the word itself here: a FALSE (TRUE)
  // node second goes on to the buckets, whose fold ends with it.
  if (solver ? CasResultWordHasCode(b, word) != 0 : absorbing(b)) return CasFreeTwoAndResultWord(a, b, word);
  // true and b is b, and false or b is b, so the neutral operand is dropped and the other returned
  // unchanged.
  if (neutral(a)) {
    CasFreeTree(a);
    return b;
  }
  if (neutral(b)) {
    CasFreeTree(b);
    return a;
  }
  return nullptr;
}

// The common path of and and or. Both short-circuits consume a and b when they return a node; on
// nullptr the operands are still whole and go on to the next stage.
CasNode* Join(CasNode* a, CasNode* b, bool andKind, bool solver) {
  if (solver) {
    a = CasNormalizeRelation(a);
    b = CasNormalizeRelation(b);
  } else {
    a = CasPrepareCondition(a);
    b = CasPrepareCondition(b);
  }
  if (CasNode* done = ShortCircuit(a, b, andKind, solver)) return done;
  if (CasNode* done = ShortCircuitSame(a, b, !andKind)) return done;
  // raw is set only for the solver's or, where single inequalities then keep the form they have.
  int raw = solver && !andKind ? 1 : 0;
  return SimplifyJoin(a, b, andKind ? kOpAnd : kOpOr, raw);
}

// Any result word qualifies, including Undefined and errors. PairStep therefore does not take such
// an outcome for a merged relation.
bool IsTruthValueNode(const CasNode* n) { return n->opcode == kOpTrue || n->opcode == kOpFalse || n->opcode == kOpResultWord; }

}  // namespace

void CasFreeConditionBuckets(CasConditionBuckets* buckets) {
  FreeAll(&buckets->relations);
  FreeAll(&buckets->compounds);
  FreeAll(&buckets->xors);
  FreeAll(&buckets->others);
}

// A truth value has two forms, a node with its own opcode and a result word; both count, here and
// in the test for false.
int CasIsTrueValue(const CasNode* n) { return n->opcode == kOpTrue || CasResultWordHasCode(n, kCasResultTrue); }
int CasIsFalseValue(const CasNode* n) { return n->opcode == kOpFalse || CasResultWordHasCode(n, kCasResultFalse); }
// Every result word other than true, false and Undefined is an error. Undefined is left out, so it
// does not stop an evaluation as errors do.
int CasIsErrorValue(const CasNode* n) {
  return n->opcode == kOpResultWord && !CasResultWordHasCode(n, kCasResultTrue) && !CasResultWordHasCode(n, kCasResultFalse) &&
         !CasResultWordHasCode(n, kCasResultUndefined);
}

// CasNegateLogical consumes its argument, so the copy keeps the caller's condition usable.
CasNode* CasNegatedCopy(const CasNode* condition) { return CasNegateLogical(CasCopyTree(condition)); }

// Evaluates a logic node and consumes it. Type errors come first, then lists are mapped element by
// element, and only plain operands reach the functions for the single operators.
CasNode* CasEvalLogical(CasNode* node) {
  // The whole tree is searched, so a string or matrix deep inside an operand is rejected as well.
  if (CasTreeHasOpcode2(node, kOpString, kOpMatrix)) return CasFreeAndResultWord(node, kCasErrWrongArgumentType);
  CasNode* rebuilt = CasMergeSharedInequalitiesArgs(node);
  CasFreeTree(node);
  node = rebuilt;
  if (node->opcode == kOpNot && node->count == 1) {
    if (CasFirstArg(node)->opcode == kOpList) return CasMapUnaryOverList(node);
    return CasNotOf(CasUnwrapFirstArg(node));
  }
  // A not with one operand has been dealt with, so everything from here on needs exactly two.
  if (node->count != 2) return CasFreeAndResultWord(node, kCasErrInvalidSyntax);
  if (Arg(node, 0)->opcode == kOpList || Arg(node, 1)->opcode == kOpList) return CasMapBinaryOverContainers(node, kOpList);
  // The opcode is read before the node is taken apart, because the switch needs it afterwards.
  uint8_t op = node->opcode;
  CasNode* a;
  CasNode* b;
  CasSplitBinary(node, &a, &b);
  switch (op) {
    case kOpAnd: return CasLogicalAnd(a, b);
    case kOpOr: return CasLogicalOr(a, b);
    // A not node with two operands stands for nand.
    case kOpNot: return CasLogicalNand(a, b);
    default: return CasLogicalXor(a, b);
  }
}

CasNode* CasLogicalAnd(CasNode* a, CasNode* b) { return Join(a, b, true, false); }
CasNode* CasLogicalOr(CasNode* a, CasNode* b) { return Join(a, b, false, false); }
// Built as the negation of the simplified and, so it has no passes of its own.
CasNode* CasLogicalNand(CasNode* a, CasNode* b) { return CasNegateLogical(CasLogicalAnd(a, b)); }
CasNode* CasSolveConditionsAnd(CasNode* a, CasNode* b) { return Join(a, b, true, true); }
CasNode* CasConjoinRelations(CasNode* a, CasNode* b) { return CasLogicalAnd(a, b); }
CasNode* CasSolveConditionsOr(CasNode* a, CasNode* b) { return Join(a, b, false, true); }

// An answer of 1 means that a and b were recognised as the same condition. An answer of 0 only
// says that no test here matched; callers must not read it as proof that they differ.
int CasConditionsEquivalent(const CasNode* a, const CasNode* b) {
  CasDepthGuard guard;
  if (CasTreesEqual(a, b)) return 1;
  if (IsRelation2(a) && IsRelation2(b) && CasRelationsEquivalent(a, b)) return 1;
  bool sameJoin = a->opcode == b->opcode && (IsBinary(a, kOpAnd) || IsBinary(a, kOpOr) || IsBinary(a, kOpXor)) && b->count == 2;
  // Operands are compared crosswise, so p and q matches q and p. The recursion lets the operands
  // themselves be swapped or be equivalent relations.
  if (sameJoin && CasConditionsEquivalent(Arg(a, 0), Arg(b, 1)) && CasConditionsEquivalent(Arg(a, 1), Arg(b, 0))) return 1;
  if (IsBinary(a, kOpAnd) && b->count == 2 && CasTreeHasOpcode(a, kOpConstn) && CasConstnIntervalsMatch(a, b)) return 1;
  if (a->opcode == kOpNotEqual && b->opcode == kOpNotEqual && CasTreeHasOpcode(a, kOpConstn) && CasConstnNotEqualMatch(a, b)) return 1;
  return 0;
}

// The first of several equivalent members stays and the order of the kept ones does not change.
// Later duplicates are freed.
void CasRemoveDuplicateConditions(std::vector<CasNode*>* list) {
  std::vector<CasNode*> kept;
  for (CasNode* m : *list) {
    bool duplicate = false;
    for (const CasNode* k : kept) {
      if (CasConditionsEquivalent(k, m)) {
        duplicate = true;
      } else if (IsBinary(k, kOpXor) && IsBinary(m, kOpXor)) {
        // Negating both operands of a xor leaves its value alone, so not p xor not q is a
        // duplicate of p xor q. Both pairings are tried, as the operands may be swapped.
        CasNode* n1 = CasNegatedCopy(Arg(m, 0));
        CasNode* n2 = CasNegatedCopy(Arg(m, 1));
        duplicate = (CasConditionsEquivalent(n1, Arg(k, 0)) && CasConditionsEquivalent(n2, Arg(k, 1))) ||
                    (CasConditionsEquivalent(n1, Arg(k, 1)) && CasConditionsEquivalent(n2, Arg(k, 0)));
        CasFreeTree(n1);
        CasFreeTree(n2);
      }
      if (duplicate) break;
    }
    if (duplicate) CasFreeTree(m);
    else kept.push_back(m);
  }
  *list = kept;
}

// Places relation so that inequalities stand before equalities and not-equals. With x < 1, y = 2
// in the list, z > 3 goes in at index 1 and gives x < 1, z > 3, y = 2.
void CasInsertRelation(std::vector<CasNode*>* list, CasNode* relation) {
  auto inequality = [](const CasNode* n) { return CasIsInequalityOpcode(n->opcode) != 0; };
  // If the last entry is an inequality, appending keeps the inequalities together.
  if (list->empty() || inequality(list->back())) {
    list->push_back(relation);
    return;
  }
  uint8_t first = list->front()->opcode;
  // An equality at the front means that no inequality leads the list, so the new one goes before
  // everything.
  if (first == kOpEqual || first == kOpNotEqual) {
    list->insert(list->begin(), relation);
    return;
  }
  // Right after the last inequality; at the end when there is none.
  size_t at = list->size();
  for (size_t i = 0; i < list->size(); ++i)
    if (inequality((*list)[i])) at = i + 1;
  list->insert(list->begin() + static_cast<std::ptrdiff_t>(at), relation);
}

// Sorts one condition, which it consumes, into the four buckets. Nested nodes of the same
// connective are flattened, so (p and q) and r under and gives three separate members; a not is
// resolved as far as the node below it allows.
void CasClassifyCondition(CasNode* node, CasConditionBuckets* buckets, uint8_t connective, int raw) {
  CasDepthGuard guard;
  uint8_t op = node->opcode;
  // The range test depends on the numbering of the opcodes: those from kOpEqual to kOpXor must all
  // be relations or logic operators. kOpNotEqual is asked for separately.
  bool logicOrRelation = (op >= kOpEqual && op <= kOpXor) || op == kOpNotEqual;
  // A node with an unexpected number of operands is kept whole among the others, since the cases
  // below read fixed operands.
  if (!logicOrRelation || (op != kOpNot && node->count != 2) || (op == kOpNot && node->count != 1)) {
    buckets->others.push_back(node);
    return;
  }
  switch (op) {
    case kOpEqual: buckets->relations.push_back(CasRelationToStandardForm(node)); return;
    case kOpNotEqual: buckets->relations.push_back(node); return;
    case kOpAnd:
    case kOpOr: {
      // Only the same connective may be opened up. An or inside an and has to stay one member, or
      // its alternatives would turn into demands.
      if (op != connective) {
        buckets->compounds.push_back(node);
        return;
      }
      CasNode* a;
      CasNode* b;
      CasSplitBinary(node, &a, &b);
      CasClassifyCondition(a, buckets, connective, raw);
      CasClassifyCondition(b, buckets, connective, raw);
      return;
    }
    case kOpXor: buckets->xors.push_back(node); return;
    case kOpNot: break;
    default:  // the inequalities
      if (IsChain(node)) {
        CasNode* first;
        CasNode* second;
        ChainHalves(node, &first, &second);
        CasFreeTree(node);
        // A chain means that both halves hold, so under and they can be separate members. Under or
        // they must stay joined: 1 < x < 3 split into 1 < x or x < 3 would hold for every real x.
        if (connective == kOpAnd) {
          CasInsertRelation(&buckets->relations, first);
          CasInsertRelation(&buckets->relations, second);
        } else {
          buckets->compounds.push_back(CasNewBinaryRaw(kOpAnd, first, second));
        }
        return;
      }
      CasInsertRelation(&buckets->relations, raw ? node : CasRelationToStandardForm(node));
      return;
  }
  // not X.
  CasNode* x = CasUnwrapFirstArg(node);
  uint8_t xop = x->opcode;
  // The operand of the not passes the same test as the node above; if it is no regular relation or
  // logic node, the not is put back around it.
  if (!((xop >= kOpEqual && xop <= kOpXor) || xop == kOpNotEqual) || (xop != kOpNot && x->count != 2) ||
      (xop == kOpNot && x->count != 1)) {
    buckets->others.push_back(CasNewUnary(kOpNot, x));
    return;
  }
  switch (xop) {
    case kOpEqual:
    case kOpNotEqual:
      // The negation of a = b is a <> b and the other way round, so changing the opcode in place
      // is enough.
      x->opcode = xop == kOpEqual ? kOpNotEqual : kOpEqual;
      buckets->relations.push_back(CasRelationToStandardForm(x));
      return;
    case kOpAnd:
    case kOpOr: {
      // By De Morgan, not (p or q) is not p and not q. If the negation comes out with the current
      // connective, its operands are flattened into the buckets; otherwise it is kept as a
      // compound.
      CasNode* negated = CasNegateLogical(x);
      if (negated->opcode == connective) CasClassifyCondition(negated, buckets, connective, raw);
      else buckets->compounds.push_back(negated);
      return;
    }
    // Two nots cancel, so the inner condition is classified as if neither were there.
    case kOpNot: CasClassifyCondition(CasUnwrapFirstArg(x), buckets, connective, raw); return;
    case kOpXor: {
      CasNode* x1;
      CasNode* x2;
      CasSplitBinary(x, &x1, &x2);
      // Negating one operand negates a xor. An operand that is already a not is simply unwrapped,
      // so not (not p xor q) becomes p xor q; only if there is none does x1 get negated.
      if (IsNotNode(x1)) x1 = CasUnwrapFirstArg(x1);
      else if (IsNotNode(x2)) x2 = CasUnwrapFirstArg(x2);
      else x1 = CasNegateLogical(x1);
      buckets->xors.push_back(CasNewBinaryRaw(kOpXor, x1, x2));
      return;
    }
    default:
      x->opcode = ComplementOpcode(xop);
      CasInsertRelation(&buckets->relations, CasRelationToStandardForm(x));
      return;
  }
}

// a is sorted before b, so where both hold an equivalent member, the order within the list decides
// which copy the removal of duplicates keeps.
void CasSplitConditions(CasNode* a, CasNode* b, uint8_t connective, int raw, CasConditionBuckets* out) {
  CasClassifyCondition(a, out, connective, raw);
  CasClassifyCondition(b, out, connective, raw);
  DedupeAll(out);
}

namespace {

// Combines two relations and reports how it went: 0 not merged, 1 the whole is decided, 2 r1
// implies r2, 3 equivalent, 4 r2 implies r1, 5 some other single condition. The inputs are only
// read, and the caller owns the returned tree for every code, 0 included.
CasNode* PairStep(const CasNode* r1, const CasNode* r2, int* code, bool andKind) {
  uint8_t join = andKind ? kOpAnd : kOpOr;
  *code = 0;
  if (!IsRelation2(r1) || !IsRelation2(r2)) return CasNewBinaryRaw(join, CasCopyTree(r1), CasCopyTree(r2));
  if (CasRelationsEquivalent(r1, r2)) {
    *code = 3;
    return CasCopyTree(r1);
  }
  CasNode* c = andKind ? CasAndOfRelations(CasCopyTree(r1), CasCopyTree(r2)) : CasOrOfRelations(CasCopyTree(r1), CasCopyTree(r2));
  // A truth value that does not decide the connective keeps code 0, so the pair is left as it was.
  if (IsTruthValueNode(c)) {
    if (andKind ? CasIsFalseValue(c) : CasIsTrueValue(c)) *code = 1;
    return c;
  }
  // The result is still a join of two conditions, so nothing was gained and the code stays 0.
  if (c->opcode == join) return c;
  // For x < 3 and x < 5 the result x < 3 is r1, giving code 2. For x < 3 or x < 5 the result x < 5
  // is r2, again code 2, because x < 3 implies x < 5 in both.
  auto same = [](const CasNode* x, const CasNode* y) { return CasTreesEqual(x, y) || (IsRelation2(x) && CasRelationsEquivalent(x, y)); };
  // and: the result r1 means r1 implies r2; or: the result r2 means r1 implies r2.
  if (same(c, andKind ? r1 : r2)) *code = 2;
  else if (same(c, andKind ? r2 : r1)) *code = 4;
  else *code = 5;
  return c;
}

// Merges pairs until no pair gives a single condition any more. Each merge replaces two members by
// one, so the loop ends. Under and, x < 5, x < 3, y = 1 becomes y = 1, x < 3, since the merged
// relation goes to the end.
int RelationsPairwise(std::vector<CasNode*>* list, bool andKind) {
  bool merged = true;
  while (merged && list->size() >= 2) {
    merged = false;
    for (size_t i = 0; i < list->size() && !merged; ++i) {
      for (size_t j = i + 1; j < list->size() && !merged; ++j) {
        CasBreakCheck();
        int code;
        CasNode* c = PairStep((*list)[i], (*list)[j], &code, andKind);
        // One contradictory pair under and, or one exhaustive pair under or, decides everything,
        // so all other members are freed and only the word is left.
        if (code == 1) {
          FreeAll(list);
          list->push_back(c);
          return 1;
        }
        if (code == 0) {
          CasFreeTree(c);
          continue;
        }
        // The pointers are saved before the entries are erased, and j is erased before i so that i
        // still names the right entry.
        CasNode* r = (*list)[i];
        CasNode* s = (*list)[j];
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(j));
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
        CasFreeTree(r);
        CasFreeTree(s);
        list->push_back(c);
        merged = true;
      }
    }
  }
  return 0;
}

// p xor u and p xor v are opposites when u and v are. All four ways of finding the shared operand
// p are tried, and the remaining two are then compared.
bool XorsComplementary(const CasNode* x, const CasNode* y) {
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      if (!CasConditionsEquivalent(Arg(x, i), Arg(y, j))) continue;
      const CasNode* u = Arg(x, 1 - i);
      const CasNode* v = Arg(y, 1 - j);
      int andCode;
      int orCode;
      // Only the codes are of interest, so the resulting trees are freed at once.
      CasFreeTree(CasAndPairStep(u, v, &andCode));
      CasFreeTree(CasOrPairStep(u, v, &orCode));
      // Both answers are needed. x < 1 and x > 5 cannot hold together, yet both fail at x = 3, so
      // they are not opposites; x < 3 and x >= 3 pass both tests.
      if (andCode == 1 && orCode == 1) return true;
    }
  }
  return false;
}

// Tells whether m is the neutral value, which can be left out of a chain: true under and, false
// under or and xor.
bool TruthDropped(const CasNode* m, uint8_t connective) {
  if (connective == kOpAnd) return CasIsTrueValue(m);
  if (connective == kOpOr || connective == kOpXor) return CasIsFalseValue(m);
  return false;
}

// Tells whether m settles the chain by itself. Under xor no value does, since each further term
// can still change the result.
bool TruthEnds(const CasNode* m, uint8_t connective) {
  if (connective == kOpAnd) return CasIsFalseValue(m);
  if (connective == kOpOr) return CasIsTrueValue(m);
  return false;
}

}  // namespace

CasNode* CasAndPairStep(const CasNode* r1, const CasNode* r2, int* code) { return PairStep(r1, r2, code, true); }
CasNode* CasOrPairStep(const CasNode* r1, const CasNode* r2, int* code) { return PairStep(r1, r2, code, false); }
int CasAndRelationsPairwise(std::vector<CasNode*>* relations) { return RelationsPairwise(relations, true); }
int CasOrRelationsPairwise(std::vector<CasNode*>* relations) { return RelationsPairwise(relations, false); }

int CasHasComplementPair(const std::vector<CasNode*>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    for (size_t j = i + 1; j < list.size(); ++j) {
      const CasNode* x = list[i];
      const CasNode* y = list[j];
      // Two xors are judged by their operands. Neither of them is a not node, so the tests below
      // could not match and are skipped.
      if (IsBinary(x, kOpXor) && IsBinary(y, kOpXor)) {
        if (XorsComplementary(x, y)) return 1;
        continue;
      }
      // This asks for identical trees below the not, which is stricter than
      // CasConditionsEquivalent.
      if (IsNotNode(x) && CasCompareTrees(CasFirstArg(x), y) == 0) return 1;
      if (IsNotNode(y) && CasCompareTrees(CasFirstArg(y), x) == 0) return 1;
    }
  }
  return 0;
}

// Consumes the members and empties the list. It answers 1 when a member decides the result, which
// is then folded itself, and 0 otherwise, with folded set to the chain or to nullptr when nothing
// is left.
int CasFoldConditionList(std::vector<CasNode*>* list, uint8_t connective, CasNode** folded) {
  std::vector<CasNode*> kept;
  bool truthKept = connective == kOpXor;
  for (size_t i = 0; i < list->size(); ++i) {
    CasNode* m = (*list)[i];
    bool truth = CasIsTrueValue(m) || CasIsFalseValue(m);
    if (truth && TruthEnds(m, connective)) {
      // Members after m are still only in the list, while earlier ones have moved to kept; both
      // groups are freed and m alone survives.
      for (size_t k = i + 1; k < list->size(); ++k) CasFreeTree((*list)[k]);
      list->clear();
      FreeAll(&kept);
      *folded = m;
      return 1;
    }
    // Under xor a true stays in the chain because it negates the rest, while a false is dropped:
    // p, true, false becomes p xor true.
    if (truth && (TruthDropped(m, connective) || !truthKept)) CasFreeTree(m);
    else kept.push_back(m);
  }
  list->clear();
  if (kept.size() > 1) {
    bool notEqual = false;
    for (const CasNode* m : kept) notEqual = notEqual || CasTreeHasOpcode(m, kOpNotEqual);
    if (notEqual) CasRemoveDuplicateConditions(&kept);
  }
  if (kept.empty()) {
    *folded = nullptr;
    return 0;
  }
  CasNode* chain = kept[0];
  // The chain leans to the left: three members give (m1 op m2) op m3, in list order. The nodes are
  // built raw, without simplifying again.
  for (size_t i = 1; i < kept.size(); ++i) chain = CasNewBinaryRaw(connective, chain, kept[i]);
  *folded = chain;
  return 0;
}

// Folds the four buckets one after the other and joins the parts in that order, so relations come
// first in the result and the others last.
CasNode* CasAssembleConditionBuckets(CasConditionBuckets* buckets, uint8_t connective) {
  std::vector<CasNode*>* lists[] = {&buckets->relations, &buckets->compounds, &buckets->xors, &buckets->others};
  CasNode* result = nullptr;
  for (std::vector<CasNode*>* list : lists) {
    CasNode* folded;
    if (CasFoldConditionList(list, connective, &folded)) {
      // A deciding member makes the parts joined so far useless, and the buckets not yet folded
      // still own their trees, so both are freed.
      CasFreeTree(result);
      CasFreeConditionBuckets(buckets);
      return folded;
    }
    if (folded == nullptr) continue;
    result = result == nullptr ? folded : CasNewBinaryRaw(connective, result, folded);
  }
  // With every bucket empty or reduced to nothing there is no condition to return, and the word
  // Undefined is given instead.
  return result != nullptr ? result : CasNewResultWord(kCasResultUndefined);
}
