// The handlers of the 43 Program statistics commands (42 handlers:
// StatCmdInvNormCD serves InvNorm and InvNormCD). Each takes the statement
// cursor just behind its command token and returns a calculator error code;
// on success the results are numeric variables of the folder "system"
// named by their tokens, "STATCALC" names the calculation.
#pragma once

#include <cstdint>

using StatCommandHandler = uint16_t (*)(const char* cursor);

#define QV_STAT_COMMANDS(X)                                                                              \
  X(0xE898, OneSampleZTest) X(0xE899, TwoSampleZTest) X(0xE89A, OnePropZTest) X(0xE89B, TwoPropZTest)      \
  X(0xE89C, OneSampleTTest) X(0xE89D, TwoSampleTTest) X(0xE89E, LinRegTTest) X(0xE89F, ChiTest)            \
  X(0xE8A0, TwoSampleFTest) X(0xE8A1, OneWayANOVA) X(0xE8A2, TwoWayANOVA) X(0xE8A3, OneSampleZInt)         \
  X(0xE8A4, TwoSampleZInt) X(0xE8A5, OnePropZInt) X(0xE8A6, TwoPropZInt) X(0xE8A7, OneSampleTInt)          \
  X(0xE8A8, TwoSampleTInt) X(0xE8A9, NormPD) X(0xE8AA, NormCD) X(0xE8AC, TPD) X(0xE8AD, TCD)               \
  X(0xE8AE, ChiPD) X(0xE8AF, ChiCD) X(0xE8B0, FPD) X(0xE8B1, FCD) X(0xE8B2, BinomialPD)                    \
  X(0xE8B3, BinomialCD) X(0xE8B4, PoissonPD) X(0xE8B5, PoissonCD) X(0xE8B6, GeoPD) X(0xE8B7, GeoCD)        \
  X(0xE922, InvChiCD) X(0xE923, InvTCD) X(0xE924, InvFCD) X(0xE925, InvBinomialCD)                         \
  X(0xE926, InvPoissonCD) X(0xE927, InvGeoCD) X(0xE928, InvNormCD) X(0xE92B, hypergeoPD)                   \
  X(0xE92C, hypergeoCD) X(0xE92D, InvHypergeoCD) X(0xE934, ChiGOFTest)

#define QV_DECLARE_STAT_COMMAND(token, name) uint16_t StatCmd##name(const char* cursor);
QV_STAT_COMMANDS(QV_DECLARE_STAT_COMMAND)
#undef QV_DECLARE_STAT_COMMAND

struct StatCommandEntry {
  uint16_t token;
  const char* keyword;
  StatCommandHandler handler;
};

// The 43 tokens in token order (InvNorm, 0xE8AB, included).
const StatCommandEntry* StatCommandTable(uint32_t* count);
// The entry of a keyword (exact spelling), or null.
const StatCommandEntry* StatFindCommand(const char* keyword);
