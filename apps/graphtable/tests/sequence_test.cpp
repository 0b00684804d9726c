// The Sequence application's store and computations: item names and labels,
// finding, deleting and a damaged definition, the table form, the recursion
// table with its sums, comparison columns and refusals, the Σ sums with a
// step, the Σ and rSolve expansion of entries and the data reset.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "apps/graphtable/records/graph_settings_records.h"
#include "apps/graphtable/sequence/recursion_table.h"
#include "apps/graphtable/sequence/sequence_definitions.h"
#include "apps/graphtable/sequence/sequence_references.h"
#include "apps/graphtable/tests/graph_table_fixture.h"
#include "framework/sequence_records_hook.h"
#include "plot/graphwindow/point/sequence_function_slot.h"
#include "numbers/obcd.h"
#include "numbers/obcd_text.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/application_data.h"
#include "system/setup_flags.h"

namespace {

using namespace graphtable;

// Subscripts n, +, 0, 1, 2 and the Σ character.
const std::string kN = "\xec\xfe", kPlus = "\xec\xfa", k0 = "\xec\xf0", k1 = "\xec\xf1", k2 = "\xec\xf2";
const std::string kSigma = "\xee\x51";
// Text forms of a(n), a(n+1) and a(n+2). They are joined from the subscript strings above, which
// must stay earlier in the file because namespace-scope strings are initialised in order of
// definition.
const std::string kA = "a" + kN, kA1 = "a" + kN + kPlus + k1, kA2 = "a" + kN + kPlus + k2;

// The helpers write start values, definitions and the table range into main memory and read
// results back as text, so the tests compare strings instead of OBCD values.
class SequenceTest : public graphtest::GraphTableTest {
 protected:
  // An ASSERT in this helper, as in Start, Define and Range, ends the helper alone: the calling
  // test records the failure and runs on.
  static void Number(const char* text, OBCD* out) { ASSERT_TRUE(BcdFromText(text, out)) << text; }
  // Slot 1 is the term with index 0, slot 2 the one with index 1 and slot 3 the one with index 2.
  static void Start(int32_t sequence, int32_t slot, const char* value) {
    OBCD v;
    Number(value, &v);
    ASSERT_EQ(StoreSequenceStartValue(sequence, slot, v), 0);
  }
  static void Define(int32_t sequence, uint32_t kind, const std::string& text, bool selected = true) {
    ASSERT_EQ(StoreSequenceFormula(sequence, kind, text.c_str()), 0) << text;
    // The selection is written in both cases, so it does not depend on what storing the formula
    // left there.
    SetSequenceSelected(sequence, kind, selected ? 1 : 0);
  }
  // The order of the two bounds is not checked here. RangesRefused needs that: it stores 3 to 2
  // and expects the refusal from the computation.
  static void Range(const char* start, const char* end) {
    OBCD s, e;
    Number(start, &s);
    Number(end, &e);
    ASSERT_EQ(WriteSequenceValue(kTokenSqStart, &s), 0);
    ASSERT_EQ(WriteSequenceValue(kTokenSqEnd, &e), 0);
  }
  static std::string Text(const OBCD& x) {
    // Class 5 marks a cell without a value. Other numbers come out in exponent form, 15 as
    // "1.5E+1".
    if (BcdClassify(&x) == 5) return "undef";
    char text[48];
    BcdToText(&x, text, sizeof text);
    return text;
  }
  // The rows of "SqResult", each "v0|v1|...".
  static std::vector<std::string> Rows() {
    uint16_t rows = 0, columns = 0;
    std::vector<std::string> out;
    // A missing matrix gives an empty list, which lets a test check that a refused table left no
    // result.
    if (McsGetMatrixSize("system", kSequenceResultName, nullptr, nullptr, nullptr, &rows, &columns) != 0) return out;
    for (int32_t r = 0; r < rows; ++r) {
      std::string line;
      for (int32_t c = 0; c < columns; ++c) {
        OBCD v;
        ReadResultCell(&v, r, c);
        line += (c > 0 ? "|" : "") + Text(v);
      }
      out.push_back(line);
    }
    return out;
  }
  static std::string Name(uint32_t kind, int32_t sequence, int32_t slot) {
    char name[kSequenceNameSize];
    SequenceItemName(name, kind, sequence, slot);
    char hex[8];
    // The casts matter where char is signed: a byte such as E4 would otherwise be widened to a
    // negative int and print as FFFFFFE4.
    std::snprintf(hex, sizeof hex, "%02X%02X", static_cast<uint8_t>(name[0]), static_cast<uint8_t>(name[1]));
    return name[0] != 0 ? hex : "";
  }
  // The doubling sequence a0 = 1, a(n+1) = 2·a(n) under kind 3136.
  static void Doubling() {
    // With slot 1 set to 1 the terms are 1, 2, 4, 8 and so on, the numbers behind the expected
    // rows and sums below.
    Start(1, 1, "1");
    Define(1, kSeqKindNext0, "2" + kA);
  }
};

// Slot 0 asks for the definition itself, slots 1 to 3 for start values, whose subscript is one
// lower: slot 2 of sequence 2 is labelled b1. A start value has no E in its label, even under the
// explicit kind. An unknown kind or a fourth sequence gives an empty name and an empty label.
TEST_F(SequenceTest, NamesAndLabelsFollowTheTokenRules) {
  struct Case {
    uint32_t kind;
    int32_t sequence, slot;
    const char* name;
    std::string label;
  } cases[] = {
      {kSeqKindNext0, 1, 0, "E437", kA1},        {kSeqKindNext1, 2, 0, "E43C", "b" + kN + kPlus + k1},
      {kSeqKindTwo1, 2, 0, "E43D", "b" + kN + kPlus + k2}, {kSeqKindExplicit, 3, 0, "E457", "c" + kN + "E"},
      {kSeqKindNext0, 2, 2, "E44D", "b" + k1},   {kSeqKindExplicit, 3, 3, "E451", "c" + k2},
      {3141, 1, 0, "", ""},                      {kSeqKindNext0, 4, 0, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Name(c.kind, c.sequence, c.slot), c.name) << c.kind << " " << c.sequence << " " << c.slot;
    EXPECT_EQ(SequenceLabelText(c.kind, c.sequence, c.slot), c.label);
  }
}

TEST_F(SequenceTest, KindsOfOneRecursionShareTextAndSelection) {
  Define(1, kSeqKindNext0, "2" + kA);
  const char* text = nullptr;
  uint8_t selected = 0;
  ASSERT_TRUE(FindSequenceFormula(1, &text, &selected, kSeqKindNext1));
  EXPECT_EQ(std::string(text), "2\xee\x92" + kA);  // the canonical display text
  EXPECT_EQ(selected, 1);
  // Cleared through one kind and read through the other: both a(n+1) kinds use the same flag. The
  // a(n+2) kinds have their own definition, so nothing is found there.
  SetSequenceSelected(1, kSeqKindNext1, 0);
  EXPECT_EQ(SequenceSelected(1, kSeqKindNext0), 0);
  EXPECT_FALSE(FindSequenceFormula(1, &text, &selected, kSeqKindTwo0));
  EXPECT_FALSE(FindSequenceFormula(1, &text, &selected, 3141));
  // The item holds its text and one to four NULs, a multiple of 4 bytes.
  uint32_t size = 0;
  ASSERT_EQ(McsFindItem("system", "\xe4\x37", nullptr, nullptr, nullptr, &size), 0);
  // The stored text is 6 bytes: the digit, a two-byte multiplication sign, the letter and a
  // two-byte subscript. Two NULs fill it up to 8.
  EXPECT_EQ(size, 8u);
}

TEST_F(SequenceTest, DamagedOrDeletedDefinitionsAreMissing) {
  // A definition without its NUL (from a state file) is no definition.
  ASSERT_EQ(McsStoreItem("system", "\xe4\x38", 5, 4, "abcd"), 0);
  // Both output pointers may be null when just the existence of a definition is asked for.
  EXPECT_FALSE(FindSequenceFormula(1, nullptr, nullptr, kSeqKindTwo0));
  // Deleting with zeroing: the stored start values become 0, none is made.
  Doubling();
  Start(1, 2, "7");
  DeleteSequenceFormula(1, kSeqKindNext0, true);
  EXPECT_FALSE(FindSequenceFormula(1, nullptr, nullptr, kSeqKindNext0));
  OBCD v;
  EXPECT_EQ(ReadSequenceStartValue(1, 1, &v), 0);
  EXPECT_EQ(Text(v), "0E+0");
  EXPECT_EQ(ReadSequenceStartValue(1, 2, &v), 0);
  EXPECT_EQ(Text(v), "0E+0");
  // Slot 3 was never stored, so reading it still fails after the deletion, while slots 1 and 2 now
  // read as zero.
  EXPECT_EQ(ReadSequenceStartValue(1, 3, &v), 4);
  // The data reset takes the definitions.
  Define(2, kSeqKindExplicit, "n");
  InstallSequenceServices();
  ASSERT_EQ(shell::ResetApplicationData("Sequence"), 0);
  EXPECT_FALSE(FindSequenceFormula(2, nullptr, nullptr, kSeqKindExplicit));
}

// What the Program's SeqSelOn, SeqSelOff and SeqType reach through the hook.
TEST_F(SequenceTest, ProgramSelectionsAndTypeReachTheRecords) {
  InstallSequenceServices();
  const SequenceRecordHooks& hooks = SequenceRecords();
  // No formula is stored in this test: a selection can be set before its definition exists.
  // Selecting also turns the editor to the page of that group, 1 for explicit and 0 for the
  // recursions.
  hooks.selectDefinition(3, kSequenceGroupExplicit, true);
  EXPECT_EQ(SequenceSelected(3, kSeqKindExplicit), 1);
  EXPECT_EQ(GetSequenceEditorPage(), 1);
  hooks.selectDefinition(2, kSequenceGroupTwo, true);
  EXPECT_EQ(SequenceSelected(2, kSeqKindTwo1), 1);  // one flag for both a(n+2) kinds
  EXPECT_EQ(GetSequenceEditorPage(), 0);
  hooks.selectDefinition(2, kSequenceGroupTwo, false);
  EXPECT_EQ(SequenceSelected(2, kSeqKindTwo0), 0);
  EXPECT_EQ(SequenceSelected(3, kSeqKindExplicit), 1);
  hooks.setSequenceType(3);
  EXPECT_EQ(shell::GetSetupFlag(kSetupSequenceKind), 3);
  // The explicit type turns the page and leaves the recursion kind at 3, whereas a recursion type
  // sets both the kind and the page.
  hooks.setSequenceType(kSequenceTypeExplicit);
  EXPECT_EQ(shell::GetSetupFlag(kSetupSequenceKind), 3);
  EXPECT_EQ(GetSequenceEditorPage(), 1);
  hooks.setSequenceType(0);
  EXPECT_EQ(shell::GetSetupFlag(kSetupSequenceKind), 0);
  EXPECT_EQ(GetSequenceEditorPage(), 0);
  // The hooks are shared state outside the fixture object, so the test takes them out again at its
  // end.
  SetSequenceRecordHooks(nullptr);
}

// A lone n becomes nSeq, but the n inside sin and int stays. A recursive term gets its offset as a
// subscript after n, 0 for a(n) and 1 for a(n+1); an explicit one gets 0 and the argument (nSeq).
TEST_F(SequenceTest, TableFormRenamesSequencesAndN) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"2" + kA + "+n", "2\xee\x92" + kA + k0 + "+nSeq"},
      {"n(n+1)", "nSeq*(nSeq+1)"},
      {kA1 + "+b" + kN + kPlus + k2, kA + k1 + "+b" + kN + k2},
      {"c" + kN + "E+1", "c" + kN + "E" + k0 + "(nSeq)+1"},
      {"sin(n)+int(n)", "sin(nSeq)+int(nSeq)"},
  };
  for (const Case& c : cases) EXPECT_EQ(SequenceFormulaForTable(c.in.c_str()), c.out) << c.in;
  // The sign goes in after a lone n. In "nn(3)" the n before the parenthesis belongs to a longer
  // name, so that part is unchanged.
  EXPECT_EQ(SeparateNFromParenthesis("n(2)+nn(3)"), "n\xee\x92(2)+nn(3)");
}

