/*
 * Computes an application tree directly on OBCD numbers by recursive descent. Callers first bind
 * variable names in a small table, then evaluate the tree: Evaluate polls for Break and limits the
 * depth, EvaluateNode picks the operation, and the helpers evaluate the operands through Evaluate
 * again. Failures travel upward as OBCD values of the error kind, not as exceptions or raised
 * errors. The binding table and the depth counter are shared by all calls, so evaluations must not
 * overlap.
 */
#include "algebra/numbers/expressions/direct_evaluation.h"

#include <cstring>

#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/runtime/tree_depth.h"
#include "numbers/arithmetic.h"
#include "numbers/obcd.h"
#include "numbers/powers.h"
#include "numbers/rounding.h"
#include "numbers/trigonometry.h"
#include "platform/break_poll.h"

namespace {

ObcdBinding g_bindings[kObcdBindingSlots];

// The evaluator has no guard to unwind to, so it bounds its own recursion.
uint32_t g_depth = 0;

OBCD ErrorValue(uint32_t code) {
  OBCD x{};
  BcdSetError(code, &x);
  return x;
}

// The high half of the first byte holds the kind of the number, and errors are one such kind.
bool IsError(const OBCD& x) { return (x.b[0] >> 4) == kBcdKindError; }

// For an operator the payload is its first argument, with the others in the rest chain. An
// integer's payload is a BigInt instead, so this must not be used on one.
const CasAppNode* First(const CasAppNode* n) { return static_cast<const CasAppNode*>(n->payload); }
const CasAppNode* Second(const CasAppNode* n) { return n->rest != nullptr ? n->rest->item : nullptr; }

OBCD Evaluate(const CasAppNode* node);

// An operand's error skips f and is passed on unchanged, so the caller can still tell Break from a
// tree that cannot be evaluated.
OBCD Unary(const CasAppNode* node, uint16_t (*f)(OBCD*)) {
  OBCD x = Evaluate(First(node));
  if (!IsError(x)) f(&x);
  return x;
}

// Like Unary, but f also receives setup flag 2, read afresh at each circular function.
OBCD Circular(const CasAppNode* node, uint16_t (*f)(OBCD*, uint16_t)) {
  OBCD x = Evaluate(First(node));
  if (!IsError(x)) f(&x, CasShellGetSetupFlag(2));
  return x;
}

// The left operand is finished first, and its error keeps the right one from being evaluated at
// all.
OBCD Binary(const CasAppNode* node, uint16_t (*f)(OBCD*, const OBCD*)) {
  OBCD a = Evaluate(First(node));
  if (IsError(a)) return a;
  OBCD b = Evaluate(Second(node));
  if (IsError(b)) return b;
  f(&a, &b);
  return a;
}

// Works strictly from left to right, so 2·3·4 runs through 2, 6 and 24, and rounding follows the
// order of the arguments.
OBCD Fold(const CasAppNode* node, uint16_t (*f)(OBCD*, const OBCD*)) {
  // A sum or product without arguments is not evaluated here.
  if (First(node) == nullptr) return ErrorValue(kCasErrInsufficientMemory);
  OBCD running = Evaluate(First(node));
  for (const CasAppCell* c = node->rest; c != nullptr; c = c->next) {
    // Catches an error in the first argument as well as one that f left in the running value in
    // the previous round.
    if (IsError(running)) break;
    OBCD x = Evaluate(c->item);
    if (IsError(x)) return x;
    f(&running, &x);
  }
  return running;
}

OBCD EvaluateNode(const CasAppNode* node) {
  switch (node->opcode) {
    case kOpInteger: return ObcdFromBigInt(static_cast<const BigInt*>(node->payload));
    case kOpReal: {
      OBCD x;
      // A real is stored as the 12 raw bytes of its OBCD, so it is copied, not converted.
      std::memcpy(x.b, node->value, 12);
      return x;
    }
    case kOpVariable: {
      OBCD x;
      // An unbound name makes the whole tree unevaluable, which sends the caller to the kernel.
      return ObcdBindingLookup(node->value, x) != 0 ? x : ErrorValue(kCasErrInsufficientMemory);
    }
    case kOpPi:
    case kOpEuler: {
      // The value of the constant comes from a real leaf attached to the node; without that leaf
      // there is nothing to compute with.
      const CasAppNode* leaf = First(node);
      if (leaf == nullptr || leaf->opcode != kOpReal) return ErrorValue(kCasErrInsufficientMemory);
      OBCD x;
      std::memcpy(x.b, leaf->value, 12);
      return x;
    }
    case kOpSum: return Fold(node, BcdAdd);
    case kOpProduct:
    case kOpHeldProduct: return Fold(node, BcdMultiply);
    case kOpFraction:
    case kOpDivision: return Binary(node, BcdDivide);
    case kOpSubtraction: return Binary(node, BcdSubtract);
    case kOpPower: return Binary(node, BcdPower);
    case kOpNegation: return Unary(node, BcdNegate);
    case kOpUnnamed123: return Unary(node, BcdReciprocal);
    case kOpSignum: return Unary(node, BcdSignum);
    case kOpAbs: return Unary(node, BcdAbs);
    case kOpExp: return Unary(node, BcdExp);
    case kOpLn: return Unary(node, BcdLn);
    case kOpLog: return Unary(node, BcdLog10);
    case kOpSin: return Circular(node, BcdSin);
    case kOpCos: return Circular(node, BcdCos);
    case kOpTan: return Circular(node, BcdTan);
    case kOpArcSin: return Circular(node, BcdAsin);
    case kOpArcCos: return Circular(node, BcdAcos);
    case kOpArcTan: return Circular(node, BcdAtan);
    case kOpSinh: return Unary(node, BcdSinh);
    case kOpCosh: return Unary(node, BcdCosh);
    case kOpTanh: return Unary(node, BcdTanh);
    case kOpArcSinh: return Unary(node, BcdAsinh);
    case kOpArcCosh: return Unary(node, BcdAcosh);
    case kOpArcTanh: return Unary(node, BcdAtanh);
    case kOpSquareRoot: return Unary(node, BcdSqrt);
    case kOpInt: return Unary(node, BcdIntPart);
    case kOpFrac: return Unary(node, BcdFracPart);
    default: return ErrorValue(kCasErrInsufficientMemory);
  }
}

// The poll comes before every node, so even a large tree can be broken off. A missing operand
// arrives as null and gives error value 4. Nothing may return between the two counter steps, or
// later evaluations would start with less depth left.
OBCD Evaluate(const CasAppNode* node) {
  if (platform::PollCalculationBreak() != 0) return ErrorValue(kCasErrBreak);
  if (node == nullptr || g_depth >= kCasMaxTreeDepth) return ErrorValue(kCasErrInsufficientMemory);
  ++g_depth;
  OBCD x = EvaluateNode(node);
  --g_depth;
  return x;
}

}  // namespace

