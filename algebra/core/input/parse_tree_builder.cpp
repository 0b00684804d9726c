/*
 * Builds the node for each operator, bracket and name the parser reduces, merging it with its
 * operands where the form allows. The parse mode is read at each call: mode 0 rewrites into sums,
 * products and powers, the others keep more of what was typed, and mode 2 also leaves folder and
 * indirect names as text instead of reading the variables. Operand nodes are often reused as the
 * answer, so a caller must go on with the returned pointer and drop the old ones. Code that
 * changes an argument list refreshes the constant flag afterwards. Reading a stored variable can
 * raise instead of answering a result word.
 */
#include "algebra/core/input/parse_tree_builder.h"

#include <cstring>

#include "algebra/core/entries/program/program_services.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/input/command_names.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/input/default_arguments.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/variables/variable_images.h"
#include "algebra/numbers/integers/bigint.h"
#include "numbers/rounding.h"

namespace {

// Counted in bytes, so a two-byte character uses two of the eight.
constexpr size_t kNameLimit = 8;

bool IsConstant(const CasNode* n) { return n != nullptr && (n->flags & kCasConstant) != 0; }
bool IsLiteralMode() { return CasGetParseMode() != 0; }
CasNode* SecondArg(const CasNode* n) { return n->count >= 2 ? CasCellItem(CasRestCells(n)) : nullptr; }
bool IsNumber(const CasNode* n) {
  return n->opcode == kOpInteger || n->opcode == kOpReal || n->opcode == kOpFraction || n->opcode == kOpComplex;
}

// Direction of an inequality: -1 for < and <=, +1 for > and >=, else 0.
int Direction(uint8_t op) {
  if (op == kOpLess || op == kOpLessEqual) return -1;
  if (op == kOpGreater || op == kOpGreaterEqual) return 1;
  return 0;
}

// The variable of a bound-variable scope 117(C, V), or of a bare command's
// second argument.
CasNode* ScopeDiff(CasNode* expr, CasNode** variable) {
  // Exactly three arguments are asked for: once ExprWith has appended a fourth, the node no longer
  // matches and a second condition becomes an ordinary with node.
  if (expr->opcode == kOpReleaseScope && expr->count == 2) {
    CasNode* inner = CasFirstArg(expr);
    if (inner != nullptr && inner->opcode == kOpDiff && inner->count == 3) {
      *variable = SecondArg(expr);
      return inner;
    }
    return nullptr;
  }
  if (expr->opcode == kOpDiff && expr->count == 3) {
    *variable = SecondArg(expr);
    return expr;
  }
  return nullptr;
}

CasNode* ConstantNode(uint8_t opcode) {
  // Numeric constants become value nodes, the outcome names become result words, and an opcode not
  // listed becomes a node without arguments.
  switch (opcode) {
    case kOpPi: return CasPi();
    case kOpEuler: return CasEuler();
    case kOpImaginaryUnit: return CasImaginaryUnit();
    case kOpInfinity: return CasPlusInfinity();
    case kOpIdentity: return CasNewResultWord(kCasResultIdentity);
    case kOpNoSolution: return CasNewResultWord(kCasResultNoSolution);
    case kOpOverflowNode: return CasNewResultWord(kCasErrOverflow);
    case kOpUndefined: return CasNewResultWord(kCasResultUndefined);
    case kOpFalse: return CasNewResultWord(kCasResultFalse);
    case kOpTrue: return CasNewResultWord(kCasResultTrue);
    default: return CasNewNode(opcode, 0);
  }
}

// The stored value of folder\name, read and decoded; a missing variable
// raises 65, any other failure its own code.
CasNode* ReadStoredTree(const char* name, const char* folder) {
  uint16_t code = 0;
  uint8_t local = 0;
  uint8_t* image = CasReadVariableImage(name, folder, &code, &local);
  // A null image with code 0 counts as undefined too, so the raise never carries 0.
  if (image == nullptr) CasRaiseError(static_cast<int16_t>(code == 1 ? kCasErrUndefinedVariable : (code != 0 ? code : kCasErrUndefinedVariable)));
  CasNode* tree = ExprDecodeImage(image);
  CasFree(image);
  return tree;
}

// "folder\name" (or "#name") as a final node 213.
CasNode* NameAsText(const char* prefix, const char* folder, const char* name) {
  // Holds the longest case: a one-byte prefix, 16 bytes of folder, the backslash, 16 bytes of name
  // and the terminator make 35 of the 36 bytes.
  char text[2 + 2 * 16 + 2] = {};
  std::strcat(text, prefix);
  if (folder != nullptr) {
    std::strncat(text, folder, 16);
    std::strcat(text, "\\");
  }
  std::strncat(text, name, 16);
  return CasNewStringCommand(text);
}

CasNode* ElementOf(CasNode* base, CasNode* args) {
  if (args->count < 1 || args->count > 2) {
    CasFreeTree(base);
    CasFreeTree(args);
    return CasNewResultWord(kCasErrInvalidSyntax);
  }
  // The argument list itself becomes the element node: for m[1,2] the list (1,2) turns into
  // (m,1,2) and is then relabelled.
  CasPrependArg(args, base);
  args->opcode = kOpElement;
  return CasUpdateConstantFlag(args);
}

}  // namespace

