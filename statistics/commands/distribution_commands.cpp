// The distribution commands: densities, probabilities of intervals and
// inverses of the normal, t, chi-square, F, binomial, Poisson, geometric and
// hypergeometric distributions. Their arguments are plain numbers; each
// stores "prob" or "xInv" (and the bounds of NormCD, TCD and InvNormCD).
#include "numbers/obcd.h"
#include "statistics/commands/command_frame.h"
#include "statistics/commands/stat_commands.h"
#include "statistics/distributions/binomial_distribution.h"
#include "statistics/distributions/chi_square_distribution.h"
#include "statistics/distributions/f_distribution.h"
#include "statistics/distributions/geometric_distribution.h"
#include "statistics/distributions/hypergeometric_distribution.h"
#include "statistics/distributions/normal_distribution.h"
#include "statistics/distributions/poisson_distribution.h"
#include "statistics/distributions/t_distribution.h"

namespace {

// Both tables hold argument indexes and end with -1. ReadRow looks at the first entry: -1 there
// passes 0 instead of 1 as the flag before the table.
constexpr int32_t kNoInfinity[] = {-1};
// Indexes 0 and 1 are the lower and upper bound in each command that passes this table, so those
// commands must keep the bounds as their first two arguments.
constexpr int32_t kBoundsInfinite[] = {0, 1, -1};

// Which reader a row uses.
enum class Reader { kNumbers, kNumbersInf, kCounted };

// Reads a row of count numbers (min arguments when the first is optional).
// *given is the number of arguments read.
uint16_t ReadRow(const char* cursor, Reader reader, uint32_t min, uint32_t count, const int32_t* infinities,
                 ProgArgSlot* slots, uint32_t* given) {
  // A surplus argument gives 8 with the plain reader but 45 with the other two. Beyond this check,
  // kNumbersInf and kCounted take the same path; they differ only in what the callers pass.
  uint16_t code =
      StatCheckArgumentCount(cursor, min, count, reader == Reader::kNumbers ? uint16_t{8} : uint16_t{45});
  if (code != 0) return code;
  static uint8_t work[kProgWorkSize];
  *given = count;
  if (reader == Reader::kNumbers) {
    // Five entries suit the longest row of this file, as do the five slots of the callers. A
    // longer row would need all of these arrays enlarged.
    uint8_t types[5] = {};
    return StatReadNumbers(&cursor, static_cast<uint16_t>(count), slots, types);
  }
  int32_t last = 0;
  code = StatReadNumbersCounted(&cursor, slots, work, static_cast<uint16_t>(count), infinities[0] != -1 ? 1 : 0,
                                infinities, &last);
  // The reader reports the index of the last argument, not a count: last = 2 means three arguments
  // were read.
  if (code == 0) *given = static_cast<uint32_t>(last + 1);
  if (code == 0 && *given < min) return 45;
  return code;
}

// Rows with an optional first argument (Lower): values[0] is the lower
// bound, 0 when left off.
uint16_t ReadOptionalLower(const char* cursor, uint32_t count, OBCD* values) {
  ProgArgSlot slots[5];
  uint32_t given = 0;
  // The minimum is count - 1, so only one argument can be missing and the shift below is 0 or 1.
  uint16_t code = ReadRow(cursor, Reader::kCounted, count - 1, count, kNoInfinity, slots, &given);
  if (code != 0) return code;
  // The arguments are aligned to the right end of the row. With count 4 and three given, shift is
  // 1: slots 0..2 go to values 1..3 and values[0] keeps its zero. With all four given, shift is 0
  // and the zero is overwritten.
  uint32_t shift = count - given;
  BcdSetZero(&values[0]);
  for (uint32_t i = 0; i < given; ++i) values[i + shift] = slots[i].re;
  return 0;
}

// The count serves as minimum and maximum, so no argument is optional here. On failure values is
// left untouched, and the commands therefore test the code before using it.
uint16_t ReadValues(const char* cursor, Reader reader, uint32_t count, const int32_t* infinities, OBCD* values) {
  ProgArgSlot slots[5];
  uint32_t given = 0;
  uint16_t code = ReadRow(cursor, reader, count, count, infinities, slots, &given);
  for (uint32_t i = 0; code == 0 && i < count; ++i) values[i] = slots[i].re;
  return code;
}

// A row with one result.
uint16_t FinishOne(StatCommandRun& run, uint16_t code, uint16_t token, const OBCD& value, uint32_t type) {
  // The value is read only when code is 0, so callers may pass a record field that the kernel
  // never filled in.
  if (code == 0) run.Store(token, value);
  return run.Finish(code, type, 1);
}

}  // namespace

