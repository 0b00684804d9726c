// OneVariable, TwoVariable and the eleven regressions run from a program:
// the arguments read by the form of the calculation, the request run as the
// Set Calculation dialog runs it, the results stored, the residuals and the
// fitted formula copied on request.
#include <cstring>
#include <memory>

#include "apps/statistics/calc/regression_function.h"
#include "apps/statistics/commands/stat_app_commands.h"
#include "apps/statistics/commands/stat_program_readers.h"
#include "statistics/app/stat_calc_runner.h"
#include "statistics/app/stat_records.h"
#include "statistics/app/stat_variables.h"
#include "statistics/commands/command_frame.h"

namespace {

// Runs one list calculation from statement text. The calculation code picks an argument form, the
// reader follows that form to fill one struct, and the request built from it is calculated, stored
// and copied out. The list names are remembered before the run and put back after a success,
// because the graph record needs the real names and not the work lists. The first error decides
// the returned code.
enum class Arg : uint8_t { kX, kY, kFrequency, kCopyFunction, kResidual };

// Arguments are positional, and only the first count entries of args have meaning. The same
// position can differ between forms: the third argument of LinearReg is a frequency, while the
// third of SinReg is the copy function.
struct ArgumentForm {
  uint32_t minimum;
  uint32_t count;
  Arg args[5];
};

constexpr ArgumentForm kOneVariable{0, 2, {Arg::kX, Arg::kFrequency}};
constexpr ArgumentForm kTwoVariable{2, 3, {Arg::kX, Arg::kY, Arg::kFrequency}};
constexpr ArgumentForm kRegression{2, 5, {Arg::kX, Arg::kY, Arg::kFrequency, Arg::kCopyFunction, Arg::kResidual}};
constexpr ArgumentForm kSinLogistic{2, 4, {Arg::kX, Arg::kY, Arg::kCopyFunction, Arg::kResidual}};

// Codes 3 to 11 and 14 reach the last return. The result refers to the constant itself, which
// RunStatCommand relies on when it compares addresses.
const ArgumentForm& FormOf(int16_t code) {
  if (code == 1) return kOneVariable;
  if (code == 2) return kTwoVariable;
  if (code == 12 || code == 13) return kSinLogistic;
  return kRegression;
}

// What the arguments gave.
struct CalcArguments {
  StatListArgument x;
  StatListArgument y;
  StatListArgument frequency;
  uint32_t copyFunction = 0;
  uint32_t residual = 0;
};

uint16_t ReadArguments(const char* cursor, const ArgumentForm& form, CalcArguments* out) {
  const uint32_t count = StatCountArguments(cursor);
  // The upper bound also keeps form.args[i] inside the array, as no form counts more than five.
  if (count < form.minimum || count > form.count) return 45;
  // Omitted lists: list1 and list2 of "system"; omitted frequency: one.
  std::strcpy(out->x.folder, kStatSystemFolder);
  // The defaults are written before the loop so that a supplied argument replaces them.
  // OneVariable has a minimum of 0, so without arguments it runs on these alone.
  std::strcpy(out->x.name, "\xE4\x5D");
  out->frequency.frequencyOne = true;
  for (uint32_t i = 0; i < count; ++i) {
    if (i > 0) ProgSkipSeparator(&cursor);
    uint8_t flags = 0;
    uint16_t code = 0;
    switch (form.args[i]) {
      case Arg::kX: code = ParseListArgument(StatListKind::kXList, &cursor, &out->x, &flags); break;
      case Arg::kY: code = ParseListArgument(StatListKind::kYList, &cursor, &out->y, &flags); break;
      case Arg::kFrequency:
        code = ParseListArgument(StatListKind::kFrequency, &cursor, &out->frequency, &flags);
        break;
      case Arg::kCopyFunction: code = ParseStatOption(kStatOptionCopyFunction, &cursor, &out->copyFunction, &flags); break;
      case Arg::kResidual: code = ParseStatOption(kStatOptionOnOff, &cursor, &out->residual, &flags); break;
    }
    // On an error the struct stays partly filled; the caller discards it.
    if (code != 0) return code;
  }
  return 0;
}

// The request's three list pairs, kept while the runner replaces them by
// work lists.
struct ListPairs {
  char texts[6][9];
  bool frequencyOne;
};

ListPairs Remember(const StatCalcSetup& r) {
  ListPairs pairs{};
  const char* from[6] = {r.xFolder, r.xName, r.yFolder, r.yName, r.fFolder, r.fName};
  // Nine bytes are copied whatever the text length, so each source field must be at least that
  // long.
  for (int i = 0; i < 6; ++i) std::memcpy(pairs.texts[i], from[i], 9);
  pairs.frequencyOne = r.frequencyOne != 0;
  return pairs;
}

void Restore(StatCalcSetup* r, const ListPairs& pairs) {
  // The last argument is false in this function so that the setters leave the fresh results in
  // place; with true they reset the request.
  r->SetListPair1(pairs.texts[0], pairs.texts[1], false);
  r->SetListPair2(pairs.texts[2], pairs.texts[3], false);
  if (pairs.frequencyOne) {
    r->SetListPair3(nullptr, nullptr, true, false);
  } else {
    r->SetListPair3(pairs.texts[4], pairs.texts[5], false, false);
  }
}

}  // namespace