int ExprIsInequality(const CasNode* n) { return n != nullptr && n->opcode >= kOpLess && n->opcode <= kOpGreaterEqual; }

CasNode* ExprNegateNumber(CasNode* x) {
  switch (x->opcode) {
    case kOpInteger:
      BigIntNegate(CasIntegerValue(x));
      break;
    case kOpFraction:
      // The sign lives in the numerator: 3/4 becomes -3/4. Negating the denominator as well would
      // cancel it.
      ExprNegateNumber(CasFirstArg(x));
      break;
    case kOpReal: {
      OBCD v = CasRealValue(x);
      BcdNegate(&v);
      CasSetRealValue(x, v);
      break;
    }
    case kOpComplex:
      ExprNegateNumber(CasFirstArg(x));
      if (x->count >= 2) ExprNegateNumber(SecondArg(x));
      break;
    default:
      break;
  }
  return x;
}

CasNode* ExprJoinNary(CasNode* a, CasNode* b, uint8_t op) {
  // Read before the join, which may absorb a or b into the other node.
  const bool constant = IsConstant(a) && IsConstant(b);
  CasNode* result;
  // Keeps the operands in typed order while flattening: x+y joined with z+w is one sum of four,
  // and x joined with y+z puts x in front.
  if (a->opcode == op) {
    result = b->opcode == op ? CasConcatArgs(a, b) : CasAppendArg(a, b);
  } else if (b->opcode == op) {
    result = CasPrependArg(b, a);
  } else {
    result = CasNewBinary(op, a, b);
  }
  result->flags = static_cast<uint8_t>(constant ? result->flags | kCasConstant : result->flags & ~kCasConstant);
  return result;
}

CasNode* ExprNegate(CasNode* x) {
  // A number takes the sign itself in every mode. Otherwise -x is a negation node in the literal
  // modes and the product (-1, x) in mode 0; -(2*x) becomes the flat product (-1, 2, x), with the
  // integers left unmultiplied.
  if (IsNumber(x)) return ExprNegateNumber(x);
  if (IsLiteralMode()) return CasNewUnary(kOpNegation, x);
  return ExprJoinNary(CasIntMinusOne(), x, kOpProduct);
}

CasNode* ExprSubtract(CasNode* a, CasNode* b) {
  if (b->opcode == kOpInteger) {
    // Zero has no negative to show the minus, so x-0 would read as x+0 if it were joined as a sum.
    if (IsLiteralMode() && BigIntIsZero(CasIntegerValue(b))) return CasNewBinary(kOpSubtraction, a, b);
    return ExprJoinNary(a, ExprNegateNumber(b), kOpSum);
  }
  // The minus goes into a leading integer factor: a-2*x becomes the sum of a and (-2)*x, in the
  // literal modes too.
  if (b->opcode == kOpProduct && b->count > 0 && CasFirstArg(b)->opcode == kOpInteger) {
    ExprNegateNumber(CasFirstArg(b));
    return ExprJoinNary(a, b, kOpSum);
  }
  if (IsLiteralMode()) return CasNewBinary(kOpSubtraction, a, b);
  return ExprJoinNary(a, ExprJoinNary(CasIntMinusOne(), b, kOpProduct), kOpSum);
}

