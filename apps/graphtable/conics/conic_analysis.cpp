/*
 * Classifies a conic equation with the kernel's conicsForm and computes its features: focus,
 * vertex, directrix, asymptotes, intercepts and the like. ClassifyConic yields the kind and six
 * coefficients. ComputeConicCommand then either sends intercepts and Cal commands to Query, which
 * has the kernel solve the equation as text, or loads the coefficients into ConicTerms, turns the
 * axes with Rotate and applies the formulas for the kind. Answers are collected in a ConicResult.
 * The kernel's mode, angle unit and name bindings are global state, so scope objects change them
 * and put them back, and Parse follows g_lineNames while a line is built.
 */
#include "apps/graphtable/conics/conic_analysis.h"

#include <algorithm>
#include <cstdlib>

#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/entries/expressions/qv_expression.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/tree/opcodes.h"
#include "apps/graphtable/conics/conic_tables.h"
#include "plot/table/dialogs/input_text_conversions.h"
#include "storage/objects/qv_string.h"
#include "system/setup_flags.h"

namespace {

// Restores the Decimal mode and the bindings on every exit.
class StandardModeScope {
 public:
  StandardModeScope() : decimal_(CasGetDecimalMode() == 1) {
    if (decimal_) CasSetDecimalMode(0);
  }
  ~StandardModeScope() {
    if (decimal_) CasSetDecimalMode(1);
  }
  // Copying is ruled out because a second destructor would restore the mode again, possibly while
  // the first scope still needs it off.
  StandardModeScope(const StandardModeScope&) = delete;
  StandardModeScope& operator=(const StandardModeScope&) = delete;

 private:
  bool decimal_;
};

// The turn angle is computed and used in radians: the kernel's tan⁻¹ and
// cos of the expression operations would otherwise meet in different units
// under Degree or Grad, and the turned coefficients would be wrong. The
// angle unit comes back on every exit.
class RadianScope {
 public:
  RadianScope() : unit_(shell::GetSetupFlag(kAngleUnitFlag)) {
    // Nothing is written when the unit is already radians; the destructor makes the same test on
    // the saved unit, so the two always pair up.
    if (unit_ != 1) shell::SetSetupFlag(kAngleUnitFlag, 1);
  }
  ~RadianScope() {
    if (unit_ != 1) shell::SetSetupFlag(kAngleUnitFlag, unit_);
  }
  RadianScope(const RadianScope&) = delete;
  RadianScope& operator=(const RadianScope&) = delete;

 private:
  static constexpr uint32_t kAngleUnitFlag = 2;
  uint8_t unit_;
};

// Keeps x and y names while a line's formula is built: each expression
// operation is evaluated at once, and a number stored in x would otherwise
// take the name's place (y = 3·x/2 + 1 shown as y = 23/2 with 7 in x).
// Parsing a text clears the kernel's bindings, so Parse binds them again
// while the scope lasts.
bool g_lineNames = false;

class LineNamesScope {
 public:
  // With bind false the whole scope does nothing, so ComputeConicCommand can declare it for every
  // command. Scopes must not be nested with bind true: the inner destructor would drop the flag
  // and the bindings while the outer one still needs them.
  explicit LineNamesScope(bool bind) : bind_(bind) {
    if (!bind_) return;
    g_lineNames = true;
    CasBindXY();
  }
  ~LineNamesScope() {
    if (!bind_) return;
    g_lineNames = false;
    CasClearBindings();
  }
  LineNamesScope(const LineNamesScope&) = delete;
  LineNamesScope& operator=(const LineNamesScope&) = delete;

