// `qvprobe bcd [--mode 0|1]`: runs number operations, one a line.
//
// A line is `OP ARG...`: OP is the operation's name without its Bcd prefix,
// in lower case (add, multiply, roundsignificant ...). A number argument is
// decimal text or one of inf, -inf, undef, true, false, errN; an integer
// argument is written as a number; an angle unit is a trailing deg, rad or
// grad (or a unit code as a number). Each line prints
//   status=S obcd=HEX value=TEXT
// with S the operation's result (status, relation or class code), HEX the 12
// bytes of the first operand after the operation as they lie in memory, and
// TEXT its value. A malformed line prints `error: ...` and the probe goes on.
//
// The engine slots that no number operation reaches yet (lnoneplus,
// atanhalt, root, fallingfactorial, binomial) run on the unpacked operands through the
// current table (the built-in one in mode 0) and print, after the line
// above for the result rounded to 15 digits, ` work=TEXT` with all 23
// digits; bintobcd and bcdtobin print their 32-bit result as S.
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "numbers/arithmetic.h"
#include "numbers/complex_pair.h"
#include "numbers/comparisons.h"
#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/engine_routines.h"
#include "numbers/engine/obcd_digits.h"
#include "numbers/obcd.h"
#include "numbers/obcd_text.h"
#include "numbers/powers.h"
#include "numbers/rounding.h"
#include "numbers/trigonometry.h"
#include "tools/qvprobe/probe_registry.h"