CasNode* ExprDivide(CasNode* a, CasNode* b) {
  if (b->opcode == kOpInteger) {
    // Two integers form an exact fraction in every mode; 6/4 stays 6/4 here, unreduced.
    if (a->opcode == kOpInteger) return CasNewBinaryConstant(kOpFraction, a, b);
    // Division groups to the left, so x*3/4 arrives as (x*3)/4. Only the last factor is divided,
    // which gives x*(3/4) with the fraction kept exact.
    if (a->opcode == kOpProduct && a->count > 0 && CasLastArg(a)->opcode == kOpInteger) {
      // Null stands for the first argument, which is held in the node itself and not in a cell.
      CasArgCell* last = a->count > 1 ? CasLastCell(a) : nullptr;
      CasNode* fraction = CasNewBinaryConstant(kOpFraction, CasLastArg(a), b);
      CasSetArgAt(a, last, fraction);
      return CasUpdateConstantFlag(a);
    }
  }
  // In mode 0, x/y becomes x*y^(-1). A matrix anywhere in the divisor prevents this, since a
  // matrix to the power -1 means its inverse.
  if (!IsLiteralMode() && !CasTreeHasOpcode(b, kOpMatrix))
    return ExprJoinNary(a, CasNewBinary(kOpPower, b, CasIntMinusOne()), kOpProduct);
  return CasNewBinary(kOpDivision, a, b);
}

CasNode* ExprPower(CasNode* a, CasNode* b) { return CasNewBinary(kOpPower, a, b); }
CasNode* ExprAltOperatorUnary(CasNode* x) { return CasNewUnary(kOpOperatorE00B, x); }
CasNode* ExprAltOperatorBinary(CasNode* a, CasNode* b) { return CasNewBinary(kOpOperatorE00B, a, b); }

CasNode* ExprEquation(CasNode* a, CasNode* b) {
  // An equation does not chain: a=b=c is refused, as is a<b=c once a<b is an operand.
  if (CasIsRelation(a) || CasIsRelation(b)) return CasFreeTwoAndResultWord(a, b, kCasErrInvalidSyntax);
  return CasNewBinary(kOpEqual, a, b);
}

CasNode* ExprRelation(CasNode* a, CasNode* b, uint8_t op) {
  const int direction = Direction(op);
  bool refused = false;
  // A chain must keep one direction: 1<x<=5 passes with -1 and -1, while 1<x>0 is refused.
  // Not-equal has direction 0 and so takes no inequality as an operand; two inequalities on both
  // sides are refused as well.
  if (ExprIsInequality(a)) refused = ExprIsInequality(b) || Direction(a->opcode) != direction;
  if (!refused && ExprIsInequality(b)) refused = Direction(b->opcode) != direction;
  // Built even when refused, so that both operands hang on one node that CasFailWith can replace.
  CasNode* node = CasNewBinary(op, a, b);
  return refused ? CasFailWith(node, kCasErrInvalidSyntax) : node;
}

CasNode* ExprWithBoundVariables(const CasNode* cond) {
  CasNode* vars = CasNewNode(kOpList, 0);
  // Takes equations with a plain variable on the left: {x=1, y>2} binds x alone. Conditions joined
  // by "and" are not searched.
  auto take = [vars](const CasNode* e) {
    if (e->opcode == kOpEqual && e->count == 2 && CasFirstArg(e)->opcode == kOpVariable)
      CasAppendArg(vars, CasCopyTree(CasFirstArg(e)));
  };
  if (cond->opcode == kOpList) {
    if (cond->count > 0) take(CasFirstArg(cond));
    for (const CasArgCell* c = cond->count > 1 ? CasRestCells(cond) : nullptr; c != nullptr; c = CasCellNext(c))
      take(CasCellItem(c));
  } else {
    take(cond);
  }
  return vars;
}

