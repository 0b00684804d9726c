// The content-MathML writer of MathMLConverter: the kernel's expression
// tree, node by node by opcode. Each apply form opens `apply`, writes the
// operator as an empty element and the arguments two tabs deeper, and
// closes what it opened even when an argument fails, so the text stays
// well formed.
#include <cstring>
#include <string>
#include <vector>

#include "algebra/core/output/number_text.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/output/opcode_name.h"
#include "algebra/numbers/integers/bigint.h"
#include "mathml/export/mathml_converter.h"
#include "numbers/obcd.h"

namespace {

// The operators written in the plain apply form, by opcode.
struct ApplyName {
  uint8_t opcode;
  const char16_t* name;
};

// WriteContentNode looks here before its switch, so an opcode listed here never reaches a case
// there. Negation and subtraction share minus, which content MathML tells apart by the number of
// arguments, and a root without a degree child is a square root.
constexpr ApplyName kApplyNames[] = {
    {kOpProduct, u"times"},    {kOpSum, u"plus"},         {kOpPower, u"power"},         {kOpAbs, u"abs"},
    {kOpLn, u"ln"},            {kOpSin, u"sin"},          {kOpCos, u"cos"},             {kOpTan, u"tan"},
    {kOpArcSin, u"arcsin"},    {kOpArcCos, u"arccos"},    {kOpArcTan, u"arctan"},       {kOpSinh, u"sinh"},
    {kOpCosh, u"cosh"},        {kOpTanh, u"tanh"},        {kOpArcSinh, u"arcsinh"},     {kOpArcCosh, u"arccosh"},
    {kOpArcTanh, u"arctanh"},  {kOpFactorial, u"factorial"}, {kOpGcd, u"gcd"},          {kOpLcm, u"lcm"},
    {kOpEqual, u"eq"},         {kOpNotEqual, u"neq"},     {kOpLess, u"lt"},             {kOpGreater, u"gt"},
    {kOpLessEqual, u"leq"},    {kOpGreaterEqual, u"geq"}, {kOpAnd, u"and"},             {kOpOr, u"or"},
    {kOpNot, u"not"},          {kOpXor, u"xor"},          {kOpMod, u"rem"},             {kOpNegation, u"minus"},
    {kOpSubtraction, u"minus"}, {kOpDivision, u"divide"}, {kOpDet, u"determinant"},     {kOpSquareRoot, u"root"},
};

// The statistics functions: their list arguments are written bare.
constexpr ApplyName kStatisticsNames[] = {
    {kOpMax, u"max"},       {kOpMean, u"mean"},        {kOpMedian, u"median"},    {kOpMin, u"min"},
    {kOpListSum, u"plus"},  {kOpListProd, u"times"},   {kOpStdDev, u"sdev"},      {kOpVariance, u"variance"},
    {kOpMode, u"mode"},
};

// Linear search that returns the first match. A null result is not an error: it tells
// WriteContentNode to try the next table and then its switch.
const char16_t* NameOf(const ApplyName* table, size_t count, uint8_t opcode) {
  for (size_t i = 0; i < count; ++i)
    if (table[i].opcode == opcode) return table[i].name;
  return nullptr;
}

// The decimal digits of a big integer (flags, length, magnitude least
// significant byte first), with a "-" when its sign is set.
std::string BigIntDecimal(const BigInt* value) {
  // A missing number reads as zero, so callers always get at least one digit.
  if (value == nullptr) return "0";
  // The digits come from repeated division by ten, which overwrites the bytes, so it works on a
  // copy and leaves the tree's number as it was.
  std::vector<uint8_t> magnitude(BigIntMag(value), BigIntMag(value) + value->length);
  std::string digits;
  for (;;) {
    while (!magnitude.empty() && magnitude.back() == 0) magnitude.pop_back();
    // Leading zero bytes are stripped before each round, so the loop ends once the quotient has
    // reached zero. For 300, stored as the bytes 44 and 1, the rounds leave 30, 3 and 0 and yield
    // the digits 0, 0 and 3.
    if (magnitude.empty()) break;
    uint32_t remainder = 0;
    for (size_t i = magnitude.size(); i-- > 0;) {
      // Long division from the most significant byte down. The remainder is at most 9, so current
      // is at most 9 * 256 + 255 = 2559 and the quotient at most 255, which fits the byte it is
      // stored in.
      const uint32_t current = (remainder << 8) | magnitude[i];
      magnitude[i] = static_cast<uint8_t>(current / 10);
      remainder = current % 10;
    }
    // Each round yields the lowest digit still left, so it goes in front of those found before.
    digits.insert(digits.begin(), static_cast<char>('0' + remainder));
  }
  // Zero, whether stored with no bytes or only zero bytes, produces no digits in the loop. The
  // sign test below then leaves it as 0, never -0.
  if (digits.empty()) digits = "0";
  if ((value->flags & kBigIntSign) != 0 && digits != "0") digits.insert(digits.begin(), '-');
  return digits;
}

// Widens char by char without decoding, which is right only for ASCII. The callers here pass
// digits, a minus sign and a slash; names and display text go through MathMLUnicodeOf instead.
std::u16string Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Takes the payload for a BigInt without looking at the opcode, so the node must be one that holds
// an integer.
std::string IntegerText(const CasAppNode* node) { return BigIntDecimal(static_cast<const BigInt*>(node->payload)); }

// Copies the bytes out rather than casting the pointer, so the node's value field need not have
// the alignment or type of an OBCD. The node must hold a decimal.
OBCD RealOf(const CasAppNode* node) {
  OBCD value;
  std::memcpy(value.b, node->value, sizeof value.b);
  return value;
}

// The display text of a finite decimal under the number-format setup.
std::u16string RealText(const OBCD& value) {
  char text[kNumberTextSize] = {};
  ObcdToTextSetup(&value, text);
  return MathMLUnicodeOf(QVString(text));
}

// The name of a variable node (up to 8 bytes, zero padded).
std::u16string VariableName(const CasAppNode* node) {
  // One byte more than the longest name: a name that fills all 8 bytes has no terminator of its
  // own, and the ninth byte, left zero, supplies it.
  char name[9] = {};
  std::memcpy(name, node->value, 8);
  return MathMLUnicodeOf(QVString(name));
}

}  // namespace