// The run object comes first in each command: the results are already reset when an argument error
// turns up, and its destructor deletes the work lists on return. The kernel runs only on code 0.
// Note the argument order: sigma stands before mu.
uint16_t StatCmdNormPD(const char* cursor) {
  StatCommandRun run;
  OBCD v[3];
  uint16_t code = ReadValues(cursor, Reader::kNumbersInf, 3, kNoInfinity, v);
  StatNormalRecord r;
  if (code == 0) {
    r.setup = StatSetupWord();
    r.x = v[0], r.sigma = v[1], r.mu = v[2];
    code = StatNormalPdf(0, &r);
  }
  return FinishOne(run, code, kResProb, r.density, 118);
}

// Both bounds come first and are read with kBoundsInfinite, then sigma and mu.
uint16_t StatCmdNormCD(const char* cursor) {
  StatCommandRun run;
  OBCD v[4];
  uint16_t code = ReadValues(cursor, Reader::kNumbersInf, 4, kBoundsInfinite, v);
  StatNormalRecord r;
  if (code == 0) {
    r.setup = StatSetupWord();
    r.lower = v[0], r.upper = v[1], r.sigma = v[2], r.mu = v[3];
    code = StatNormalCdf(0, &r);
  }
  if (code == 0) {
    run.Store(kResProb, r.p);
    // The z bounds are stored with skipIfError, so a bound whose z value is an error is left out
    // while the probability before it is kept.
    run.Store(kResZLower, r.zLow, true);
    run.Store(kResZUpper, r.zUp, true);
  }
  return run.Finish(code, 119, 1);
}

// The keyword "InvNorm" leads here too. The tail text stands before the numbers, so ReadValues
// cannot be used: the count check covers all four arguments, and three numbers are left after the
// text.
uint16_t StatCmdInvNormCD(const char* cursor) {
  StatCommandRun run;
  int32_t tail = 0;
  uint16_t code = StatCheckArgumentCount(cursor, 4, 4, 8);
  // The last argument, true, asks for a tail text; the tests with a condition pass false to the
  // same reader.
  if (code == 0) code = StatReadConditionArgument(&cursor, &tail, true);
  OBCD v[3];
  if (code == 0) {
    ProgSkipSeparator(&cursor);
    ProgArgSlot slots[3];
    uint8_t types[3];
    code = StatReadNumbers(&cursor, 3, slots, types);
    for (int i = 0; i < 3; ++i) v[i] = slots[i].re;
  }
  StatNormalRecord r;
  if (code == 0) {
    r.setup = StatSetupWord();
    r.tail = tail, r.area = v[0], r.sigma = v[1], r.mu = v[2];
    code = StatInvNormalCdf(0, &r);
  }
  if (code == 0) {
    run.Store(kResX1InvN, r.x1);
    // Only the center tail has two boundaries. The detail word given to Finish has to change with
    // the same test, as it does below.
    if (tail == kStatTailCenter) run.Store(kResX2InvN, r.x2);
  }
  return run.Finish(code, 120, tail == kStatTailCenter ? 0x21 : 0x11);
}

uint16_t StatCmdTPD(const char* cursor) {
  StatCommandRun run;
  OBCD v[2];
  uint16_t code = ReadValues(cursor, Reader::kNumbersInf, 2, kNoInfinity, v);
  StatTRecord r;
  if (code == 0) {
    r.setup = StatSetupWord();
    r.x = v[0], r.df = v[1];
    code = StatTPdf(&r);
  }
  return FinishOne(run, code, kResProb, r.density, 121);
}

// The bounds are stored without skipIfError, unlike the z bounds of StatCmdNormCD, so an error
// value in one of them is not passed over.
uint16_t StatCmdTCD(const char* cursor) {
  StatCommandRun run;
  OBCD v[3];
  uint16_t code = ReadValues(cursor, Reader::kNumbersInf, 3, kBoundsInfinite, v);
  StatTRecord r;
  if (code == 0) {
    r.setup = StatSetupWord();
    r.lower = v[0], r.upper = v[1], r.df = v[2];
    code = StatTCdf(&r);
  }
  if (code == 0) {
    run.Store(kResProb, r.probability);
    run.Store(kResTLower, r.lowerBound);
    run.Store(kResTUpper, r.upperBound);
  }
  return run.Finish(code, 122, 1);
}

// As in the other density commands, kNoInfinity is passed, so x gets no infinity handling from the
// reader.
uint16_t StatCmdChiPD(const char* cursor) {
  StatCommandRun run;
  OBCD v[2];
  uint16_t code = ReadValues(cursor, Reader::kNumbersInf, 2, kNoInfinity, v);
  StatChiSquareRecord r;
  if (code == 0) {
    r.setup = StatSetupWord();
    r.x = v[0], r.df = v[1];
    code = StatChiSquarePdf(&r);
  }
  return FinishOne(run, code, kResProb, r.density, 124);
}

