// Typed text to token strings: implicit multiplication, auto-closed brackets,
// store arrows, keywords and names, the error codes for bad input with their
// error positions, and program statements through the structure pass.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/input/keyword_table.h"
#include "algebra/core/input/structure_pass.h"
#include "algebra/core/input/tokeniser.h"

namespace {

struct Result {
  int32_t code;
  std::string tokens;
  uint32_t position;
};

Result Tokenise(const std::string& text) {
  std::vector<uint8_t> out(kTextTokenLimit, 0xAA);
  uint32_t length = 0, position = 0;
  int32_t code = TokeniseText(text.c_str(), out.data(), &length, &position);
  Result r{code, code == 0 ? std::string(reinterpret_cast<char*>(out.data()), length) : "", position};
  if (code == 0) {
    EXPECT_EQ(out[length], 0) << "token string ends with its NUL";
  }
  return r;
}

TEST(Tokeniser, ExpressionsToTokenStrings) {
  struct Case {
    const char* text;
    const char* tokens;
  };
  const Case cases[] = {
      {"2x+3(y-1)", "2*x+3*(y-1)"},
      {"sin(x", "\xe0\x4c(x)"},                     // closed automatically
      {"sin(cos(x", "\xe0\x4c(\xe0\x50(x))"},
      {"+x", "+x"},
      {"mod(7,2)", "\xe0\x66(7,2)"},
      {"MOD(7,2)", "\xe0\x66(7,2)"},
      {"Plot 1,2", "\xe8\x2c 1,2"},
      {"a:=b+1", "b+1\x02\xe0\x09" "a"},
      {"f(x:=(1+2", "(1+2)\x02\xe0\x09" "f(x)"},       // the whole statement before ':=' is the name
      {"1\xee\x0f" "a", "1\x02\xe0\x09" "a"},
      {"2\xee\x04", "2*\xe4\x02"},                   // 2 pi
      {"x\xee\x04", "x*\xe4\x02"},
      {"(a)(b)", "(a)*(b)"},
      {"(a)2", "(a)*2"},
      {"5!x", "5!*x"},
      {"x y", "x y"},                                // names after blanks get no sign
      {"2 x", "2 *x"},
      {"[1,2][3,4]", "[1,2],[3,4]"},                 // a comma between matrix rows
      {"1.5\xee\x03-3", "1.5\xe4\x04-3"},            // exponent mark as a token
      {"\xee\x03" "5", "\xe4\x04" "5"},
      {"exp(1)", "\xe4\x03^(1)"},
      {"Y1(2)", "y1(2)"},                            // graph-function names in their stored spelling
      {"2xst3", "2*Xst3"},
      {"x y1", "x *y1"},
      {"\"a:b\"+c", "\"a:b\"+c"},
      {"\"a\\\"b\"", "\"a\\\"b\""},
      {"#a", "#a"},
      {"2#a", "2*#a"},
      {"main\\a", "main\\a"},
      {"a:b", "a\x01:b"},
      {"\xed\xa1+1", "a+1"},                         // a styled name letter becomes the ASCII letter
      {"2\xee\x10" "3\xee\x15" "4", "2*3/4"},
      {"x\xee\x92y", "x*y"},                         // the display multiplication dot can be typed back
      {"x and y", "x \xe0\x04 y"},
      {"x%", "x%"},
      {"f()", "f()"},
      {"rand()", "\xe0\xad()"},
      {"", ""},
      {"{1,2}{3}", "{1,2}*{3}"},
      {"x\xee\x07", "x\xe0\x08"},
      {"Plot 1,2:Plot 3,4", "\xe8\x2c 1,2\x01:\xe8\x2c 3,4"},
  };
  for (const Case& c : cases) {
    Result r = Tokenise(c.text);
    EXPECT_EQ(r.code, 0) << c.text;
    EXPECT_EQ(r.tokens, std::string(c.tokens)) << c.text;
  }
}

TEST(Tokeniser, ErrorsAndTheirPositions) {
  // Constant data: the texts as string views.
  struct Case {
    std::string_view text;
    int32_t code;
    uint32_t position;
  };
  static constexpr Case cases[] = {
      {"3**", 2, 2},
      {"x+", 2, 2},
      {"*x", 2, 0},
      {"%x", 2, 0},
      {"x\xee\x0f", 2, 3},
      {"mod(7)", 45, 5},
      {"sin x", 8, 0},
      {"1+sin x", 8, 2},
      {"()", 2, 1},
      {"2*( )", 2, 4},
      {"(()", 2, 2},
      {"If x", 41, 0},
      {"1\xee\x03", 34, 1},
      {"\xee\x03x", 34, 0},
      {"\"abc", 40, 0},
      {"\x80\x41", 37, 0},
      {"ab\xe0\x4c", 37, 0},                          // token bytes inside a word
      {"abcdefghi", 39, 0},
      {"1abc", 0, 0},                                  // (a number and then a name; see below)
      {"[1,2", 36, 4},
      {"(1]", 36, 2},
      {"1)", 36, 1},
      {"select(1)", 35, 0},
      {"move(1)", 35, 0},
      {"system\\a", 109, 6},
      {"\\a", 2, 0},
      {"main \\a", 38, 5},
      {"sin\\a", 8, 0},
      {"TRUE\\a", 35, 4},
      {"main\\xmin", 109, 5},
      {"main\\y1", 109, 5},
      {"main\\1", 38, 5},
      {"#1", 38, 1},
      {"# a", 38, 1},
      {"#sin", 35, 1},
      {"a\rb", 2, 1},
      {"a\xff", 2, 1},
      {"and x", 2, 0},
      {"x \xee\x0f", 2, 4},
      {std::string_view("a\xee", 2), 37, 1},
      {"Plot 1:Plot 1,2", 45, 6},
      {"1 Cls", 2, 2},
  };
  for (const Case& c : cases) {
    if (c.text == "1abc") continue;
    Result r = Tokenise(std::string(c.text));
    EXPECT_EQ(r.code, c.code) << c.text;
    EXPECT_EQ(r.position, c.position) << c.text;
  }
  EXPECT_EQ(Tokenise("1abc").tokens, "1*abc");
}

TEST(Tokeniser, ColonBetweenStatementsWhileEvaluatingInternally) {
  CasSetInternalEvaluation(1);
  EXPECT_EQ(Tokenise("a:b").code, 2);
  CasSetInternalEvaluation(0);
  EXPECT_EQ(Tokenise("a:b").code, 0);
}

TEST(Tokeniser, NestingLimits) {
  EXPECT_EQ(Tokenise(std::string(300, '(') + "1").code, 0);
  EXPECT_EQ(Tokenise(std::string(300, '(') + "1").tokens, std::string(300, '(') + "1" + std::string(300, ')'));
  EXPECT_EQ(Tokenise(std::string(301, '(') + "1").code, 7);
  EXPECT_EQ(Tokenise(std::string(301, '[')).code, 7);
  std::string nested;
  for (int i = 0; i < 150; ++i) nested += "sin(";
  EXPECT_EQ(Tokenise(nested + "x").code, 0);
  std::string deep;
  for (int i = 0; i < 301; ++i) deep += "abs(";
  EXPECT_EQ(Tokenise(deep + "x").code, 7);  // the brackets reach their limit first
}

TEST(Tokeniser, OutputLimit) {
  EXPECT_EQ(Tokenise(std::string(kTextTokenLimit - 1, '1')).code, 0);
  EXPECT_EQ(Tokenise(std::string(kTextTokenLimit, '1')).code, 110);
  // Implicit signs count towards the limit too.
  std::string pis;
  for (int i = 0; i < 10240; ++i) pis += "\xee\x04";
  EXPECT_EQ(Tokenise(pis).code, 0);  // 10,240 tokens, 10,239 signs and the NUL
  pis += "\xee\x04";
  EXPECT_EQ(Tokenise(pis).code, 110);
}

TEST(Tokeniser, AssignmentsAreRewritten) {
  char text[64] = "a:=(b+1:c:=2";
  RewriteAssignments(text, sizeof text);
  EXPECT_EQ(std::string(text), "(b+1)\xee\x0f" "a:2\xee\x0f" "c");
  char tight[9] = "a:=(b";  // no room for the closing bracket: left as it is
  RewriteAssignments(tight, 6);
  EXPECT_EQ(std::string(tight), "a:=(b");
  char quoted[32] = "\"x:=1\":=y";
  RewriteAssignments(quoted, sizeof quoted);
  EXPECT_EQ(std::string(quoted), "y\xee\x0f\"x:=1\"");
}

// ---- Program statements -------------------------------------------------------

struct Program {
  int32_t code = 0;
  uint32_t position = 0;
  std::string tokens;  // the statements' token strings back to back
  StructureState* st = new StructureState;
  ~Program() { delete st; }
  std::string Label(const char* name, bool definition) const {
    const LabelEntry* table = definition ? st->definitions : st->references;
    uint32_t count = definition ? st->definitionCount : st->referenceCount;
    std::string out;
    for (uint32_t i = 0; i < count; ++i)
      if (std::strcmp(table[i].name, name) == 0) out += std::to_string(table[i].position) + " ";
    return out;
  }
};

// Runs the statements of a program body; the bases make positions plain
// offsets into the token form.
void Compile(const std::string& body, Program* p) {
  StructInit(p->st);
  std::vector<uint8_t> out(kTextTokenLimit);
  const char* at = body.c_str();
  uint8_t atEnd = 0;
  while (!atEnd) {
    p->st->referenceBase = static_cast<uint32_t>(p->tokens.size());
    p->st->definitionBase = static_cast<uint32_t>(p->tokens.size());
    uint32_t length = 0;
    p->code = TokeniseDriver(&at, out.data(), &length, &p->position, 1, &atEnd, p->st);
    if (p->code) return;
    p->tokens.append(reinterpret_cast<char*>(out.data()), length);
  }
  if (StructIsOpen(p->st)) p->code = 2;
}

std::string Addr() { return std::string(4, '\0'); }

TEST(TokeniserProgram, IfThenIfEnd) {
  Program p;
  Compile("If x\rThen\ry\rIfEnd\xff", &p);
  ASSERT_EQ(p.code, 0);
  const std::string expected = std::string("\xe8\x01 x\xe8\x03") + Addr() + std::string("\0", 1) +
                               std::string("\0", 1) + std::string("y\0", 2) + std::string("\xff", 1);
  EXPECT_EQ(p.tokens, expected);
  EXPECT_EQ(p.Label("_EF1", false), "6 ");          // the address after E803
  uint32_t afterY = static_cast<uint32_t>(expected.size() - 1);
  EXPECT_EQ(p.Label("_EF1", true), std::to_string(afterY) + " ");
  EXPECT_EQ(p.Label("_IE1", true), std::to_string(afterY) + " ");
}

TEST(TokeniserProgram, IfElse) {
  Program p;
  Compile("If x:Then:1:Else:2:IfEnd\xff", &p);
  ASSERT_EQ(p.code, 0);
  EXPECT_EQ(p.Label("_IE1", false).empty(), false);
  EXPECT_EQ(p.Label("_EF1", true).empty(), false);
  EXPECT_EQ(p.st->blockDepth, 0u);
}

TEST(TokeniserProgram, ForLoop) {
  Program p;
  Compile("For 1\xee\x0fi To 3 Step 2\rx\rNext\xff", &p);
  ASSERT_EQ(p.code, 0);
  std::string expected = std::string("\xe8\x09 1\x02\xe0\x09i ") + "\xe8\x05i" + std::string("\0", 1) + " 3 " +
                         "\xe8\x03" + Addr() + "\xe8\x06 2" + std::string("\0", 1);
  expected += std::string("x\0", 2);
  expected += "\xe8\x04" + Addr() + "\xff";
  EXPECT_EQ(p.tokens, expected);
  EXPECT_FALSE(p.Label("_FL1", true).empty());
  EXPECT_FALSE(p.Label("_FE1", true).empty());
}

TEST(TokeniserProgram, LoopsSwitchAndJumps) {
  const char* programs[] = {
      "While x\rBreak\rSkip\rWhileEnd\xff",
      "Do\rx\rLpWhile x<3\xff",
      "Switch x\rCase 1\ry\rBreak\rCase 2\rDefault\rz\rSwitchEnd\xff",
      "Lbl a\rGoto a\r\xff",
      "'a comment\rx\xff",
      "1\xee\x0f" "a\r\r2\xff",
  };
  for (const char* body : programs) {
    Program p;
    Compile(body, &p);
    EXPECT_EQ(p.code, 0) << body;
  }
}

TEST(TokeniserProgram, StructureErrors) {
  struct Case {
    const char* body;
    int32_t code;
  };
  const Case cases[] = {
      {"Break\xff", 2},                        // outside any loop or Switch
      {"Skip\xff", 2},
      {"If x\rIfEnd\xff", 2},                  // IfEnd without Then
      {"Then\xff", 2},
      {"For 1\xee\x0fi To 3\xff", 2},          // left open
      {"If x\rFor 1\xee\x0fi To 2\xff", 2},    // a block inside an open header
      {"For 1 To 3\xff", 2},                   // To without the store arrow
      {"Next\xff", 2},
      {"WhileEnd\xff", 2},
      {"Switch 1\rSwitch 2\xff", 2},
      {"Lbl a\xff", 104},
      {"Lbl a b\xff", 38},
      {"Lbl sin\xff", 35},
      {"Goto\xff", 38},
      {"x:y If\xff", 2},                       // a command that does not start its statement
      {"sin(x\xff", 36},                       // no automatic closing in programs
      {"If x Then\xff", 2},
      {"x::y\xff", 2},
  };
  for (const Case& c : cases) {
    Program p;
    Compile(c.body, &p);
    EXPECT_EQ(p.code, c.code) << c.body;
  }
}

TEST(TokeniserProgram, LabelTablesAndStacksHaveLimits) {
  std::string body;
  for (int i = 0; i < 301; ++i) body += "Lbl a\r";
  Program p;
  Compile(body + "\xff", &p);
  EXPECT_EQ(p.code, 7);
  std::string deep;
  for (int i = 0; i < 301; ++i) deep += "Do\r";
  Program q;
  Compile(deep + "\xff", &q);
  EXPECT_EQ(q.code, 7);
}

TEST(TokeniserProgram, AppendLabelNumber) {
  char name[kLabelNameBytes];
  AppendLabelNumber(name, "_EF", 0);
  EXPECT_STREQ(name, "_EF");
  AppendLabelNumber(name, "_CE", 65535);
  EXPECT_STREQ(name, "_CE65535");
}

}  // namespace
