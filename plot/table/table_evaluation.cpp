#include "plot/table/table_evaluation.h"

#include <string>

#include "algebra/core/entries/points/point_evaluation.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "numbers/rounding.h"
#include "plot/graphwindow/engine/graph_sweep_curve.h"
#include "plot/table/function_image.h"
#include "system/setup_flags.h"

namespace graphtable {

namespace {

constexpr uint8_t kSetupAngle = 2;

bool Finite(const OBCD& v) { return BcdClassify(&v) == kBcdClassFinite; }

OBCD Undefined() {
  OBCD u{};
  BcdSetUndefined(&u);
  return u;
}

// One parsed text and the variable it is a function of.
struct Curve {
  ParsedImage image;
  const char* variable;

  // The value at v; undefined where the kernel says so; *code another
  // failure.
  OBCD At(const OBCD& v, int32_t* code) const {
    CasNumberRecord record{};
    record.re = v;
    const uint32_t status = CasEvaluateFunctionAt(image.get(), variable, &record, 0, 0);
    CasHeapReset();
    if (status == 0) return record.re;
    if (!IsUndefinedSampleCode(status)) *code = static_cast<int32_t>(status);
    return Undefined();
  }

  // The derivative at v: the central quotients D(h), D(h/2), D(h/4)
  // extrapolated to a zero step (two Richardson steps, error of order h^6).
  OBCD Slope(const OBCD& v, int32_t* code) const {
    OBCD scale = ObcdAbs(v);
    if (ObcdLess(scale, 1)) scale = ObcdFromInt(1);
    OBCD h = ObcdDivideByInt(scale, 100);
    OBCD d[3];
    for (OBCD& quotient : d) {
      const OBCD up = At(ObcdPlus(v, h), code);
      const OBCD down = At(ObcdMinus(v, h), code);
      if (!Finite(up) || !Finite(down)) return Undefined();
      quotient = ObcdDivide(ObcdMinus(up, down), ObcdTimesInt(h, 2));
      h = ObcdDivideByInt(h, 2);
    }
    const OBCD first = ObcdDivideByInt(ObcdMinus(ObcdTimesInt(d[1], 4), d[0]), 3);
    const OBCD second = ObcdDivideByInt(ObcdMinus(ObcdTimesInt(d[2], 4), d[1]), 3);
    OBCD slope = ObcdDivideByInt(ObcdMinus(ObcdTimesInt(second, 16), first), 15);
    // The extrapolation is good to about 12 digits: 11 are kept, so that an
    // exact slope such as −1 shows as −1.
    BcdRoundSignificant(&slope, 11);
    ObcdNormalize(slope);
    return slope;
  }
};

// dy/dx from the two rates; undefined where dx is 0.
OBCD Ratio(const OBCD& dy, const OBCD& dx) {
  if (!Finite(dy) || !Finite(dx) || ObcdIsZero(dx)) return Undefined();
  return ObcdDivide(dy, dx);
}

// sin and cos of an angle in the current unit, and radians per unit.
void AngleParts(const OBCD& theta, OBCD* s, OBCD* c, OBCD* perUnit) {
  const uint8_t unit = shell::GetSetupFlag(kSetupAngle);
  if (unit == 0) {
    *s = ObcdSinDeg(theta);
    *c = ObcdCosDeg(theta);
    *perUnit = ObcdDivideByInt(ObcdPiValue(), 180);
    return;
  }
  *perUnit = unit == 2 ? ObcdDivideByInt(ObcdPiValue(), 200) : ObcdFromInt(1);
  const OBCD radians = ObcdMultiply(theta, *perUnit);
  *s = ObcdSin(radians);
  *c = ObcdCos(radians);
}

}  // namespace

int32_t EvaluateTableFunction(const PlotGraphRecord& function, const OBCD& v, uint32_t derivative, OBCD out[5]) {
  const bool inT = (function.typeFlags & kGraphInT) != 0;
  const bool parametric = inT && (function.typeFlags & kGraphParametric) != 0;
  const char* variable = !inT ? ((function.typeFlags & kGraphFunctionOfY) != 0 ? "y" : "x")
                         : parametric ? "t"
                                      : "\xED\x6E";
  int32_t code = 0;
  Curve first{ParseFunctionImage(function.text, &code), variable};
  if (code != 0) return code;
  out[0] = first.At(v, &code);
  if (code != 0) return code;
  if (parametric) {
    Curve second{ParseFunctionImage(function.second, &code), variable};
    if (code != 0) return code;
    out[1] = second.At(v, &code);
    if (code == 0 && derivative != 0) {
      out[2] = first.Slope(v, &code);
      out[3] = second.Slope(v, &code);
      out[4] = Ratio(out[3], out[2]);
    }
    return code;
  }
  if (derivative == 0) return 0;
  out[1] = Finite(out[0]) ? first.Slope(v, &code) : Undefined();
  if (code == 0 && inT) {
    // Polar: x = r cos θ, y = r sin θ, so dy/dx = (r′ sin θ + r k cos θ) / (r′ cos θ − r k sin θ).
    OBCD s{}, c{}, k{};
    AngleParts(v, &s, &c, &k);
    const OBCD rk = ObcdMultiply(out[0], k);
    const OBCD dy = ObcdPlus(ObcdMultiply(out[1], s), ObcdMultiply(rk, c));
    const OBCD dx = ObcdMinus(ObcdMultiply(out[1], c), ObcdMultiply(rk, s));
    out[2] = Ratio(dy, dx);
  }
  return code;
}

}  // namespace graphtable
