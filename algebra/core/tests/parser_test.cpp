// The expression parser: token text -> tree in the debug form, precedence
// and associativity, relations and chains, lists and matrices, literal
// operators of parse mode 1, error codes and positions, the depth bound,
// the parse entries and the statement parses kept for the next pass.
#include <gtest/gtest.h>

#include <string>

#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/input/parse_entries.h"
#include "algebra/core/input/parse_state.h"
#include "algebra/core/input/parser.h"
#include "algebra/core/output/tree_debug_text.h"
#include "algebra/core/tree/node.h"
#include "algebra/core/tree/opcodes.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_parse.h"

namespace {

using qvtest::ParseDebug;

struct Case {
  const char* text;
  const char* tree;
};

class ParserTest : public qvtest::CasKernelTest {};

// The input text is attached to each failure because all rows share this one line, and the line
// number alone would not show which row failed.
void ExpectTable(const Case* cases, size_t n, uint32_t mode = 0) {
  for (size_t i = 0; i < n; ++i) EXPECT_EQ(ParseDebug(cases[i].text, mode), cases[i].tree) << cases[i].text;
}

// Powers group to the right and bind tighter than a leading minus, so -2^2 is -(2^2). Subtraction
// and division have no nodes of their own: a-b adds (-1)*b, and a/b multiplies by b^(-1), except
// that two integers become a fraction. Brackets left open are closed at the end of the text, and
// after ';' only the last expression remains. A decimal with an integer value, such as 1.0,
// becomes the integer 1.
TEST_F(ParserTest, PrecedenceAndAssociativity) {
  static const Case kCases[] = {
      {"2^3^2", "^(2,^(3,2))"},
      {"-2^2", "*(-1,^(2,2))"},
      {"2^3!", "^(2,!(3))"},
      {"2!^3", "^(!(2),3)"},
      {"-a*b", "*(-1,a,b)"},
      {"-a!", "*(-1,!(a))"},
      {"--a", "*(-1,-1,a)"},
      {"+a", "a"},
      {"2^-3*4", "*(^(2,-3),4)"},
      {"2^-3^4", "^(2,*(-1,^(3,4)))"},
      {"2*-3", "*(2,-3)"},
      {"1+2*3", "+(1,*(2,3))"},
      {"(1+2)*3", "*(+(1,2),3)"},
      {"a-b-c", "+(a,*(-1,b),*(-1,c))"},
      {"a-2", "+(a,-2)"},
      {"a-2*b", "+(a,*(-2,b))"},
      {"a/b/c", "*(a,^(b,-1),^(c,-1))"},
      {"3/4", "frac(3,4)"},
      {"x/4", "*(x,^(4,-1))"},
      {"2*3/4", "*(2,frac(3,4))"},
      {"1+2*3^4!%", "+(1,*(2,^(3,%(!(4)))))"},
      {"x\xE0\x0By\xE0\x0Bz", "op247(op247(x,y),z)"},
      {"\xE0\x0By^2", "op247(^(y,2))"},
      {"x\xE0\x0A", "op246(x)"},
      {"x\xE0\x07+y\xE0\x08", "+(deg(x),rad(y))"},
      {"1+2;3*4", "*(3,4)"},
      {"(1+2", "+(1,2)"},
      {"f(x,(y", "call(f,list(x,y))"},
      {"[1,2", "mat(mat(1,2))"},
      {"1.5", "1.5E+0"},
      {"1.0", "1"},
      {"2\xE4\x04" "0", "2"},
      {".5", "5E-1"},
      {"2\xE4\x04-3", "2E-3"},
      {"12345678901234567890123", "12345678901234567890123"},
      {"\xE4\x02", "pi(3.14159265358979E+0)"},
      {"\xE4\x05", "cplx(0,1)"},
      {"\xEE\x01", "cplx(0,1)"},
      {"\xE4\x08", "word(251)"},
      {"\xE4\xCF", "ans()"},
      {"TRUE", "word(296)"},
      {"true", "true"},
      {"\"a b\"", "\"a b\""},
      {"\"\"", "\"\""},
  };
  ExpectTable(kCases, std::size(kCases));
}

// Comparisons chain only in one direction: a<b<c nests to the left, but a<b>c, or any chain with
// '=', yields the error word 2 as a tree and not as a raised error. "and" binds tighter than "or".
// Storing binds loosest and needs a name or an element as its target, so storing to 1 gives word
// 43.
TEST_F(ParserTest, RelationsLogicAndWith) {
  static const Case kCases[] = {
      {"a=b", "=(a,b)"},
      {"a=b=c", "word(2)"},
      {"a<b=c", "word(2)"},
      {"a=b<c", "word(2)"},
      {"a<b<c", "<(<(a,b),c)"},
      {"a<b\xE0\x02" "c", "<=(<(a,b),c)"},
      {"a>b\xE0\x01" "c", ">=(>(a,b),c)"},
      {"a<b>c", "word(2)"},
      {"a<b\xE0\x03" "c", "word(2)"},
      {"a\xE0\x03" "b<c", "<(!=(a,b),c)"},
      {"a+1<b*2", "<(+(a,1),*(b,2))"},
      {"a\xE0\x04" "b\xE0\x04" "c", "and(a,and(b,c))"},
      {"a\xE0\x05" "b\xE0\x06" "c", "xor(or(a,b),c)"},
      {"a=b\xE0\x04" "c=d", "and(=(a,b),=(c,d))"},
      {"a\xE0\x05" "b\xE0\x04" "c", "or(a,and(b,c))"},
      {"f|x=1", "scope(with(bind(f,list(x)),=(x,1)),list(x))"},
      {"f|{x=1,2=y}", "scope(with(bind(f,list(x)),list(=(x,1),=(2,y))),list(x))"},
      {"a|b=1\xE0\x04" "c", "scope(with(bind(a,list()),and(=(b,1),c)),list())"},
      {"a\xE0\x09" "b", "store(a,b)"},
      {"a+1\xE0\x09" "b[2]", "store(+(a,1),element(b,2))"},
      {"a\xE0\x09" "1", "word(43)"},
      {"a|b\xE0\x09" "c", "store(scope(with(bind(a,list()),b),list()),c)"},
  };
  // The condition after '|' binds only names that stand alone on the left of an equation, directly
  // or in a list: {x=1,2=y} binds x and not y, and an equation joined by "and" binds none.
  ExpectTable(kCases, std::size(kCases));
}

// A flat row [1,2,3] becomes a matrix with one row. Rows of unequal length give word 9, while
// mixing rows with single values, or nesting deeper than two levels, gives word 43. Names are
// limited to eight characters, so the nine of "abcdefghi" give word 2. A function token without
// brackets stays text instead of becoming a call.
TEST_F(ParserTest, ListsMatricesNamesAndCalls) {
  static const Case kCases[] = {
      {"{}", "list()"},
      {"{1,{2}}", "list(1,list(2))"},
      {"[1,2,3]", "mat(mat(1,2,3))"},
      {"[[1,2],[3,4]]", "mat(mat(1,2),mat(3,4))"},
      {"{[1,2]}", "list(mat(mat(1,2)))"},
      {"[]", "word(45)"},
      {"[1,{2}]", "word(43)"},
      {"[a=1]", "word(43)"},
      {"[[1,2],[3]]", "word(9)"},
      {"[[1],2]", "word(43)"},
      {"[[[1]]]", "word(43)"},
      {"f(1,2)", "call(f,list(1,2))"},
      {"f()", "call(f,list())"},
      {"y'(x)", "call('(y),list(x))"},
      {"y''", "''(y)"},
      {"y'''", "'''(y)"},
      {"(a+b)'", "word(2)"},
      {"a[1]", "element(a,1)"},
      {"a[1,2]", "element(a,1,2)"},
      {"a[1,2,3]", "word(2)"},
      {"ans[1]", "word(2)"},
      {"abcdefghi", "word(2)"},
      {"abcdefghijklmnopqrst", "word(2)"},
      {"sin(x)", "sin(x)"},
      {"SIN(x)", "sin(x)"},
      {"tofrac(x)", "toFrac(x)"},
      {"swap(m,1,2)", "swap(m,1,2)"},
      {"\xEES(f,x)", "scope(\\xEES(bind(f,x),x),x)"},
      {"\xE0\x4C(x)", "sin(x)"},
      {"\xE0\x4C", "\\xE0L"},
      {"\xE0\x7C()", "simplify(ans())"},
      {"f\\g(1)", "call(text(\"f\\x5Cg\"),list(1))"},
      {"abcdefghi\\g()", "word(2)"},
  };
  ExpectTable(kCases, std::size(kCases));
}

// Mode 1 keeps sub, neg and div as nodes of their own, but literal numbers are still folded: a-2
// adds -2, 3/4 is a fraction and -3 a single number. Zero is the exception, as a-0 stays a
// subtraction.
TEST_F(ParserTest, ParseModeOneKeepsOperatorsAsTyped) {
  static const Case kCases[] = {
      {"a-b", "sub(a,b)"}, {"-a", "neg(a)"},     {"a/b", "div(a,b)"},
      {"a-0", "sub(a,0)"}, {"a-2", "+(a,-2)"},   {"3/4", "frac(3,4)"},
      {"-3", "-3"},        {"\xE0\x3A(f)", "diff(f,x,1)"},
  };
  ExpectTable(kCases, std::size(kCases), 1);
}

// Names with a backslash or '#' stay unresolved text in this mode, and an index can still follow
// them. The length rule still applies to the part before the backslash.
TEST_F(ParserTest, ParseModeTwoKeepsNamesAsText) {
  EXPECT_EQ(ParseDebug("f\\g", 2), "text(\"f\\x5Cg\")");
  EXPECT_EQ(ParseDebug("#a", 2), "text(\"#a\")");
  EXPECT_EQ(ParseDebug("f\\g[1]", 2), "element(text(\"f\\x5Cg\"),1)");
  EXPECT_EQ(ParseDebug("abcdefghi\\g", 2), "word(2)");
}

// Positions count bytes: in "1" followed by E4 04 the error lies at 3, the end of the text. Text
// that stops too early reports its full length, such as 2 for "1+" and 4 for the unclosed string,
// and empty text reports 0.
TEST_F(ParserTest, SyntaxErrorsGiveCodeAndPosition) {
  static const Case kCases[] = {
      {"2x", "code=2 pos=2"},
      {"a b", "code=2 pos=3"},
      {"1+$2", "code=2 pos=3"},      // the stray '$' is recorded though the rest parses
      {"$", "code=2 pos=1"},
      {"(1+2))", "code=2 pos=6"},
      {"1+", "code=2 pos=2"},
      {")", "code=2 pos=1"},
      {"", "code=2 pos=0"},
      {"1;;2", "code=2 pos=3"},
      {"\"abc", "code=2 pos=4"},
      {".", "code=2 pos=1"},
      {"1\xE4\x04", "code=2 pos=3"},
      {"()", "code=2 pos=2"},
      {"a(b)c", "code=2 pos=5"},
      {"y'()", "code=2 pos=4"},
      {"#1", "code=2 pos=2"},
      {"a\\1", "code=2 pos=3"},
      {"a and b", "code=2 pos=6"},
      {"\xEC", "code=2 pos=1"},
      {"\x7F" "1", "code=2 pos=1"},
      {"1,2", "code=2 pos=2"},
  };
  ExpectTable(kCases, std::size(kCases));
}

TEST_F(ParserTest, EndBytesAndEscapes) {
  // Bytes 01 and 02 end the text, so the 3 behind them is not read. The literal is split because
  // "3" is a hex digit and would otherwise join the escape.
  EXPECT_EQ(ParseDebug(std::string("1+2\x01" "3")), "+(1,2)");
  EXPECT_EQ(ParseDebug(std::string("1+2\x02" "3")), "+(1,2)");
  EXPECT_EQ(ParseDebug("\xEE\x02"), "e(2.71828182845904E+0)");
  EXPECT_EQ(ParseDebug("1\xEC\xEB" "2"), "+(1,-2)");  // the calculator's minus sign
  // A backslash before a double quote keeps the quote as a character of the
  // string (as the placeholder 0x05 until the entries restore it).
  EXPECT_EQ(ParseDebug("\"a\\\"b\""), "\"a\\x05b\"");
  // In mode 0 a backslash before an ordinary character disappears and the character stays, so \n
  // becomes "n" and not a line break. Mode 2 keeps the backslash.
  EXPECT_EQ(ParseDebug("\"a\\nb\""), "\"anb\"");
  EXPECT_EQ(ParseDebug("\"a\\nb\"", 2), "\"a\\x5Cnb\"");
}

TEST_F(ParserTest, DeepNestingRaisesFourInsteadOfOverflowing) {
  for (const std::string& text :
       {std::string(30000, '('), std::string(20000, '-') + "1", std::string(20000, '[') + "1",
        std::string(15000, 'f') + "", [] {
          // Each call's argument opens another call, so the depth grows through the call rule and
          // not through plain brackets.
          std::string s;
          for (int i = 0; i < 8000; ++i) s += "f(";
          return s;
        }(),
        [] {
          // Powers group to the right, so this chain nests 8,000 levels deep without a single
          // bracket. The chain of '<' below is the counterpart that grows to the left.
          std::string s = "1";
          for (int i = 0; i < 8000; ++i) s += "^1";
          return s;
        }(),
        [] {
          std::string s = "a";
          for (int i = 0; i < 8000; ++i) s += "<a";
          return s;
        }()}) {
    // Which limit is met first depends on the text, so a depth error, a syntax error and the error
    // word are all accepted. What matters is that the parser returns at all; the exact result is
    // checked for plain brackets only.
    std::string result = ParseDebug(text);
    EXPECT_TRUE(result == "code=4 pos=0" || result.rfind("code=2", 0) == 0 || result == "word(2)")
        << result.substr(0, 40);
  }
  EXPECT_EQ(ParseDebug(std::string(30000, '(')), "code=4 pos=0");
  // A thousand levels are within the bound and must still parse. That text leaves all its brackets
  // open, yet the lexer's count is back at zero afterwards, so nothing carries over to the next
  // parse.
  EXPECT_EQ(ParseDebug(std::string(1000, '(') + "1"), "1");
  EXPECT_EQ(CasLexOpenBrackets(), 0u);
}

TEST_F(ParserTest, LongTokensRaiseFour) {
  // A literal too large for an exact integer reads as a decimal, here beyond
  // the decimal range: the Overflow word, as 10^10000 gives.
  EXPECT_EQ(ParseDebug(std::string(30719, '1')), "word(15)");
  EXPECT_EQ(ParseDebug("\"" + std::string(30720, 'a') + "\""), "code=4 pos=0");
  // Length is refused in two ways: a name slightly too long becomes word 2 inside the tree, as the
  // table of names shows, while one of 30,720 bytes raises 4 and gives no tree.
  EXPECT_EQ(ParseDebug(std::string(30720, 'a')), "code=4 pos=0");
}

TEST_F(ParserTest, EntriesRefuseAndPostProcess) {
  uint32_t pos = 9;
  uint16_t code = 9;
  std::string out;
  // Runs one entry and keeps its results in the captured variables: the raised code is returned,
  // while out, pos and code hold what the entry itself reported. A refused text shows up as "null"
  // without any raise.
  auto run = [&](CasNode* (*entry)(const char*, uint32_t*, uint16_t*), const char* text) {
    out.clear();
    int raised = KernelRaise([&] {
      CasNode* tree = entry(text, &pos, &code);
      out = tree != nullptr ? CasTreeDebugText(tree) : "null";
    });
    return raised;
  };
  // The plain entry refuses Identity with code 35 and position 0, because this is not a syntax
  // fault at some byte. CasParseKeepForm accepts it, but it refuses move with the same code.
  ASSERT_EQ(run(CasParseExpression, "Identity"), 0);
  EXPECT_EQ(out, "null");
  EXPECT_EQ(code, 35);
  EXPECT_EQ(pos, 0u);
  ASSERT_EQ(run(CasParseKeepForm, "Identity"), 0);
  EXPECT_EQ(out, "word(291)");
  ASSERT_EQ(run(CasParseKeepForm, "\xE0\xB0()"), 0);  // move
  EXPECT_EQ(code, 35);
  ASSERT_EQ(run(CasParseExpression, "2x"), 0);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(pos, 2u);
  // The E0 2E wrapper is removed wherever it occurs, inside the sine as well as at the top level,
  // and only its argument remains.
  ASSERT_EQ(run(CasParseExpression, "sin(\xE0\x2E(a))+\xE0\x2E(b)"), 0);
  EXPECT_EQ(out, "+(sin(a),b)");
  // Here the entry has turned the placeholder 0x05 back into a quote, which the bare parser leaves
  // in place.
  ASSERT_EQ(run(CasParseExpression, "\"a\\\"b\""), 0);
  EXPECT_EQ(out, "\"a\"b\"");

  // In mode 1 the imaginary unit turns the whole result into word 17 and the complex flag reads 0.
  // In mode 2 the same text parses normally and the flag reads 1.
  CasSetComplexMode(1);
  ASSERT_EQ(run(CasParseExpression, "1+\xE4\x05"), 0);
  EXPECT_EQ(out, "word(17)");
  EXPECT_EQ(CasGetKernelComplexFlag(), 0u);
  CasSetComplexMode(2);
  ASSERT_EQ(run(CasParseExpression, "1+\xE4\x05"), 0);
  EXPECT_EQ(out, "+(1,cplx(0,1))");
  EXPECT_EQ(CasGetKernelComplexFlag(), 1u);
  CasSetComplexMode(1);

  // The same syntax error reaches the caller in two forms: CasParseForMode returns word 2 as a
  // tree, while CasParseKeepFormOrRaise raises code 2.
  ASSERT_EQ(run(CasParseForMode, "2x"), 0);
  EXPECT_EQ(out, "word(2)");
  EXPECT_EQ(run(CasParseKeepFormOrRaise, "2x"), 2);
  CasSetComplexMode(2);
  ASSERT_EQ(run(CasParseKeepFormOrRaise, "\xE4\x05"), 0);
  EXPECT_EQ(out, "word(17)");
  CasSetComplexMode(1);
}

// Every node of a tree as bytes: opcode, flags, count, a leaf's value (an
// integer's digits, a string's text), the arguments in order.
std::string NodeBytes(const CasNode* n) {
  if (n == nullptr) return "null";
  std::string out(reinterpret_cast<const char*>(n), 4);
  if (n->opcode == kOpInteger) {
    const auto* b = static_cast<const char*>(CasPtr(n->first));
    // An integer's digits are stored outside the node, with two bytes in front of them, the second
    // being the length; hence the + 2. The cast to uint8_t stops a length above 127 from turning
    // negative.
    out.append(b, static_cast<size_t>(static_cast<uint8_t>(b[1])) + 2);
  } else if (n->opcode == kOpString) {
    out += CasStringText(n);
  } else if (n->opcode < kCasFirstOperator) {
    // Other leaves keep their value in the twelve bytes after the four header bytes, so those are
    // compared directly. Operators must not take this path, because their bytes hold links that
    // differ between two equal trees.
    out.append(reinterpret_cast<const char*>(n) + 4, 12);
  } else if (n->count != 0) {
    out += "(" + NodeBytes(CasFirstArg(n));
    // The first argument is reached from the node itself and the others through a chain of cells,
    // so both have to be visited to cover them all.
    for (const CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) out += "," + NodeBytes(CasCellItem(c));
    out += ")";
  }
  return out;
}

// A statement parsed again (from the kept parse where there is one) gives
// the tree, flags and all, that the expression parse gives, for texts that
// are kept and texts that are not.
TEST_F(ParserTest, StatementsParsedAgainGiveTheSameTree) {
  // The texts mix names, decimals, a very long integer, a fraction, a call, a list, a string and
  // an equation, so each way in which NodeBytes writes a node is exercised.
  const char* const texts[] = {"s+i", "2*x^2-3", "1.5+s", "-(x+1)", "12345678901234567890+x", "x/3-y",
                               "sin(x)+1", "{1,2}+s", "\"a\"", "x=2"};
  for (const char* typed : texts) {
    const std::string tokens = qvtest::TokenText(typed);
    std::string expected, first, again;
    uint32_t pos = 0;
    uint16_t code = 0;
    ASSERT_EQ(KernelRaise([&] { expected = NodeBytes(CasParseExpression(tokens.c_str(), &pos, &code)); }), 0) << typed;
    // The statement is parsed twice on purpose: the first pass may keep its parse and the second
    // may use it. Both are compared with the expression parse, so a kept tree that was altered in
    // between shows up in the second comparison.
    for (std::string* out : {&first, &again})
      ASSERT_EQ(KernelRaise([&] { *out = NodeBytes(CasParseStatement(tokens.c_str(), &pos, &code)); }), 0) << typed;
    EXPECT_EQ(first, expected) << typed;
    EXPECT_EQ(again, expected) << typed;
  }
}

}  // namespace
