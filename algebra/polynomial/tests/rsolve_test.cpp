// rSolve: the sequence-name functions (name sets, initial names, the
// relabelling between letters) and the command's argument checks and result
// forms that typed entries cannot reach. Closed forms are checked against
// the iterated sequences by rsolve_oracle.py.
#include <string>

#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/polynomial/recurrences/rsolve_command.h"
#include "algebra/polynomial/recurrences/rsolve_names.h"
#include "algebra/polynomial/recurrences/rsolve_second_order.h"
#include "algebra/polynomial/recurrences/rsolve_systems.h"
#include "testing/cas_entry_fixture.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

class RSolveNamesTest : public CasEvaluationTest {};

// Letters are numbered from 0, so the parsed pair (0, 2) is index 2 of the first letter and (2, 1)
// is index 1 of the third.
TEST_F(RSolveNamesTest, InitialNamesAndNameComparison) {
  const uint8_t a2[] = {0xE4, 0x4B, 0};
  const uint8_t c1[] = {0xE4, 0x50, 0};
  const uint8_t an[] = {0xE4, 0x36, 0};
  // Starting at -1 shows that the parser really writes both outputs, since 0 is a valid letter.
  int letter = -1, index = -1;
  EXPECT_EQ(CasSeqParseInitialName(0, a2, &letter, &index), 0);
  // The same bytes that gave 0 with first argument 0 are accepted with 1, whereas the index 1 name
  // below is accepted with 0 already.
  EXPECT_EQ(CasSeqParseInitialName(1, a2, &letter, &index), 1);
  EXPECT_EQ(letter, 0);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(CasSeqParseInitialName(0, c1, &letter, &index), 1);
  EXPECT_EQ(letter, 2);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(CasSeqParseInitialName(1, an, &letter, &index), 0);
  // Neither array ends in a zero byte and they differ only in the ninth place, so the comparison
  // has to stop by its own count.
  const uint8_t x[] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i'};
  const uint8_t y[] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'z'};
  EXPECT_EQ(CasSeqNameEquals(x, y), 1);  // only 8 bytes count
  EXPECT_EQ(CasSeqNameEquals(an, a2), 0);
}

TEST_F(RSolveNamesTest, NameSets) {
  // KernelRaise returns the code of an error raised inside the callback and 0 when it ran to the
  // end, so an unexpected raise fails the test.
  ASSERT_EQ(KernelRaise([&] {
              struct Row {
                CasNode* node;
                uint32_t set;
                int want;
              };
              // The sets differ in how far a shift may go: letter 0 with shift 2 is foreign to
              // kSeqSetForeignA1 but not to kSeqSetForeignA2. The last row shows that an ordinary
              // variable spelled a0 is not taken for a sequence name.
              const Row rows[] = {
                  {CasSeqIndex(), kSeqSetAny, 1},        {CasSeqIndex(), kSeqSetForeignA1, 0},
                  {CasSeqIndex(), kSeqSetNotSystem, 1},  {CasSeqTerm(0, 0), kSeqSetForeignA1, 0},
                  {CasSeqTerm(0, 2), kSeqSetForeignA1, 1}, {CasSeqTerm(0, 2), kSeqSetForeignA2, 0},
                  {CasSeqTerm(1, 0), kSeqSetForeignA2, 1}, {CasSeqInitial(0, 0), kSeqSetForeignA2, 1},
                  {CasSeqTerm(2, 0), kSeqSetNotSystem, 1}, {CasSeqTerm(1, 1), kSeqSetNotSystem, 0},
                  {CasSeqTerm(1, 2), kSeqSetNotSystem, 1}, {CasSeqInitial(1, 1), kSeqSetB1, 1},
                  {CasSeqInitial(1, 1), kSeqSetA1, 0},   {CasSeqTerm(1, 1), kSeqSetBn1, 1},
                  {Var("x"), kSeqSetAny, 0},             {Var("a0"), kSeqSetAny, 0},
              };
              for (const Row& r : rows) {
                EXPECT_EQ(CasSeqIsName(r.node, r.set), r.want) << Show(r.node) << " set " << r.set;
                // The failure message prints the node, so it is freed only after the check.
                CasFreeTree(r.node);
              }
              // The sequence term sits two levels down, below a sum and a product, so a check of
              // the root or its direct arguments alone would miss it.
              CasNode* tree = Node(kOpSum, {Node(kOpProduct, {Int(2), CasSeqTerm(1, 0)}), Var("x")});
              EXPECT_EQ(CasSeqHasName(tree, kSeqSetBn), 1);
              EXPECT_EQ(CasSeqHasName(tree, kSeqSetAn), 0);
              EXPECT_EQ(CasSeqHasName(tree, kSeqSetIndex), 0);
              CasFreeTree(tree);
            }),
            0);
}