namespace {

// The arguments of one line, in the order the operation's pattern names
// them. number[0] receives the result and is printed.
struct Args {
  OBCD number[4];
  long integer[3];
  uint16_t unit;
  bool has_work;  // an engine slot ran: work holds its 23-digit result
  BcdWorkNumber work;
  bool has_im;  // a complex operation ran: im holds the imaginary part
  OBCD im;
};

// Pattern letters, one an argument: N number, h 16-bit signed integer,
// w 16-bit unsigned integer, l 32-bit signed integer, U angle unit (last).
struct Op {
  const char* name;
  const char* pattern;
  long (*run)(Args& a);
};

using I16 = int16_t;
using U16 = uint16_t;

// The slot routine of the current table, the built-in one when no table is
// in force (these slots have no host-double form).
template <typename Fn>
Fn EngineSlot(Fn BcdEngineTable::*slot) {
  const BcdEngineTable* table = BcdCurrentEngineTable();
  if (table != nullptr && table->*slot != nullptr) return table->*slot;
  return BcdBuiltinTable()->*slot;
}

// Runs a work-number slot on the unpacked operands; number[0] receives the
// result rounded to 15 digits, work all of it.
template <typename Fn>
long RunWorkSlot(Args& a, Fn BcdEngineTable::*slot) {
  BcdWorkNumber y{};
  BcdEngineUnpack(&a.number[0], &a.work);
  BcdEngineUnpack(&a.number[1], &y);
  if constexpr (std::is_invocable_v<Fn, BcdWorkNumber*>) {
    EngineSlot(slot)(&a.work);
  } else {
    EngineSlot(slot)(&a.work, &y);
  }
  a.has_work = true;
  BcdWorkNumber rounded = a.work;
  if (BcdKindOf(&rounded) == kBcdKindFinite) BcdEngineRoundWork(&rounded);
  BcdEnginePack(&rounded, &a.number[0]);
  return 0;
}

// Runs a complex operation on the pair number[0] + number[1] i (and the
// second pair number[2] + number[3] i); number[0] receives the real part.
template <typename Fn>
long RunPair(Args& a, Fn fn) {
  CBCD z = {a.number[0], a.number[1]};
  CBCD w = {a.number[2], a.number[3]};
  long status;
  if constexpr (std::is_invocable_v<Fn, CBCD*, const CBCD*>) {
    status = fn(&z, &w);
  } else if constexpr (std::is_invocable_v<Fn, CBCD*, uint16_t>) {
    status = fn(&z, static_cast<uint16_t>(a.integer[0]));
  } else {
    status = fn(&z);
  }
  a.number[0] = z.re;
  a.im = z.im;
  a.has_im = true;
  return status;
}

// A new operation is one more row.
const Op kOps[] = {
    // Arithmetic and comparisons.
    {"add", "NN", [](Args& a) -> long { return BcdAdd(&a.number[0], &a.number[1]); }},
    {"subtract", "NN", [](Args& a) -> long { return BcdSubtract(&a.number[0], &a.number[1]); }},
    {"multiply", "NN", [](Args& a) -> long { return BcdMultiply(&a.number[0], &a.number[1]); }},
    {"divide", "NN", [](Args& a) -> long { return BcdDivide(&a.number[0], &a.number[1]); }},
    {"addbuiltin", "NN", [](Args& a) -> long { return BcdAddBuiltin(&a.number[0], &a.number[1]); }},
    {"subtractbuiltin", "NN", [](Args& a) -> long { return BcdSubtractBuiltin(&a.number[0], &a.number[1]); }},
    {"compare", "NN", [](Args& a) -> long { return BcdCompare(&a.number[0], &a.number[1]); }},
    {"compareequal", "NN", [](Args& a) -> long { return BcdCompareEqual(&a.number[0], &a.number[1]); }},
    {"sign", "N", [](Args& a) -> long { return BcdSign(&a.number[0]); }},
    {"testzero", "N", [](Args& a) -> long { return BcdTestZero(&a.number[0]); }},
    {"equaltobool", "NN", [](Args& a) -> long { return BcdEqualToBool(&a.number[0], &a.number[1]); }},
    {"notequaltobool", "NN", [](Args& a) -> long { return BcdNotEqualToBool(&a.number[0], &a.number[1]); }},
    {"lesstobool", "NN", [](Args& a) -> long { return BcdLessToBool(&a.number[0], &a.number[1]); }},
    {"greatertobool", "NN", [](Args& a) -> long { return BcdGreaterToBool(&a.number[0], &a.number[1]); }},
    {"lessorequaltobool", "NN",
     [](Args& a) -> long { return BcdLessOrEqualToBool(&a.number[0], &a.number[1]); }},
    {"greaterorequaltobool", "NN",
     [](Args& a) -> long { return BcdGreaterOrEqualToBool(&a.number[0], &a.number[1]); }},
    // Rounding, integer parts and signs.
    {"abs", "N", [](Args& a) -> long { return BcdAbs(&a.number[0]); }},
    {"negate", "N", [](Args& a) -> long { return BcdNegate(&a.number[0]); }},
    {"signum", "N", [](Args& a) -> long { return BcdSignum(&a.number[0]); }},
    {"intpart", "N", [](Args& a) -> long { return BcdIntPart(&a.number[0]); }},
    {"fracpart", "N", [](Args& a) -> long { return BcdFracPart(&a.number[0]); }},
    {"intg", "N", [](Args& a) -> long { return BcdIntg(&a.number[0]); }},
    {"roundtointeger", "N", [](Args& a) -> long { return BcdRoundToInteger(&a.number[0]); }},
    {"roundsignificant", "Nw",
     [](Args& a) -> long { return BcdRoundSignificant(&a.number[0], static_cast<U16>(a.integer[0])); }},
    {"rounddecimals", "Nw",
     [](Args& a) -> long { return BcdRoundDecimals(&a.number[0], static_cast<U16>(a.integer[0])); }},
    {"scalepow10", "Nh",
     [](Args& a) -> long { return BcdScalePow10(&a.number[0], static_cast<I16>(a.integer[0])); }},
    // Powers, roots and logarithms.
    {"sqrt", "N", [](Args& a) -> long { return BcdSqrt(&a.number[0]); }},
    {"square", "N", [](Args& a) -> long { return BcdSquare(&a.number[0]); }},
    {"reciprocal", "N", [](Args& a) -> long { return BcdReciprocal(&a.number[0]); }},
    {"exp", "N", [](Args& a) -> long { return BcdExp(&a.number[0]); }},
    {"pow10", "N", [](Args& a) -> long { return BcdPow10(&a.number[0]); }},
    {"pow10minusone", "N", [](Args& a) -> long { return BcdPow10MinusOne(&a.number[0]); }},
    {"ln", "N", [](Args& a) -> long { return BcdLn(&a.number[0]); }},
    {"log10", "N", [](Args& a) -> long { return BcdLog10(&a.number[0]); }},
    {"log10oneplus", "N", [](Args& a) -> long { return BcdLog10OnePlus(&a.number[0]); }},
    {"power", "NN", [](Args& a) -> long { return BcdPower(&a.number[0], &a.number[1]); }},
    // Angles, trigonometric and hyperbolic functions.
    {"sin", "NU", [](Args& a) -> long { return BcdSin(&a.number[0], a.unit); }},
    {"cos", "NU", [](Args& a) -> long { return BcdCos(&a.number[0], a.unit); }},
    {"tan", "NU", [](Args& a) -> long { return BcdTan(&a.number[0], a.unit); }},
    {"asin", "NU", [](Args& a) -> long { return BcdAsin(&a.number[0], a.unit); }},
    {"acos", "NU", [](Args& a) -> long { return BcdAcos(&a.number[0], a.unit); }},
    {"atan", "NU", [](Args& a) -> long { return BcdAtan(&a.number[0], a.unit); }},
    {"angle", "NNU", [](Args& a) -> long { return BcdAngle(&a.number[0], &a.number[1], a.unit); }},
    {"degreestounit", "NU", [](Args& a) -> long { return BcdDegreesToUnit(&a.number[0], a.unit); }},
    {"radianstounit", "NU", [](Args& a) -> long { return BcdRadiansToUnit(&a.number[0], a.unit); }},
    {"sinh", "N", [](Args& a) -> long { return BcdSinh(&a.number[0]); }},
    {"cosh", "N", [](Args& a) -> long { return BcdCosh(&a.number[0]); }},
    {"tanh", "N", [](Args& a) -> long { return BcdTanh(&a.number[0]); }},
    {"asinh", "N", [](Args& a) -> long { return BcdAsinh(&a.number[0]); }},
    {"acosh", "N", [](Args& a) -> long { return BcdAcosh(&a.number[0]); }},
    {"atanh", "N", [](Args& a) -> long { return BcdAtanh(&a.number[0]); }},
    // Complex pairs (a b c d is the pair a + bi and c + di; the result's
    // real part is printed, then ` im=TEXT`) and the integer remainder.
    {"cadd", "NNNN", [](Args& a) -> long { return RunPair(a, CbcdAdd); }},
    {"csubtract", "NNNN", [](Args& a) -> long { return RunPair(a, CbcdSubtract); }},
    {"cmultiply", "NNNN", [](Args& a) -> long { return RunPair(a, CbcdMultiply); }},
    {"cdivide", "NNNN", [](Args& a) -> long { return RunPair(a, CbcdDivide); }},
    {"cabs", "NN", [](Args& a) -> long { return RunPair(a, CbcdAbs); }},
    {"csqrt", "NNw", [](Args& a) -> long { return RunPair(a, CbcdSqrt); }},
    {"complexisreal", "NN", [](Args& a) -> long { return RunPair(a, BcdComplexIsReal); }},
    {"mod", "NN", [](Args& a) -> long { return BcdMod(&a.number[0], &a.number[1]); }},
    // Engine slots without a number operation (finite operands; the counts
    // of fallingfactorial and binomial below 10^6, checked by the parser).
    {"lnoneplus", "N", [](Args& a) -> long { return RunWorkSlot(a, &BcdEngineTable::LnOnePlus); }},
    {"atanhalt", "N", [](Args& a) -> long { return RunWorkSlot(a, &BcdEngineTable::AtanhAlt); }},
    {"root", "NN", [](Args& a) -> long { return RunWorkSlot(a, &BcdEngineTable::Root); }},
    {"fallingfactorial", "NN", [](Args& a) -> long { return RunWorkSlot(a, &BcdEngineTable::FallingFactorial); }},
    {"binomial", "NN", [](Args& a) -> long { return RunWorkSlot(a, &BcdEngineTable::Binomial); }},
    {"bintobcd", "w",
     [](Args& a) -> long { return EngineSlot(&BcdEngineTable::BinToBcd)(static_cast<U16>(a.integer[0])); }},
    {"bcdtobin", "w",
     [](Args& a) -> long { return EngineSlot(&BcdEngineTable::BcdToBin)(static_cast<U16>(a.integer[0])); }},
    // Making and inspecting numbers.
    {"classify", "N", [](Args& a) -> long { return BcdClassify(&a.number[0]); }},
    {"errorcode", "N", [](Args& a) -> long { return BcdErrorCode(&a.number[0]); }},
    {"getexponent", "N", [](Args& a) -> long { return BcdGetExponent(&a.number[0]); }},
    {"normalize", "N", [](Args& a) -> long { return BcdNormalize(&a.number[0]); }},
    {"seterror", "w", [](Args& a) -> long { return BcdSetError(static_cast<U16>(a.integer[0]), &a.number[0]); }},
    {"fromdigit", "w", [](Args& a) -> long { return BcdFromDigit(static_cast<U16>(a.integer[0]), &a.number[0]); }},
    {"fromint16", "h", [](Args& a) -> long { return BcdFromInt16(static_cast<I16>(a.integer[0]), &a.number[0]); }},
    {"fromint32", "l",
     [](Args& a) -> long { return BcdFromInt32(static_cast<int32_t>(a.integer[0]), &a.number[0]); }},
    {"settrue", "", [](Args& a) -> long { return BcdSetTrue(&a.number[0]), 0; }},
    {"setfalse", "", [](Args& a) -> long { return BcdSetFalse(&a.number[0]), 0; }},
    {"setplusinfinity", "", [](Args& a) -> long { return BcdSetPlusInfinity(&a.number[0]), 0; }},
    {"setminusinfinity", "", [](Args& a) -> long { return BcdSetMinusInfinity(&a.number[0]), 0; }},
    {"sethalf", "", [](Args& a) -> long { return BcdSetHalf(&a.number[0]), 0; }},
    {"setint16max", "", [](Args& a) -> long { return BcdSetInt16Max(&a.number[0]), 0; }},
    {"setpi", "", [](Args& a) -> long { return BcdSetPi(&a.number[0]), 0; }},
    {"settwopi", "", [](Args& a) -> long { return BcdSetTwoPi(&a.number[0]), 0; }},
    {"sethalfpi", "", [](Args& a) -> long { return BcdSetHalfPi(&a.number[0]), 0; }},
    {"sete", "", [](Args& a) -> long { return BcdSetE(&a.number[0]), 0; }},
};

const Op* FindOp(const std::string& name) {
  for (const Op& op : kOps)
    if (name == op.name) return &op;
  return nullptr;
}

bool ParseInteger(const std::string& word, long low, long high, long* out) {
  if (word.empty()) return false;
  char* end;
  errno = 0;
  long value = std::strtol(word.c_str(), &end, 10);
  if (*end != '\0' || errno != 0 || value < low || value > high || std::isspace(static_cast<unsigned char>(word[0])))
    return false;
  *out = value;
  return true;
}

bool ParseUnit(const std::string& word, uint16_t* out) {
  if (word == "deg") {
    *out = kBcdDegrees;
  } else if (word == "rad") {
    *out = kBcdRadians;
  } else if (word == "grad") {
    *out = kBcdGrads;
  } else {
    // Any other unit code, as a number (the operations' answer to units
    // other than 0, 1 and 2).
    long code;
    if (!ParseInteger(word, 0, UINT16_MAX, &code)) return false;
    *out = static_cast<uint16_t>(code);
  }
  return true;
}

// The engine slots take finite operands only (the number layer would have
// settled every other value), and the product loops of fallingfactorial
// and binomial a count below 10^6, so that a line cannot run for hours.
std::string CheckEngineSlotOperands(const Op& op, const Args& args) {
  std::string name = op.name;
  bool counted = name == "fallingfactorial" || name == "binomial";
  bool slot = counted || name == "lnoneplus" || name == "atanhalt" || name == "root";
  if (!slot) return "";
  for (size_t i = 0; i < std::strlen(op.pattern); ++i) {
    if (BcdClassify(&args.number[i]) != kBcdClassFinite) return name + " takes finite numbers";
  }
  bool large = BcdGetExponent(&args.number[1]) >= 6 ||
               (name == "binomial" && BcdGetExponent(&args.number[0]) >= 6);
  if (counted && large) return name + " takes operands below 1E6 in magnitude";
  return "";
}

// Fills args from the words after the operation's name; an error message
// otherwise.
std::string ParseArgs(const Op& op, const std::vector<std::string>& words, Args* args) {
  size_t expected = std::strlen(op.pattern);
  if (words.size() - 1 != expected)
    return std::string(op.name) + " takes " + std::to_string(expected) + " argument" + (expected == 1 ? "" : "s");
  int numbers = 0, integers = 0;
  for (size_t i = 0; i < expected; ++i) {
    const std::string& word = words[i + 1];
    bool ok = true;
    const char* what = "";
    switch (op.pattern[i]) {
      case 'N':
        ok = BcdFromText(word, &args->number[numbers++]);
        what = "a number";
        break;
      case 'h':
        ok = ParseInteger(word, INT16_MIN, INT16_MAX, &args->integer[integers++]);
        what = "a 16-bit integer";
        break;
      case 'w':
        ok = ParseInteger(word, 0, UINT16_MAX, &args->integer[integers++]);
        what = "an unsigned 16-bit integer";
        break;
      case 'l':
        ok = ParseInteger(word, INT32_MIN, INT32_MAX, &args->integer[integers++]);
        what = "a 32-bit integer";
        break;
      case 'U':
        ok = ParseUnit(word, &args->unit);
        what = "an angle unit (deg, rad, grad or a unit code)";
        break;
    }
    if (!ok) return "argument " + std::to_string(i + 1) + " '" + word + "' is not " + what;
  }
  return CheckEngineSlotOperands(op, *args);
}

// The text of a work number: as BcdToText, with all 23 digits.
std::string WorkText(const BcdWorkNumber& w) {
  uint16_t word = BcdWordOf(&w);
  switch (BcdKindOf(&w)) {
    case kBcdKindFinite: break;
    case kBcdKindInfinity: return word >= 0x5000 ? "-inf" : "inf";
    case kBcdKindUndefined: return "undef";
    case kBcdKindTrue: return "true";
    case kBcdKindFalse: return "false";
    case kBcdKindError: return "err" + std::to_string(word & 0xFF);
    default: return "raw";
  }
  std::string digits;
  for (int p = 1; p <= 23; ++p) {
    uint8_t byte = w.b[p / 2];
    digits += static_cast<char>('0' + (p % 2 == 0 ? byte >> 4 : byte & 0xF));
  }
  if (word == 0) return "0E+0";
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string text = word >= 0x5000 ? "-" : "";
  text += digits.substr(0, 1);
  if (digits.size() > 1) text += "." + digits.substr(1);
  int v = static_cast<int>(BcdDecimalFromWord(word));
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "E%+d", (v > 5000 ? v - 5000 : v) - 1000);
  return text + exponent;
}