 private:
  bool bind_;
};

// Keeps x and y as unknowns during a solve query. The destructor clears all bindings, so this must
// not be opened inside an active LineNamesScope; ComputeConicCommand returns from Query before it
// creates one.
class BoundQueryScope {
 public:
  BoundQueryScope() {
    CasSetInternalEvaluation(1);
    CasBindXY();
  }
  ~BoundQueryScope() {
    CasClearBindings();
    CasSetInternalEvaluation(0);
  }
  BoundQueryScope(const BoundQueryScope&) = delete;
  BoundQueryScope& operator=(const BoundQueryScope&) = delete;
};

std::string TextOf(const QVString& text) { return text.Text() != nullptr ? text.Text() : ""; }

// Evaluates a text in the kernel and returns its result as text. On a nonzero status, from the
// evaluation or from the conversion to text, *out is left as it was.
int32_t EvaluateToText(const std::string& text, std::string* out) {
  int32_t status = 0;
  uint32_t errorPos = 0;
  QVExpression expression(QVString(text.c_str()), &status, 1, &errorPos, 1);
  if (status != 0) return status;
  QVString shown;
  int32_t textStatus = 0;
  expression.GetText(&shown, &textStatus);
  if (textStatus != 0) return textStatus;
  *out = TextOf(shown);
  return 0;
}

// Returns an element of a kernel list given as text, counted from 0. A null text becomes an empty
// string, which Query reads as "no such solution".
std::string Element(const std::string& list, int32_t index) {
  QVString element;
  graphtable::ListElementText(&element, QVString(list.c_str()), index);
  return TextOf(element);
}

using X = QVExpression;

X Parse(const std::string& text) {
  X parsed(text.c_str(), 1);
  if (g_lineNames) CasBindXY();
  return parsed;
}
X Div(const X& a, const X& b) { return a.ApplyBinary(kOpDivision, b); }
X Sqrt(const X& a) { return a.ApplyUnary(kOpSquareRoot); }
X Sin(const X& a) { return a.ApplyUnary(kOpSin); }
// Subtracts from zero, so a negation goes through the same evaluated operations as the other
// formulas.
X Neg(const X& a) { return Parse("0") - a; }
X Sq(const X& a) { return a * a; }
// True only when the kernel decides that the two are equal.
bool Same(const X& a, const X& b) { return (a != b).value == QVFuzzyBool::kFalse; }
// Goes through an OBCD number and back: an exact expression such as a nested root or arctangent is
// replaced by its decimal value.
X Decimal(const X& a) {
  OBCD value{};
  a.ToObcd(&value);
  return X(value, false);
}
OBCD ToNumber(const X& a) {
  OBCD value{};
  a.ToObcd(&value);
  return value;
}

// The x of a line y = f(x): the name parsed, not evaluated.
X LineName() {
  X name("x", 0);
  if (g_lineNames) CasBindXY();
  return name;
}
X Cos(const X& a) { return a.ApplyUnary(kOpCos); }
X ArcTan(const X& a) { return a.ApplyUnary(kOpArcTan); }
X Abs(const X& a) { return a.ApplyUnary(kOpAbs); }
X Signum(const X& a) { return a.ApplyUnary(kOpSignum); }

// The six coefficients, the turn and the terms of the formulas.
struct ConicTerms {
  // Coefficients of A·x² + B·x·y + C·y² + D·x + E·y + F = 0. Rotate derives the two rows below
  // from them and has to run before SameSigns, Turn or a method whose name ends in p is used.
  X A, B, C, D, E, F;
  X theta, cs, sn;
  X A2, C2, D2, E2, F2;