// The first argument hangs on payload and the later ones on the linked cells of rest. Index 1 is
// therefore the first cell, and index 2 is one step further. A null node, an index past the count
// and a list shorter than the count all give null, which WriteContentNode turns into a failure.
const CasAppNode* AppTreeArgument(const CasAppNode* node, uint32_t index) {
  if (node == nullptr || index >= node->count) return nullptr;
  if (index == 0) return static_cast<const CasAppNode*>(node->payload);
  const CasAppCell* cell = node->rest;
  for (uint32_t k = 1; k < index && cell != nullptr; ++k) cell = cell->next;
  return cell != nullptr ? cell->item : nullptr;
}

// Resets the state that the list and matrix writers share, so nothing is carried over from an
// earlier conversion. The one true flag at the bottom of listFlags_ makes a list outside any
// statistics function keep its list element. On false the buffer may already hold part of the
// text.
bool MathMLConverter::WriteContent(const QVExpression& expression, MathMLTextBuffer& buffer) {
  matrixDepth_ = 0;
  listFlags_.assign(1, true);
  const CasAppNode* tree = expression.GetTree();
  if (tree == nullptr) return false;
  return WriteContentNode(tree, buffer);
}

bool MathMLConverter::WriteArguments(const CasAppNode* node, MathMLTextBuffer& buffer) {
  // Having nothing to write counts as success. The leaf test must come before the cast below,
  // since a leaf's payload need not be a node: an integer's is a BigInt.
  if (node->count == 0 || CasIsLeafOpcode(node->opcode)) return true;
  if (!WriteContentNode(static_cast<const CasAppNode*>(node->payload), buffer)) return false;
  for (const CasAppCell* cell = node->rest; cell != nullptr; cell = cell->next)
    if (!WriteContentNode(cell->item, buffer)) return false;
  return true;
}

// For the sum of 1 and x this gives an apply holding an empty plus, a cn with 1 and a ci with x.
// The result is kept in ok rather than returned at once, so that the indent and the open element
// are undone first.
bool MathMLConverter::WriteApply(const CasAppNode* node, MathMLTextBuffer& buffer, const char16_t* operatorName) {
  buffer.OpenElement(u"apply");
  buffer.Indent();
  buffer.OpenElement(operatorName, true);
  const bool ok = WriteArguments(node, buffer);
  buffer.Outdent();
  buffer.CloseElement(u"apply");
  return ok;
}

// For functions without an operator element in the tables: the kernel's own name for the opcode
// goes into a ci inside fn, where WriteApply would put the empty operator.
bool MathMLConverter::WriteNamedApply(const CasAppNode* node, MathMLTextBuffer& buffer) {
  buffer.OpenElement(u"apply");
  buffer.Indent();
  buffer.OpenElement(u"fn");
  buffer.TextElement(u"ci", MathMLUnicodeOf(QVString(CasOpcodeName(node->opcode))));
  buffer.CloseElement(u"fn");
  const bool ok = WriteArguments(node, buffer);
  buffer.Outdent();
  buffer.CloseElement(u"apply");
  return ok;
}

