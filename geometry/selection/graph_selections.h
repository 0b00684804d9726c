// The selections of one object whose value is a definition or a text: a
// function graph (kind 8), a polar (9) or parametric (10) curve, a point
// plot (12), a 2D text (24), a measurement or plain text (22) and an
// expression (23). They show the definition or text and take a new one; the
// definition code 2064 opens the graph dialog, the text code 2058 the text
// editor. None makes a constraint edge.
#pragma once

#include <cstdint>

#include "geometry/selection/selection_families.h"

namespace geomsel {

// The message of a refused definition: "Invalid Function".
constexpr int32_t kInvalidFunctionMessage = 1667;
// The message of a refused range: "Domain".
constexpr int32_t kDomainMessage = 349;

// Why a graph made by the definition dialog cannot be taken: kDomainMessage
// for a range that is not valid, kInvalidFunctionMessage for a definition
// that cannot be drawn, 0 when it can be taken.
int32_t GraphDefinitionRefusal(gobject* graph);
// The function test of a typed definition: false for an expression the
// kernel cannot read, or one that holds ∞ outside finCalc, or a complex
// number.
bool IsAcceptedFunctionText(const char* text);
// The charts install the formula text of their regression curves
// (constraint-engine type 101); without it such a curve shows its
// expression text.
using RegressionFormulaTextFn = QVString (*)(const gobject* curve);
void SetRegressionFormulaTextHook(RegressionFormulaTextFn hook);

// A selection whose lock is only its flag: a typed definition or text is
// taken by the object itself, with no constraint to find again.
class FlagLockedGeometrySelection : public SingleEntityGeometrySelection {
 public:
  using SingleEntityGeometrySelection::SingleEntityGeometrySelection;
  bool IsLocked(constraint_engine&) override { return locked != 0; }
  void Unlock(constraint_engine&) override { locked = 0; }
};

class FunctionGeometrySelection : public FlagLockedGeometrySelection {
 public:
  static constexpr uint32_t kKind = 8;
  using FlagLockedGeometrySelection::FlagLockedGeometrySelection;
  uint32_t GetKind() const override { return kKind; }
  // "y=" (a polar function "r=") and the definition, for every code.
  QVString* GetText(QVString* out, int32_t code) override;
  LMORef* GetValueMathObject(LMORef* out) override;
  // The typed definition, with or without its "y=" or "r=" prefix.
  bool ApplyEdit(constraint_engine& engine, const char* text) override;
  // Code 2064: the graph dialog; the definition it gives is tested again.
  bool OnCodeChosen(GeometrySelectionHost& window, QVString* errorText) override;
};

class PolarFunctionGeometrySelection : public FunctionGeometrySelection {
 public:
  static constexpr uint32_t kKind = 9;
  using FunctionGeometrySelection::FunctionGeometrySelection;
  uint32_t GetKind() const override { return kKind; }
  // The dialog's definition is taken without the function test.
  bool OnCodeChosen(GeometrySelectionHost& window, QVString* errorText) override;
};

class ParametricCurveGeometrySelection : public FlagLockedGeometrySelection {
 public:
  static constexpr uint32_t kKind = 10;
  using FlagLockedGeometrySelection::FlagLockedGeometrySelection;
  uint32_t GetKind() const override { return kKind; }
  // The curve's own text, "[x(t),y(t)]".
  QVString* GetText(QVString* out, int32_t code) override;
  // A 2 × 1 matrix of the two components.
  LMORef* GetValueMathObject(LMORef* out) override;
  // A typed "[xt,yt]" or "(xt,yt)".
  bool ApplyEdit(constraint_engine& engine, const char* text) override;
  bool OnCodeChosen(GeometrySelectionHost& window, QVString* errorText) override;
};

class PointPlotGeometrySelection : public SingleEntityGeometrySelection {
 public:
  static constexpr uint32_t kKind = 12;
  using SingleEntityGeometrySelection::SingleEntityGeometrySelection;
  uint32_t GetKind() const override { return kKind; }
  QVString* GetText(QVString* out, int32_t code) override;
  // The plot's points as a matrix.
  LMORef* GetValueMathObject(LMORef* out) override;
};

class Annotation2DGeometrySelection : public FlagLockedGeometrySelection {
 public:
  static constexpr uint32_t kKind = 24;
  using FlagLockedGeometrySelection::FlagLockedGeometrySelection;
  uint32_t GetKind() const override { return kKind; }
  QVString* GetText(QVString* out, int32_t code) override;
  LMORef* GetValueMathObject(LMORef* out) override;
  // The typed text becomes the object's content.
  bool ApplyEdit(constraint_engine& engine, const char* text) override;
  // Code 2058: the text editor; an emptied text removes the object.
  bool OnCodeChosen(GeometrySelectionHost& window, QVString* errorText) override;
};

class MeasurementGeometrySelection : public SingleEntityGeometrySelection {
 public:
  static constexpr uint32_t kKind = 22;
  using SingleEntityGeometrySelection::SingleEntityGeometrySelection;
  uint32_t GetKind() const override { return kKind; }
  // 2073 the label; any other code the label followed by the value.
  QVString* GetText(QVString* out, int32_t code) override;
  // 2073: the typed text becomes the label.
  bool ApplyEdit(constraint_engine& engine, const char* text) override;
};

class ExpressionGeometrySelection : public SingleEntityGeometrySelection {
 public:
  static constexpr uint32_t kKind = 23;
  using SingleEntityGeometrySelection::SingleEntityGeometrySelection;
  uint32_t GetKind() const override { return kKind; }
  // 2068 the expression, 2073 the label, else the label and the value.
  QVString* GetText(QVString* out, int32_t code) override;
  // 2068 the typed expression (the engine's error in the error box), 2073
  // the label.
  bool ApplyEdit(constraint_engine& engine, const char* text) override;
};

}  // namespace geomsel