  // The terms are methods, not stored values, because some divide by a coefficient that is zero
  // for other kinds: a parabola with A = 0 has k() but no h().
  X h() const { return Neg(Div(D, Parse("2") * A)); }
  X k() const { return Neg(Div(E, Parse("2") * C)); }
  // Completing the squares without a B term gives A·(x−h)² + C·(y−k)² = K/(4·A·C). For 4x² + 9y² −
  // 36 = 0, K = 4·4·9·36 = 5184, so a = √(5184/576) = 3 and b = √(5184/1296) = 2. For a hyperbola
  // one of the two radicands is negative.
  X K() const { return (A * Sq(E) + C * Sq(D)) - (Parse("4") * A) * C * F; }
  X a() const { return Sqrt(Div(K(), Parse("4") * Sq(A) * C)); }
  X b() const { return Sqrt(Div(K(), Parse("4") * A * Sq(C))); }
  X hp() const { return Neg(Div(D2, Parse("2") * A2)); }
  X kp() const { return Neg(Div(E2, Parse("2") * C2)); }
  X Kp() const { return (A2 * Sq(E2) + C2 * Sq(D2)) - (Parse("4") * A2) * C2 * F2; }
  X ap() const { return Sqrt(Div(Kp(), Parse("4") * Sq(A2) * C2)); }
  X bp() const { return Sqrt(Div(Kp(), Parse("4") * A2 * Sq(C2))); }
  // A point of the turned axes back in the plot's axes.
  void Turn(const X& u, const X& v, X* x, X* y) const {
    *x = u * cs - v * sn;
    *y = u * sn + v * cs;
  }
  // Tells which way a turned hyperbola opens. A2 and C2 have opposite signs there, so A2 − C2 has
  // the sign of A2, and ap()² has the sign of Kp·C2. Equal answers therefore mean that ap()² is
  // negative and the vertices lie on the second turned axis.
  bool SameSigns() const {
    const bool first = Same(Signum(A2 - C2), Parse("1"));
    const bool second = Same(Signum(Kp()), Parse("1"));
    return first == second;
  }
};

// Turns the axes so that the x·y term vanishes, and expresses the other coefficients on the new
// axes. F does not change under a rotation about the origin.
void Rotate(ConicTerms* t) {
  // The general angle divides by A − C, so equal coefficients need a fixed angle. With A = C the
  // squares of cosine and sine add up to one, which shortens A2 and C2 to A plus or minus B·cs·sn.
  if (Same(t->A, t->C)) {
    t->theta = Parse("\xEE\x04/4");
    t->cs = Cos(t->theta);
    t->sn = Sin(t->theta);
    const X bcs = t->B * t->cs * t->sn;
    t->A2 = t->A + bcs;
    t->C2 = t->A - bcs;
    t->D2 = t->D * t->cs + t->E * t->sn;
    t->E2 = t->E * t->cs - t->D * t->sn;
  } else {
    // From tan 2θ = B/(A − C). For 5x² + 4xy + 2y², 2θ = tan⁻¹(4/3), so cs = 2/√5 and sn = 1/√5;
    // A2 = 4 + 8/5 + 2/5 = 6 and C2 = 1 − 8/5 + 8/5 = 1. The sum A + C = 7 is kept.
    t->theta = Div(Parse("1"), Parse("2")) * ArcTan(Div(t->B, t->A - t->C));
    t->cs = Cos(t->theta);
    t->sn = Sin(t->theta);
    const X bcs = t->B * t->cs * t->sn;
    // The turned coefficients are reduced to decimal numbers here, so the later formulas do not
    // carry the arctangent through each root and quotient.
    t->A2 = Decimal(t->A * Sq(t->cs) + bcs + t->C * Sq(t->sn));
    t->C2 = Decimal(t->A * Sq(t->sn) - bcs + t->C * Sq(t->cs));
    t->D2 = Decimal(t->D * t->cs + t->E * t->sn);
    t->E2 = Decimal(Neg(t->D * t->sn) + t->E * t->cs);
  }
  t->F2 = t->F;
}

X Plus(const X& a, const X& b, int32_t index) { return index == 0 ? a + b : a - b; }

// Leaves count alone, unlike SetValue and AddLine; a caller with several points to offer sets
// count itself.
void SetPoint(ConicResult* out, const X& x, const X& y) {
  out->kind = ConicResultKind::kPoint;
  out->x = ToNumber(x);
  out->y = ToNumber(y);
}

void SetValue(ConicResult* out, const X& value) {
  out->kind = ConicResultKind::kValue;
  out->count = 0;
  out->x = ToNumber(value);
}

// A line y = f(x) (f evaluated once more with x and y bound) or x = c.
void AddLine(ConicResult* out, const X& value, bool vertical, bool bindAgain) {
  out->kind = ConicResultKind::kLines;
  out->count = 0;
  std::string text;
  QVString shown;
  int32_t status = 0;
  if (bindAgain) {
    // Evaluated once more with the names bound (the caller's LineNamesScope).
    X again(value);
    again.Evaluate();
    again.GetText(&shown, &status);
  } else {
    value.GetText(&shown, &status);
  }
  ConicLine line;
  line.text = TextOf(shown);
  line.type = vertical ? 520 : 264;
  // Lines collect in one text, separated by commas, as in "y=…,y=…", while each entry of lines
  // holds its right-hand side without the "x=" or "y=".
  if (!out->text.empty()) out->text += ",";
  out->text += (vertical ? "x=" : "y=") + line.text;
  out->lines.push_back(line);
}

// The parabola's features on its turned axes for kind 6.
int32_t Parabola(const ConicTerms& t, int32_t kind, uint32_t command, ConicResult* out) {
  const X two = Parse("2"), four = Parse("4");
  const X& A = t.A; const X& C = t.C; const X& D = t.D; const X& E = t.E; const X& F = t.F;
  const bool horizontal = kind == 2 || kind == 3;
  // Of the two turned squares one vanishes in a parabola. With A2 = 0 the curve opens along the
  // first turned axis, otherwise along the second.
  const bool turnedHorizontal = kind == 6 && Same(t.A2, Parse("0"));
  switch (command) {
    case kConicFocus:
    case kConicVertex: {
      const bool focus = command == kConicFocus;
      if (horizontal) {
        // The vertex comes from C·y² + D·x + E·y + F = 0 by completing the square in y, and the
        // focus lies −D/(4·C) further along. For y² − 4x = 0 the vertex is at x = 0, the focus at
        // 0 + 4/4 = 1 and the directrix at −1.
        X x = Div(Sq(E), four * C * D) - Div(F, D);
        if (focus) x = Neg(Div(D, four * C)) + x;
        SetPoint(out, x, t.k());
      } else if (kind != 6) {
        X y = Div(Sq(D), four * A * E) - Div(F, E);
        if (focus) y = Neg(Div(E, four * A)) + y;
        SetPoint(out, t.h(), y);
      } else if (turnedHorizontal) {
        X u = Div(Sq(t.E2), four * t.C2 * t.D2) - Div(t.F2, t.D2);
        if (focus) u = Neg(Div(t.D2, four * t.C2)) + u;
        X x, y;
        // The targets must be objects other than u and v: Turn writes *x before it reads u and v
        // again for *y.
        t.Turn(u, t.kp(), &x, &y);
        SetPoint(out, x, y);
      } else {
        X v = Div(Sq(t.D2), four * t.A2 * t.E2) - Div(t.F2, t.E2);
        if (focus) v = Neg(Div(t.E2, four * t.A2)) + v;
        X x, y;
        t.Turn(t.hp(), v, &x, &y);
        SetPoint(out, x, y);
      }
      return 0;
    }
    case kConicEccentricity:
      SetValue(out, Parse("1"));
      return 0;
    case kConicLatusRectum:
      if (horizontal) SetValue(out, Abs(Div(D, C)));
      else if (kind != 6) SetValue(out, Abs(Div(E, A)));
      else SetValue(out, turnedHorizontal ? Abs(Div(t.D2, t.C2)) : Abs(Div(t.E2, t.A2)));
      return 0;
    case kConicDirectrix:
      if (horizontal) {
        AddLine(out, Div(D, four * C) + Div(Sq(E), four * C * D) - Div(F, D), true, false);
      } else if (kind != 6) {
        AddLine(out, Div(E, four * A) + Div(Sq(D), four * A * E) - Div(F, E), false, false);
      } else {
        const X x = LineName();
        if (turnedHorizontal) {
          // The directrix is u = c on the turned axes. As u = x·cs + y·sn, solving for y gives
          // −(cs/sn)·x + c/sn; the other case starts from v = −x·sn + y·cs = c.
          const X c = Div(t.D2, four * t.C2) + Div(Sq(t.E2), four * t.C2 * t.D2) - Div(t.F2, t.D2);
          AddLine(out, Neg(Div(t.cs, t.sn)) * x + Div(Parse("1"), t.sn) * c, false, true);
        } else {
          const X c = Div(t.E2, four * t.A2) + Div(Sq(t.D2), four * t.A2 * t.E2) - Div(t.F2, t.E2);
          AddLine(out, Div(t.sn, t.cs) * x + Div(Parse("1"), t.cs) * c, false, true);
        }
      }
      return 0;
    case kConicSymmetry:
      if (horizontal) {
        AddLine(out, t.k(), false, false);
      } else if (kind != 6) {
        AddLine(out, t.h(), true, false);
      } else {
        const X x = LineName();
        // The axis is v = −E2/(2·C2) here and u = −D2/(2·A2) in the other case, each solved for y
        // in the plot's axes.
        if (turnedHorizontal) AddLine(out, Div(t.sn, t.cs) * x - Div(t.E2, (two * t.C2) * t.cs), false, true);
        else AddLine(out, Neg(Div(t.cs, t.sn)) * x - Div(t.D2, (two * t.A2) * t.sn), false, true);
      }
      return 0;
    default:
      return kConicNotFound;
  }
}

// Focus, vertex and eccentricity of an ellipse or hyperbola; primed picks the
// turned terms (kinds 10 and 13).
int32_t Central(const ConicTerms& t, int32_t kind, uint32_t command, int32_t index, ConicResult* out) {
  const bool primed = kind == 10 || kind == 13;
  const X& A = primed ? t.A2 : t.A;
  const X& C = primed ? t.C2 : t.C;
  const X h = primed ? t.hp() : t.h(), k = primed ? t.kp() : t.k();
  const X K = primed ? t.Kp() : t.K();
  const X a = primed ? t.ap() : t.a(), b = primed ? t.bp() : t.b();
  const X two = Parse("2");
  // The formulas below work on the conic's own axes; only this step turns a point back, and only
  // for the turned kinds.
  auto finish = [&](const X& u, const X& v) {
    if (primed) {
      X x, y;
      t.Turn(u, v, &x, &y);
      SetPoint(out, x, y);
    } else {
      SetPoint(out, u, v);
    }
  };
  // 1: along x, 0: a circle-like ellipse, -1: along y.
  int32_t along = 1;
  if (kind == 9 || kind == 10) {
    const X sigma = Signum(a - b);
    along = Same(sigma, Parse("1")) ? 1 : Same(sigma, Parse("0")) ? 0 : -1;
  } else if (kind == 12) {
    along = -1;
  } else if (kind == 13) {
    along = t.SameSigns() ? -1 : 1;
  }
  // Both offsets are computed, but the radicands are opposite, so only the one that fits along is
  // used. For 4x² + 9y² − 36 = 0, offX = √(5·5184)/72 = √5, the distance from centre to focus. In
  // a hyperbola A·C is negative, and so is the offset: index 0 is then the focus on the negative
  // side.
  const X offX = Div(Sqrt((C - A) * K), two * A * C);
  const X offY = Div(Sqrt((A - C) * K), two * A * C);
  switch (command) {
    case kConicFocus:
      if (along == 0) {
        finish(h, k);
      } else {
        out->count = 2;
        if (along == 1) finish(Plus(h, offX, index), k);
        else finish(h, Plus(k, offY, index));
      }
      return 0;
    case kConicVertex:
      if (kind == 9 || kind == 10) {
        out->count = 4;
        // The four ends of the axes, counter-clockwise from the positive end of the first axis.
        switch (index) {
          case 0: finish(h + a, k); break;
          case 1: finish(h, k + b); break;
          case 2: finish(h - a, k); break;
          default: finish(h, k - b); break;
        }
      } else {
        out->count = 2;
        if (along == 1) finish(Plus(h, a, index), k);
        else finish(h, Plus(k, b, index));
      }
      return 0;
    case kConicCenter:
      finish(h, k);
      return 0;
    case kConicEccentricity: {
      const X one = Parse("1");
      if (kind == 9 || kind == 10) {
        if (along == 0) SetValue(out, Parse("0"));
        else SetValue(out, along == 1 ? Sqrt(one - Div(A, C)) : Sqrt(one - Div(C, A)));
      } else if (kind == 13) {
        SetValue(out, along == -1 ? Sqrt(one - Div(C, A)) : Sqrt(one - Div(A, C)));
      } else {
        SetValue(out, kind == 11 ? Sqrt(one - Div(A, C)) : Sqrt(one - Div(C, A)));
      }
      return 0;
    }
    default:
      return kConicNotFound;
  }
}

// Gives the two asymptotes and the corners of the box whose diagonals they are. Kinds 11 and 12
// have untilted axes; kind 13 takes the turned terms.
int32_t Asymptotes(const ConicTerms& t, int32_t kind, ConicResult* out) {
  const X two = Parse("2"), x = LineName();
  if (kind == 11 || kind == 12) {
    const X& A = t.A; const X& C = t.C;
    // This is −√(−A/C) when A is positive: for 4x² − 9y² = 36 it is −(4/9)·(3/2) = −2/3. The
    // second line takes the opposite slope through the same centre.
    const X slope = Div(A, C) * Sqrt(Neg(Div(C, A)));
    const X shift = x + Div(t.D, two * A);
    const X lift = Div(t.E, two * C);
    AddLine(out, slope * shift - lift, false, true);
    AddLine(out, Neg(Div(A, C)) * Sqrt(Neg(Div(C, A))) * shift - lift, false, true);
    // The box: half-widths a1 and b1 about the centre.
    const X K = t.K(), four = Parse("4");
    const X widthA = Div(K, four * Sq(A) * C), widthB = Div(K, four * A * Sq(C));
    // One squared half-width of a hyperbola is negative and is negated before the root. For 4x² −
    // 9y² = 36, widthA = 9 and widthB = −4, so the box reaches 3 and 2 from the centre.
    const X a1 = kind == 11 ? Sqrt(widthA) : Sqrt(Neg(widthA));
    const X b1 = kind == 11 ? Sqrt(Neg(widthB)) : Sqrt(widthB);
    const OBCD x1 = ToNumber(t.h() + a1), x2 = ToNumber(t.h() - a1);
    const OBCD y1 = ToNumber(t.k() + b1), y2 = ToNumber(t.k() - b1);
    out->boxX = {x1, x2, x2, x1};
    out->boxY = {y1, y1, y2, y2};
    out->boxWhole = true;
    return 0;
  }
  const X s = Sqrt(Neg(Div(t.C2, t.A2)));
  // The asymptotes are s·(2·A2·u + D2) = ±(2·C2·v + E2). With u and v written in x and y, this
  // becomes d·y = n·x plus a constant, once for each sign.
  const X n1 = Neg((two * t.A2) * s) * t.cs - (two * t.C2) * t.sn;
  const X d1 = two * ((t.A2 * s) * t.sn - t.C2 * t.cs);
  // Without a y term the asymptote is vertical and cannot be written as y = f(x), so x is solved
  // for instead.
  if (Same(d1, Parse("0"))) AddLine(out, Div(t.D2 * s - t.E2, n1), true, false);
  else AddLine(out, Div((n1 * x - t.D2 * s) + t.E2, d1), false, true);
  const X n2 = Neg((two * t.A2) * s) * t.cs + (two * t.C2) * t.sn;
  const X d2 = two * ((t.A2 * s) * t.sn + t.C2 * t.cs);
  if (Same(d2, Parse("0"))) AddLine(out, Div(t.D2 * s + t.E2, n2), true, false);
  else AddLine(out, Div((n2 * x - t.D2 * s) - t.E2, d2), false, true);
  // The turned box: P1 to P4 turned back into the plot's axes.
  const X K = t.Kp(), four = Parse("4");
  const X widthA = Div(K, four * Sq(t.A2) * t.C2), widthB = Div(K, four * t.A2 * Sq(t.C2));
  const bool same = t.SameSigns();
  const X a1 = same ? Sqrt(Neg(widthA)) : Sqrt(widthA);
  const X b1 = same ? Sqrt(widthB) : Sqrt(Neg(widthB));
  const X hp = t.hp(), kp = t.kp();
  // The corners are listed in order around the rectangle, so that joining neighbours draws its
  // sides.
  const X us[4] = {hp + a1, hp + a1, hp - a1, hp - a1};
  const X vs[4] = {kp + b1, kp - b1, kp - b1, kp + b1};
  out->boxX.clear();
  out->boxY.clear();
  for (int i = 0; i < 4; ++i) {
    X px, py;
    t.Turn(us[i], vs[i], &px, &py);
    out->boxX.push_back(ToNumber(px));
    out->boxY.push_back(ToNumber(py));
  }
  out->boxWhole = false;
  return 0;
}

// The solve queries of the intercepts and the Cal commands.
int32_t Query(const std::string& equation, uint32_t command, int32_t index, const OBCD* typed, ConicResult* out) {
  std::string value;
  if (command == kConicYCal || command == kConicXCal) {
    // Checked before anything else, since both Cal commands read *typed here and again when the
    // point is set.
    if (typed == nullptr) return kConicNotFound;
    QVString shown;
    int32_t status = 0;
    X(*typed, false).GetText(&shown, &status);
    value = TextOf(shown);
  }
  std::string condition;
  switch (command) {
    case kConicYIntercept: condition = "|x=0,y"; break;
    case kConicXIntercept: condition = "|y=0,x"; break;
    case kConicYCal: condition = "|x=" + value + ",y"; break;
    default: condition = "|y=" + value + ",x"; break;
  }
  std::string results;
  {
    BoundQueryScope scope;
    // The query reads, for example, approx(solve(x^2+y^2=4|x=0,y)). A failed evaluation is treated
    // like an empty list, so the caller gets kConicNotFound instead of the kernel's status.
    if (EvaluateToText("approx(solve(" + equation + condition + "))", &results) != 0) results.clear();
  }
  const std::string first = Element(results, 0), second = Element(results, 1);
  if (!second.empty()) {
    out->count = 2;
    OBCD number = ToNumber(Parse(first.size() > 2 ? first.substr(2) : std::string()));
    if (BcdClassify(&number) != 4) return kConicNotFound;
  } else {
    if (first.empty()) return kConicNotFound;
    out->count = 1;
  }
  const std::string chosen = Element(results, index);
  // A solution arrives as an equation, and the first two characters, "x=" or "y=", are cut off:
  // "x=-2" is parsed as −2.
  const X found = Parse(chosen.size() > 2 ? chosen.substr(2) : std::string());
  const X zero = Parse("0");
  switch (command) {
    case kConicYIntercept: SetPoint(out, zero, found); break;
    case kConicXIntercept: SetPoint(out, found, zero); break;
    case kConicYCal: SetPoint(out, X(*typed, false), found); break;
    default: SetPoint(out, found, X(*typed, false)); break;
  }
  return 0;
}

}  // namespace