void RunLine(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  if (words.empty()) return;
  const Op* op = FindOp(words[0]);
  if (op == nullptr) {
    std::printf("error: unknown operation '%s'\n", words[0].c_str());
    return;
  }
  Args args = {};
  std::string problem = ParseArgs(*op, words, &args);
  if (!problem.empty()) {
    std::printf("error: %s\n", problem.c_str());
    return;
  }
  long status = op->run(args);
  char hex[25];
  BcdToHex(&args.number[0], hex);
  char value[48];
  BcdToText(&args.number[0], value, sizeof value);
  if (args.has_im) {
    char im[48];
    BcdToText(&args.im, im, sizeof im);
    std::printf("status=%ld obcd=%s value=%s im=%s\n", status, hex, value, im);
  } else if (args.has_work) {
    std::printf("status=%ld obcd=%s value=%s work=%s\n", status, hex, value, WorkText(args.work).c_str());
  } else {
    std::printf("status=%ld obcd=%s value=%s\n", status, hex, value);
  }
}

int RunBcd(const std::vector<std::string>& args) {
  uint32_t mode = 1;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--mode" && i + 1 < args.size() && (args[i + 1] == "0" || args[i + 1] == "1")) {
      mode = args[++i] == "0" ? 0 : 1;
    } else {
      std::fprintf(stderr, "usage: qvprobe bcd [--mode 0|1]\n");
      return 2;
    }
  }
  BcdSetEngineMode(mode);
  for (std::string line; std::getline(std::cin, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    RunLine(line);
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

QVPROBE_COMMAND(bcd, "bcd", "[--mode 0|1]  (reads `OP ARG...` lines: add 1 2, roundsignificant 1.25 2, ...)", RunBcd);