// Only the probability is stored; the bounds are used as kernel input and, unlike those of
// StatCmdTCD, do not become results.
uint16_t StatCmdChiCD(const char* cursor) {
  StatCommandRun run;
  OBCD v[3];
  uint16_t code = ReadValues(cursor, Reader::kNumbersInf, 3, kBoundsInfinite, v);
  StatChiSquareRecord r;
  if (code == 0) {
    r.setup = StatSetupWord();
    r.lower = v[0], r.upper = v[1], r.df = v[2];
    code = StatChiSquareCdf(&r);
  }
  return FinishOne(run, code, kResProb, r.probability, 125);
}

// The numerator degrees of freedom come before the denominator ones, here and in StatCmdFCD.
uint16_t StatCmdFPD(const char* cursor) {
  StatCommandRun run;
  OBCD v[3];
  uint16_t code = ReadValues(cursor, Reader::kNumbersInf, 3, kNoInfinity, v);
  StatFRecord r;
  if (code == 0) {
    r.setup = StatSetupWord();
    r.x = v[0], r.ndf = v[1], r.ddf = v[2];
    code = StatFPdf(&r);
  }
  return FinishOne(run, code, kResProb, r.density, 126);
}

// All four arguments are needed: the two bounds at indexes 0 and 1, as kBoundsInfinite expects,
// then the two degrees of freedom.
uint16_t StatCmdFCD(const char* cursor) {
  StatCommandRun run;
  OBCD v[4];
  uint16_t code = ReadValues(cursor, Reader::kNumbersInf, 4, kBoundsInfinite, v);
  StatFRecord r;
  if (code == 0) {
    r.setup = StatSetupWord();
    r.lower = v[0], r.upper = v[1], r.ndf = v[2], r.ddf = v[3];
    code = StatFCdf(&r);
  }
  return FinishOne(run, code, kResProb, r.probability, 127);
}

// The arguments are x, n and p in that order, and x cannot be left off; only the interval commands
// that use ReadOptionalLower accept a shorter row.
uint16_t StatCmdBinomialPD(const char* cursor) {
  StatCommandRun run;
  OBCD v[3];
  uint16_t code = ReadValues(cursor, Reader::kNumbersInf, 3, kNoInfinity, v);
  StatBinomialRecord r;
  if (code == 0) {
    r.setup = StatSetupWord();
    r.x = v[0], r.n = v[1], r.p = v[2];
    code = StatBinomialPdf(&r);
  }
  return FinishOne(run, code, kResProb, r.result, 128);
}

// Takes three or four arguments. With three, ReadOptionalLower moves them to v[1]..v[3] and v[0]
// is 0, so the kernel call is the same in both cases.
uint16_t StatCmdBinomialCD(const char* cursor) {
  StatCommandRun run;
  // Starting from zero gives FinishOne a defined value to refer to when reading fails and the
  // kernel is skipped.
  OBCD v[4], out{};
  uint16_t code = ReadOptionalLower(cursor, 4, v);
  if (code == 0) code = StatBinomialCdf(&v[0], v[1], v[2], v[3], &out);
  return FinishOne(run, code, kResProb, out, 129);
}

uint16_t StatCmdPoissonPD(const char* cursor) {
  StatCommandRun run;
  OBCD v[2];
  uint16_t code = ReadValues(cursor, Reader::kNumbersInf, 2, kNoInfinity, v);
  StatPoissonRecord r;
  if (code == 0) {
    r.setup = StatSetupWord();
    r.x = v[0], r.mu = v[1];
    code = StatPoissonPdf(&r);
  }
  return FinishOne(run, code, kResProb, r.result, 130);
}

// Takes two or three arguments: with two, they become v[1] and v[2], and the interval starts at 0.
uint16_t StatCmdPoissonCD(const char* cursor) {
  StatCommandRun run;
  OBCD v[3], out{};
  uint16_t code = ReadOptionalLower(cursor, 3, v);
  if (code == 0) code = StatPoissonCdf(&v[0], v[1], v[2], &out);
  return FinishOne(run, code, kResProb, out, 131);
}

uint16_t StatCmdGeoPD(const char* cursor) {
  StatCommandRun run;
  OBCD v[2];
  uint16_t code = ReadValues(cursor, Reader::kNumbersInf, 2, kNoInfinity, v);
  StatGeometricRecord r;
  if (code == 0) {
    r.setup = StatSetupWord();
    r.x = v[0], r.p = v[1];
    code = StatGeometricPdf(0, &r);
  }
  return FinishOne(run, code, kResProb, r.result, 132);
}