// Reads the list that conicsForm returns: elements 0 to 5 are the coefficients A to F, 6 the kind
// and 7 the standard form. On failure *out holds the default values.
int32_t ClassifyConic(const std::string& equation, ConicClassification* out) {
  *out = ConicClassification();
  // Decimal mode is off only within this function; the formulas in ComputeConicCommand run in the
  // mode the user has set.
  StandardModeScope mode;
  std::string answer;
  const int32_t status = EvaluateToText("conicsForm(" + equation + ",0)", &answer);
  if (status != 0) return status;
  // atoi gives 0 for a text that is no number, and ComputeConicCommand has no formulas for kind 0.
  out->kind = std::atoi(Element(answer, 6).c_str());
  out->standard = Element(answer, 7);
  out->coefficients = "{";
  for (int32_t i = 0; i < 6; ++i) {
    out->terms.push_back(Element(answer, i));
    out->coefficients += (i > 0 ? "," : "") + out->terms.back();
  }
  out->coefficients += "}";
  return 0;
}

// Returns 0 with *out filled, the kernel's status if the classification fails, or kConicNotFound
// if the conic lacks the feature. pointIndex picks one of several points; out->count tells how
// many there are when the feature can have more than one.
int32_t ComputeConicCommand(const std::string& equation, uint32_t command, int32_t pointIndex, const OBCD* typed,
                            ConicResult* out) {
  *out = ConicResult();
  ConicClassification classification;
  const int32_t status = ClassifyConic(equation, &classification);
  if (status != 0) return status;
  // These four only need the equation to be solvable, so they come before the test of the kind and
  // work for kinds 0 and 1 as well.
  if (command == kConicYIntercept || command == kConicXIntercept || command == kConicYCal || command == kConicXCal) {
    return Query(equation, command, pointIndex, typed, out);
  }
  const int32_t kind = classification.kind;
  if (kind < 2 || kind > 13) return kConicNotFound;
  RadianScope radians;
  // Opened before the coefficients are parsed, and only for the commands whose answer is a line;
  // the others produce numbers and need no free x.
  LineNamesScope names(command == kConicDirectrix || command == kConicSymmetry || command == kConicAsymptotes);
  ConicTerms t;
  t.A = Parse(classification.terms[0]);
  t.B = Parse(classification.terms[1]);
  t.C = Parse(classification.terms[2]);
  t.D = Parse(classification.terms[3]);
  t.E = Parse(classification.terms[4]);
  t.F = Parse(classification.terms[5]);
  Rotate(&t);
  if (command == kConicRadius) {
    if (kind != 7 && kind != 8) return kConicNotFound;
    // For a circle r² = (D² + E²)/(4·A²) − F/A. With x² + y² − 2x − 3 = 0 that is 4/4 + 3 = 4, so
    // the radius is 2.
    SetValue(out, Sqrt(Div(Sq(t.D) + Sq(t.E), Parse("4") * Sq(t.A)) - Div(t.F, t.A)));
    return 0;
  }
  if (command == kConicCenter && (kind == 7 || kind == 8)) {
    SetPoint(out, t.h(), t.k());
    return 0;
  }
  if (command == kConicAsymptotes) return kind >= 11 ? Asymptotes(t, kind, out) : kConicNotFound;
  if (kind <= 6) return Parabola(t, kind, command, out);
  // Circles were answered above for radius and centre; no other formula applies to them.
  if (kind <= 8) return kConicNotFound;
  return Central(t, kind, command, pointIndex, out);
}

// Each bit of the kind's mask stands for the entry of kConicGSolveItems at the same position. The
// commands come back in ascending order, not in table order; a kind outside the table gives an
// empty list.
std::vector<uint32_t> ConicCommandsForKind(int32_t kind) {
  std::vector<uint32_t> commands;
  if (kind < 0 || kind >= kConicKindCount) return commands;
  for (int32_t bit = 0; bit < kConicGSolveItemCount; ++bit) {
    if ((kConicKindMasks[kind] >> bit) & 1) commands.push_back(kConicGSolveItems[bit].command);
  }
  std::sort(commands.begin(), commands.end());
  return commands;
}