TEST_F(SequenceTest, RecursionTableWithSums) {
  Doubling();
  shell::SetSetupFlag(kSetupSigmaDisplay, 1);
  Range("0", "3");
  ASSERT_EQ(MakeRecursionTable(), 0);
  // The third column is the running sum: 1, 1+2=3, 3+4=7, 7+8=15.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"0E+0|1E+0|1E+0", "1E+0|2E+0|3E+0", "2E+0|4E+0|7E+0",
                                               "3E+0|8E+0|1.5E+1"}));
  // From SqStart 2 the sums still count from the first term.
  Range("2", "3");
  ASSERT_EQ(MakeRecursionTable(), 0);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"2E+0|4E+0|7E+0", "3E+0|8E+0|1.5E+1"}));
  // Display 3: the difference and the quotient of differences.
  shell::SetSetupFlag(kSetupSigmaDisplay, 0);
  SetSequenceDisplayChoice(3);
  Range("0", "3");
  ASSERT_EQ(MakeRecursionTable(), 0);
  // The first row has no earlier term, and the second no earlier difference to divide by. In the
  // row for n = 2 the difference is 4-2=2 and the quotient 2/1=2.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"0E+0|1E+0|undef|undef", "1E+0|2E+0|1E+0|undef",
                                               "2E+0|4E+0|2E+0|2E+0", "3E+0|8E+0|4E+0|2E+0"}));
}