// An argument that does not exist arrives at WriteContentNode as null and fails there, so callers
// need not test for it; the wrapper is closed all the same.
bool MathMLConverter::WriteWrapped(const char16_t* name, const CasAppNode* node, uint32_t index,
                                   MathMLTextBuffer& buffer) {
  buffer.OpenElement(name);
  const bool ok = WriteContentNode(AppTreeArgument(node, index), buffer);
  buffer.CloseElement(name);
  return ok;
}

// The false flag holds for every list met below this node until it is popped, so the mean of the
// list 1, 2 becomes an apply with mean and the two numbers directly behind it. The push and pop
// must stay paired on failure too, or later lists would lose their element.
bool MathMLConverter::WriteStatistics(const CasAppNode* node, MathMLTextBuffer& buffer, const char16_t* name) {
  listFlags_.push_back(false);
  const bool ok = WriteApply(node, buffer, name);
  if (!listFlags_.empty()) listFlags_.pop_back();
  return ok;
}

bool MathMLConverter::WriteList(const CasAppNode* node, MathMLTextBuffer& buffer) {
  // Only the top flag counts. Inside a statistics function the elements are written straight into
  // the surrounding apply.
  if (!listFlags_.empty() && !listFlags_.back()) return WriteArguments(node, buffer);
  buffer.OpenElement(u"list");
  const bool ok = WriteArguments(node, buffer);
  buffer.CloseElement(u"list");
  return ok;
}

// The kernel nests matrix nodes for rows, and the depth tells them apart: the outer node of a 2 by
// 2 matrix is written at depth 0 as matrix, its two children at depth 1 as matrixrow. The depth is
// lowered after a failure as well.
bool MathMLConverter::WriteMatrix(const CasAppNode* node, MathMLTextBuffer& buffer) {
  const char16_t* name = matrixDepth_ != 0 ? u"matrixrow" : u"matrix";
  buffer.OpenElement(name);
  ++matrixDepth_;
  const bool ok = WriteArguments(node, buffer);
  --matrixDepth_;
  buffer.CloseElement(name);
  return ok;
}

bool MathMLConverter::WriteLog(const CasAppNode* node, MathMLTextBuffer& buffer) {
  buffer.OpenElement(u"apply");
  buffer.Indent();
  buffer.OpenElement(u"log", true);
  bool ok = true;
  // With two arguments the base comes first: arguments 2 and 8 give a logbase holding 2, followed
  // by 8. A single argument is written without a logbase.
  if (node->count >= 2) {
    ok = WriteWrapped(u"logbase", node, 0, buffer);
    for (uint32_t i = 1; ok && i < node->count; ++i) ok = WriteContentNode(AppTreeArgument(node, i), buffer);
  } else if (node->count == 1) {
    ok = WriteContentNode(AppTreeArgument(node, 0), buffer);
  }
  buffer.Outdent();
  buffer.CloseElement(u"apply");
  return ok;
}

bool MathMLConverter::WriteDiff(const CasAppNode* node, MathMLTextBuffer& buffer) {
  // Tested before anything is opened, so this failure leaves the buffer untouched.
  if (node->count < 2) return false;
  buffer.OpenElement(u"apply");
  buffer.Indent();
  buffer.OpenElement(u"diff", true);
  buffer.OpenElement(u"bvar");
  // The kernel puts the expression first, the variable second and the order, if given, third,
  // while MathML wants the bound variable first. Arguments f, x and 2 give a bvar holding x and a
  // degree of 2, then f. The degree belongs inside bvar, so bvar is closed only after it.
  bool ok = WriteContentNode(AppTreeArgument(node, 1), buffer);
  if (ok && node->count >= 3) ok = WriteWrapped(u"degree", node, 2, buffer);
  buffer.CloseElement(u"bvar");
  if (ok) ok = WriteContentNode(AppTreeArgument(node, 0), buffer);
  buffer.Outdent();
  buffer.CloseElement(u"apply");
  return ok;
}

// Arguments are the integrand, the variable and then the optional limits. The integrand is written
// last, behind the bounds. Two arguments give an indefinite integral; each limit is written only
// when its argument is there.
bool MathMLConverter::WriteIntegral(const CasAppNode* node, MathMLTextBuffer& buffer) {
  if (node->count < 2) return false;
  buffer.OpenElement(u"apply");
  buffer.Indent();
  buffer.OpenElement(u"int", true);
  bool ok = WriteWrapped(u"bvar", node, 1, buffer);
  if (ok && node->count >= 3) ok = WriteWrapped(u"lowlimit", node, 2, buffer);
  if (ok && node->count >= 4) ok = WriteWrapped(u"uplimit", node, 3, buffer);
  if (ok) ok = WriteContentNode(AppTreeArgument(node, 0), buffer);
  buffer.Outdent();
  buffer.CloseElement(u"apply");
  return ok;
}

