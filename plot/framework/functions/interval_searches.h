// The two search states of the finders and their evaluators. A search
// moves its points (bisection: three, golden section: four) and asks its
// evaluator, once a pass, which part of the interval to keep (side 0 the
// left, 1 the right) and whether to stop: 0 go on, 1 failed or nothing
// found, 2 found. A search also ends, answering 1, after 200 passes, when
// its points no longer differ in fifteen digits (a tolerance below the
// resolution of the interval) or on Break.
#pragma once

#include <cstdint>

#include "plot/framework/functions/tz_function.h"

// Search results.
enum : int32_t {
  kSearchGoOn = 0,
  kSearchNotFound = 1,
  kSearchFound = 2,
};

struct BisectionSearch;
struct GoldenSectionSearch;

class BisectionEvaluator {
 public:
  virtual int32_t Evaluate(BisectionSearch& s, int32_t& side) = 0;
  virtual ~BisectionEvaluator() = default;
};

class GoldenSectionEvaluator {
 public:
  virtual int32_t Evaluate(GoldenSectionSearch& s, int32_t& side) = 0;
  virtual ~GoldenSectionEvaluator() = default;
};

struct BisectionSearch {
  // Evaluates the end values.
  BisectionSearch(TZFunction* f, OBCD lo, OBCD hi, BisectionEvaluator* e);
  BisectionSearch(OBCD lo, OBCD hi, OBCD ylo, OBCD yhi, TZFunction* f, BisectionEvaluator* e);
  // Two functions; zs keeps the second's end values.
  BisectionSearch(OBCD lo, OBCD hi, OBCD ylo, OBCD yhi, OBCD zlo, OBCD zhi, TZFunction* f, TZFunction* g,
                  BisectionEvaluator* e);
  int32_t Run();

  OBCD xs[3]{};
  OBCD ys[3]{};
  OBCD zs[3]{};
  TZFunction* function;
  TZFunction* secondFunction = nullptr;
  bool hasSecond = false;
  BisectionEvaluator* evaluator;
};

struct GoldenSectionSearch {
  GoldenSectionSearch(OBCD a, OBCD b, TZFunction* f, GoldenSectionEvaluator* e);
  GoldenSectionSearch(OBCD a, OBCD x1, OBCD b, TZFunction* f, GoldenSectionEvaluator* e);
  GoldenSectionSearch(OBCD a, OBCD x1, OBCD b, OBCD ya, OBCD y1, OBCD yb, TZFunction* f, GoldenSectionEvaluator* e);
  int32_t Run();

  // a, x1, x2, b.
  OBCD xs[4]{};
  OBCD ys[4]{};
  TZFunction* function;
  GoldenSectionEvaluator* evaluator;
};

// A root: stops on |y1| < yTolerance or a bracket narrower than xTolerance;
// fails on a value that is no finite number.
class RootEvaluator : public BisectionEvaluator {
 public:
  RootEvaluator(OBCD x, OBCD y) : xTolerance(x), yTolerance(y) {}
  int32_t Evaluate(BisectionSearch& s, int32_t& side) override;
  OBCD xTolerance, yTolerance;
};

// Where the function's defined part ends.
class DomainBoundaryEvaluator : public BisectionEvaluator {
 public:
  explicit DomainBoundaryEvaluator(OBCD t) : tolerance(t) {}
  int32_t Evaluate(BisectionSearch& s, int32_t& side) override;
  OBCD tolerance;
};

// The same for a point of two coordinate functions.
class GeometricDomainBoundaryEvaluator : public BisectionEvaluator {
 public:
  explicit GeometricDomainBoundaryEvaluator(OBCD t) : tolerance(t) {}
  int32_t Evaluate(BisectionSearch& s, int32_t& side) override;
  OBCD tolerance;
};

// A pole with opposite rises on its two sides: the rise must keep growing.
class TwoSidedAsymptoteEvaluator : public BisectionEvaluator {
 public:
  TwoSidedAsymptoteEvaluator(OBCD j, OBCD t, int32_t d);
  int32_t Evaluate(BisectionSearch& s, int32_t& side) override;
  OBCD jump, tolerance, direction;
};

// A maximum (sense +1) or minimum (−1).
class OptimumEvaluator : public GoldenSectionEvaluator {
 public:
  OptimumEvaluator(OBCD t, OBCD s) : tolerance(t), sense(s) {}
  int32_t Evaluate(GoldenSectionSearch& s, int32_t& side) override;
  OBCD tolerance, sense;
};

// A point where a dip (direction −1) or hump (+1) reaches zero.
class SignChangeEvaluator : public GoldenSectionEvaluator {
 public:
  SignChangeEvaluator(OBCD t, OBCD d) : tolerance(t), direction(d) {}
  int32_t Evaluate(GoldenSectionSearch& s, int32_t& side) override;
  OBCD tolerance, direction;
};

// A pole on one side: the curvature must keep growing.
class OneSidedAsymptoteEvaluator : public GoldenSectionEvaluator {
 public:
  OneSidedAsymptoteEvaluator(OBCD t, OBCD j, int32_t d);
  int32_t Evaluate(GoldenSectionSearch& s, int32_t& side) override;
  OBCD tolerance, jump, direction;
};
