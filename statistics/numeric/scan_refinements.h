// The scanning root finder's state and the refinements it calls at a
// bracket or an extremum: bisection, the extremum search, the edge of the
// domain, the slope, registration of a root and the integer search. Shared
// by scan_root_finder.cpp (the walk) and scan_refinements.cpp; not used
// elsewhere.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"
#include "statistics/numeric/scan_root_finder.h"

struct NumSolveScanState {
  const uint8_t* f;
  const uint8_t* right;
  const uint8_t* variable;
  OBCD lower, upper;
  uint8_t angleUnit, complexMode;
  uint16_t kind;
  const OBCD* tolerance;
  OBCD* start;
  OBCD* results;
  uint32_t* count;
  uint32_t evaluations = 0;
  uint16_t stopCode = 0;   // 1 or 4: returned at once
  bool exhausted = false;  // the evaluations ran out
  int direction = 0;
  int lastDirection = 0;
  bool hasPending = false;
  OBCD pending{};
  int wiggles = 0;
  int episodes = 0;        // walks around undefined points since the last root
  bool resumed = false;    // the upward scan from the pending point

  bool Stopped() const { return stopCode != 0 || exhausted; }
};

// Outcomes of a registration.
enum NumSolveOutcome : uint16_t {
  kNumSolveDropped = 0,
  kNumSolveAdded = 1,
  kNumSolveStopDirection = 2,
  kNumSolveFinish = 3,
  kNumSolveEndDirection = 4,
  kNumSolveDuplicate = 5,
};

// f at x counted against the limit; false when the search must stop (a
// Break, memory, or no evaluations left). *out may be undefined or an
// error value for a point where f is not defined.
bool NumSolveScanEvaluate(NumSolveScanState& s, const OBCD& x, OBCD* out);
// The same with the built-in number engine, for tidy candidates.
bool NumSolveScanEvaluateBuiltin(NumSolveScanState& s, const OBCD& x, OBCD* out);
// The one-sided slope at x (towards the part already scanned first); *out
// undefined when no neighbour is defined. false when stopped.
bool NumSolveScanSlope(NumSolveScanState& s, const OBCD& x, const OBCD& fx, OBCD* out, int direction);
// 0 exact zero at *out, 27 none (*out the last midpoint), 17 an undefined
// midpoint; 1 or 4 when stopped.
uint16_t NumSolveBisect(NumSolveScanState& s, OBCD a, OBCD fa, OBCD b, OBCD fb, OBCD* out);
// mode 0 bracket [a, b], mode 1 around the point a. 0 with the extremum (or
// a tidy zero near it) in *out, 18 when an evaluation failed.
uint16_t NumSolveExtremum(NumSolveScanState& s, uint16_t mode, OBCD a, OBCD b, OBCD* out, uint16_t signMode);
// defined is a point where f is finite, undefined one where it is not: 20
// halvings; *edge the defined end, *fEdge its value. 0 or 18.
uint16_t NumSolveDomainEdge(NumSolveScanState& s, OBCD defined, OBCD undefined, OBCD* edge, OBCD* fEdge);
// Registers the root x (tidied in place); an outcome above.
uint16_t NumSolveRegisterRoot(NumSolveScanState& s, OBCD* x);
// The bounded solver in mode 1 on the bracket (either order) from start;
// true with the root when it answers 0. false otherwise (stopCode set for
// a Break or memory).
bool NumSolveBoundedInBracket(NumSolveScanState& s, const OBCD& a, const OBCD& b, const OBCD& from, OBCD* root,
                              uint16_t* result);
// The integers 0..300 inside the bounds; always 0.
uint16_t NumSolveScanIntegers(NumSolveScanState& s);
