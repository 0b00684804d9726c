// `qvprobe evaltree`: builds an expression tree from a prefix form, one a
// line, evaluates it with the algebra kernel and prints the result in the
// same form.
//
// Input: an atom or (OP ARG...). Atoms: integers (-12), decimals (1.5,
// 2.5E-3), fractions n/d (built unreduced), names of variables, pi, e, i,
// inf, -inf, uinf. OPs: + * ^ (n-ary sums and products, powers), - (a + (-1)b),
// / (a·b^-1), neg, frac, cx RE IM (a complex node), list, mat (matrix
// rows, each (mat ...)), = < > <= >= != (relations), abs, ln, log, word N,
// op N ARG... (any opcode). The nodes are built as written, not evaluated.
// A line "mode real" or "mode complex" sets the complex mode for the lines
// after it.
//
// Output, one line each: the evaluated tree (integers, n/d, decimals as
// d.ddd…E±x, (inf D), (word C...), (op N ...) for opcodes without a name),
// "error=N" for a raised kernel error, "bad line" for input that cannot be
// read, "ok" for a mode line.
#include <cctype>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "algebra/core/tree/constants.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/heap.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/runtime/output_buffer.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/integers/bigint_text.h"
#include "numbers/obcd_text.h"
#include "platform/host_arena.h"
#include "tools/qvprobe/probe_registry.h"

namespace {

// One table serves both directions: Reader::Read looks up an opcode by its text, and Print
// searches for the text by opcode. A new entry therefore changes input and output together. If two
// names shared an opcode, Print would use the first in the map's sorted order.
const std::map<std::string, uint8_t>& Names() {
  static const std::map<std::string, uint8_t> names = {
      {"+", kOpSum},       {"*", kOpProduct},  {"^", kOpPower},        {"list", kOpList},
      {"mat", kOpMatrix},  {"=", kOpEqual},    {"<", kOpLess},         {">", kOpGreater},
      {"<=", kOpLessEqual}, {">=", kOpGreaterEqual}, {"!=", kOpNotEqual}, {"abs", kOpAbs},
      {"ln", kOpLn},       {"log", kOpLog},    {"cx", kOpComplex},     {"frac", kOpFraction},
      {"signum", kOpSignum}};
  return names;
}

// The constructor splits the line into tokens, and Read then consumes them through the index at.
// Once ok is false nothing sets it back, and the nodes returned after that may be null. The caller
// has to check ok and also that at reached the end of the tokens.
struct Reader {
  std::vector<std::string> tokens;
  size_t at = 0;
  bool ok = true;

  explicit Reader(const std::string& line) {
    std::string word;
    for (char c : line) {
      // Parentheses end a word and are tokens themselves, so "(+ 1/3 x)" becomes "(", "+", "1/3",
      // "x", ")" with no blanks needed around them.
      if (c == '(' || c == ')' || std::isspace(static_cast<unsigned char>(c))) {
        if (!word.empty()) tokens.push_back(word);
        word.clear();
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') tokens.emplace_back(1, c);
      } else {
        word += c;
      }
    }
    if (!word.empty()) tokens.push_back(word);
  }

  // The sign is skipped only when something follows it, so a lone "-" fails the digit test. Empty
  // text and a leading "+" are refused too.
  static bool IsIntegerText(const std::string& s) {
    size_t i = s.size() > 1 && s[0] == '-' ? 1 : 0;
    if (i >= s.size()) return false;
    for (; i < s.size(); ++i)
      if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
  }

  // Expects text that passed IsIntegerText. The digits are converted without the sign and then
  // negated: "-12" is read as 12 and turned into -12.
  static CasNode* Integer(const std::string& s) {
    bool negative = s[0] == '-';
    BigInt* b = BigIntFromDecimalText(s.c_str() + (negative ? 1 : 0));
    return CasNewIntegerNode(negative ? BigIntNegate(b) : b);
  }

