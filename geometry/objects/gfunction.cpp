// Graphs of y = f(x) and polar graphs r = f(θ): formulas kept in private
// variable names, their graphs, shifts, comparisons and stream forms.
#include "algebra/core/entries/expressions/expression_tree_entries.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "geometry/objects/application_services.h"
#include "geometry/objects/ggraph.h"
#include "plot/framework/functions/cas_expression_function.h"
#include "plot/framework/graphs/function_graphs.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

// Keeps a curve's formula and its graph in step. Text is parsed into the private names and stored
// in formula, then the virtual BuildGraph wraps it in a function and hands a new graph to
// SetGraph. Setting an expression, copying a value, shifting and reading all end in that step,
// which the polar class overrides to get its own kind of graph. The θ range has to be in place
// before it runs.
gfunction::gfunction(const char* text) { SetExpression(text); }

bool gfunction::SetExpression(const char* text) {
  // Parsed into a local first, so a text that does not parse leaves the old formula and graph
  // untouched.
  QVExpression e = PrivateGraphExpression(text);
  if (!e.IsValid()) return false;
  formula = e;
  BuildGraph();
  return true;
}

void gfunction::BuildGraph() {
  auto* f = new CASExpressionFunction(formula, PrivateGraphExpression("x"), true, 0);
  SetGraph(new SimpleGraph(f));
  SetDefined(true);
}

QVString gfunction::GetExpressionText() const { return PlainGraphText(formula); }

bool gfunction::IsGraphable() { return formula.IsValid() && IsGraphableExpression(formula); }

bool gfunction::HasSameGeometry(gobject* other) {
  auto* f = dynamic_cast<gfunction*>(other);
  // A polar graph passes the cast too, since its class derives from this one; the type codes keep
  // it apart from y = f(x).
  return f != nullptr && f->GetTypeCode() == GetTypeCode() && formula.CompareTrees(f->formula) == 0;
}

void gfunction::CopyValueFrom(gobject* other) {
  auto* f = dynamic_cast<gfunction*>(other);
  if (f == nullptr || !f->formula.IsValid()) return;
  formula = f->formula;
  formula.Detach();
  BuildGraph();
}

void gfunction::CopyFormulasFrom(const ggraph& other) {
  // No graph is built here: CloneInto has already given the copy a clone of the graph.
  if (const auto* f = dynamic_cast<const gfunction*>(&other)) formula = f->formula;
}

void gfunction::TranslateBy(const OBCD& dx, const OBCD& dy) {
  if (!formula.IsValid()) return;
  // The evaluation setting belongs to the kernel, not to this object, so it is put back before the
  // result is tested and both outcomes restore it.
  const uint8_t internal = CasGetInternalEvaluation();
  CasSetInternalEvaluation(1);
  const QVExpression x = PrivateGraphExpression("x");
  const QVExpression raised = formula + QVExpression(dy, false);
  const QVExpression shifted = x - QVExpression(dx, false);
  // dy is added first and x replaced afterwards, which leaves the added constant alone: x² moved
  // by (2, 3) becomes x² + 3, then (x − 2)² + 3.
  CasAppNode* moved = SubstituteVariable(raised.GetTree(), x.GetTree(), shifted.GetTree());
  CasSetInternalEvaluation(internal);
  if (moved != nullptr) {
    // BuildGraph replaces the graph, so the range is read from the old one first and set on the
    // new one afterwards.
    const OBCDRange range = graph != nullptr ? graph->GetParameterRange() : OBCDRange();
    const bool keepRange = graph != nullptr;
    QVExpression result;
    result.SetTree(moved);
    formula = result;
    BuildGraph();
    if (keepRange) graph->SetParameterRange(range);
    SetUnlinked(true);
  }
  InvalidatePlot();
}

int gfunction::Write(QVWriteFile& file) {
  gobject::Write(file);
  WriteGraphFormula(file, formula);
  return 1;
}

void gfunction::SetReadExpression(const QVString& text) {
  // SetExpression reaches SetDefined(true) through BuildGraph; putting the word back keeps the
  // flags as the stream gave them.
  const uint16_t flags = displayFlags;
  if (!SetExpression(text.Text())) SetDefined(false);
  else displayFlags = flags;
}

int gfunction::Read(QVReadFile& file) {
  gobject::Read(file);
  QVString text;
  text.Read(file);
  SetReadExpression(text);
  return 1;
}

gpolar_function::gpolar_function(const char* text, const OBCD& low, const OBCD& high) : thetaLow(low), thetaHigh(high) {
  // The range members are already initialized here, and a call from this constructor's body
  // reaches the polar BuildGraph that reads them.
  SetExpression(text);
}

void gpolar_function::BuildGraph() {
  auto* r = new CASExpressionFunction(formula, PrivateGraphExpression("\xED\x6E"), true, 0);
  SetGraph(new PolarGraph(r, thetaLow, thetaHigh));
  SetDefined(true);
}

void gpolar_function::CopyFormulasFrom(const ggraph& other) {
  gfunction::CopyFormulasFrom(other);
  if (const auto* p = dynamic_cast<const gpolar_function*>(&other)) {
    thetaLow = p->thetaLow;
    thetaHigh = p->thetaHigh;
  }
}

void gpolar_function::SaveFormulas() {
  gfunction::SaveFormulas();
  savedThetaLow = thetaLow;
  savedThetaHigh = thetaHigh;
}

void gpolar_function::SwapFormulas() {
  gfunction::SwapFormulas();
  // The range travels with the formula, so that the exchanged graph, formula and interval still
  // belong together.
  std::swap(thetaLow, savedThetaLow);
  std::swap(thetaHigh, savedThetaHigh);
}

int gpolar_function::Write(QVWriteFile& file) {
  gfunction::Write(file);
  file.WriteOBCD(thetaLow);
  file.WriteOBCD(thetaHigh);
  return 1;
}

int gpolar_function::Read(QVReadFile& file) {
  // The range comes after the text: read it before the graph is built.
  gobject::Read(file);
  QVString text;
  text.Read(file);
  file.ReadOBCD(&thetaLow);
  file.ReadOBCD(&thetaHigh);
  SetReadExpression(text);
  return 1;
}
