// Small functions and curves for the plot framework's tests: a TZFunction
// of a C++ function on doubles (undefined where it answers NaN) and a
// Graph of two such coordinate functions.
#pragma once

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "numbers/obcd_text.h"
#include "plot/framework/graphs/graph.h"
#include "plot/framework/functions/tz_function.h"
#include "testing/bcd_literals.h"

namespace plottest {

inline double ToDouble(const OBCD& x) { return std::strtod(qvtest::Text(x).c_str(), nullptr); }

inline std::string RangeText(const OBCDRange& r) { return qvtest::Text(r.low) + " " + qvtest::Text(r.high); }

inline OBCD FromDouble(double v) {
  if (std::isnan(v)) return qvtest::Num("undef");
  if (std::isinf(v)) return qvtest::Num(v > 0 ? "inf" : "-inf");
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", v);
  return qvtest::Num(text);
}

// f through doubles; counts its evaluations.
class DoubleFunction : public TZFunction {
 public:
  explicit DoubleFunction(std::function<double(double)> fn) : f(std::move(fn)) {}
  OBCD Evaluate(OBCD x) override {
    ++evaluations;
    if ((x.b[0] >> 4) != 0) return qvtest::Num("undef");
    return FromDouble(f(ToDouble(x)));
  }
  TZFunction* Clone() const override { return new DoubleFunction(f); }
  std::function<double(double)> f;
  int evaluations = 0;
};

// The curve (x(t), y(t)).
class DoubleGraph : public Graph {
 public:
  DoubleGraph(std::function<double(double)> fx, std::function<double(double)> fy, bool ofX)
      : x_(std::move(fx)), y_(std::move(fy)), ofX_(ofX) {}
  OBCD XAt(const OBCD& t) override { return x_.Evaluate(t); }
  OBCD YAt(const OBCD& t) override { return y_.Evaluate(t); }
  bool IsFunctionOfX() override { return ofX_; }
  Graph* Clone() const override { return new DoubleGraph(x_.f, y_.f, ofX_); }

 private:
  DoubleFunction x_, y_;
  bool ofX_;
};

}  // namespace plottest