TEST_F(RSolveNamesTest, RelabellingSwapsLettersAndShifts) {
  ASSERT_EQ(KernelRaise([&] {
              struct Row {
                uint32_t mode;
                int fromLetter, fromShift, toLetter, toShift;
              };
              // Swaps keep the shift and leave the third letter alone, as (2, 2) under kSeqSwapAB
              // shows. The kSeqAn modes lower the shift of letter 0 only: under kSeqAn1ToAn (0, 1)
              // becomes (0, 0), but (1, 1) stays.
              const Row rows[] = {
                  {kSeqSwapAB, 0, 1, 1, 1}, {kSeqSwapAB, 1, 0, 0, 0}, {kSeqSwapAB, 2, 2, 2, 2},
                  {kSeqSwapAC, 2, 1, 0, 1}, {kSeqSwapBC, 1, 2, 2, 2}, {kSeqAn1ToAn, 0, 1, 0, 0},
                  {kSeqAn1ToAn, 1, 1, 1, 1}, {kSeqAn2ToAn, 0, 2, 0, 0}, {kSeqAn2ToAn1, 0, 2, 0, 1},
              };
              for (const Row& r : rows) {
                // The term is wrapped in a list beside the variable n, so the relabelling must
                // reach into arguments and leave unrelated names as they were.
                CasNode* t = Node(kOpList, {CasSeqTerm(r.fromLetter, r.fromShift), Var("n")});
                CasSeqRelabel(&t, r.mode);
                CasNode* want = Node(kOpList, {CasSeqTerm(r.toLetter, r.toShift), Var("n")});
                EXPECT_EQ(Show(t), Show(want)) << "mode " << r.mode;
                CasFreeTree(t);
                CasFreeTree(want);
              }
              // Initial names change letter with the terms.
              CasNode* t = CasSeqInitial(2, 0);
              // Here the name is the root itself, which is why the function takes the address of
              // the tree pointer.
              CasSeqRelabel(&t, kSeqSwapAC);
              CasNode* want = CasSeqInitial(0, 0);
              EXPECT_EQ(Show(t), Show(want));
              CasFreeTree(t);
              CasFreeTree(want);
            }),
            0);
}

class RSolveCommandTest : public CasEvaluationTest {};

