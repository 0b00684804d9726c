// Parametric curves in a figure: the two formulas, their graph, shift,
// comparison and stream form.
#include "geometry/objects/gparametric_curve.h"

#include "algebra/core/runtime/kernel_flags.h"
#include "geometry/objects/application_services.h"
#include "mathobjects/interchange/geometry_classification.h"
#include "plot/framework/functions/cas_expression_function.h"
#include "plot/framework/graphs/function_graphs.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

gparametric_curve::gparametric_curve(const char* xText, const char* yText, const OBCD& low, const OBCD& high) {
  SetExpressionTexts(xText, yText, low, high);
}

bool gparametric_curve::SetExpressions(const QVExpression& x, const QVExpression& y, const OBCD& low,
                                       const OBCD& high) {
  if (!x.IsValid() || !y.IsValid()) return false;
  QVExpression px(x), py(y);
  px.Detach();
  py.Detach();
  RenameToInternalVariables(px.GetTree());
  RenameToInternalVariables(py.GetTree());
  xFormula = px;
  yFormula = py;
  tLow = low;
  tHigh = high;
  const QVExpression t = PrivateGraphExpression("t");
  SetGraph(new ParametricGraph(new CASExpressionFunction(xFormula, t, true, 0),
                               new CASExpressionFunction(yFormula, t, true, 0), tLow, tHigh));
  SetDefined(true);
  return true;
}

bool gparametric_curve::SetExpressionTexts(const char* xText, const char* yText, const OBCD& low, const OBCD& high) {
  return SetExpressions(QVExpression(xText, 0), QVExpression(yText, 0), low, high);
}

bool gparametric_curve::IsGraphable() {
  return xFormula.IsValid() && yFormula.IsValid() && IsGraphableExpression(xFormula) &&
         IsGraphableExpression(yFormula);
}

QVString gparametric_curve::GetName() const {
  QVString name("[");
  name.Append(GetXText());
  name.AppendCString(",");
  name.Append(GetYText());
  name.AppendCString("]");
  return name;
}

bool gparametric_curve::HasSameGeometry(gobject* other) {
  auto* c = dynamic_cast<gparametric_curve*>(other);
  return c != nullptr && xFormula.CompareTrees(c->xFormula) == 0 && yFormula.CompareTrees(c->yFormula) == 0;
}

void gparametric_curve::CopyValueFrom(gobject* other) {
  if (auto* c = dynamic_cast<gparametric_curve*>(other)) SetExpressions(c->xFormula, c->yFormula, tLow, tHigh);
}

void gparametric_curve::CopyFormulasFrom(const ggraph& other) {
  if (const auto* c = dynamic_cast<const gparametric_curve*>(&other)) {
    xFormula = c->xFormula;
    yFormula = c->yFormula;
    tLow = c->tLow;
    tHigh = c->tHigh;
  }
}

void gparametric_curve::SaveFormulas() {
  savedXFormula = xFormula;
  savedYFormula = yFormula;
  savedTLow = tLow;
  savedTHigh = tHigh;
}

void gparametric_curve::SwapFormulas() {
  std::swap(xFormula, savedXFormula);
  std::swap(yFormula, savedYFormula);
  std::swap(tLow, savedTLow);
  std::swap(tHigh, savedTHigh);
}

void gparametric_curve::TranslateBy(const OBCD& dx, const OBCD& dy) {
  if (!xFormula.IsValid() || !yFormula.IsValid()) return;
  const uint8_t internal = CasGetInternalEvaluation();
  CasSetInternalEvaluation(1);
  const QVExpression x = xFormula + QVExpression(dx, false);
  const QVExpression y = yFormula + QVExpression(dy, false);
  CasSetInternalEvaluation(internal);
  if (SetExpressions(x, y, tLow, tHigh)) SetUnlinked(true);
  InvalidatePlot();
}

int gparametric_curve::Write(QVWriteFile& file) {
  gobject::Write(file);
  WriteGraphFormula(file, xFormula);
  WriteGraphFormula(file, yFormula);
  file.WriteOBCD(tLow);
  file.WriteOBCD(tHigh);
  return 1;
}

int gparametric_curve::Read(QVReadFile& file) {
  gobject::Read(file);
  QVString xText, yText;
  xText.Read(file);
  yText.Read(file);
  OBCD low, high;
  file.ReadOBCD(&low);
  file.ReadOBCD(&high);
  const uint16_t flags = displayFlags;
  // Texts that do not parse leave the object without a graph, undefined.
  if (!SetExpressionTexts(xText.Text(), yText.Text(), low, high)) {
    tLow = low;
    tHigh = high;
    SetDefined(false);
  } else {
    displayFlags = flags;
  }
  return 1;
}