CasNode* ExprWith(CasNode* expr, CasNode* cond) {
  CasNode* variable = nullptr;
  CasNode* diff = CasGetAssistantMode() == 0 ? ScopeDiff(expr, &variable) : nullptr;
  // Outside Assistant mode, a derivative followed by a condition on its own variable takes the
  // point as a fourth argument: the arguments (f, x, 1) with x=2 become (f, x, 1, 2).
  if (diff != nullptr && cond->opcode == kOpEqual && cond->count == 2 &&
      CasTreesEqual(CasFirstArg(cond), variable)) {
    // Copied, because the whole condition is freed below.
    CasAppendArg(diff, CasCopyTree(SecondArg(cond)));
    CasUpdateConstantFlag(diff);
    CasFreeTree(cond);
    // Answers expr and not diff, so a scope node around the derivative is kept.
    return expr;
  }
  // Collected first, as the condition then becomes part of the with node.
  CasNode* vars = ExprWithBoundVariables(cond);
  return ExprBindWithVariables(CasNewBinary(kOpWith, expr, cond), vars);
}

namespace {
CasNode* Prime(CasNode* x, uint8_t op) {
  // A prime belongs on a bare name; (x+1)' gives Invalid Syntax.
  if (x->opcode == kOpVariable) return CasNewUnary(op, x);
  return CasFreeAndResultWord(x, kCasErrInvalidSyntax);
}
}  // namespace

CasNode* ExprPrime1(CasNode* x) { return Prime(x, kOpPrime1); }
CasNode* ExprPrime2(CasNode* x) { return Prime(x, kOpPrime2); }
CasNode* ExprPrime3(CasNode* x) { return Prime(x, kOpPrime3); }

CasNode* ExprPrimeCall(CasNode* prime, CasNode* args) {
  // f'(x) becomes a user function call whose name part is the primed node and whose arguments are
  // a list. args must not be null here.
  CasNode* list = ExprMakeList(args);
  return ExprBuildCommand(kOpUserFunction, CasNewBinary(kOpArgumentList, prime, list), 1);
}

CasNode* ExprMakeList(CasNode* args) {
  // The argument list is relabelled in place, so args and the answer are the same node.
  args->opcode = kOpList;
  return CasUpdateConstantFlag(args);
}

CasNode* ExprMakeMatrixRow(CasNode* args) {
  if (args->count == 0) return CasFailWith(args, kCasErrArgumentCount);
  const CasNode* first = CasFirstArg(args);
  const CasArgCell* rest = CasRestCells(args);
  // The first entry decides the reading: a matrix there makes this the outer bracket, whose
  // entries are rows, and anything else makes it a single row. [[1,2],[3,4]] has its inner
  // brackets built first and arrives here as two rows of two.
  if (first->opcode == kOpMatrix) {
    // Such an entry is already two levels deep and cannot serve as a row.
    if (first->count > 0 && CasFirstArg(first)->opcode == kOpMatrix) return CasFailWith(args, kCasErrWrongArgumentType);
    for (const CasArgCell* c = rest; c != nullptr; c = CasCellNext(c)) {
      const CasNode* row = CasCellItem(c);
      if (row->opcode != kOpMatrix) return CasFailWith(args, kCasErrWrongArgumentType);
      // [[1,2],[3]] stops here, since 1 differs from 2.
      if (row->count != first->count) return CasFailWith(args, kCasErrInvalidDimension);
    }
  } else {
    auto refused = [](const CasNode* e) {
      return e->opcode == kOpList || e->opcode == kOpMatrix || CasIsRelation(e) || CasIsLogicOpcode(e);
    };
    if (refused(first)) return CasFailWith(args, kCasErrWrongArgumentType);
    for (const CasArgCell* c = rest; c != nullptr; c = CasCellNext(c))
      if (refused(CasCellItem(c))) return CasFailWith(args, kCasErrWrongArgumentType);
  }
  args->opcode = kOpMatrix;
  return CasUpdateConstantFlag(args);
}

CasNode* ExprMakeString(const char* quoted) { return CasNewStringQuoted(quoted); }

