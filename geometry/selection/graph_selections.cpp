/*
 * Selected graphs, point plots, texts and measurements are shown as text or math objects here, and
 * edits are written back to them. GetText and GetValueMathObject read the object, ApplyEdit takes
 * typed text, and OnCodeChosen runs a dialog when valueIndex holds the code it handles. The
 * methods fetch Object() anew and test its type, so an object of another type gives an empty text,
 * a refusal or the base class's answer. Curve edits are checked first, then stored, then solved by
 * the engine. The dialog paths also save an undo point before the change and call
 * FinishSelectionEdit after it.
 */
#include "geometry/selection/graph_selections.h"

#include <cstring>
#include <memory>
#include <string>

#include "algebra/core/entries/guarded_tree_operations.h"
#include "algebra/core/entries/expressions/qv_expression.h"
#include "algebra/core/tree/opcodes.h"
#include "geometry/constraints/constraint_engine.h"
#include "geometry/graph_editing/geo_graph_dialog.h"
#include "geometry/math/obcd_range.h"
#include "geometry/objects/gannotation2d.h"
#include "geometry/objects/gexpression.h"
#include "geometry/objects/ggraph.h"
#include "geometry/objects/gmeasurement.h"
#include "geometry/objects/gparametric_curve.h"
#include "geometry/objects/gpointplot.h"
#include "geometry/objects/type_codes.h"
#include "geometry/selection/generated/selection_tables.h"
#include "geometry/selection/point_text.h"
#include "geometry/selection/selection_host.h"
#include "geometry/selection/transform_matrix_fields.h"
#include "mathobjects/string_math_object.h"
#include "numbers/obcd_values.h"
#include "plot/framework/graphs/graph.h"
#include "storage/messages/message_box.h"
#include "system/messages.h"