// Arguments are the expression, the variable and the point approached, all three required. They
// are written as variable, point, expression.
bool MathMLConverter::WriteLimit(const CasAppNode* node, MathMLTextBuffer& buffer) {
  if (node->count < 3) return false;
  buffer.OpenElement(u"apply");
  buffer.Indent();
  buffer.OpenElement(u"limit", true);
  bool ok = WriteWrapped(u"bvar", node, 1, buffer);
  if (ok) ok = WriteWrapped(u"lowlimit", node, 2, buffer);
  if (ok) ok = WriteContentNode(AppTreeArgument(node, 0), buffer);
  buffer.Outdent();
  buffer.CloseElement(u"apply");
  return ok;
}

// Sums and products of a bound variable: the summand is the last child of
// the `apply`, as content MathML has it.
bool MathMLConverter::WriteBigOperator(const CasAppNode* node, MathMLTextBuffer& buffer, const char16_t* name) {
  // Unlike an integral, both bounds are required. Arguments k, k, 1 and 10 give a bvar with k, a
  // lowlimit of 1, an uplimit of 10 and then the summand k.
  if (node->count != 4) return false;
  buffer.OpenElement(u"apply");
  buffer.Indent();
  buffer.OpenElement(name, true);
  bool ok = WriteWrapped(u"bvar", node, 1, buffer);
  if (ok) ok = WriteWrapped(u"lowlimit", node, 2, buffer);
  if (ok) ok = WriteWrapped(u"uplimit", node, 3, buffer);
  if (ok) ok = WriteContentNode(AppTreeArgument(node, 0), buffer);
  buffer.Outdent();
  buffer.CloseElement(u"apply");
  return ok;
}

// Argument 0 carries the function's name, and argument 1 is a node whose children are the actual
// arguments. Calling WriteArguments on that node writes the children alone, without an element for
// the node itself.
bool MathMLConverter::WriteUserFunction(const CasAppNode* node, MathMLTextBuffer& buffer) {
  const CasAppNode* name = AppTreeArgument(node, 0);
  const CasAppNode* arguments = AppTreeArgument(node, 1);
  if (name == nullptr || arguments == nullptr) return false;
  buffer.OpenElement(u"apply");
  buffer.Indent();
  buffer.OpenElement(u"fn");
  buffer.TextElement(u"ci", name->opcode == kOpVariable ? VariableName(name) : std::u16string());
  buffer.CloseElement(u"fn");
  const bool ok = WriteArguments(arguments, buffer);
  buffer.Outdent();
  buffer.CloseElement(u"apply");
  return ok;
}

// A decimal that is not finite has no display text: infinities and the
// undefined value are written as the constants they are.
bool MathMLConverter::WriteReal(const CasAppNode* node, MathMLTextBuffer& buffer) {
  const OBCD value = RealOf(node);
  switch (BcdClassify(&value)) {
    case 4:
      buffer.OpenElement(u"cn", MathMLAttributes{{u"type", u"\"real\""}}, false);
      buffer.WriteText(RealText(value));
      buffer.CloseElement(u"cn");
      return true;
    case 2:
      buffer.OpenElement(u"infinity", true);
      return true;
    case 3:
      // Minus infinity has no constant of its own in MathML, so it is written as minus applied to
      // infinity.
      buffer.OpenElement(u"apply");
      buffer.Indent();
      buffer.OpenElement(u"minus", true);
      buffer.OpenElement(u"infinity", true);
      buffer.Outdent();
      buffer.CloseElement(u"apply");
      return true;
    default:
      buffer.OpenElement(u"notanumber", true);
      return true;
  }
}

