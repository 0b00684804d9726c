// rand, randList, the 15-bit generator, rangeAppoint and the integer range
// of a family's constant.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/extrema/extremum_candidates.h"
#include "algebra/numbers/random/random_commands.h"
#include "algebra/numbers/random/random_services.h"
#include "algebra/numbers/tests/number_entry.h"
#include "testing/cas_trees.h"

namespace {

using numtest::EntryCase;
using RandomTest = numtest::NumberEntryTest;

TEST_F(RandomTest, FifteenBitGenerator) {
  // Fixing the state makes the sequence repeatable. Each call advances it, so the three
  // expectations hold in this order and with no other draw in between.
  CasSetRandom15State(4660);
  EXPECT_EQ(CasRandom15(), 17756);
  EXPECT_EQ(CasRandom15(), 28756);
  EXPECT_EQ(CasRandom15(), 19900);
}

TEST_F(RandomTest, ArgumentChecks) {
  // The lower bound has to be strictly below the upper one, so rand(1,1) is refused as well as
  // rand(6,1). Bounds of size 10^10 and fractional bounds are domain errors, a list is a type
  // error and TRUE a syntax error. For randList a count of 40000 fails for memory, not for its
  // domain.
  const EntryCase cases[] = {
      {"rand(6,1)", "ERROR:Domain"},
      {"rand(1,1)", "ERROR:Domain"},
      {"rand(0,10^10)", "ERROR:Domain"},
      {"rand(-10^10,0)", "ERROR:Domain"},
      {"rand(1.5,6)", "ERROR:Domain"},
      {"rand({1},6)", "ERROR:Wrong Argument Type"},
      {"rand(TRUE,6)", "ERROR:Invalid Syntax"},
      {"randList(0)", "ERROR:Domain"},
      {"randList(-2)", "ERROR:Domain"},
      {"randList(1.5)", "ERROR:Domain"},
      {"randList({2})", "ERROR:Wrong Argument Type"},
      {"randList(40000)", "ERROR:Insufficient Memory"},
  };
  for (const EntryCase& c : cases) EXPECT_EQ(Typed(c.entry), c.result) << c.entry;
}

TEST_F(RandomTest, DrawsCoverTheRangeAndFollowTheSeed) {
  // Comparing the whole set checks two things at once: each value from 1 to 6 turns up, and
  // nothing outside that range does. With even draws, a given value is missing after 200 tries
  // with a chance of (5/6)^200, about 10^-16.
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) seen.insert(Typed("rand(1,6)"));
  EXPECT_EQ(seen, (std::set<std::string>{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(Typed("rand(1.0,1.0)"), "ERROR:Domain");
  StatRandomSeed(99);
  std::string first = Typed("randList(3,1,100)");
  // The first list moved the generator on, so the seed has to be set again before the same list
  // can come out.
  StatRandomSeed(99);
  EXPECT_EQ(Typed("randList(3,1,100)"), first);
  // Two commas mean three elements, the count asked for.
  EXPECT_EQ(std::count(first.begin(), first.end(), ','), 2) << first;
  std::string fraction = Typed("rand()");
  EXPECT_NE(fraction.find('/'), std::string::npos) << fraction;  // exact in Standard mode
}

TEST_F(RandomTest, RangeAppoint) {
  // The bounds may come in either order, and the kept values are sorted with duplicates such as 1
  // and 1.0 merged. A family is expanded over its integer constant: π/2 + 2πk lies in 0..10 for k
  // = 0 and 1, since k = 2 already gives about 14.1. Up to 1000 there would be 159 members, and
  // the command gives up. Equations without a numeric value, or in different variables, are
  // returned unfiltered.
  const EntryCase cases[] = {
      {"rangeAppoint({x=1,x=5,x=3},0,4)", "{x=1,x=3}"},
      {"rangeAppoint({1,5,3},4,0)", "{1,3}"},
      {"rangeAppoint({x=1},2,3)", "No Solution"},
      {"rangeAppoint({},0,2)", "No Solution"},
      {"rangeAppoint({x=2π·constn(1)+π/2},0,10)", "{x=π/2,x=5·π/2}"},
      {"rangeAppoint({x=2π·constn(1)+π/2},0,1000)", "ERROR:Insufficient Memory"},
      {"rangeAppoint({x=1,x=1.0},0,2)", "{x=1}"},
      {"rangeAppoint({π,3,1/2},0,4)", "{1/2,3,π}"},
      {"rangeAppoint({x=y},0,2)", "{x=y}"},
      {"rangeAppoint({x=1,y=7},0,2)", "{x=1,y=7}"},
      {"rangeAppoint({x=1,2},0,2)", "ERROR:Wrong Argument Type"},
      {"rangeAppoint(\"a\",0,2)", "ERROR:Wrong Argument Type"},
      {"rangeAppoint(1,0,x)", "ERROR:Wrong Argument Type"},
  };
  for (const EntryCase& c : cases) EXPECT_EQ(Typed(c.entry), c.result) << c.entry;
}

TEST_F(RandomTest, IntegerRangeBetween) {
  // Wraps each bound as the list {m = k} before the call. A null result becomes the text null, and
  // the callers below pack the text into a string node because Shown needs a tree, hence the
  // quotes in the expected values.
  auto range = [](CasNode* k1, CasNode* k2) {
    auto one = [](CasNode* k) { return qvtest::Node(kOpList, {qvtest::Node(kOpEqual, {qvtest::Var("m"), k})}); };
    CasNode* r = CasIntegerRangeBetween(one(k1), one(k2));
    return r == nullptr ? std::string("null") : qvtest::Show(r);
  };
  // The lower end is rounded up and the upper end down: -3/2 gives -1 and 7/3 gives 2.
  EXPECT_EQ(Shown([&] { return CasNewString(range(qvtest::Frac(-3, 2), qvtest::Frac(7, 3)).c_str()); }),
            "\"op7(-1,0,1,2)\"");
  // Reversed bounds are put in order first.
  EXPECT_EQ(Shown([&] { return CasNewString(range(qvtest::Int(5), qvtest::Int(2)).c_str()); }), "\"op7(2,3,4,5)\"");
  EXPECT_EQ(Shown([&] { return CasNewString(range(qvtest::Int(2), qvtest::Int(2)).c_str()); }), "\"op7(2)\"");
  // With no integer between the bounds the result is an empty list, which is distinct from null.
  EXPECT_EQ(Shown([&] { return CasNewString(range(qvtest::Frac(1, 2), qvtest::Frac(1, 2)).c_str()); }), "\"op7()\"");
  EXPECT_EQ(Shown([&] { return CasNewString(range(qvtest::Frac(1, 3), qvtest::Frac(1, 2)).c_str()); }), "\"op7()\"");
  // 0..98 holds 99 integers and is still listed in full; one more, 0..99, gives null. A caller has
  // to test for null before using the list.
  std::string ninetyNine = Shown([&] { return CasNewString(range(qvtest::Int(0), qvtest::Int(98)).c_str()); });
  EXPECT_EQ(ninetyNine.substr(0, 10), "\"op7(0,1,2");
  EXPECT_EQ(ninetyNine.substr(ninetyNine.size() - 7), "97,98)\"");
  EXPECT_EQ(Shown([&] { return CasNewString(range(qvtest::Int(0), qvtest::Int(99)).c_str()); }), "\"null\"");
  // A bound that is not a number gives the integer 0 instead of a list.
  EXPECT_EQ(Shown([&] { return CasNewString(range(qvtest::Var("y"), qvtest::Int(1)).c_str()); }), "\"0\"");
  // Bare numbers instead of lists of equations give an empty list.
  EXPECT_EQ(Shown([] { return CasIntegerRangeBetween(qvtest::Int(1), qvtest::Int(2)); }), "op7()");
}

}  // namespace