TEST_F(SequenceTest, SecondOrderAndExplicitTables) {
  // The table is built for the kind in the setup flag, so the flag has to match the kind the
  // formula is stored under.
  shell::SetSetupFlag(kSetupSequenceKind, 2);
  Start(1, 1, "1");
  Start(1, 2, "1");
  Define(1, kSeqKindTwo0, kA1 + "+" + kA);
  shell::SetSetupFlag(kSetupSigmaDisplay, 1);
  // One row is fewer than the two start values this recursion needs; the table must still stop
  // after the first.
  Range("0", "0");
  ASSERT_EQ(MakeRecursionTable(), 0);
  EXPECT_EQ(Rows(), std::vector<std::string>{"0E+0|1E+0|1E+0"});
  Range("0", "5");
  ASSERT_EQ(MakeRecursionTable(), 0);
  // The terms are 1, 1, 2, 3, 5, 8, and their sum is 20.
  EXPECT_EQ(Rows().back(), "5E+0|8E+0|2E+1");
  // Explicit: b refers to a, only b is shown.
  SetSequenceEditorPage(1);
  shell::SetSetupFlag(kSetupSigmaDisplay, 0);
  // The sequence a is not selected and gets no column, yet its terms are computed because b needs
  // them: at n = 3, b is 9+1=10.
  Define(1, kSeqKindExplicit, "n^2", false);
  Define(2, kSeqKindExplicit, kA + "E+1");
  Range("0", "3");
  ASSERT_EQ(MakeRecursionTable(), 0);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"0E+0|1E+0", "1E+0|2E+0", "2E+0|5E+0", "3E+0|1E+1"}));
  // Nothing selected: no table.
  SetSequenceSelected(2, kSeqKindExplicit, 0);
  EXPECT_EQ(MakeRecursionTable(), kSeqNoMemory);
  // The table built just before is gone too, so no stale rows remain.
  EXPECT_TRUE(Rows().empty());
}