  CasNode* Atom(const std::string& s) {
    // The order of the tests matters: "-inf" has to be caught before the decimal test, which
    // claims everything starting with "-", and "pi", "e" and "i" before the variables, which would
    // accept them as names.
    if (IsIntegerText(s)) return Integer(s);
    size_t slash = s.find('/');
    // Both sides must be integers by themselves, so "6/4" becomes a fraction node of 6 and 4,
    // while "/3" falls through to the last test and is refused.
    if (slash != std::string::npos && slash > 0 && IsIntegerText(s.substr(0, slash)) &&
        IsIntegerText(s.substr(slash + 1)))
      return CasNewBinaryConstant(kOpFraction, Integer(s.substr(0, slash)), Integer(s.substr(slash + 1)));
    if (s == "pi") return CasPi();
    if (s == "e") return CasEuler();
    if (s == "i") return CasImaginaryUnit();
    if (s == "inf") return CasPlusInfinity();
    if (s == "-inf") return CasMinusInfinity();
    if (s == "uinf") return CasUnsignedInfinity();
    if (std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '-' || s[0] == '.') {
      OBCD x;
      if (!BcdFromDecimalText(s, &x)) {
        ok = false;
        return nullptr;
      }
      return CasNewReal(x);
    }
    // Eight characters is also the length Print reads back from a variable node. Only the first
    // character must be a letter, so "x2" is a name.
    if (s.size() > 8 || !std::isalpha(static_cast<unsigned char>(s[0]))) {
      ok = false;
      return nullptr;
    }
    return CasNewVariable(s.c_str());
  }

  // Reads one atom or one parenthesised form, calling itself for the arguments, and leaves at just
  // behind what it read. Failure clears ok and returns null, which also stops the argument loops
  // of the outer calls.
  CasNode* Read() {
    if (!ok || at >= tokens.size()) {
      ok = false;
      return nullptr;
    }
    const std::string t = tokens[at++];
    if (t == ")") {
      ok = false;
      return nullptr;
    }
    if (t != "(") return Atom(t);
    if (at >= tokens.size()) {
      ok = false;
      return nullptr;
    }
    std::string op = tokens[at++];
    // Stays 0 for "-", "/" and "neg", which have no opcode of their own here and return before the
    // general node is built.
    uint8_t opcode = 0;
    if (op == "op" || op == "word") {
      if (at >= tokens.size() || !IsIntegerText(tokens[at])) {
        ok = false;
        return nullptr;
      }
      int n = std::stoi(tokens[at++]);
      // A word takes exactly one number, so its closing parenthesis is consumed here and the
      // argument loop is never reached.
      if (op == "word") {
        if (at >= tokens.size() || tokens[at++] != ")" || n < 0 || n > 65535) {
          ok = false;
          return nullptr;
        }
        return CasNewResultWord(static_cast<uint16_t>(n));
      }
      if (n < 1 || n > 255) {
        ok = false;
        return nullptr;
      }
      opcode = static_cast<uint8_t>(n);
    } else if (Names().count(op) != 0) {
      opcode = Names().at(op);
    } else if (op != "-" && op != "/" && op != "neg") {
      ok = false;
      return nullptr;
    }
    // The loop ends at the closing parenthesis, at a failed argument or at the end of the tokens;
    // the check after it turns the last two into a failure, so "(+ 1 2" is refused.
    std::vector<CasNode*> args;
    while (ok && at < tokens.size() && tokens[at] != ")") args.push_back(Read());
    if (!ok || at >= tokens.size()) {
      ok = false;
      return nullptr;
    }
    ++at;
    if (op == "neg") {
      if (args.size() != 1) return Fail();
      return CasNewBinary(kOpProduct, CasIntMinusOne(), args[0]);
    }
    if (op == "-" || op == "/") {
      if (args.size() != 2) return Fail();
      // For example, (- 5 x) is built as (+ 5 (* -1 x)).
      if (op == "-") return CasNewBinary(kOpSum, args[0], CasNewBinary(kOpProduct, CasIntMinusOne(), args[1]));
      return CasNewBinary(kOpProduct, args[0], CasNewBinary(kOpPower, args[1], CasIntMinusOne()));
    }
    // The test goes by opcode, not by name, so the same form written as (op N ...) is held to two
    // arguments as well. Other opcodes take any number, even none.
    if ((opcode == kOpPower || opcode == kOpFraction || opcode == kOpComplex || opcode == kOpEqual || opcode == kOpNotEqual || CasIsInequalityOpcode(opcode)) &&
        args.size() != 2)
      return Fail();
    CasNode* n = CasNewNode(opcode, 0);
    for (CasNode* a : args) CasAppendArg(n, a);
    return CasUpdateConstantFlag(n);
  }

