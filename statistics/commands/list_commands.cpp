// The commands on lists and matrices only: the chi-square tests, the one-
// and two-way analyses of variance and the linear-regression t test.
#include <cstring>
#include <string>

#include "algebra/core/entries/stored_results.h"
#include "algebra/core/output/number_text.h"
#include "numbers/obcd.h"
#include "statistics/commands/app_services.h"
#include "statistics/commands/command_frame.h"
#include "statistics/commands/graph_function_name.h"
#include "statistics/commands/stat_commands.h"
#include "statistics/hypothesis/chi_square_tests.h"
#include "statistics/hypothesis/linreg_t_test.h"
#include "statistics/hypothesis/one_way_anova.h"
#include "statistics/hypothesis/two_way_anova.h"
#include "storage/memory/calc_error_map.h"
#include "storage/memory/main_memory.h"

namespace {

// A list-name argument of the ANOVA and LinRegTTest rows (43 when it names
// no list), prepared into the work list index.
uint16_t ReadListArgument(const char** cursor, ProgNameBuffer* name, uint8_t* flags, int workIndex,
                          StatListRef* ref) {
  uint16_t code = ReadStatListName(kStatListNameRequired, cursor, name, flags);
  if (code != 0) return code;
  ProgArgSlot slot;
  uint16_t classCode = 0;
  // The name alone is not enough: the variable has to hold a list now, and anything else gives 43.
  // The class code is not passed on.
  if (StatClassifyVariable(name->folder, name->name, &slot, &classCode) != kProgTypeList) return 43;
  *ref = StatListRef{name->folder, name->name};
  uint8_t converted = 0;
  code = PrepareStatList(*ref, StatWorkList(workIndex), &converted);
  // After a conversion the caller has to work on the work list. Without one, the reference stays
  // on the user's own list.
  if (code == 0 && converted != 0) *ref = StatWorkList(workIndex);
  return code;
}

// count list arguments into refs (work lists 0..count-1).
uint16_t ReadLists(const char* cursor, int count, ProgNameBuffer* names, StatListRef* refs) {
  uint16_t code = StatCheckArgumentCount(cursor, static_cast<uint32_t>(count), static_cast<uint32_t>(count), 8);
  for (int i = 0; code == 0 && i < count; ++i) {
    if (i > 0) ProgSkipSeparator(&cursor);
    uint8_t flags = 0;
    // The loop index selects the name buffer, the reference and the work list together, so
    // converted lists never overwrite each other. The loop ends at the first failure, and its code
    // is returned.
    code = ReadListArgument(&cursor, &names[i], &flags, i, &refs[i]);
  }
  return code;
}

// Factor A and the error term of either analysis of variance.
template <class Record>
void StoreFactorA(StatCommandRun& run, const Record& r) {
  // The template serves both records because they share these field names. The call order is the
  // storage order of the results, so moving a line changes the order in which they are recorded.
  run.Store(kResFA, r.aF);
  run.Store(kResProbA, r.aP);
  run.Store(kResDfA, r.aDf);
  run.Store(kResSumSA, r.aSs);
  run.Store(kResMeanSA, r.aMs);
}

template <class Record>
void StoreError(StatCommandRun& run, const Record& r) {
  run.Store(kResDfErr, r.errDf);
  run.Store(kResSumSErr, r.errSs);
  run.Store(kResMeanSErr, r.errMs);
}

}  // namespace

