/*
 * Turns kernel expression trees and linear calculator text into two-dimensional math objects, and
 * parses or normalizes such text. Text is parsed into an application-heap tree, copied into the
 * algebra heap and walked by Converter, which picks a shape for each node by its opcode and builds
 * the children by recursion. Nodes whose arguments do not fit their shape fall back to a name with
 * arguments in parentheses or to the kernel printer's text. Kernel errors during the walk are
 * caught by CasGuard and shown as message text. The error reporter and the kernel's full-digits
 * flag are shared state: the flag is set before parsing or printing and cleared afterwards.
 */
#include "mathobjects/interchange/result_math_objects.h"

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/output/opcode_name.h"
#include "algebra/core/output/printer.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/output_buffer.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "mathobjects/interchange/entry_trees.h"
#include "mathobjects/two_d/big_operator_math_objects.h"
#include "mathobjects/two_d/binary_math_object.h"
#include "mathobjects/two_d/bracketed_math_objects.h"
#include "mathobjects/compound_math_object.h"
#include "mathobjects/generated/result_function_names.h"
#include "mathobjects/two_d/limit_angle_math_objects.h"
#include "mathobjects/two_d/nth_derivative_math_object.h"
#include "mathobjects/two_d/math_input_array.h"
#include "mathobjects/obcd_math_object.h"
#include "mathobjects/two_d/special_function_math_objects.h"
#include "mathobjects/shell_services.h"
#include "mathobjects/string_math_object.h"
#include "mathobjects/two_d/transform_math_objects.h"
#include "mathobjects/two_d/unary_math_object.h"
#include "storage/memory/main_memory.h"
#include "storage/memory/main_memory_layout.h"
#include "storage/objects/calc_chars.h"

namespace {

// The default reporter answers 0, which is not the 1000 that makes LinearTextToMathObject clear an
// error, so the code reaches the caller unchanged.
uint32_t NoReport(int /*code*/) { return 0; }
CalcErrorReporter g_reporter = NoReport;

constexpr uint32_t kMessageErrorWord = 341;  // "ERROR:"
constexpr uint32_t kSetupDecimalMode = 4;
constexpr uint32_t kSetupFourierConvention = 35;

LMORef Run(const std::string& text) { return LMORef(new StringMathObject(QVString(text.c_str()))); }

// a + b; an unset part (nothing built) leaves the other.
LMORef Join(const LMORef& a, const LMORef& b) {
  // When both parts are unset the result is unset too, so rows can be built up from an empty
  // LMORef without a special first step.
  if (!a.IsSet()) return b;
  if (!b.IsSet()) return a;
  return JoinMathObjects(a, b, nullptr);
}

uint32_t ArgCount(const CasNode* n) { return n->count; }
CasNode* Arg(CasNode* n, uint32_t i) { return CasGetArg(n, i); }

std::string KernelErrorText(int code) {
  char message[256];
  CasErrorTextBounded(message, sizeof message, code);
  return message;
}

// The kernel printer's text of the node, in its output buffer.
LMORef KernelText(CasNode* node) {
  std::string text;
  const int code = CasGuard([&] {
    char* start = CasOutputBuffer();
    char* end = CasPrint(node, start);
    // The text is copied out of the kernel's buffer inside the guard; if printing raises an error
    // the copy never happens and the error message is shown instead.
    text.assign(start, end);
  });
  return Run(code == 0 ? text : KernelErrorText(code));
}

// The 16-bit value of an integer or decimal node; false for anything else.
bool SmallNumber(CasNode* n, int16_t* out) {
  // The opcode test comes first, so a null or symbolic node is refused without a kernel call. An
  // error raised by the conversion also gives false and leaves *out as it was.
  if (n == nullptr || (n->opcode != kOpInteger && n->opcode != kOpReal)) return false;
  return CasGuard([&] { *out = CasNodeToInt16(n); }) == 0;
}

// The index n of an exponent 1/n (n a positive integer of at least 2, small
// enough for 16 bits), with reciprocal set for -1/n; 0 for any other exponent.
int32_t RootIndexOf(CasNode* exponent, bool* reciprocal) {
  *reciprocal = false;
  // Traced: 1/3 gives 3; -(1/2) and (-1)/2 both give 2 with reciprocal set; 2/3 gives 0. After a 0
  // result reciprocal may still be true, so callers test the index first.
  if (exponent != nullptr && exponent->opcode == kOpNegation && ArgCount(exponent) == 1) {
    *reciprocal = true;
    exponent = Arg(exponent, 0);
  }
  if (exponent == nullptr || exponent->opcode != kOpFraction || ArgCount(exponent) != 2) return 0;
  CasNode* top = Arg(exponent, 0);
  int16_t numerator = 0, index = 0;
  // SmallNumber accepts decimals as well, hence the second test: only an exact integer may stand
  // above or below the fraction line.
  if (!SmallNumber(top, &numerator) || top->opcode != kOpInteger) return 0;
  // A sign counts once. For -((-1)/2) reciprocal is already set, so the -1 falls to the next test
  // and the exponent is not taken as a root.
  if (numerator == -1 && !*reciprocal) {
    *reciprocal = true;
  } else if (numerator != 1) {
    return 0;
  }
  CasNode* bottom = Arg(exponent, 1);
  if (!SmallNumber(bottom, &index) || bottom->opcode != kOpInteger || index < 2) return 0;
  return index;
}

// Calculator characters as two-byte texts.
const char kImaginary[] = "\xEE\x01";
const char kExponential[] = "\xEE\x02";
const char kPi[] = "\xEE\x04";
const char kInfinity[] = "\xEE\x05";
const char kDegree[] = "\xEE\x06";
const char kAngleSign[] = "\xEE\x0B";
const char kRadian[] = "\xEE\x07";
const char kTimes[] = "\xEE\x92";
const char kOperatorE00B[] = "\xEE\x14";

// Holds no fields, so a temporary is enough for each conversion. The methods call back into
// Convert for their children, and each returned object belongs to its reference.
class Converter {
 public:
  LMORef Convert(CasNode* n);