uint16_t RunStatCommand(const char* cursor, int16_t code) {
  StatTemporaryScope temporaries;
  auto request = std::make_unique<StatCalcSetup>();
  StatCalcSetup& r = *request;
  r.ResetRequest();
  // This test comes before any argument is read, so a code out of range gives 0 even with a
  // malformed statement.
  if (code < 1 || code > 14) return 0;
  const ArgumentForm& form = FormOf(code);
  CalcArguments args;
  int32_t result = ReadArguments(cursor, form, &args);
  if (result != 0) return static_cast<uint16_t>(result);
  // Each setter resets the request: no result of an earlier calculation
  // survives, whatever happens next.
  r.SetListPair1(args.x.folder, args.x.name, true);
  if (code != 1) r.SetListPair2(args.y.folder, args.y.name, true);
  // The address comparison works only while FormOf returns a reference; a returned copy would
  // never match.
  if (args.frequency.frequencyOne || &form == &kSinLogistic) {
    r.SetListPair3(nullptr, nullptr, true, true);
  } else {
    r.SetListPair3(args.frequency.folder, args.frequency.name, false, true);
  }
  // The names must be taken after the setters have filled them and before RunStatCalculation
  // replaces them.
  const ListPairs pairs = Remember(r);
  r.SetCalcType(code, true);
  StatSysEntry::CreateRecord(kStatSysDefaultCount);
  // The calculation graph is cleared before the run and set again only on success, so a failed
  // calculation leaves no graph of an earlier one.
  StatSysClearCalcGraph();
  result = RunStatCalculation(&r, true);
  // Results are stored only after a good calculation, and a failure of either step leads to the
  // reset below.
  if (result == 0) result = StoreStatResults(&r);
  if (result != 0) {
    StatCalcSetup::Reset();
  } else {
    const StatTokenName residual = StatResultName(0xE463);
    result = CopyResiduals(&r, kStatSystemFolder, args.residual != 0 ? residual.text : "");
    // The formula is copied only if the residual copy succeeded. A residual error does not undo
    // the rest: the names are still restored, the graph is still recorded, and the error is
    // returned at the end.
    if (result == 0) CopyRegressionToGraphFunction(r, static_cast<int32_t>(args.copyFunction), false);
    Restore(&r, pairs);
    const StatListNames lists{r.xFolder, r.xName, r.yFolder, r.yName, r.fFolder, r.fName};
    StatSysSetCalcGraph(static_cast<uint32_t>(r.type), lists);
  }
  // Success and failure both pass here. The early returns above need no release, since they leave
  // before the runner is called.
  ReleaseCalcWorkLists(&r);
  return static_cast<uint16_t>(result);
}