TEST_F(SequenceTest, RangesRefused) {
  Doubling();
  struct Case {
    uint8_t kind;
    const char *start, *end;
  } cases[] = {{1, "0", "3"}, {0, "0", "9999"}, {0, "3", "2"}, {0, "-1", "2"}, {0, "1E15", "1E15"}, {0, "0", "1E15"}};
  for (const Case& c : cases) {
    // Kinds 0 and 1 share their definition, so the doubling formula is still found under kind 1.
    // It is the start at 0 that is refused there, though kind 0 accepts 0 to 3.
    shell::SetSetupFlag(kSetupSequenceKind, c.kind);
    Range(c.start, c.end);
    EXPECT_EQ(MakeRecursionTable(), kSeqInvalidRange) << c.start << " " << c.end;
    OBCD sum;
    EXPECT_EQ(SumSequenceTerms(1, &sum, -1, -1, CurrentRecursionKind(), 1), kSeqInvalidRange);
  }
}

TEST_F(SequenceTest, SumsWithAStepCountEveryStepthTerm) {
  Doubling();
  struct Case {
    int32_t start, end, step;
    const char* sum;
  } cases[] = {{0, 3, 1, "1.5E+1"}, {0, 6, 2, "8.5E+1"}, {2, 3, 1, "1.2E+1"}, {1, 7, 3, "1.46E+2"}, {4, 4, 1, "1.6E+1"}};
  // Counting begins at the start bound: 0 to 6 by 2 adds 1+4+16+64=85, and 1 to 7 by 3 adds
  // 2+16+128=146.
  for (const Case& c : cases) {
    OBCD sum;
    ASSERT_EQ(SumSequenceTerms(1, &sum, c.start, c.end, kSeqKindNext0, c.step), 0);
    EXPECT_EQ(Text(sum), c.sum) << c.start << " " << c.end << " " << c.step;
  }
  // The given bounds became the table range.
  OBCD start;
  ReadSequenceValue(kTokenSqStart, &start);
  // This is the start of the last case, 4 to 4.
  EXPECT_EQ(Text(start), "4E+0");
}

