// The equation lists of the differential-equation graph. A VGraphEquation
// is one right-hand side with its on/off flag; a VGraphList holds the
// equations of a system of any order (y1′ … y10′, kind 0), VGraphDField the
// one equation of a direction field (kind 1) and VGraphPPlane the two of a
// phase plane (kind 2). Each list also chooses the variables of the two
// axes and the interval of the independent variable used when no axis
// shows it.
//
// Variable indices: 0 t, 1 x, 2 y, and k ≥ 3 the name "y" followed by
// k − 2 (y1 … y100). Solution components: 0 the independent variable, j the
// j-th dependent variable.
#pragma once

#include <cstdint>

#include "algebra/core/entries/expressions/qv_fuzzy_expression.h"
#include "numbers/engine/bcd_records.h"
#include "plot/fieldgraph/qv_ob_array.h"
#include "storage/objects/qv_string.h"

// The highest variable index (y100).
inline constexpr int32_t kFieldMaxVariable = 102;

class VGraphEquation : public QVObject {
 public:
  // Inactive, empty expression.
  VGraphEquation() = default;
  VGraphEquation(const VGraphEquation& other);
  VGraphEquation& operator=(const VGraphEquation&) = delete;

  // The expression, then the active byte.
  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;

  // Of the expression as typed: the approximate form of a right side that
  // names y1, y2 … (graph functions to the kernel) holds no tree.
  bool IsValid() const { return QVExpression(expression).IsValid(); }
  bool IsActiveAndValid() const { return active != 0 && IsValid(); }
  // False (nothing changed) when the display texts are equal.
  bool SetExpression(const QVExpression& e);
  // The display text of the expression as typed (not of its approximate
  // form, which fails where a name has no value).
  QVString Text() const;

  uint8_t active = 0;
  QVFuzzyExpression expression;
};

// The pair stored ordered in low and high (b the low end when a is not
// less than b); false, nothing changed, when a and b equal them exactly.
bool StoreOrderedRange(const OBCD& a, const OBCD& b, OBCD& low, OBCD& high);

// The text of a variable index (k clamped below at 0).
QVString VarName(int32_t k);

class VGraphList : public QVObArray {
 public:
  VGraphList();
  VGraphList(const VGraphList& other);
  VGraphList& operator=(const VGraphList&) = delete;

  QVObject* CreateElement() override { return new VGraphEquation(); }
  void Read(QVReadFile& file) override;
  void Write(QVWriteFile& file) override;

  virtual VGraphList* Clone() const { return new VGraphList(*this); }
  virtual int32_t Kind() const { return 0; }
  virtual bool HasFieldEquations() { return false; }
  virtual int32_t XComponent();
  virtual int32_t YComponent();
  virtual int32_t XAxisVar() const { return xAxisVar >= 2 ? xAxisVar : IndependentVar(); }
  virtual int32_t YAxisVar(bool avoidClash) const;
  virtual int32_t IndependentVar() const { return independentVar; }
  int32_t SetXAxisVar(int32_t v);
  int32_t SetYAxisVar(int32_t v);
  // Both, as a stored list's are taken: a y-axis variable equal to the
  // x-axis one moves on (past it, or to y1 from t or x).
  void SetStoredAxisVars(int32_t x, int32_t y);
  int32_t SetIndependentVar(int32_t v);
  virtual QVString IndependentVarName() { return VarName(IndependentVar()); }
  virtual QVString DependentVarName(int32_t i) const { return VarName(i + 3); }
  QVString XAxisVarName() const { return VarName(XAxisVar()); }
  QVString YAxisVarName() const { return VarName(YAxisVar(true)); }

  // False when all three equal the stored ones exactly; else the start and
  // the ordered interval are stored.
  bool SetRange(const OBCD& start, const OBCD& a, const OBCD& b);
  // The equation at index (created when missing; entries in between stay
  // null) gets e; whether its text changed.
  bool SetEquation(int32_t index, const QVExpression& e);
  bool Append(const QVExpression& e) { return SetEquation(Count(), e); }
  VGraphEquation* EquationAt(int32_t index) const { return static_cast<VGraphEquation*>(GetAt(index)); }
  int32_t ActiveCount() const;
  // The n-th active and valid equation, or null.
  VGraphEquation* NthActive(int32_t n) const;
  bool AxesLackIndependent() const { return XAxisVar() != IndependentVar() && YAxisVar(true) != IndependentVar(); }
  // Appends at the end when the list is empty or index is the count; an
  // index past the count gives the last element.
  VGraphEquation* GetOrAppend(int32_t index);

  int32_t xAxisVar = 1;
  int32_t yAxisVar = 3;
  int32_t independentVar = 1;
  OBCD startValue{};
  OBCD rangeLow;
  OBCD rangeHigh;
};

class VGraphDField : public VGraphList {
 public:
  VGraphDField() { yAxisVar = 2; }
  VGraphDField(const VGraphDField& other) : VGraphList(other) {}
  VGraphList* Clone() const override;
  int32_t Kind() const override { return 1; }
  bool HasFieldEquations() override { return NthActive(0) != nullptr; }
  int32_t XComponent() override { return 0; }
  int32_t YComponent() override { return 1; }
  int32_t XAxisVar() const override { return independentVar; }
  QVString IndependentVarName() override { return VarName(IndependentVar() < 1 ? IndependentVar() : 1); }
  QVString DependentVarName(int32_t) const override { return VarName(2); }
};

class VGraphPPlane : public VGraphList {
 public:
  VGraphPPlane() {
    yAxisVar = 2;
    independentVar = 0;
  }
  VGraphPPlane(const VGraphPPlane& other) : VGraphList(other) {}
  VGraphList* Clone() const override;
  int32_t Kind() const override { return 2; }
  bool HasFieldEquations() override { return NthActive(1) != nullptr; }
  int32_t XComponent() override { return 1; }
  int32_t YComponent() override { return 2; }
  int32_t XAxisVar() const override { return xAxisVar; }
  QVString IndependentVarName() override {
    independentVar = 0;
    return VarName(0);
  }
  QVString DependentVarName(int32_t i) const override { return VarName(i + 1); }
};