  CasNode* Fail() {
    ok = false;
    return nullptr;
  }
};

// The conversion gets a copy, which keeps the tree's own integer out of its reach. The sign is
// read first and put back by hand, since the text is used as bare digits: -12 gives "12", then
// "-12". The text is taken by its length, not up to a terminator.
std::string IntegerText(const CasNode* n) {
  BigInt* b = BigIntCopy(CasIntegerValue(n));
  bool negative = BigIntIsNegative(b);
  CasCountedText* t = BigIntToCountedDecimal(b);
  std::string text(reinterpret_cast<const char*>(CasCountedBytes(t)), t->length);
  return negative ? "-" + text : text;
}

// Args and Print call each other, so one of them has to be declared ahead.
std::string Print(const CasNode* t);

// Puts a blank before each argument, so a node without arguments prints as just its name in
// parentheses. The first argument is held apart from the list of the remaining ones, and the count
// is checked before it is fetched.
std::string Args(const CasNode* t) {
  std::string out;
  if (t->count == 0) return out;
  out += " " + Print(CasFirstArg(t));
  for (const CasArgCell* c = CasRestCells(t); c != nullptr; c = CasCellNext(c)) out += " " + Print(CasCellItem(c));
  return out;
}

// Leaves and special forms are printed in the switch; whatever breaks out of it is looked up in
// Names() and, failing that, printed by its opcode number.
std::string Print(const CasNode* t) {
  if (t == nullptr) return "null";
  switch (t->opcode) {
    case kOpInteger: return IntegerText(t);
    case kOpReal: {
      OBCD x = CasRealValue(t);
      char text[64];
      BcdToText(&x, text, sizeof text);
      return text;
    }
    case kOpVariable: {
      // The ninth byte stays zero and ends a name that fills all eight.
      char name[9] = {};
      for (int i = 0; i < 8; ++i) name[i] = static_cast<char>(CasVariableName(t)[i]);
      return name;
    }
    case kOpFraction:
      // Only two plain integers print as n/d. Any other fraction breaks out and is printed from
      // the table, as in (frac x 2).
      if (t->count == 2 && CasFirstArg(t)->opcode == kOpInteger && CasLastArg(t)->opcode == kOpInteger)
        return IntegerText(CasFirstArg(t)) + "/" + IntegerText(CasLastArg(t));
      break;
    case kOpPi: return "pi";
    case kOpEuler: return "e";
    case kOpInfinity: return "(inf" + Args(t) + ")";
    case kOpResultWord: return "(word" + Args(t) + ")";
    case kOpString: return "\"" + std::string(CasStringText(t) != nullptr ? CasStringText(t) : "") + "\"";
    default: break;
  }
  for (const auto& [name, opcode] : Names())
    if (opcode == t->opcode) return "(" + name + Args(t) + ")";
  return "(op " + std::to_string(t->opcode) + Args(t) + ")";
}

// The arena, the heap and the output buffer are set up once and serve all lines; each expression
// then runs under its own guard, so a kernel error costs one line and not the session.
int RunEvalTree(const std::vector<std::string>&) {
  CasForgetArena();
  if (platform::HostAllocAlgebraArena() == nullptr) {
    std::fprintf(stderr, "qvprobe evaltree: no arena\n");
    return 1;
  }
  // Heap setup runs under the guard so that an error raised there comes back as a code.
  int code = CasGuard([] {
    AlgebraHeap();
    CasHeapReset();
  });
  if (code != 0 || CasOutputOpen() == 0) return 1;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    if (line.rfind("mode ", 0) == 0) {
      bool complex = line.find("complex") != std::string::npos;
      bool real = line.find("real") != std::string::npos;
      // A line naming both modes counts as complex.
      if (complex || real) CasSetComplexMode(complex ? 2 : 1);
      std::puts(complex || real ? "ok" : "bad line");
      continue;
    }
    // Declared outside the guard so the text outlives it, whichever way the guarded code ends.
    std::string result;
    code = CasGuard([&] {
      CasKernelReset();
      // The evaluation follows the complex mode as a guarded entry does.
      CasSetKernelComplexFlag(CasGetComplexMode() == 2 ? 1 : 0);
      Reader reader(line);
      CasNode* tree = reader.Read();
      // The whole line has to be one tree: "1 2" reads the 1, leaves at on 1 of 2 tokens and is
      // refused without being evaluated.
      if (!reader.ok || reader.at != reader.tokens.size()) {
        result = "bad line";
        return;
      }
      // Printing stays inside the guard, so an error raised while the result is being turned into
      // text is reported like one from the evaluation.
      result = Print(CasEvaluate(tree));
    });
    if (code != 0) result = "error=" + std::to_string(code);
    // Runs after failed lines as well. By now the result is a plain string and no longer depends
    // on the nodes.
    CasEndCalculation();
    std::puts(result.c_str());
  }
  CasOutputClose();
  CasReleaseArena();
  return 0;
}

}  // namespace

QVPROBE_COMMAND(evaltree, "evaltree", "(reads prefix trees: (+ 1/3 0.5), (^ x 2), mode real|complex)", RunEvalTree);