// Takes two or three arguments, and the lower bound is 0 when left off, as in StatCmdPoissonCD.
uint16_t StatCmdGeoCD(const char* cursor) {
  StatCommandRun run;
  OBCD v[3], out{};
  uint16_t code = ReadOptionalLower(cursor, 3, v);
  if (code == 0) code = StatGeometricCdf(&v[0], v[1], v[2], &out);
  return FinishOne(run, code, kResProb, out, 133);
}

// The inverse commands from here on use the plain reader, so a surplus argument gives 8 where the
// density commands give 45. Their result goes to kResXInv instead of kResProb.
uint16_t StatCmdInvChiCD(const char* cursor) {
  StatCommandRun run;
  OBCD v[2], out{};
  uint16_t code = ReadValues(cursor, Reader::kNumbers, 2, kNoInfinity, v);
  if (code == 0) code = StatInvChiSquareCdf(v[0], v[1], &out);
  return FinishOne(run, code, kResXInv, out, 134);
}

uint16_t StatCmdInvTCD(const char* cursor) {
  StatCommandRun run;
  OBCD v[2], out{};
  uint16_t code = ReadValues(cursor, Reader::kNumbers, 2, kNoInfinity, v);
  if (code == 0) code = StatInvTCdf(v[0], v[1], &out);
  return FinishOne(run, code, kResXInv, out, 135);
}

// The kernel receives the three numbers in the order they were typed, so the statement's argument
// order is the kernel's parameter order.
uint16_t StatCmdInvFCD(const char* cursor) {
  StatCommandRun run;
  OBCD v[3], out{};
  uint16_t code = ReadValues(cursor, Reader::kNumbers, 3, kNoInfinity, v);
  if (code == 0) code = StatInvFCdf(v[0], v[1], v[2], &out);
  return FinishOne(run, code, kResXInv, out, 136);
}

uint16_t StatCmdInvBinomialCD(const char* cursor) {
  StatCommandRun run;
  OBCD v[3], out{};
  uint16_t code = ReadValues(cursor, Reader::kNumbers, 3, kNoInfinity, v);
  if (code == 0) code = StatInvBinomialCdf(v[0], v[1], v[2], &out);
  return FinishOne(run, code, kResXInv, out, 137);
}

uint16_t StatCmdInvPoissonCD(const char* cursor) {
  StatCommandRun run;
  OBCD v[2], out{};
  uint16_t code = ReadValues(cursor, Reader::kNumbers, 2, kNoInfinity, v);
  if (code == 0) code = StatInvPoissonCdf(v[0], v[1], &out);
  return FinishOne(run, code, kResXInv, out, 138);
}

uint16_t StatCmdInvGeoCD(const char* cursor) {
  StatCommandRun run;
  OBCD v[2], out{};
  uint16_t code = ReadValues(cursor, Reader::kNumbers, 2, kNoInfinity, v);
  if (code == 0) code = StatInvGeometricCdf(v[0], v[1], &out);
  return FinishOne(run, code, kResXInv, out, 139);
}

// All four numbers are required and go to the kernel in typed order. This density uses the plain
// reader, so five arguments give 8, while too many for StatCmdBinomialPD give 45.
uint16_t StatCmdhypergeoPD(const char* cursor) {
  StatCommandRun run;
  OBCD v[4], out{};
  uint16_t code = ReadValues(cursor, Reader::kNumbers, 4, kNoInfinity, v);
  if (code == 0) code = StatHypergeometricPdf(v[0], v[1], v[2], v[3], &out);
  return FinishOne(run, code, kResProb, out, 140);
}

// The first argument cannot be left off here, unlike in the binomial, Poisson and geometric
// interval commands: ReadValues asks for exactly five, and four arguments give 45 instead of a
// lower bound of 0.
uint16_t StatCmdhypergeoCD(const char* cursor) {
  StatCommandRun run;
  OBCD v[5], out{};
  uint16_t code = ReadValues(cursor, Reader::kCounted, 5, kNoInfinity, v);
  if (code == 0) code = StatHypergeometricCdf(&v[0], v[1], v[2], v[3], v[4], &out);
  return FinishOne(run, code, kResProb, out, 141);
}

// Takes one argument fewer than StatCmdhypergeoCD and stores the inverse, not a probability.
uint16_t StatCmdInvHypergeoCD(const char* cursor) {
  StatCommandRun run;
  OBCD v[4], out{};
  uint16_t code = ReadValues(cursor, Reader::kNumbers, 4, kNoInfinity, v);
  if (code == 0) code = StatInvHypergeometricCdf(v[0], v[1], v[2], v[3], &out);
  return FinishOne(run, code, kResXInv, out, 142);
}