ObcdBinding* ObcdBindingTable() { return g_bindings; }

// Because a lookup stops at the first '0' entry, slots must be filled from 0 upward after a reset:
// a name put in slot 1 stays invisible while slot 0 still holds the '0'.
void ObcdBindingsReset() {
  for (ObcdBinding& b : g_bindings) b.name[0] = '0';
}

void ObcdBindingSet(uint32_t slot, const char* name, const OBCD& value) {
  if (slot >= kObcdBindingSlots) return;
  ObcdBinding& b = g_bindings[slot];
  // Clearing all eight bytes gives the NUL padding that ends a short name in the lookup. With an
  // empty name this also leaves the entry empty.
  std::memset(b.name, 0, sizeof b.name);
  if (name == nullptr || name[0] == '\0') return;
  std::memcpy(b.name, name, strnlen(name, sizeof b.name));
  b.value = value;
}

void ObcdBindingClear(uint32_t slot) {
  if (slot < kObcdBindingSlots) g_bindings[slot].name[0] = '\0';
}

// Cleared entries are stepped over, while '0' ends the search. A prefix does not match: x against
// x1 differs at the second byte. The first matching slot wins.
int ObcdBindingLookup(const uint8_t* name, OBCD& out) {
  for (const ObcdBinding& b : g_bindings) {
    if (b.name[0] == '0') return 0;
    if (b.name[0] == '\0') continue;
    // Both names end together: at a NUL in both, or after 8 characters.
    bool match = true;
    for (uint32_t i = 0; i < 8 && match; ++i) {
      if (name[i] != b.name[i]) match = false;
      else if (name[i] == '\0') break;
    }
    if (match) {
      out = b.value;
      return 1;
    }
  }
  return 0;
}

// Adds up the magnitude bytes from the lowest, each weighted by a power of 256. For 1000 the bytes
// are 232 and 3, so the sum is 232 + 3·256. The sign is applied at the end.
OBCD ObcdFromBigInt(const BigInt* value) {
  if (platform::PollCalculationBreak() != 0) return ErrorValue(kCasErrBreak);
  if (value == nullptr || BigIntIsSpecial(value)) return ErrorValue(kCasErrInsufficientMemory);
  OBCD result{}, multiplier{}, base{};
  BcdFromInt32(1, &multiplier);
  BcdFromInt32(256, &base);
  const uint8_t* mag = BigIntMag(value);
  for (uint32_t i = 0; i < value->length; ++i) {
    OBCD term{};
    BcdFromInt32(mag[i], &term);
    BcdMultiply(&term, &multiplier);
    BcdAdd(&result, &term);
    // Past the number range the sum is no finite number any more.
    if ((result.b[0] >> 4) != kBcdKindFinite) return ErrorValue(kCasErrInsufficientMemory);
    if (i + 1 < value->length) BcdMultiply(&multiplier, &base);
  }
  if (BigIntIsNegative(value)) BcdNegate(&result);
  return result;
}

OBCD ObcdEvaluateTree(const CasAppNode* node) { return Evaluate(node); }
