// The argument rules of the command table when commands are parsed: counts,
// variables, defaults, binding scopes, the finCalc and iFunc rewrites of the
// statistics and financial functions (typed as tokens or spelled in
// letters), and the pairing of a system's conditions for dSolve.
#include <gtest/gtest.h>

#include <string>

#include "algebra/core/angles/angle_marks.h"
#include "algebra/core/variables/bound_names.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/input/parser.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_parse.h"

namespace {

using qvtest::ParseDebug;

// Parses calculator text and compares the printed tree with an expected string, one row per input.
// A further test walks the trees and reads kernel state to see what the printed form leaves out:
// bound names, flags and the final mark on nodes. Flags outlive a parse, so they are set to a
// known value before the parse under test. The last two tests show how the implicit-ans flag and
// the parse mode change the outcome for the same kind of input.
struct Case {
  const char* text;
  const char* tree;
};

class DefaultArgumentsTest : public qvtest::CasKernelTest {};

// A broken rule does not stop the parse: a word node takes the place of the command. word(45)
// stands for a wrong number of arguments, as in a limit without its point, and word(43) for an
// argument of the wrong kind, such as 2 or a list where a variable is required. The order of
// checks matters for solve: one, two, three or five arguments pass, but four give 45.
TEST_F(DefaultArgumentsTest, EveryRuleOfTheCommandTable) {
  // With diff(f(x)) the variable x and the order 1 are filled in; the body is bound to x and the
  // whole is wrapped in a scope for x. A condition x=3 after the second derivative becomes its
  // fourth argument, and no with node remains. For a system, y(0)=1 and z(2)=0 are split into y=1,
  // x=0, z=0, x=2, and a single x=0 is repeated after each function's value. Literals are split
  // where a following hex digit such as b would extend the escape.
  static const Case kCases[] = {
      {"\xE0\x3A(f(x))", "scope(diff(bind(call(f,list(x)),x),x,1),x)"},
      {"\xE0\x3A(f(x),y)", "scope(diff(bind(call(f,list(x)),y),y,1),y)"},
      {"\xE0\x3A(f(x),x,2)|x=3", "scope(diff(bind(call(f,list(x)),x),x,2,3),x)"},
      {"\xE0\x3A(f,2)", "word(43)"},
      {"\xE0\x3A(f,x,{1})", "word(43)"},
      {"\xE0\x5A(f)", "scope(\\xEES(bind(f,x),x),x)"},
      {"\xE0\x5A(f,x,0,1)", "scope(\\xEES(bind(f,x),x,0,1),x)"},
      {"\xE0\x5A(f,x,0)", "scope(\\xEES(bind(f,x),x,0),x)"},
      {"\xE0\x5D(f,x,0)", "scope(lim(bind(f,x),x,0),x)"},
      {"\xE0\x5D(f,x)", "word(45)"},
      {"\xE0\x87(f,x,0)", "scope(taylor(bind(f,x),x,0,0),x)"},
      {"\xE0\x26(f,x,0,1)", "scope(arcLen(bind(f,x),x,0,1),x)"},
      {"\xE0\x6D(f,k,1,n)", "scope(\\xEER(bind(f,k),k,1,n),k)"},
      {"\xE0\x84(f,k,1,n,2)", "scope(\\xEEQ(bind(f,k),k,1,n,2),k)"},
      {"\xE0\x9C(f)", "scope(sequence(bind(f,x),x),x)"},
      {"\xE0\x9C(f,2)", "scope(sequence(bind(f,x),2,x),x)"},
      {"\xE0\x9C(f,k)", "scope(sequence(bind(f,k),k),k)"},
      {"\xE0\x9C(f,k,n)", "scope(sequence(bind(f,n),k,n),n)"},
      {"\xE0\x9D(f,2,3)", "word(43)"},
      {"\xE0\x40(a,x,b)", "scope(eliminate(bind(a,x),x,b),x)"},
      {"\xE0\x86(f,x,{1})", "word(43)"},
      {"\xE0\x2B(f)", "collect(f,x)"},
      {"\xE0\x2B(f,{1})", "word(43)"},
      {"\xE0\x42(a)", "expand(a)"},
      {"\xE0\x42(a,x)", "scope(expand(bind(a,x),x),x)"},
      {"\xE0\x42(a,2)", "word(43)"},
      {"\xE0\x45(\xE0\x42(a))", "factor(a)"},
      {"\xE0\x7D(x^2=4)", "solve(=(^(x,2),4),x)"},
      {"\xE0\x7D(e,{x,y})", "solve(e,list(x,y))"},
      {"\xE0\x7D(e,{x,3})", "word(43)"},
      {"\xE0\x7D(e,{})", "word(43)"},
      {"\xE0\x7D(e,x,1)", "solve(e,x,1)"},
      {"\xE0\x7D(e,x,1,2,3)", "solve(e,x,1,2,3)"},
      {"\xE0\x7D(e,x,1,2)", "word(45)"},
      {"\xE0\x79(f,k,1,n)", "scope(seq(bind(f,k),k,1,n),k)"},
      {"\xE0\x79(f,2,1,n)", "word(43)"},
      {"\xE0\x5B(a)", "scope(invert(bind(a,list(x,y)),x,y),list(x,y))"},
      {"\xE0\x5B(a,u,v)", "scope(invert(bind(a,list(u,v)),u,v),list(u,v))"},
      {"\xE0\x66(2^100,7)", "mod(^(held(2),100),7)"},
      {"\xE0\x66(x^2,7)", "mod(^(x,2),7)"},
      {"\xE0\x47(a,b)", "fill(a,b)"},
      {"\xE0\x5E(a,b,c)", "listToMat(a,b,c)"},
      {"\xE0\x82(a)", "subMat(a)"},
      {"\xE0\x81(a,b,c,d)", "word(45)"},
      {"\xE0\xB6(a,x,y)", "LU(a,x,y)"},
      {"\xE0\xB6(a,1,y)", "word(43)"},
      {"\xE0\xAA(a,1)", "element(a,1)"},
      {"\xE0\xB5(a,b)", "conicsForm(a,b,x,y)"},
      {"\xE0\xAB()", "select()"},
      {"\xE0\xAD()", "rand()"},
      {"\xE0\xAD(1,2)", "rand(1,2)"},
      {"\xE0\xAD(1)", "word(45)"},
      {"\xE0\x9F(a=1,b=2)", "rSolve(=(a,1),=(b,2))"},
      {"\xE0\x9F({a=1,b=2},{c=1,d=2})", "rSolve(list(=(a,1),=(b,2)),list(=(c,1),=(d,2)))"},
      {"\xE0\x9F(a=1,b=2,c=3)", "rSolve(=(a,1),=(b,2),=(c,3))"},
      {"\xE0\x9F(a,b)", "word(43)"},
      {"\xE0\x48(f)", "fMin(f,x)"},
      {"\xE0\x49(f,x,0,1)", "fMax(f,x,0,1)"},
      {"\xE0\x48(f,x,{0},1)", "word(43)"},
      {"\xE0\xB3(a)", "completeSqr(a,x)"},
      {"\xE0\xB3(a,x)", "completeSqr(a,x)"},
      {"\xE0\xBA(f,t,s)", "scope(laplace(bind(f,t),t,s),t)"},
      {"\xE0\xBB(\xE0\xBA(f,t,s),s,t)", "scope(invLaplace(bind(scope(laplace(bind(f,t),t,s),t),s),s,t),s)"},
      {"\xE0\xC0(f,x,w)", "scope(fourier(bind(f,x),x,w,0),x)"},
      {"\xE0\xC1(\xE0\xC0(f,x,w),w,x)", "scope(invFourier(bind(scope(fourier(bind(f,x),x,w,0),x),w),w,x,0),w)"},
      {"a\xE0\x09" "b", "store(a,b)"},
      {"a\xE0\x09" "b[1]", "store(a,element(b,1))"},
      {"a\xE0\x09" "1", "word(43)"},
      {"\xE0\xC8(e)", "impDiff(e,x,y)"},
      {"\xE0\xC8(e,x)", "impDiff(e,x,y)"},
      {"\xE0\xC8(e,x,1)", "word(43)"},
      {"\xE0\x27(z)", "arg(z)"},
      {"\xE0\x4C(1,2)", "word(45)"},
      {"\xE0\x60(8,2)", "log(8,2)"},
      {"\xE0\x60(8,2,3)", "word(45)"},
      {"\xE0\xC9(x)", "finCalc(98,8,list(x,1,0))"},
      {"\xE0\xCA(a,b)", "finCalc(98,6,list(a,b,1,0))"},
      {"\xE0\xD7(p)", "finCalc(99,6,list(\"L\",p,1,0))"},
      {"\xE0\xD7(p,1,0)", "finCalc(99,6,list(\"L\",p,1,0))"},
      {"normcdf(a,b)", "finCalc(98,6,list(a,b,1,0))"},
      {"NORMCDF(a,b)", "finCalc(98,6,list(a,b,1,0))"},
      {"\xE1\x2B(a,b,c,d)", "finCalc(3,0,list(a,b,c,d))"},
      {"amortbal(a,b,c,d)", "word(45)"},
      {"amortbal(a,b,c,d,e)", "finCalc(3,0,list(a,b,c,d,e,1,1))"},
      {"\xE1\x20(a,b,c)", "finCalc(0,0,list(a,b,c))"},
      {"cmpdn(a,b,c,d)", "finCalc(1,0,list(0,a,b,c,d,1,1))"},
      {"cmpdfv(a,b,c,d,e,f)", "finCalc(1,4,list(a,b,c,d,0,e,f))"},
      {"\xE1\x27(r,c)", "finCalc(2,0,list(r),c)"},
      {"\xE1\x32(a,b)", "finCalc(5,0,list(0,a,b))"},
      {"\xE1\x33(a,b)", "finCalc(5,1,list(a,0,b))"},
      {"\xE1\x34(a,b)", "finCalc(5,2,list(a,b,0))"},
      {"\xE1\x36(a,b,c,d,e,f)", "finCalc(16,0,list(a,b,c,d,e,1,f))"},
      {"\xE1\x38(a,b)", "finCalc(16,2,list(1,1,1999,1,1,2000,a,b))"},
      {"\xE0\xDF(a,b)", "iFunc(1,list(a,b))"},
      {"\xE0\x3D(y'=y,x,y)", "dSolve(=('(y),y),x,y)"},
      {"\xE0\x3D(y'=y,x,y,y(0)=1)", "dSolve(=('(y),y),x,y,=(call(y,list(0)),1))"},
      {"\xE0\x3D({y'=z,z'=-y},x,{y,z},x=0,y=1,z=0)", "dSolve(list(=('(y),z),=('(z),*(-1,y))),x,list(y,z),=(x,0),=(y,1),=(z,0),=(x,0))"},
      {"\xE0\x3D({y'=z,z'=-y},x,{y,z},y=1,z=0,0=x)", "dSolve(list(=('(y),z),=('(z),*(-1,y))),x,list(y,z),=(y,1),=(0,x),=(0,x),=(z,0))"},
      {"\xE0\x3D({y'=z,z'=-y},x,{y,z},y(0)=1,z(2)=0)", "dSolve(list(=('(y),z),=('(z),*(-1,y))),x,list(y,z),=(y,1),=(x,0),=(z,0),=(x,2))"},
      {"\xE0\x3D({y'=z,z'=-y},x,{y,z},y(0)=1,w(0)=0)", "word(43)"},
      {"\xE0\x3D({y'=z,z'=-y},x,{y,z},y=1)", "word(45)"},
      {"\xE0\x3D(y'=y,1,y)", "word(43)"},
      {"sin(x)", "sin(x)"},
      {"SIN(x)", "sin(x)"},
      {"swap(m,1,2)", "swap(m,1,2)"},
      {"tofrac(x)", "toFrac(x)"},
      {"\xEES(f,x)", "scope(\\xEES(bind(f,x),x),x)"},
      {"\xE0\x7C", "\\xE0|"},
      {"\xE0\x7C()", "simplify(ans())"},
      {"y'(x)", "call('(y),list(x))"},
      {"y''", "''(y)"},
      {"y'''", "'''(y)"},
      {"(a+b)'", "word(2)"},
  };
  // Tokens and spelled names often meet in one form: normcdf(a,b) gives
  // finCalc(98,6,list(a,b,1,0)) either way, with 1 and 0 filled in. They can differ in the count
  // they accept: token E1 2B takes four arguments as they are, while spelled amortbal refuses four
  // and adds 1,1 to five. The text is streamed so that a failing row can be identified.
  for (const Case& c : kCases) EXPECT_EQ(ParseDebug(c.text), c.tree) << c.text;
}

TEST_F(DefaultArgumentsTest, BindingsFlagsAndFinalMarks) {
  uint32_t pos = 0;
  uint16_t code = 0;
  CasNode* x = nullptr;
  CasNode* n = nullptr;
  // The whole sequence must run without a raised error; the parses share the position and code
  // variables.
  ASSERT_EQ(KernelRaise([&] {
    x = CasNewVariable("x");
    n = CasNewVariable("n");
    // Clears earlier bindings, so the check after the parse reflects this solve alone.
    CasResetBoundNames();
    CasParseText("\xE0\x7D(x^2=4)", &pos, &code);
    EXPECT_EQ(CasIsVariableUnbound(x), 0u);  // solve binds its variable globally

    CasSetRecurrenceFlag(0);
    CasParseText("\xE0\x9F(a=1,b=2)", &pos, &code);
    // No argument names n here: rSolve binds it by itself.
    EXPECT_EQ(CasIsVariableUnbound(n), 0u);
    // The parse entry clears the flag before the parse; rSolve sets it.
    EXPECT_EQ(CasGetRecurrenceFlag(), 1u);

    // Cleared first, so the 2 read below must come from parsing arg.
    CasSetPolarResultFlag(0);
    CasParseText("\xE0\x27(z)", &pos, &code);
    EXPECT_EQ(CasGetPolarResultFlag(), 2);

    // invLaplace(laplace(f,t,s),s,t): the inner laplace is marked final.
    CasNode* tree = CasParseText("\xE0\xBB(\xE0\xBA(f,t,s),s,t)", &pos, &code);
    // 117(invLaplace(116(117(laplace(...), t), s), s, t), s)
    CasNode* inv = CasFirstArg(tree);
    // Goes down from invLaplace through the binding and the inner scope, one first argument at a
    // time, to reach laplace.
    CasNode* laplace = CasFirstArg(CasFirstArg(CasFirstArg(inv)));
    EXPECT_EQ(laplace->opcode, kOpLaplace);
    EXPECT_NE(laplace->flags & kCasFinal, 0);
    // Here laplace produces u while the inverse reads s. The variables do not match, so the inner
    // transform is not marked final.
    tree = CasParseText("\xE0\xBB(\xE0\xBA(f,t,u),s,t)", &pos, &code);
    // Four steps instead of three, because this walk starts at the outer scope and not at
    // invLaplace.
    laplace = CasFirstArg(CasFirstArg(CasFirstArg(CasFirstArg(tree))));
    EXPECT_EQ(laplace->flags & kCasFinal, 0);

    tree = CasParseText("a\xE0\x09" "b", &pos, &code);
    // The second cell holds the target b. Marking it final applies to the place stored into, not
    // to the value a.
    EXPECT_NE(CasCellItem(CasRestCells(tree))->flags & kCasFinal, 0);
    tree = CasParseText("f(1)", &pos, &code);
    // A call keeps the function's name as its first argument, and it is the name f that carries
    // the mark.
    EXPECT_NE(CasFirstArg(tree)->flags & kCasFinal, 0);
  }), 0);
}

TEST_F(DefaultArgumentsTest, KeywordCallWithoutArgumentsFollowsTheImplicitAnsFlag) {
  // With the flag on, an empty argument list is filled with ans(); with it off, the count error 45
  // sits inside sin instead of replacing the call.
  CasSetImplicitAns(1);
  EXPECT_EQ(ParseDebug("\xE0\x4C()"), "sin(ans())");
  CasSetImplicitAns(0);
  EXPECT_EQ(ParseDebug("\xE0\x4C()"), "sin(word(45))");
  CasSetImplicitAns(1);
  // Spelled names follow the same flag as tokens.
  EXPECT_EQ(ParseDebug("sin()"), "sin(ans())");
  // rand and apply accept an empty list, so ans() is not inserted even though the flag is on.
  EXPECT_EQ(ParseDebug("rand()"), "rand()");
  EXPECT_EQ(ParseDebug("apply()"), "apply()");
}

TEST_F(DefaultArgumentsTest, ParseModeOneBindsNothingInScopes) {
  // The defaults x and 1 are still filled in, but there is neither a scope nor a binding around
  // the body.
  EXPECT_EQ(ParseDebug("\xE0\x3A(f)", 1), "diff(f,x,1)");
  // The condition stays a plain with node holding the expression and the relation.
  EXPECT_EQ(ParseDebug("f|x=1", 1), "with(f,=(x,1))");
  // The base 2 is left bare, whereas the table above, parsed without the mode argument, shows it
  // as held(2).
  EXPECT_EQ(ParseDebug("\xE0\x66(2^100,7)", 1), "mod(^(2,100),7)");
}

}  // namespace