namespace geomsel {
namespace {

constexpr int32_t kErrorTitleMessage = 340;
constexpr uint16_t kRegressionCEType = 101;

// Returns a reference to the one static slot, so SetRegressionFormulaTextHook assigns through it
// and DefiningText reads the same pointer. It is null until a hook is set.
RegressionFormulaTextFn& RegressionHook() {
  static RegressionFormulaTextFn hook = nullptr;
  return hook;
}

void ShowError(const char* text) {
  RunMessageBox(shell::MessageTextOr(kErrorTitleMessage, "ERROR!"), text, 0);
}

void ShowInvalidFunction() { ShowError(shell::MessageTextOr(kInvalidFunctionMessage, "Invalid Function")); }

// The text parsed with an error status: 0 when the kernel reads it.
bool ParsesCleanly(const char* text, QVExpression* out = nullptr) {
  int32_t status = 0;
  uint32_t errorPos = 0;
  QVExpression e(QVString(text != nullptr ? text : ""), &status, 0, &errorPos, 1);
  // Both the status and the validity of the expression must be good. On failure out is left
  // untouched, so callers may use it only after a true result.
  if (status != 0 || !e.IsValid()) return false;
  if (out != nullptr) *out = e;
  return true;
}

// A leading run of spaces and the letters r and y up to the first "=" is
// dropped with the "="; any other character before the "=" keeps the text.
std::string WithoutDefinitionPrefix(const char* text) {
  const std::string s(text != nullptr ? text : "");
  const size_t equals = s.find('=');
  if (equals == std::string::npos) return s;
  // "y = x+1" becomes " x+1", while "x=3" and "2y=4" come back whole because x and 2 are not among
  // the characters that may be dropped.
  for (size_t i = 0; i < equals; ++i)
    if (s[i] != ' ' && s[i] != 'r' && s[i] != 'y') return s;
  return s.substr(equals + 1);
}

void SolveChanged(constraint_engine& engine) {
  // Callers store the new definition before they call this, so the solve already works with it.
  engine.dirty = 1;
  engine.Solve();
}

// The defining text of a function graph: a regression curve's formula, or
// the expression.
QVString DefiningText(gfunction* f) {
  // Without a hook, or when the hook returns an empty formula, a regression curve shows its
  // expression text like any other function.
  if (f->GetCEType() == kRegressionCEType && RegressionHook() != nullptr) {
    const QVString formula = RegressionHook()(f);
    if (!formula.IsEmpty()) return formula;
  }
  return f->GetExpressionText();
}

// The graph dialog over the curve: true when the curve took the dialog's
// definition; false with the error text otherwise (empty: cancelled).
bool RunDefinitionDialog(gobject* object, GeometrySelectionHost& window, QVString* errorText) {
  auto* graph = dynamic_cast<ggraph*>(object);
  const uint32_t type = object != nullptr ? object->GetTypeCode() : 0;
  if (graph == nullptr ||
      (type != gtype::kFunction && type != gtype::kPolarFunction && type != gtype::kParametricCurve))
    return false;
  gobject* made = nullptr;
  // The window is told about the dialog for exactly as long as it runs. The inner block ends the
  // angle scope before the window is told that the dialog has closed.
  window.SetDialogOpen(true);
  {
    FunctionAngleScope unit;
    made = GeoGraphDialog::RunForEdit(object, false);
  }
  window.SetDialogOpen(false);
  // Owns the dialog's object on every way out. Only its definition is copied below, so the
  // selected curve remains the same object in the engine.
  std::unique_ptr<gobject> result(made);
  // A cancelled dialog leaves errorText as the caller cleared it, which is how an empty text comes
  // to mean no error to show.
  if (made == nullptr) return false;
  const int32_t refusal = GraphDefinitionRefusal(made);
  auto* replacement = dynamic_cast<ggraph*>(made);
  // The new graph must have the same type code as the old one: a polar graph cannot replace y =
  // f(x), and that mismatch is reported as an invalid function.
  if (refusal != 0 || replacement == nullptr || replacement->GetTypeCode() != type) {
    *errorText = QVString(shell::MessageTextOr(refusal != 0 ? refusal : kInvalidFunctionMessage));
    return false;
  }
  // All refusals lie above this line, so an undo point is saved only for a definition that is
  // about to be stored.
  constraint_engine& engine = window.Engine();
  // Undo gives the old definition back.
  window.SaveUndoPoint();
  graph->CopyValueFrom(replacement);
  if (replacement->graph != nullptr) {
    // GraphDefinitionRefusal has already found this range finite with low below high, so it can be
    // set on the curve without another test.
    const OBCDRange range = replacement->graph->GetParameterRange();
    graph->SetParameterRange(range.low, range.high);
  }
  graph->SetUnlinked(true);
  SolveChanged(engine);
  window.FinishSelectionEdit();
  return true;
}

QVString LabelAndValue(gannotation* a) {
  QVString out = a->GetText();
  out.Append(a->GetDisplayText());
  return out;
}

}  // namespace

void SetRegressionFormulaTextHook(RegressionFormulaTextFn hook) { RegressionHook() = hook; }

int32_t GraphDefinitionRefusal(gobject* object) {
  auto* graph = dynamic_cast<ggraph*>(object);
  if (graph == nullptr || graph->graph == nullptr) return kInvalidFunctionMessage;
  const OBCDRange domain = graph->graph->GetParameterRange();
  // The range must have some length: 2 to 2 is refused just as 5 to 2 is. The domain is tested
  // before the formula, so a graph that fails both tests reports the domain.
  if (!domain.IsFinite() || ObcdLess(domain.low, domain.high) == 0) return kDomainMessage;
  if (!graph->IsGraphable()) return kInvalidFunctionMessage;
  return 0;
}

bool IsAcceptedFunctionText(const char* text) {
  QVExpression e;
  if (!ParsesCleanly(text, &e)) return false;
  const CasAppNode* tree = e.GetTree();
  // Infinity is accepted when kOpFinCalc occurs anywhere in the same tree, not only around the
  // infinity itself. Either of the two complex opcodes below refuses the text by itself.
  const bool infinite = CasTreeHasOpcodeGuarded(tree, kOpInfinity, 0, 0) != 0 &&
                        CasTreeHasOpcodeGuarded(tree, kOpFinCalc, 0, 0) == 0;
  const bool complex = CasTreeHasOpcodeGuarded(tree, kOpComplex, 0, 0) != 0 ||
                       CasTreeHasOpcodeGuarded(tree, kOpImaginaryUnit, 0, 0) != 0;
  return !infinite && !complex;
}

// ---- function graphs ------------------------------------------------------------------------

QVString* FunctionGeometrySelection::GetText(QVString* out, int32_t) {
  *out = QVString();
  auto* f = dynamic_cast<gfunction*>(Object());
  if (f == nullptr) return out;
  *out = QVString(f->GetTypeCode() == gtype::kPolarFunction ? "r=" : "y=");
  // The prefix set above is the one WithoutDefinitionPrefix removes, so a text shown as "y=x^2"
  // can go back through ApplyEdit unchanged.
  out->Append(DefiningText(f));
  return out;
}

LMORef* FunctionGeometrySelection::GetValueMathObject(LMORef* out) {
  QVString text;
  GetText(&text, 0);
  *out = LMORef(new StringMathObject(text));
  return out;
}

bool FunctionGeometrySelection::ApplyEdit(constraint_engine& engine, const char* text) {
  auto* f = dynamic_cast<gfunction*>(Object());
  if (f == nullptr) return false;
  const std::string definition = WithoutDefinitionPrefix(text);
  QVExpression parsed;
  // The second parse is needed because IsAcceptedFunctionText returns only its verdict and keeps
  // the expression to itself.
  if (!IsAcceptedFunctionText(definition.c_str()) || !ParsesCleanly(definition.c_str(), &parsed)) {
    ShowInvalidFunction();
    return false;
  }
  QVString printed;
  int32_t status = 0;
  // The curve is given the kernel's own print of the parsed expression, not the characters typed.
  // SetExpression can still refuse it, and then nothing is solved.
  parsed.GetText(&printed, &status);
  if (status != 0 || !f->SetExpression(printed.Text())) {
    ShowInvalidFunction();
    return false;
  }
  f->SetUnlinked(true);
  SolveChanged(engine);
  return true;
}

bool FunctionGeometrySelection::OnCodeChosen(GeometrySelectionHost& window, QVString* errorText) {
  *errorText = QVString();
  if (valueIndex != kDefinitionCode) return false;
  if (!RunDefinitionDialog(Object(), window, errorText)) return false;
  auto* f = dynamic_cast<gfunction*>(Object());
  // The curve already holds the dialog's definition here. This test decides the return value and
  // the error text by the rule that typed text has to meet.
  if (f == nullptr || !IsAcceptedFunctionText(f->GetExpressionText().Text())) {
    *errorText = QVString(shell::MessageTextOr(kInvalidFunctionMessage, "Invalid Function"));
    return false;
  }
  return true;
}

bool PolarFunctionGeometrySelection::OnCodeChosen(GeometrySelectionHost& window, QVString* errorText) {
  *errorText = QVString();
  return valueIndex == kDefinitionCode && RunDefinitionDialog(Object(), window, errorText);
}

// ---- parametric curves ----------------------------------------------------------------------

QVString* ParametricCurveGeometrySelection::GetText(QVString* out, int32_t) {
  const gobject* o = Object();
  *out = o != nullptr ? o->GetName() : QVString();
  return out;
}

LMORef* ParametricCurveGeometrySelection::GetValueMathObject(LMORef* out) {
  auto* c = dynamic_cast<gparametric_curve*>(Object());
  if (c == nullptr) return GeometrySelection::GetValueMathObject(out);
  *out = TextColumn(c->GetXText(), c->GetYText());
  return out;
}

bool ParametricCurveGeometrySelection::ApplyEdit(constraint_engine& engine, const char* text) {
  auto* c = dynamic_cast<gparametric_curve*>(Object());
  QVString x;
  QVString y;
  QVExpression xe;
  QVExpression ye;
  // The order matters: the null test guards the later uses of c, and both halves must parse before
  // SetExpressionTexts is called. The parameter range is passed back as it stands, since the text
  // carries only x and y. A failure at any step clears locked, and success sets it.
  if (c == nullptr || !SplitPointText(text, &x, &y) || !ParsesCleanly(x.Text(), &xe) ||
      !ParsesCleanly(y.Text(), &ye) || !c->SetExpressionTexts(x.Text(), y.Text(), c->tLow, c->tHigh)) {
    ShowInvalidFunction();
    locked = 0;
    return false;
  }
  c->SetUnlinked(true);
  SolveChanged(engine);
  locked = 1;
  return true;
}

bool ParametricCurveGeometrySelection::OnCodeChosen(GeometrySelectionHost& window, QVString* errorText) {
  *errorText = QVString();
  return valueIndex == kDefinitionCode && RunDefinitionDialog(Object(), window, errorText);
}

// ---- point plots ----------------------------------------------------------------------------

QVString* PointPlotGeometrySelection::GetText(QVString* out, int32_t) {
  auto* p = dynamic_cast<gpointplot*>(Object());
  *out = p != nullptr ? p->GetDataText() : QVString();
  return out;
}

LMORef* PointPlotGeometrySelection::GetValueMathObject(LMORef* out) {
  auto* p = dynamic_cast<gpointplot*>(Object());
  if (p == nullptr) return GeometrySelection::GetValueMathObject(out);
  *out = p->ToMatrixObject();
  return out;
}

// ---- 2D texts -------------------------------------------------------------------------------

QVString* Annotation2DGeometrySelection::GetText(QVString* out, int32_t) {
  auto* a = dynamic_cast<gannotation2D*>(Object());
  *out = a != nullptr && a->formula.Get() != nullptr ? a->GetFormulaText() : QVString();
  return out;
}

LMORef* Annotation2DGeometrySelection::GetValueMathObject(LMORef* out) {
  auto* a = dynamic_cast<gannotation2D*>(Object());
  if (a == nullptr || a->formula.Get() == nullptr) return GeometrySelection::GetValueMathObject(out);
  *out = a->GetFormula();
  return out;
}

bool Annotation2DGeometrySelection::ApplyEdit(constraint_engine&, const char* text) {
  auto* a = dynamic_cast<gannotation2D*>(Object());
  if (a == nullptr) return false;
  // The text is stored as a plain string object without a kernel check, so any text is accepted
  // and null counts as empty. Nothing is solved afterwards.
  a->SetFormula(LMORef(new StringMathObject(QVString(text != nullptr ? text : ""))));
  locked = 1;
  return true;
}

bool Annotation2DGeometrySelection::OnCodeChosen(GeometrySelectionHost& window, QVString* errorText) {
  *errorText = QVString();
  auto* a = dynamic_cast<gannotation2D*>(Object());
  if (valueIndex != kTextCode || a == nullptr) return false;
  // The dialog works on a clone, so the figure keeps its formula until SetFormula is called. A
  // text without a formula starts from an empty string.
  LMORef edited(a->formula.Get() != nullptr ? a->formula->Clone() : new StringMathObject(QVString()));
  window.SaveUndoPoint();
  // Any other result keeps the formula and still returns true, because the code was handled and
  // there is no error to show.
  if (window.RunTextDialog(&edited) != 1002) return true;
  QVString linear;
  if (edited.Get() != nullptr) edited->GetLinearText(linear);
  // The copy without spaces serves only to test for emptiness: "a b" is stored with its space,
  // while a text of three spaces counts as empty and removes the object.
  std::string kept;
  for (const char* c = linear.Text(); *c != '\0'; ++c)
    if (*c != ' ') kept.push_back(*c);
  if (!kept.empty()) {
    a->SetFormula(edited);
  } else {
    // An emptied text leaves the figure (kept for the undo point).
    window.Engine().RemoveWithDependents(a);
  }
  window.FinishSelectionEdit();
  return true;
}

// ---- measurements and expressions -----------------------------------------------------------

QVString* MeasurementGeometrySelection::GetText(QVString* out, int32_t code) {
  *out = QVString();
  gobject* o = Object();
  if (o == nullptr) return out;
  // The type code is tested before each static_cast. A measurement shows its label alone for
  // kNameCode and label plus value for other codes, so "a=" with the value 5 reads "a=5". A plain
  // annotation ignores the code.
  if (o->GetTypeCode() == gtype::kMeasurement) {
    auto* m = static_cast<gmeasurement*>(o);
    *out = code == kNameCode ? m->GetText() : LabelAndValue(m);
  } else if (o->GetTypeCode() == gtype::kAnnotation) {
    *out = static_cast<gannotation*>(o)->GetText();
  }
  return out;
}

bool MeasurementGeometrySelection::ApplyEdit(constraint_engine& engine, const char* text) {
  auto* a = dynamic_cast<gannotation*>(Object());
  // Only the label can be changed here; other codes go to the base class. A label does not move
  // the figure, so the engine is not asked to solve.
  if (valueIndex != kNameCode || a == nullptr) return GeometrySelection::ApplyEdit(engine, text);
  a->SetText(QVString(text != nullptr ? text : ""));
  return true;
}

QVString* ExpressionGeometrySelection::GetText(QVString* out, int32_t code) {
  *out = QVString();
  auto* e = dynamic_cast<gexpression*>(Object());
  if (e == nullptr) return out;
  if (code == kExpressionCode) *out = e->GetSourceText();
  else if (code == kNameCode) *out = e->GetText();
  else *out = LabelAndValue(e);
  return out;
}

bool ExpressionGeometrySelection::ApplyEdit(constraint_engine& engine, const char* text) {
  auto* e = dynamic_cast<gexpression*>(Object());
  if (e == nullptr) return false;
  if (valueIndex == kNameCode) {
    e->SetText(QVString(text != nullptr ? text : ""));
    return true;
  }
  if (valueIndex != kExpressionCode) return GeometrySelection::ApplyEdit(engine, text);
  QVString error;
  // A negative result means success, so 0 is already a refusal. The engine's user objects are
  // passed along with the text, and on refusal the message in error is shown.
  if (e->SetExpressionText(&engine.userObjects, QVString(text != nullptr ? text : ""), &error) < 0) return true;
  ShowError(error.Text());
  return false;
}

}  // namespace geomsel