uint16_t StatCmdChiTest(const char* cursor) {
  StatCommandRun run;
  uint16_t code = StatCheckArgumentCount(cursor, 1, 1, 8);
  static uint8_t work[kProgWorkSize];
  ProgArgSlot slot;
  uint8_t type = 0, flags = 0;
  const StatTokenName observed = StatResultName(kResObserved), expected = StatResultName(kResExpected);
  // A matrix variable is copied as it is; any other argument is evaluated.
  ProgNameBuffer name;
  // The attempt to read a name moves the cursor, so the start is kept for reading the argument
  // again as an expression.
  const char* start = cursor;
  uint8_t itemType = 0;
  // This is only a probe: an argument that is no variable name is not an error yet. A wrong
  // argument count also leaves itemType at 0 and so leads to the second branch.
  if (code == 0 && ReadStatListName(kStatListNameRequired, &cursor, &name, &flags) == 0)
    itemType = StatClassifyVariable(name.folder, name.name, &slot, &code);
  // Codes from the probe are dropped. A count error is not lost, because the second branch repeats
  // the check from the saved start.
  code = 0;
  if (itemType == kProgTypeMatrix) {
    // Both targets are deleted first, then filled with one copy each of the user's matrix. A
    // failure of the first copy skips the second.
    McsDeleteItem(kStatSystemFolder, observed.text);
    McsDeleteItem(kStatSystemFolder, expected.text);
    int32_t copied = McsCopyItem(name.folder, name.name, kStatSystemFolder, observed.text);
    if (copied == 0) copied = McsCopyItem(name.folder, name.name, kStatSystemFolder, expected.text);
    // The storage layer has its own error numbers, which have to be mapped to a calculator code
    // before Finish gets them.
    if (copied != 0) code = static_cast<uint16_t>(McsErrorToCalcError(copied));
  } else {
    cursor = start;
    code = StatCheckArgumentCount(cursor, 1, 1, 8);
    if (code == 0) code = ProgReadArgument(&cursor, &slot, work, &type, &flags, 1);
    // An empty argument gives 2, and one that evaluates to something other than a matrix gives 32.
    // Presence is tested first, since the type means nothing without an argument.
    if (code == 0 && (flags & kProgArgPresent) == 0) code = 2;
    if (code == 0 && type != kProgTypeMatrix) code = 32;
    if (code == 0)
      code = static_cast<uint16_t>(CasStoreMatrixImage(kStatSystemFolder, observed.text, slot.image, 1));
    if (code == 0)
      code = static_cast<uint16_t>(CasStoreMatrixImage(kStatSystemFolder, expected.text, slot.image, 1));
  }
  StatChiTestRecord r;
  if (code == 0) {
    r.setup = StatSetupWord();
    // The kernel is pointed at the copy under the expected name, not at the user's variable.
    // Neither matrix passes through run.Store.
    r.matrix = StatListRef{kStatSystemFolder, expected.text};
    code = StatChiTest(0, &r);
  }
  if (code == 0) {
    run.Store(kResChiSquare, r.chiSquare);
    run.Store(kResProb, r.p);
    run.Store(kResDf, r.df);
  }
  return run.Finish(code, 107, 1);
}

uint16_t StatCmdChiGOFTest(const char* cursor) {
  StatCommandRun run;
  uint16_t code = StatCheckArgumentCount(cursor, 3, 3, 8);
  static uint8_t work[kProgWorkSize];
  ProgNameBuffer names[3];
  ProgArgSlot slot;
  uint8_t type = 0, flags = 0;
  for (int i = 0; code == 0 && i < 3; ++i) {
    if (i > 0) ProgSkipSeparator(&cursor);
    code = StatReadNumberOrList(&cursor, &slot, work, &type, &flags, 1, &names[i], 0);
    // The first two arguments have to be lists and the third must not be one. A number at i = 1
    // compares false with true, and a list at i = 2 true with false; both give 32.
    if (code == 0 && (type == kProgTypeList) != (i < 2)) code = 32;
  }
  const StatTokenName contrib = StatResultName(kResContrib);
  StatChiGOFTestRecord r;
  if (code == 0) {
    r.setup = StatSetupWord();
    r.observed = StatListRef{names[0].folder, names[0].name};
    r.expected = StatListRef{names[1].folder, names[1].name};
    // The contributions go to a system variable that the kernel receives by name, so no Store call
    // follows for them.
    r.contributions = StatListRef{kStatSystemFolder, contrib.text};
    // The slot is reused by each pass of the loop, so after it the slot holds the third argument,
    // the degrees of freedom.
    r.dfIn = slot.re;
    code = StatChiGOFTest(1, &r);
  }
  if (code == 0) {
    run.Store(kResChiSquare, r.chiSquare);
    run.Store(kResProb, r.p);
    run.Store(kResDf, r.df);
  }
  return run.Finish(code, 143, 2);
}

uint16_t StatCmdOneWayANOVA(const char* cursor) {
  StatCommandRun run;
  ProgNameBuffer names[2];
  StatListRef refs[2]{};
  uint16_t code = ReadLists(cursor, 2, names, refs);
  StatOneWayAnovaRecord r;
  if (code == 0) {
    r.setup = StatSetupWord();
    // The factor list is the first argument and the data list the second; swapping them would
    // group by the data values.
    r.factor = refs[0], r.data = refs[1];
    code = StatOneWayANOVA(0, &r);
  }
  if (code == 0) {
    StoreFactorA(run, r);
    StoreError(run, r);
  }
  return run.Finish(code, 109, 1);
}