TEST_F(SequenceTest, ExpandsSigmaAndRSolve) {
  Doubling();
  struct Case {
    std::string in, out;
  } cases[] = {
      // A start value never stored (a sum below stores them all).
      {"rSolve(" + kA + ",b" + k0 + ")", "rSolve(" + kA + ",b" + k0 + ")"},
      {"2+" + kSigma + "(" + kA + ",0,3)", "2+15"},
      // The last argument must close the entry.
      {kSigma + "(" + kA + ",0,3)+1", kSigma + "(" + kA + ",0,3)+1"},
      {kSigma + "(" + kA + ",n,0,6,2)", "85"},
      {kSigma + "(b" + kN + ",0,3)", kSigma + "(b" + kN + ",0,3)"},
      {kSigma + "(" + kA + ",5,2)", kSigma + "(" + kA + ",5,2)"},
      {kSigma + "(" + kA + ",-1,2)", kSigma + "(" + kA + ",-1,2)"},
      {kSigma + "(" + kA + ",0,2,0)", kSigma + "(" + kA + ",0,2,0)"},
      {"rSolve(" + kA + ",a" + k0 + ")", "rSolve(" + kA1 + "=2\xee\x92" + kA + ",a" + k0 + "=1)"},
  };
  // An entry that cannot be expanded comes back unchanged, as with an undefined sequence, reversed
  // or negative bounds, or a step of 0. The cases share one memory, so their order matters.
  for (const Case& c : cases) EXPECT_EQ(ExpandSequenceReferences(c.in), c.out) << c.in;
}

}  // namespace

namespace {

// The graph window's web trace finds the n-th defined sequence of the
// current kind through the installed lookup.
TEST_F(SequenceTest, GraphWindowSlotsFollowTheDefinedSequences) {
  Define(2, kSeqKindNext0, "2" + std::string("b") + kN);
  Define(3, kSeqKindNext0, "c" + kN + "+1");
  Define(1, kSeqKindExplicit, "n");
  // Argument and result both count from zero: a has no recursive definition here, so the first one
  // found is b, slot 1. Past the last definition the answer is -1.
  EXPECT_EQ(SequenceFunctionSlot(0), 1);
  EXPECT_EQ(SequenceFunctionSlot(1), 2);
  EXPECT_EQ(SequenceFunctionSlot(2), -1);
  // On the explicit page the same lookup sees a alone.
  SetSequenceEditorPage(1);
  EXPECT_EQ(SequenceFunctionSlot(0), 0);
  EXPECT_EQ(SequenceFunctionSlot(1), -1);
}

}  // namespace