// Forms the argument check of a typed entry refuses before the handler.
TEST_F(RSolveCommandTest, SystemListsOfOtherLengthsAndMixedLetters) {
  ASSERT_EQ(KernelRaise([&] {
              auto eq = [](CasNode* l, CasNode* r) { return Node(kOpEqual, {l, r}); };
              // Builds the relation u(n+1) = 2·u(n) for the given letter, valid on its own, so
              // only the number of relations is at fault in the first case.
              auto rel = [&](int letter) {
                return eq(CasSeqTerm(letter, 1), Node(kOpProduct, {Int(2), CasSeqTerm(letter, 0)}));
              };
              // Three relations: 45.
              CasNode* r = CasRSolve(Node(kOpRSolve, {Node(kOpList, {rel(0), rel(1), rel(2)}),
                                                        Node(kOpList, {eq(CasSeqInitial(0, 0), Int(1)),
                                                                       eq(CasSeqInitial(1, 0), Int(1))})}));
              EXPECT_EQ(CasResultWordCode(r), kCasErrArgumentCount);
              CasFreeTree(r);
              // A second-order call whose conditions name two letters: 43.
              r = CasRSolve(Node(kOpRSolve, {eq(CasSeqTerm(0, 2), CasSeqTerm(0, 0)), eq(CasSeqInitial(0, 0), Int(1)),
                                             eq(CasSeqInitial(1, 1), Int(2))}));
              // The indices 0 and 1 fit a second-order relation here; just the letters disagree.
              // The next case turns this round, with one letter but the indices 0 and 2.
              EXPECT_EQ(CasResultWordCode(r), kCasErrWrongArgumentType);
              CasFreeTree(r);
              // Indices 0 and 2: 43.
              r = CasRSolve(Node(kOpRSolve, {eq(CasSeqTerm(0, 2), CasSeqTerm(0, 0)), eq(CasSeqInitial(0, 0), Int(1)),
                                             eq(CasSeqInitial(0, 2), Int(2))}));
              EXPECT_EQ(CasResultWordCode(r), kCasErrWrongArgumentType);
              CasFreeTree(r);
            }),
            0);
}

// The zero cases give aₙ = 0 only when the given values make it true.
TEST_F(RSolveCommandTest, ZeroCasesNeedZeroValues) {
  ASSERT_EQ(KernelRaise([&] {
              // The coefficients stay fixed at 1, so the outcome depends on the two initial values
              // alone.
              auto product = [](CasNode* a1, CasNode* a2) {
                return CasRSolveProductSecond(Int(1), Int(1), Int(1), a1, a2, 1);
              };
              // One value is zero and the other is an unspecified initial name, which might not be
              // zero. The answer is then an empty list, not an error word, whichever of the two is
              // the unspecified one.
              CasNode* r = product(Int(0), CasSeqInitial(0, 1));
              EXPECT_EQ(Show(r), Show(Node(kOpList, {})));
              CasFreeTree(r);
              r = product(CasSeqInitial(0, 0), Int(0));
              EXPECT_EQ(r->count, 0u);
              CasFreeTree(r);
              r = product(Int(0), Int(0));
              // With both values zero there is exactly one solution. A failing ASSERT leaves only
              // this lambda, not the whole test.
              ASSERT_EQ(r->count, 1u);
              CasFreeTree(r);
              // A singular matrix: values on its range give the geometric
              // sequence; other values and unspecified ones no closed form.
              auto singular = [](CasNode* a, CasNode* b) {
                // With all four entries 1, each step replaces both values by their sum. From (1,
                // 1) this gives (2, 2), (4, 4), so 2ⁿ fits from the start. From (1, 2) it gives
                // (3, 3), (6, 6), and going back from there by halves would need 3/2 at n = 0.
                return CasRSolveSystemHomogeneous(Int(1), Int(1), Int(1), Int(1), a, b, 1);
              };
              r = singular(Int(1), Int(1));
              EXPECT_EQ(r->count, 2u);
              CasFreeTree(r);
              r = singular(Int(1), Int(2));
              EXPECT_EQ(r->count, 0u);
              CasFreeTree(r);
              // Two unspecified values cannot be shown to be equal, so they are treated like the
              // unequal pair.
              r = singular(CasSeqInitial(0, 0), CasSeqInitial(1, 0));
              EXPECT_EQ(r->count, 0u);
              CasFreeTree(r);
              // d = 0 with α1 = 1 in the affine system: no division by zero.
              r = CasRSolveSystemAffine(Int(1), Int(1), Int(0), Int(1), Int(1), Int(1), Int(0), Int(0), 1);
              EXPECT_EQ(r->count, 0u);
              CasFreeTree(r);
            }),
            0);
}

}  // namespace