// A complex number keeps its value: its two parts around `sep`.
bool MathMLConverter::WriteComplex(const CasAppNode* node, MathMLTextBuffer& buffer) {
  // Both parts are turned into text before the element is opened, so a part that cannot be written
  // fails without leaving anything in the buffer.
  std::u16string parts[2];
  for (uint32_t i = 0; i < 2; ++i) {
    const CasAppNode* part = AppTreeArgument(node, i);
    if (part == nullptr) return false;
    if (part->opcode == kOpInteger) {
      parts[i] = Ascii(IntegerText(part));
    } else if (part->opcode == kOpFraction && AppTreeArgument(part, 0) != nullptr &&
               AppTreeArgument(part, 1) != nullptr) {
      // Here sep already divides the real part from the imaginary one, so a fraction goes in as
      // plain text, such as 3/4, and not as a rational cn.
      parts[i] = Ascii(IntegerText(AppTreeArgument(part, 0)) + "/" + IntegerText(AppTreeArgument(part, 1)));
    } else if (part->opcode == kOpReal) {
      const OBCD value = RealOf(part);
      // An infinite or undefined part has no display text and no place inside a cn, so the whole
      // number fails.
      if (BcdClassify(&value) != 4) return false;
      parts[i] = RealText(value);
    } else {
      return false;
    }
  }
  buffer.OpenElement(u"cn", MathMLAttributes{{u"type", u"\"complex-cartesian\""}}, false);
  buffer.WriteText(parts[0]);
  buffer.OpenElement(u"sep", true);
  buffer.WriteText(parts[1]);
  buffer.CloseElement(u"cn");
  return true;
}

// Dispatches on the opcode and recurses through the writers above. The tables come first, then the
// special forms of the switch, then the fallback at the end. False from any node travels up and
// stops the remaining arguments from being written.
bool MathMLConverter::WriteContentNode(const CasAppNode* node, MathMLTextBuffer& buffer) {
  if (node == nullptr) return false;
  const uint8_t op = node->opcode;
  if (const char16_t* name = NameOf(kApplyNames, std::size(kApplyNames), op)) return WriteApply(node, buffer, name);
  if (const char16_t* name = NameOf(kStatisticsNames, std::size(kStatisticsNames), op))
    return WriteStatistics(node, buffer, name);
  switch (op) {
    case 0:
      return false;
    case kOpInteger:
      buffer.OpenElement(u"cn", MathMLAttributes{{u"type", u"\"integer\""}}, false);
      buffer.WriteText(Ascii(IntegerText(node)));
      buffer.CloseElement(u"cn");
      return true;
    case kOpReal:
      return WriteReal(node, buffer);
    case kOpVariable:
      buffer.TextElement(u"ci", VariableName(node));
      return true;
    case kOpFraction: {
      const CasAppNode* numerator = AppTreeArgument(node, 0);
      const CasAppNode* denominator = AppTreeArgument(node, 1);
      // Both parts must exist before cn is opened, since IntegerText reads through the node it is
      // given.
      if (numerator == nullptr || denominator == nullptr) return false;
      buffer.OpenElement(u"cn", MathMLAttributes{{u"type", u"\"rational\""}}, false);
      buffer.WriteText(Ascii(IntegerText(numerator)));
      buffer.OpenElement(u"sep", true);
      buffer.WriteText(Ascii(IntegerText(denominator)));
      buffer.CloseElement(u"cn");
      return true;
    }
    case kOpComplex:
      return WriteComplex(node, buffer);
    case kOpImaginaryUnit:
      buffer.OpenElement(u"imaginaryi", true);
      return true;
    case kOpList:
      return WriteList(node, buffer);
    case kOpPi:
      buffer.OpenElement(u"pi", true);
      return true;
    case kOpEuler:
      buffer.OpenElement(u"exponentiale", true);
      return true;
    case kOpInfinity:
      buffer.OpenElement(u"infinity", true);
      return true;
    case kOpLog:
      return WriteLog(node, buffer);
    case kOpDiff:
      return WriteDiff(node, buffer);
    case kOpIntegral:
      return WriteIntegral(node, buffer);
    case kOpLim:
      return WriteLimit(node, buffer);
    case kOpProductSign:
      return WriteBigOperator(node, buffer, u"product");
    case kOpSumSign:
      return WriteBigOperator(node, buffer, u"sum");
    case kOpAns:
      buffer.TextElement(u"ci", MathMLUnicodeOf(QVString(CasOpcodeName(op))));
      return true;
    case kOpMatrix:
      return WriteMatrix(node, buffer);
    case kOpFalse:
      buffer.OpenElement(u"false", true);
      return true;
    case kOpTrue:
      buffer.OpenElement(u"true", true);
      return true;
    case kOpUserFunction:
      return WriteUserFunction(node, buffer);
    default:
      break;
  }
  const char* name = CasOpcodeName(op);
  // The null and empty tests must precede strcmp. An opcode without a usable name is not a
  // failure: its arguments are written in place with no element around them, and one without
  // arguments writes nothing.
  const bool named = op >= 8 && op <= 244 && name != nullptr && name[0] != 0 && std::strcmp(name, "unknown") != 0;
  return named ? WriteNamedApply(node, buffer) : WriteArguments(node, buffer);
}