 private:
  LMORef Generic(CasNode* n);
  LMORef OperandRow(CasNode* n);
  LMORef BuildOperands(CasNode* n, uint32_t depth, uint32_t& cursor, bool& negateNext);
  LMORef Separator(CasNode* n, uint32_t nextIndex, bool& negateNext);
  LMORef Infix(CasNode* n, const char* op);
  LMORef CommaRow(CasNode* list, uint32_t from, int32_t skip);
  LMORef Derivative(CasNode* n);
  LMORef Integral(CasNode* n);
  LMORef Limit(CasNode* n);
  LMORef Angle(CasNode* n);
  LMORef Solve(CasNode* n);
  LMORef Matrix(CasNode* n);
  LMORef Piecewise(CasNode* n);
  LMORef IntegerFunction(CasNode* n);
  LMORef FinancialFunction(CasNode* n);
};

// The fallback for a node without a shape of its own: the opcode's name, then the converted
// arguments between commas in parentheses.
LMORef Converter::Generic(CasNode* n) {
  const std::string name = CasOpcodeName(n->opcode);
  if (ArgCount(n) == 0) return Run(name + "()");
  LMORef row;
  for (uint32_t i = 0; i < ArgCount(n); ++i) {
    if (i > 0) row = Join(row, Run(","));
    row = Join(row, Convert(Arg(n, i)));
  }
  return Join(Run(name), LMORef(new ParenthesesMathObject(row)));
}

// Gives the text between two operands and tells BuildOperands, through negateNext, whether the
// next operand's own minus is already contained in that text. A sum of a and -b gives "-" and then
// b, so it reads a-b; a difference of a and -b gives "+" and then b.
LMORef Converter::Separator(CasNode* n, uint32_t nextIndex, bool& negateNext) {
  CasNode* next = Arg(n, nextIndex);
  negateNext = false;
  switch (n->opcode) {
    case kOpList:
    case kOpUserFunction:
    case kOpSolve: return Run(",");
    case kOpProduct: return Run(kTimes);
    case kOpSum:
      negateNext = next->opcode == kOpNegation;
      return Run(negateNext ? "-" : "+");
    case kOpSubtraction:
      negateNext = next->opcode == kOpNegation;
      return Run(negateNext ? "+" : "-");
    case kOpOperatorE00B: return Run(kOperatorE00B);
    default: return Run("");
  }
}

// Balanced joins: depth is the bit length of (count - 1).
LMORef Converter::BuildOperands(CasNode* n, uint32_t depth, uint32_t& cursor, bool& negateNext) {
  // Leaves past the last operand give an unset reference, which Join drops. Three operands need
  // depth 2, so the fourth of the four leaves is empty.
  if (depth == 0) {
    if (cursor >= ArgCount(n)) return LMORef();
    // A sum or difference that is subtracted keeps its parentheses: a-(b+c).
    const bool subtracted =
        cursor > 0 && (n->opcode == kOpSubtraction ? !negateNext : n->opcode == kOpSum && negateNext);
    // negateNext still describes the separator written before this operand. The first operand has
    // none, so a leading -a keeps its negation node and is converted with its sign.
    CasNode* item = Arg(n, cursor);
    // Safe to unwrap because Separator sets the flag only after seeing that this operand is a
    // negation.
    if (negateNext) item = Arg(item, 0);
    LMORef converted = Convert(item);
    // The item is tested after its minus was removed: a sum of a and -(b+c) becomes a-(b+c), while
    // a difference of a and -(b+c) becomes a+b+c and needs no parentheses.
    if (subtracted && (item->opcode == kOpSum || item->opcode == kOpSubtraction))
      converted = LMORef(new ParenthesesMathObject(converted));
    if (cursor + 1 < ArgCount(n)) {
      // This overwrites negateNext for the following leaf, so everything that depends on the old
      // value has to be worked out above.
      LMORef separator = Separator(n, cursor + 1, negateNext);
      ++cursor;
      return Join(converted, separator);
    }
    ++cursor;
    return converted;
  }
  // Both halves advance the same cursor and flag, so the left one must be finished first. Two
  // calls inside one argument list would have no fixed order.
  LMORef left = BuildOperands(n, depth - 1, cursor, negateNext);
  LMORef right = BuildOperands(n, depth - 1, cursor, negateNext);
  return Join(left, right);
}

LMORef Converter::OperandRow(CasNode* n) {
  const uint32_t count = ArgCount(n);
  uint32_t depth = 0;
  // Five operands give 4, which takes three shifts to reach 0: depth 3 with eight leaves. No
  // operand or one gives depth 0, and with no operand the row comes back unset.
  for (uint32_t v = count > 0 ? count - 1 : 0; v != 0; v >>= 1) ++depth;
  uint32_t cursor = 0;
  bool negateNext = false;
  return BuildOperands(n, depth, cursor, negateNext);
}

LMORef Converter::Infix(CasNode* n, const char* op) {
  LMORef row = Convert(Arg(n, 0));
  for (uint32_t i = 1; i < ArgCount(n); ++i) row = Join(Join(row, Run(op)), Convert(Arg(n, i)));
  return row;
}

// Elements of a list from element `from` (0-based), each after the first
// preceded by ","; element `skip` (0-based, -1 none) left out.
LMORef Converter::CommaRow(CasNode* list, uint32_t from, int32_t skip) {
  LMORef row;
  // Tells whether an element has been written yet; comparing i with from would leave a leading
  // comma when the skipped element is the first one.
  bool first = true;
  for (uint32_t i = from; i < ArgCount(list); ++i) {
    if (static_cast<int32_t>(i) == skip) continue;
    if (!first) row = Join(row, Run(","));
    row = Join(row, Convert(Arg(list, i)));
    first = false;
  }
  return row;
}

// The node holds expression, variable and order. An order of 1 is dropped and shown as the plain
// derivative; the form with four arguments is left to the kernel's text.
LMORef Converter::Derivative(CasNode* n) {
  if (ArgCount(n) == 4) return KernelText(n);
  if (ArgCount(n) < 2) return Generic(n);
  if (ArgCount(n) == 3 && !CasIsOne(Arg(n, 2)))
    return LMORef(new NthDerivativeMathObject(Convert(Arg(n, 0)), Convert(Arg(n, 1)), Convert(Arg(n, 2))));
  return LMORef(new DerivativeMathObject(Convert(Arg(n, 0)), Convert(Arg(n, 1))));
}

LMORef Converter::Integral(CasNode* n) {
  if (ArgCount(n) == 5) return KernelText(n);
  if (ArgCount(n) < 2) return Generic(n);
  // The bounds are shown only when the node has exactly four arguments; otherwise both places hold
  // empty runs. The node keeps the variable second, while the object takes it last.
  LMORef lower = ArgCount(n) == 4 ? Convert(Arg(n, 2)) : Run("");
  LMORef upper = ArgCount(n) == 4 ? Convert(Arg(n, 3)) : Run("");
  return LMORef(new IntegralMathObject(Convert(Arg(n, 0)), lower, upper, Convert(Arg(n, 1))));
}

// The point is 0 without a third argument; a fourth known to be positive or
// negative appends the mark of a limit from above or below.
LMORef Converter::Limit(CasNode* n) {
  if (ArgCount(n) < 2) return Generic(n);
  LMORef point = ArgCount(n) >= 3 ? Convert(Arg(n, 2)) : Run("0");
  if (ArgCount(n) > 3) {
    CasNode* side = Arg(n, 3);
    // Both flags start at 0, so an error raised by the sign tests leaves the limit without a mark.
    // The negative test runs only when the positive one failed, so at most one mark is added.
    int positive = 0, negative = 0;
    CasGuard([&] {
      positive = CasIsPositive(side);
      // A negated positive number, as the parse leaves -1, is negative too.
      negative = positive ? 0 : CasIsNegative(side) || (side->opcode == kOpNegation && CasIsPositive(Arg(side, 0)));
    });
    if (positive) point = Join(point, Run("\xED\xFA"));
    if (negative) point = Join(point, Run("\xED\xFB"));
  }
  return LMORef(new LimitMathObject(Convert(Arg(n, 0)), Convert(Arg(n, 1)), point));
}

// One argument gives (a1, 0, 0), two (a1, a2, 0).
LMORef Converter::Angle(CasNode* n) {
  if (ArgCount(n) < 1) return Generic(n);
  LMORef minutes = ArgCount(n) >= 2 ? Convert(Arg(n, 1)) : Run("0");
  LMORef seconds = ArgCount(n) >= 3 ? Convert(Arg(n, 2)) : Run("0");
  return LMORef(new DMSMathObject(Convert(Arg(n, 0)), minutes, seconds));
}

LMORef Converter::Solve(CasNode* n) {
  // Expects a list of equations and a list of unknowns; the opcode tests come after the count test
  // because they read both arguments.
  if (ArgCount(n) != 2 || Arg(n, 0)->opcode != kOpList || Arg(n, 1)->opcode != kOpList) return Generic(n);
  CasNode* equations = Arg(n, 0);
  const uint32_t rows = ArgCount(equations);
  // Grid rows are counted in signed 16-bit numbers, so 32767 is the largest size that can be
  // represented.
  if (rows == 0 || rows > 32767) return Generic(n);
  std::vector<LMORef> cells;
  for (uint32_t i = 0; i < rows; ++i) cells.push_back(Convert(Arg(equations, i)));
  LMORef grid(new SMathInputArray(std::move(cells), static_cast<uint16_t>(rows), 1));
  // OperandRow shows the unknowns separated by commas; Convert would wrap the same list in a
  // ListMathObject.
  return LMORef(new SimEqMathObject(grid, OperandRow(Arg(n, 1))));
}

// Rows (lists, or the row nodes the parser makes) of one length; other
// shapes (which spreadsheet and notebook trees may hold) take the generic form.
bool IsMatrixRow(const CasNode* row, uint32_t columns) {
  return (row->opcode == kOpList || row->opcode == kOpMatrix) && row->count == columns;
}

// The first row fixes the number of columns, and the whole shape is checked before any cell is
// converted, so the grid receives exactly rows × columns cells in row order.
LMORef Converter::Matrix(CasNode* n) {
  const uint32_t rows = ArgCount(n);
  if (rows == 0 || rows > 32767) return Generic(n);
  const uint32_t columns = ArgCount(Arg(n, 0));
  if (columns == 0 || columns > 32767) return Generic(n);
  // Starts at row 0 again because only the first row's length has been read so far, not its
  // opcode.
  for (uint32_t i = 0; i < rows; ++i) {
    if (!IsMatrixRow(Arg(n, i), columns)) return Generic(n);
  }
  std::vector<LMORef> cells;
  for (uint32_t i = 0; i < rows; ++i) {
    for (uint32_t j = 0; j < columns; ++j) cells.push_back(Convert(Arg(Arg(n, i), j)));
  }
  LMORef grid(new SMathInputArray(std::move(cells), static_cast<uint16_t>(rows), static_cast<uint16_t>(columns)));
  return LMORef(new MatrixMathObject(grid));
}

// Recognizes the fraction 1/0, which Piecewise reads as the absence of an otherwise branch.
bool IsMissingOtherwise(CasNode* n) {
  return n->opcode == kOpFraction && ArgCount(n) == 2 && CasIsIntegerEqual(Arg(n, 0), 1) &&
         CasIsIntegerEqual(Arg(n, 1), 0);
}

// Flattens a chain nested through the third argument into a grid of two columns. A node holds
// condition, value and rest, while a grid row shows the value first. For (c1, v1, (c2, v2, v3))
// the rows are v1 c1, v2 c2 and v3 with no condition; with 1/0 in place of v3 only the first two
// rows remain.
LMORef Converter::Piecewise(CasNode* n) {
  if (ArgCount(n) != 3) return Generic(n);
  uint32_t rows = 2;
  bool noOtherwise = false;
  std::vector<CasNode*> nodes = {n};
  // Keeps rows equal to the number of nodes plus one for the otherwise row, or equal to the number
  // of nodes once 1/0 ends the chain. At the row limit the rest of the chain is left as a nested
  // form in the otherwise cell.
  for (CasNode* at = Arg(n, 2); at->opcode == kOpPiecewise && ArgCount(at) == 3 && rows < 32767; at = Arg(at, 2)) {
    nodes.push_back(at);
    if (IsMissingOtherwise(Arg(at, 2))) {
      noOtherwise = true;
    } else {
      ++rows;
    }
  }
  std::vector<LMORef> cells;
  // Fills all rows but the last, whose content depends on whether there is an otherwise value.
  for (uint32_t r = 0; r + 1 < rows; ++r) {
    cells.push_back(Convert(Arg(nodes[r], 1)));
    cells.push_back(Convert(Arg(nodes[r], 0)));
  }
  if (noOtherwise) {
    cells.push_back(Convert(Arg(nodes.back(), 1)));
    cells.push_back(Convert(Arg(nodes.back(), 0)));
  } else {
    cells.push_back(Convert(Arg(nodes.back(), 2)));
    // The otherwise row has no condition, so its second cell stays an unset reference; it is still
    // pushed to keep two cells in each row.
    cells.push_back(LMORef());
  }
  auto* form = new PieceWiseMathObject(LMORef(new SMathInputArray(std::move(cells), static_cast<uint16_t>(rows), 2)));
  form->Reserved = 0;
  return LMORef(form);
}

// A linear search for the pair of group and sub; null when the table has no such entry, which both
// callers answer with the generic form.
const ResultFunctionName* FindName(const ResultFunctionName* table, size_t count, int16_t group, int16_t sub) {
  for (size_t i = 0; i < count; ++i) {
    if (table[i].group == group && table[i].sub == sub) return &table[i];
  }
  return nullptr;
}

// The first argument selects the name, looked up under group 0, and the second holds the
// arguments. A list is spread between commas; anything else is shown as a single argument.
LMORef Converter::IntegerFunction(CasNode* n) {
  int16_t selector = 0;
  if (ArgCount(n) < 2 || !SmallNumber(Arg(n, 0), &selector)) return Generic(n);
  const ResultFunctionName* entry = FindName(kIFuncNames, std::size(kIFuncNames), 0, selector);
  if (entry == nullptr) return Generic(n);
  CasNode* list = Arg(n, 1);
  LMORef row = list->opcode == kOpList ? CommaRow(list, 0, -1) : Convert(list);
  return Join(Run(entry->name), LMORef(new ParenthesesMathObject(row)));
}

// Non-numeric selectors and parameter lists shorter than the first element
// shown (which the kernel does not produce) take the generic form.
LMORef Converter::FinancialFunction(CasNode* n) {
  // The node holds group, sub, a parameter list and sometimes a fourth argument. The name comes
  // from the table, and the group decides which of the parameters are shown.
  int16_t group = 0, sub = 0;
  if (ArgCount(n) < 3 || !SmallNumber(Arg(n, 0), &group) || !SmallNumber(Arg(n, 1), &sub)) return Generic(n);
  const ResultFunctionName* entry = FindName(kFinCalcNames, std::size(kFinCalcNames), group, sub);
  CasNode* list = Arg(n, 2);
  if (entry == nullptr || list->opcode != kOpList) return Generic(n);
  LMORef row;
  if (group == 98 || group == 99) {
    row = CommaRow(list, 0, -1);
  } else if (group == 2) {
    // Group 2 shows its fourth argument, preceded by the first list element unless sub is 1, so
    // both must be known to exist before they are read.
    if (ArgCount(n) < 4) return Generic(n);
    if (sub == 1) {
      row = Convert(Arg(n, 3));
    } else {
      if (ArgCount(list) < 1) return Generic(n);
      row = Join(Join(Convert(Arg(list, 0)), Run(",")), Convert(Arg(n, 3)));
    }
  } else {
    if (ArgCount(list) < entry->first) return Generic(n);
    // The table counts from 1 and CommaRow from 0. With first 2 and omitted 3, the list (a, b, c,
    // d) is shown as b,d; omitted 0 becomes -1 and leaves nothing out.
    row = CommaRow(list, entry->first - 1u, static_cast<int32_t>(entry->omitted) - 1);
  }
  return Join(Run(entry->name), LMORef(new ParenthesesMathObject(row)));
}

// Tells which nodes can stand as a power's base or a part of a polar form without parentheses. It
// relies on the numeric order of the opcodes, so a new opcode placed inside these ranges is
// treated as atomic.
bool IsAtomic(const CasNode* n) {
  return n->opcode < kOpFraction || (n->opcode >= kOpComplex && n->opcode <= kOpEuler) || n->opcode == kOpMatrix;
}

// The depth guard counts one level for each nested call. A tree nested too deeply ends in a kernel
// error, which ExprTreeToMathObject catches, instead of exhausting the native stack.
LMORef Converter::Convert(CasNode* n) {
  CasDepthGuard depth;
  switch (n->opcode) {
    case kOpInteger:
    case kOpVariable:
    case kOpString:
    case kOpAns:
    case kOpHeldName:
    case kOpIdentity:
    case kOpNoSolution:
    case kOpUndefined:
    case kOpArgumentList:
    case kOpResultWord:
    case kOpElement:
    case kOpStore:
      return KernelText(n);
    case kOpReal: return LMORef(new OBCDMathObject(CasRealValue(n)));
    case kOpFraction:
    case kOpDivision:
      return LMORef(new DivideMathObject(Convert(Arg(n, 0)), Convert(Arg(n, 1))));
    case kOpComplex: return Run(kImaginary);
    // An empty list needs an explicit empty run, since OperandRow would return an unset reference
    // for it.
    case kOpList: return LMORef(new ListMathObject(ArgCount(n) == 0 ? Run("") : OperandRow(n)));
    case kOpPi: return Run(kPi);
    case kOpEuler: return Run(kExponential);
    case kOpInfinity: return Run(kInfinity);
    case kOpProduct:
    case kOpSum:
    case kOpSubtraction:
      return OperandRow(n);
    case kOpPower: {
      CasNode* base = Arg(n, 0);
      bool reciprocal = false;
      // x^(1/2) becomes a square root, x^(1/3) a root with index 3, and x^(-1/3) the fraction of 1
      // over that root. An exponent such as 2/3 gives 0 and is shown as a power.
      const int32_t index = RootIndexOf(Arg(n, 1), &reciprocal);
      if (index != 0) {
        // What the user reads shows roots as roots; the kernel's linear text
        // keeps the power (files and programs rely on it).
        LMORef root = index == 2 ? LMORef(new SquareRootMathObject(Convert(base)))
                                 : LMORef(new RootMathObject(Convert(base), Run(std::to_string(index))));
        return reciprocal ? LMORef(new DivideMathObject(Run("1"), root)) : root;
      }
      LMORef converted = Convert(base);
      if (!IsAtomic(base)) converted = LMORef(new ParenthesesMathObject(converted));
      // The power object holds only the exponent; the base stands before it in the row, so a
      // compound base such as a+b must already have its parentheses here.
      return Join(converted, LMORef(new PowerMathObject(Convert(Arg(n, 1)))));
    }
    case kOpAbs: return LMORef(new AbsMathObject(Convert(Arg(n, 0))));
    case kOpLog:
      if (ArgCount(n) != 2) return Generic(n);
      // The object takes the node's second argument first.
      return LMORef(new LogMathObject(Convert(Arg(n, 1)), Convert(Arg(n, 0))));
    case kOpFactorial: return Join(Convert(Arg(n, 0)), Run("!"));
    case kOpPercentSign: return Join(Convert(Arg(n, 0)), Run("%"));
    case kOpPolar: {
      // The polar form as it is typed, r∠t (the angle sign stands at the
      // level of products): a modulus or an angle of more than one factor
      // reads back in parentheses.
      if (ArgCount(n) != 2) return Generic(n);
      CasNode* r = Arg(n, 0);
      CasNode* t = Arg(n, 1);
      LMORef modulus = Convert(r);
      // A power binds closer than the angle sign, so it stays bare although IsAtomic refuses it.
      if (!IsAtomic(r) && r->opcode != kOpPower) modulus = LMORef(new ParenthesesMathObject(modulus));
      LMORef angle = Convert(t);
      if (!IsAtomic(t) && t->opcode != kOpPower) angle = LMORef(new ParenthesesMathObject(angle));
      return Join(Join(modulus, Run(kAngleSign)), angle);
    }
    case kOpDegreeMark: return Join(Convert(Arg(n, 0)), Run(kDegree));
    case kOpRadianMark: return Join(Convert(Arg(n, 0)), Run(kRadian));
    case kOpDiff: return Derivative(n);
    case kOpIntegral: return Integral(n);
    case kOpLim: return Limit(n);
    // Opcode 39 is the product operator, 40 the sum operator (its fifth
    // argument, a step other than 1, has no 2D form).
    case kOpProductSign:
      if (ArgCount(n) < 4) return Generic(n);
      // The product and sum objects take their parts in the node's order, with the variable
      // second, unlike IntegralMathObject, which takes it last.
      return LMORef(new ProductMathObject(Convert(Arg(n, 0)), Convert(Arg(n, 1)), Convert(Arg(n, 2)),
                                          Convert(Arg(n, 3))));
    case kOpSumSign:
      // A fifth argument equal to the integer 1 is dropped as the ordinary step; another step
      // would be lost in the 2D form, so the kernel's text is shown.
      if (ArgCount(n) == 5 && !CasIsIntegerEqual(Arg(n, 4), 1)) return KernelText(n);
      if (ArgCount(n) < 4) return Generic(n);
      return LMORef(new SumMathObject(Convert(Arg(n, 0)), Convert(Arg(n, 1)), Convert(Arg(n, 2)), Convert(Arg(n, 3))));
    case kOpSolve: return Solve(n);
    case kOpEqual: return Infix(n, "=");
    case kOpLess: return Infix(n, "<");
    case kOpGreater: return Infix(n, ">");
    case kOpLessEqual: return Infix(n, "\xEE\x12");
    case kOpGreaterEqual: return Infix(n, "\xEE\x13");
    case kOpNotEqual: return Infix(n, "\xEE\x11");
    case kOpAnd: return Infix(n, " and ");
    case kOpOr: return Infix(n, " or ");
    case kOpXor: return Infix(n, " xor ");
    case kOpWith: return Infix(n, "|");
    case kOpHeldProduct: {
      LMORef row;
      // The factors are placed side by side without a multiplication sign.
      for (uint32_t i = 0; i < ArgCount(n); ++i) row = Join(row, Convert(Arg(n, i)));
      return row;
    }
    case kOpPrime1:
    case kOpPrime2:
    case kOpPrime3: {
      LMORef row = Convert(Arg(n, 0));
      // Relies on the three opcodes being consecutive: kOpPrime1 adds one mark, kOpPrime3 adds
      // three.
      for (int i = kOpPrime1; i <= n->opcode; ++i) row = Join(row, Run("'"));
      return row;
    }
    case kOpBindScope:
    case kOpReleaseScope:
      // Only the expression inside the scope node is printed; the scope itself leaves no trace in
      // the result.
      return KernelText(Arg(n, 0));
    case kOpNegation: return Join(Run("-"), Convert(Arg(n, 0)));
    case kOpDisplayPower: return LMORef(new RootMathObject(Convert(Arg(n, 0)), Convert(Arg(n, 1))));
    case kOpDisplayGrouping: return LMORef(new ParenthesesMathObject(Convert(Arg(n, 0))));
    case kOpMatrix: return Matrix(n);
    case kOpSquareRoot: return LMORef(new SquareRootMathObject(Convert(Arg(n, 0))));
    case kOpPiecewise: return Piecewise(n);
    case kOpFalse: return Run("FALSE");
    case kOpTrue: return Run("TRUE");
    case kOpDone: return Run("done");
    case kOpIFunc: return IntegerFunction(n);
    case kOpFinCalc: return FinancialFunction(n);
    case kOpOperatorE00B:
      // With a single argument the sign is a prefix; with more, Separator puts it between the
      // operands.
      if (ArgCount(n) == 1) return Join(Run(kOperatorE00B), Convert(Arg(n, 0)));
      return OperandRow(n);
    case kOpUserFunction: {
      CasNode* arguments = Arg(n, 1);
      // A list of arguments is spread between commas, so the call reads f(a,b) without the list's
      // own brackets.
      LMORef row = ArgCount(n) < 2 ? Run("") : arguments->opcode == kOpList ? OperandRow(arguments) : Convert(arguments);
      return Join(Convert(Arg(n, 0)), LMORef(new ParenthesesMathObject(row)));
    }
    case kOpDms: return Angle(n);
    case kOpHeaviside:
      if (ArgCount(n) < 1) return Generic(n);
      return LMORef(new HeavisideMathObject(Convert(Arg(n, 0))));
    case kOpGamma:
      if (ArgCount(n) < 1) return Generic(n);
      return LMORef(new GammaMathObject(Convert(Arg(n, 0))));
    case kOpDelta:
      if (ArgCount(n) < 1) return Generic(n);
      // A second argument of 0 is dropped and shown as the plain delta.
      if (ArgCount(n) == 2 && !CasIsIntegerEqual(Arg(n, 1), 0))
        return LMORef(new DeltaDerivMathObject(Convert(Arg(n, 0)), Convert(Arg(n, 1))));
      return LMORef(new DeltaMathObject(Convert(Arg(n, 0))));
    case kOpLaplace:
    case kOpInvLaplace:
      if (ArgCount(n) != 3) return KernelText(n);
      if (n->opcode == kOpLaplace) return LMORef(new LaplaceMathObject(Convert(Arg(n, 0)), Convert(Arg(n, 1)), Convert(Arg(n, 2))));
      return LMORef(new InvLaplaceMathObject(Convert(Arg(n, 0)), Convert(Arg(n, 1)), Convert(Arg(n, 2))));
    case kOpFourier:
    case kOpInvFourier: {
      // A fourth argument is shown only as the setting it repeats (setup byte 35).
      int16_t convention = 0;
      // Only the low seven bits of the setup byte are compared. A differing convention has no
      // place in the three-part form, so such a node keeps the kernel's text, where the argument
      // can still be seen.
      const bool plain = ArgCount(n) == 3 || (ArgCount(n) == 4 && SmallNumber(Arg(n, 3), &convention) &&
                                              convention == (CasShellGetSetupFlag(kSetupFourierConvention) & 0x7F));
      if (!plain) return KernelText(n);
      if (n->opcode == kOpFourier) return LMORef(new FourierMathObject(Convert(Arg(n, 0)), Convert(Arg(n, 1)), Convert(Arg(n, 2))));
      return LMORef(new InvFourierMathObject(Convert(Arg(n, 0)), Convert(Arg(n, 1)), Convert(Arg(n, 2))));
    }
    default: return Generic(n);
  }
}

// The first n characters of text, or the whole text when it has fewer.
std::string FirstCharacters(const char* text, int n, int* counted) {
  // Counts characters, not bytes: a two-byte calculator character advances the offset by two but
  // the count by one. *counted tells the caller whether the text was shorter than asked for.
  const auto* p = reinterpret_cast<const uint8_t*>(text);
  size_t bytes = 0;
  int count = 0;
  while (p[bytes] != 0 && count < n) {
    bytes += static_cast<size_t>(PegCharSize(text + bytes));
    ++count;
  }
  *counted = count;
  return std::string(text, bytes);
}

// The text begins with the first 5 characters of the error word.
bool StartsWithErrorWord(const QVString& text) {
  // Without a message text nothing counts as an error text. The word itself must supply five
  // characters, so a shorter word never matches.
  const char* word = CasShellMessageText(kMessageErrorWord);
  if (word == nullptr || text.CharCount() < 5) return false;
  int a = 0, b = 0;
  const std::string head = FirstCharacters(word, 5, &a);
  return a == 5 && FirstCharacters(text.Text(), 5, &b) == head;
}

// A lower-case copy: A to Z, and two-byte characters 0xEC 0x01..0xDF to 0xED.
std::string LowerCaseCopy(const char* text) {
  // The copy has the same number of bytes as the text, so an offset found in it also holds in the
  // original; skipping "define " relies on that.
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<uint8_t>(out[i]);
    if (PegIsLeadByte(c) && i + 1 < out.size()) {
      const auto t = static_cast<uint8_t>(out[i + 1]);
      if (c == 0xEC && t >= 0x01 && t <= 0xDF) out[i] = static_cast<char>(0xED);
      // Steps over the second byte of a character, which could otherwise lie between A and Z and
      // be changed as if it were a letter.
      ++i;
    } else if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c + 32);
    }
  }
  return out;
}

}  // namespace

