// The finders of roots (bisection inside brackets that a walk over the
// defined interval finds), of extrema (golden section inside the windows
// where the middle value is the largest or smallest), of the ends of a
// function's defined part, and the root search that widens its interval.
// Results: 2 found, 1 not found.
#pragma once

#include <cstdint>

#include "geometry/math/obcd_range.h"
#include "plot/framework/functions/interval_searches.h"

class RootFinder {
 public:
  virtual int32_t FindInBracket(OBCD a, OBCD b, OBCD& x) = 0;
  virtual ~RootFinder() = default;
};

class BisectionRootFinder : public RootFinder {
 public:
  BisectionRootFinder(TZFunction* f, OBCD lo, OBCD hi, OBCD xTol, OBCD yTol)
      : function(f), xTolerance(xTol), yTolerance(yTol), range(lo, hi) {}
  // Bisection on [a, b]; without a sign change it ends at b with code 2.
  int32_t FindInBracket(OBCD a, OBCD b, OBCD& x) override;
  // The first bracket of a sign change, or of a dip or hump that reaches zero.
  int32_t FindBracket(OBCDRange& out);
  int32_t FindRoot(OBCD& x);

  TZFunction* function;
  OBCD xTolerance;
  OBCD yTolerance;
  OBCDRange range;
};

class MinFinder {
 public:
  virtual int32_t FindInBracket(OBCD a, OBCD m, OBCD b, OBCD& x, OBCD& y) = 0;
  virtual ~MinFinder() = default;
};

class GoldenSectionMinFinder : public MinFinder {
 public:
  // sense +1 maxima, −1 minima.
  GoldenSectionMinFinder(TZFunction* f, OBCD lo, OBCD hi, int32_t s, OBCD tol)
      : function(f), tolerance(tol), range(lo, hi), sense(s) {}
  int32_t FindInBracket(OBCD a, OBCD m, OBCD b, OBCD& x, OBCD& y) override;
  // 2 with the best interior extremum, or 1 with the better end point of
  // the defined interval.
  int32_t FindExtremum(OBCD& x, OBCD& y);

  TZFunction* function;
  OBCD tolerance;
  OBCDRange range;
  int32_t sense;
};

class UnknownDomainRootFinder {
 public:
  UnknownDomainRootFinder(TZFunction* f, OBCD lo, OBCD hi, OBCD xTol, OBCD yTol, int32_t tries, OBCD grow)
      : function(f), xTolerance(xTol), yTolerance(yTol), range(lo, hi), attempts(tries), growth(grow) {}
  virtual int32_t FindRoot(OBCD lo, OBCD hi, OBCD xTol, OBCD yTol, OBCD& x) = 0;
  virtual ~UnknownDomainRootFinder() = default;
  // Up to `attempts` searches, the interval and the tolerances grown by
  // `growth` about the centre after each failure; the last code.
  int32_t FindRootWidening(OBCD& x);

  TZFunction* function;
  OBCD xTolerance;
  OBCD yTolerance;
  OBCDRange range;
  int32_t attempts;
  OBCD growth;
};

class UnknownDomainBisectionRootFinder : public UnknownDomainRootFinder {
 public:
  UnknownDomainBisectionRootFinder(TZFunction* f, OBCD lo, OBCD hi, OBCD xTol, OBCD yTol, int32_t tries, OBCD grow)
      : UnknownDomainRootFinder(f, lo, hi, xTol, yTol, tries, grow), finder(f, lo, hi, xTol, yTol) {}
  int32_t FindRoot(OBCD lo, OBCD hi, OBCD xTol, OBCD yTol, OBCD& x) override;

  BisectionRootFinder finder;
};

// The part of [lo, hi] where f is defined, ending at points found defined.
OBCDRange FindDefinedInterval(TZFunction& f, OBCD lo, OBCD hi, OBCD tolerance);