CasNode* ExprName(const char* name) {
  // Looked up before the length test, so a constant's name is not bound by the limit.
  if (uint8_t op = CasConstantOpcodeFromName(name)) return ConstantNode(op);
  if (std::strlen(name) > kNameLimit) return CasNewResultWord(kCasErrInvalidSyntax);
  if (static_cast<uint8_t>(name[0]) == 0xE4) return ExprKeywordAlone(reinterpret_cast<const uint8_t*>(name));
  return CasNewVariable(name);
}

CasNode* ExprKeywordAlone(const uint8_t* token) {
  // The lead byte is the high one: 0xE0 0x97 is looked up as 0xE097.
  const uint32_t code = (static_cast<uint32_t>(token[0]) << 8) | token[1];
  const uint8_t op = CasOpcodeOfConstToken(code);
  // A token that names no constant becomes a variable called by its two bytes.
  if (op == 0) {
    const char name[3] = {static_cast<char>(token[0]), static_cast<char>(token[1]), '\0'};
    return CasNewVariable(name);
  }
  return ConstantNode(op);
}

CasNode* ExprFolderVariable(const char* folder, const char* name) {
  if (std::strlen(folder) > kNameLimit) return CasNewResultWord(kCasErrInvalidSyntax);
  // Mode 2 keeps the name. The other modes put the stored value into the tree while parsing, so a
  // later change of the variable does not reach it.
  if (CasGetParseMode() == 2) return NameAsText("", folder, name);
  return ReadStoredTree(name, folder);
}

CasNode* ExprIndirectName(const char* folder, const char* name) {
  if (CasGetParseMode() == 2) return NameAsText("#", folder, name);
  // The variable holds the name to use: if s contains main\x, then #s answers what main\x would,
  // and if it contains x, what the name x would.
  CasNode* value = ReadStoredTree(name, folder);
  if (value->opcode != kOpString) return CasFreeAndResultWord(value, 32);
  const char* text = CasStringText(value);
  const uint32_t length = text != nullptr ? static_cast<uint32_t>(std::strlen(text)) : 0;
  if (length == 0) return CasFreeAndResultWord(value, 38);
  // Raised, not answered as a result word. The bound also keeps each part, with its terminator,
  // inside the 20-byte halves of path.
  if (length > 18) CasRaiseError(39);
  char path[2][20] = {};
  int32_t code = ProgSplitVariablePath(text, length, path[0], path[1]);
  // Not freed earlier, because text points into this node.
  CasFreeTree(value);
  if (code != 0) return CasNewResultWord(static_cast<uint16_t>(code));
  return path[0][0] != '\0' ? ExprFolderVariable(path[0], path[1]) : ExprName(path[1]);
}

CasNode* ExprElementAccess(const char* name, CasNode* args) {
  // Constants have no elements, so an index on one is Invalid Syntax, as is a name over the limit.
  if (CasConstantOpcodeFromName(name) != 0 || std::strlen(name) > kNameLimit) return CasFreeAndResultWord(args, kCasErrInvalidSyntax);
  return ElementOf(CasNewVariable(name), args);
}

CasNode* ExprFolderElementAccess(const char* folder, const char* name, CasNode* args) {
  if (std::strlen(folder) > kNameLimit) return CasFreeAndResultWord(args, kCasErrInvalidSyntax);
  // Outside mode 2 the base is the stored value itself and not a reference to the variable.
  return ElementOf(ExprFolderVariable(folder, name), args);
}

CasNode* ExprFolderCall(const char* folder, const char* name, CasNode* args) {
  // A call with empty brackets passes null, so there may be nothing to free.
  if (std::strlen(folder) > kNameLimit) return args != nullptr ? CasFreeAndResultWord(args, kCasErrInvalidSyntax) : CasNewResultWord(kCasErrInvalidSyntax);
  CasNode* list = args != nullptr ? ExprMakeList(args) : CasNewNode(kOpList, 0);
  // The function is named as text in every mode; unlike a folder variable, it is not read while
  // parsing.
  CasNode* call = CasNewBinary(kOpUserFunction, NameAsText("", folder, name), list);
  return CasUpdateConstantFlag(call);
}