// Null brings back the default reporter, so g_reporter can be called without a test.
void SetCalcErrorReporter(CalcErrorReporter reporter) { g_reporter = reporter != nullptr ? reporter : NoReport; }

LMORef ExprTreeToMathObject(LMORef& result, CasNode* tree) {
  LMORef built;
  // built is assigned only when the whole walk succeeds; after an error the partial objects are
  // dropped and the result is the message text.
  const int code = CasGuard([&] { built = Converter().Convert(tree); });
  // A tree too deep for the walk shows the kernel's message for it.
  result = code == 0 ? built : Run(KernelErrorText(code));
  return result;
}

// Shows text as a math object and always leaves result set. outValue and outError may be null.
// Text that is empty or begins with the error word is not parsed but shown as it stands.
LMORef LinearTextToMathObject(LMORef& result, const QVString& text, uint8_t fullDigits, uint8_t reportErrors,
                              uint8_t parseFlag, uint32_t* outValue, uint32_t* outError) {
  result = LMORef();
  // Stays 1 when the parser is not run, so the caller can tell such text from a successful parse,
  // which gives 0.
  uint32_t error = 1;
  uint32_t value = 0;
  if (fullDigits) CasSetFullDigits(1);
  if (text.CharCount() == 0 || StartsWithErrorWord(text)) {
    result = LMORef(new StringMathObject(text));
  } else {
    const char* parsed = text.Text();
    bool define = false;
    int counted = 0;
    const std::string lower = LowerCaseCopy(text.Text());
    // The lower-case copy serves only for this comparison; parsed goes on pointing into the
    // original text, so names keep their case. "DEFINE f(x)=x" is parsed as f(x)=x and gets
    // "Define " put back in front.
    if (FirstCharacters(lower.c_str(), 7, &counted) == "define " && counted == 7) {
      parsed += 7;
      define = true;
    }
    CasAppNode* tree = nullptr;
    error = static_cast<uint16_t>(MathParseEntryText(parsed, &tree, &value, parseFlag));
    // A result word with a nonzero value is an error in the form of a tree. The tree is freed and
    // cleared here, and the value takes the place of the error code.
    if (error == 0 && value != 0 && tree != nullptr && tree->opcode == kOpResultWord) {
      MathFreeParsedTree(tree);
      tree = nullptr;
      error = value;
    }
    if (error != 0) {
      // Without reporting, the user's text is kept as typed and the code is only passed back
      // through outError.
      if (!reportErrors) {
        result = LMORef(new StringMathObject(text));
      } else {
        // A silent failure is not passed to the reporter at all. In both cases the error becomes
        // 0, so the result below is an empty run and the caller sees no error.
        if (error == kCasErrSilentFailure || g_reporter(static_cast<int>(error)) == 1000) error = 0;
        if (error == 4 || error == 15 || error == 17) {
          result = Run(KernelErrorText(static_cast<int>(error)));
        } else {
          result = LMORef(new StringMathObject(QVString()));
        }
      }
    } else if (tree != nullptr && tree->opcode == kOpResultWord) {
      // A result word with value 0 has no expression to convert, so the text itself is shown.
      MathFreeParsedTree(tree);
      result = LMORef(new StringMathObject(text));
    } else if (tree != nullptr) {
      // The kept tree is brought back into the algebra heap to be read.
      const int code = CasGuard([&] {
        CasNode* copy = CasTreeFromAppHeap(tree);
        // Conversion errors are caught inside this call and become message text, so the copy is
        // still freed afterwards and error stays 0. A failure in making the copy is what reaches
        // code.
        ExprTreeToMathObject(result, copy);
        CasFreeTree(copy);
      });
      if (code != 0) error = static_cast<uint32_t>(code);
      MathFreeParsedTree(tree);
      if (define) {
        MathPosition pos;
        // The insertion may answer with another object, so its return value replaces the result.
        result = result->InsertTextAt("Define ", 0, pos);
      }
    }
    // A parse that gave no tree still shows the text (callers rely on a result).
    if (!result.IsSet()) result = LMORef(new StringMathObject(text));
  }
  // The flag is cleared, not restored: a caller that had set it itself must set it again
  // afterwards.
  if (fullDigits) CasSetFullDigits(0);
  if (outValue != nullptr) *outValue = value;
  if (outError != nullptr) *outError = error;
  return result;
}