uint16_t StatCmdTwoWayANOVA(const char* cursor) {
  StatCommandRun run;
  ProgNameBuffer names[3];
  StatListRef refs[3]{};
  uint16_t code = ReadLists(cursor, 3, names, refs);
  StatTwoWayAnovaRecord r;
  if (code == 0) {
    r.setup = StatSetupWord();
    r.factorA = refs[0], r.factorB = refs[1], r.data = refs[2];
    code = StatTwoWayANOVA(0, &r);
  }
  // The kernel reports through noRepetition whether there is an interaction term. Only with one
  // are the AB results stored, and the type given to Finish is then 110 instead of 111.
  bool interaction = r.noRepetition == 0;
  if (code == 0) {
    StoreFactorA(run, r);
    run.Store(kResFB, r.bF);
    run.Store(kResProbB, r.bP);
    run.Store(kResDfB, r.bDf);
    run.Store(kResSumSB, r.bSs);
    run.Store(kResMeanSB, r.bMs);
    StoreError(run, r);
    if (interaction) {
      run.Store(kResFAB, r.abF);
      run.Store(kResProbAB, r.abP);
      run.Store(kResDfAB, r.abDf);
      run.Store(kResSumSAB, r.abSs);
      run.Store(kResMeanSAB, r.abMs);
    }
  }
  return run.Finish(code, interaction ? 110 : 111, 1);
}

// The arguments are the condition, the x list, the y list, an optional frequency and an optional
// function name. Each optional part is read only while the previous read did not set kProgArgLast.
uint16_t StatCmdLinRegTTest(const char* cursor) {
  StatCommandRun run;
  uint16_t code = StatCheckArgumentCount(cursor, 3, 5, 8);
  StatLinRegTTestRecord r;
  if (code == 0) code = StatReadConditionArgument(&cursor, &r.condition, false);
  ProgNameBuffer names[3];
  uint8_t flags = 0;
  if (code == 0) {
    ProgSkipSeparator(&cursor);
    code = ReadListArgument(&cursor, &names[0], &flags, 0, &r.xList);
  }
  if (code == 0) {
    ProgSkipSeparator(&cursor);
    code = ReadListArgument(&cursor, &names[1], &flags, 1, &r.yList);
  }
  // The frequency position comes before the function name, so a fourth argument is always read as
  // a frequency. If it is no list, useFrequencies keeps its initial value.
  if (code == 0 && (flags & kProgArgLast) == 0) {
    ProgSkipSeparator(&cursor);
    ProgArgSlot slot;
    StatListRef ref{};
    uint8_t isList = 0;
    code = StatReadSizeOrFrequency(&cursor, &slot, &ref, &flags, &isList, 1, &names[2]);
    if (code == 0 && isList != 0) {
      r.frequencies = ref;
      r.useFrequencies = 1;
      // Work lists 0 and 1 belong to x and y, so the frequencies use list 2. The copy is taken
      // before the preparation, which works on the same list.
      code = StatKeepFrequencyCopy(&r.frequencies, StatWorkList(2));
      if (code == 0) code = StatPrepareFrequencyList(&r.frequencies, StatWorkList(2), 1);
    }
  }
  char function[8] = {};
  uint32_t functionLength = 0;
  if (code == 0 && (flags & kProgArgLast) == 0) {
    ProgSkipSeparator(&cursor);
    code = ProgReadRawArgument(&cursor, function, sizeof function, &functionLength, &flags);
    uint32_t number = 0;
    // Only y1 to y99 pass: "yt1" is caught by its second letter, "r1" by its first, and "y123" by
    // ParseGraphFunctionName.
    if (code == 0 && (functionLength < 2 || functionLength > 4 || function[0] != 'y' || function[1] == 't' ||
                      !ParseGraphFunctionName(function, functionLength, &number)))
      code = 2;
  }
  if (code == 0) {
    r.setup = StatSetupWord();
    code = StatLinRegTTest(0, &r);
  }
  if (code == 0) {
    run.Store(kResT, r.t);
    run.Store(kResProb, r.p);
    run.Store(kResDf, r.df);
    run.Store(kResACoef, r.a);
    run.Store(kResBCoef, r.b);
    // The standard error and both correlation values are skipped when they are error values, so
    // the slope error after them can still be stored.
    run.Store(kResSStat, r.se, true);
    run.Store(kResRCorr, r.r, true);
    run.Store(kResR2Corr, r.r2, true);
    run.Store(kResSeb, r.seb);
    // Store returns nothing, so a failed store has to be picked up here; it then keeps the formula
    // from being written and reaches Finish as the code.
    code = run.failure;
  }
  if (code == 0 && functionLength != 0) {
    // y = a + (b)*x as the graph function.
    char a[64] = {}, b[64] = {};
    if (ObcdToTextFull(&r.a, a) == 0 || ObcdToTextFull(&r.b, b) == 0) {
      code = 22;
    } else {
      // The parentheses keep a negative slope valid as text: a = 2 and b = -3 give "2+(-3)*x".
      std::string text = std::string(a) + "+(" + b + ")*x";
      code = ProgStoreFormula(kStatSystemFolder, function, text.c_str(), static_cast<uint32_t>(text.size()));
    }
  }
  return run.Finish(code, 106, 2 | StatConditionDetail(r.condition));
}