// Runs LinearTextToMathObject with setup flag 4 at 0 when it was 1; any other value is left alone.
LMORef LinearTextToMathObjectStandard(LMORef& result, const QVString& text, uint8_t fullDigits,
                                      uint8_t reportErrors, uint8_t parseFlag, uint32_t* outValue,
                                      uint32_t* outError) {
  // The temporary change marks nothing in main memory as changed.
  const bool decimal = CasShellGetSetupFlag(kSetupDecimalMode) == 1;
  uint8_t marker[kMcsChangeFlagBytes] = {};
  if (decimal) {
    // The marker is taken before the first change to the setup and put back after the last one, so
    // both writes to the flag are covered.
    McsGetStateMarker(marker);
    CasShellSetSetupFlag(kSetupDecimalMode, 0);
  }
  LinearTextToMathObject(result, text, fullDigits, reportErrors, parseFlag, outValue, outError);
  if (decimal) {
    CasShellSetSetupFlag(kSetupDecimalMode, 1);
    McsSetStateMarker(marker);
  }
  return result;
}

// The caller owns the returned tree and frees it with MathFreeParsedTree. Null stands for empty
// text, text beginning with the error word and a failed parse; a result-word tree is returned like
// any other, so callers test for it.
CasAppNode* ParseLinearText(const QVString& text, uint8_t fullDigits) {
  if (text.CharCount() == 0 || StartsWithErrorWord(text)) return nullptr;
  if (fullDigits) CasSetFullDigits(1);
  CasAppNode* tree = nullptr;
  uint32_t value = 0;
  const int16_t code = MathParseEntryText(text.Text(), &tree, &value, 1);
  if (fullDigits) CasSetFullDigits(0);
  if (code == 0) return tree;
  MathFreeParsedTree(tree);
  return nullptr;
}

// Replaces text with the kernel's own printing of its parse. When it returns false the text is
// unchanged.
bool NormalizeLinearText(QVString& text) {
  CasAppNode* tree = ParseLinearText(text, 0);
  if (tree == nullptr || tree->opcode == kOpResultWord) {
    MathFreeParsedTree(tree);
    return false;
  }
  // Full digits are switched on for the printing only, so that numbers are not shortened in the
  // text that replaces the original.
  CasSetFullDigits(1);
  uint16_t error = 0;
  const std::string printed = MathPrintTreeGuarded(tree, &error);
  CasSetFullDigits(0);
  MathFreeParsedTree(tree);
  text.Assign(printed.c_str());
  return true;
}
