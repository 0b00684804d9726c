// `qvprobe geom` figure lines for function graphs and annotations: graphs of
// y = f(x), moved and evaluated; text annotations with their number format
// and screen anchoring.
#include <string>
#include <vector>

#include "geometry/objects/gannotation.h"
#include "geometry/objects/gannotation2d.h"
#include "geometry/objects/ggraph.h"
#include "geometry/objects/gparametric_curve.h"
#include "geometry/objects/gpointplot.h"
#include "mathobjects/interchange/result_math_objects.h"
#include "numbers/obcd_values.h"
#include "plot/framework/graphs/graph.h"
#include "tools/qvprobe/geom_probe.h"
#include "tools/qvprobe/math_kernel.h"

namespace geomprobe {
namespace {

// The rest of the line as one text.
std::string RestText(Reader& r) {
  std::string text;
  // Takes every word left, so nothing can be read after it; callers read the label and any numbers
  // first. The words are joined by single spaces, and a line with no words left gives an empty
  // string without failing the reader.
  while (r.Remaining() != 0) {
    if (!text.empty()) text += ' ';
    text += r.Word();
  }
  return text;
}

// The kernel evaluates the formulas; started on the first graph.
bool KernelReady(Reader& r) {
  // Callers test the reader's error before this one, and || stops there, so a line that is already
  // malformed keeps its own error and does not start the kernel.
  if (MathKernelReady()) return true;
  r.Fail("no kernel");
  return false;
}

// The graph joins the figure under the label when its formulas were taken;
// else it goes and the line fails.
std::string AddGraph(Reader& r, State& s, ggraph* g, bool taken, const std::string& label) {
  // Takes ownership of g: a refused graph is deleted here, before the figure has seen it, so
  // callers must not touch the pointer after this call.
  if (!taken) {
    delete g;
    r.Fail("not an expression");
    return "";
  }
  g->SetName(QVString(label.c_str()));
  s.figure->AddObject(g);
  return FigureObjectLine(g);
}

std::string Function(Reader& r, State& s) {
  const std::string label = r.Word();
  const std::string text = RestText(r);
  if (!r.Error().empty() || !KernelReady(r)) return "";
  auto* f = new gfunction();
  // An empty formula is refused before SetExpression is called, and AddGraph then deletes the new
  // object and reports "not an expression".
  return AddGraph(r, s, f, !text.empty() && f->SetExpression(text.c_str()), label);
}

// The formula with θ typed as "θ" or "theta" in the calculator's character.
std::string ThetaText(std::string text) {
  for (const std::string& typed : {std::string("\xCE\xB8"), std::string("theta")}) {
    // The replacement is two bytes long, so the search resumes at + 2, just past it. In
    // "2theta+theta" the first match is at 1; the text shrinks, the search goes on from 3 and
    // finds the second match at 4.
    for (size_t at = text.find(typed); at != std::string::npos; at = text.find(typed, at + 2))
      text.replace(at, typed.size(), "\xED\x6E");
  }
  return text;
}

std::string Polar(Reader& r, State& s) {
  const std::string label = r.Word();
  // The formula is a single word here because the two range ends follow it; RestText would swallow
  // them.
  const std::string text = ThetaText(r.Word());
  const OBCD low = r.Number();
  const OBCD high = r.Number();
  if (!r.Error().empty() || !KernelReady(r)) return "";
  auto* f = new gpolar_function();
  f->thetaLow = low;
  f->thetaHigh = high;
  return AddGraph(r, s, f, f->SetExpression(text.c_str()), label);
}

std::string Parametric(Reader& r, State& s) {
  const std::string label = r.Word();
  const std::string xText = r.Word();
  const std::string yText = r.Word();
  // Each value is read in its own statement because every read moves the reader on, and C++ does
  // not fix the order in which call arguments are evaluated.
  const OBCD low = r.Number();
  const OBCD high = r.Number();
  if (!r.Error().empty() || !KernelReady(r)) return "";
  auto* c = new gparametric_curve();
  return AddGraph(r, s, c, c->SetExpressionTexts(xText.c_str(), yText.c_str(), low, high), label);
}

// The point plot of the pairs X1 Y1 X2 Y2 … (a list of any length).
std::string PointPlot(Reader& r, State& s) {
  const std::string label = r.Word();
  // Reading stops at the first value that fails, and the partial list is then dropped by the error
  // test below.
  std::vector<OBCD> values;
  while (r.Remaining() != 0 && r.Error().empty()) values.push_back(r.Number());
  if (!r.Error().empty()) return "";
  // Five numbers leave a remainder of 1 and fail. An empty list counts as even, so it passes and
  // gives a plot without points.
  if (values.size() % 2 != 0) {
    r.Fail("x and y in pairs");
    return "";
  }
  auto* p = new gpointplot(static_cast<int32_t>(values.size() / 2));
  // Written as i + 1 < size() because size() - 1 would wrap round to a huge value for an empty
  // list.
  for (size_t i = 0; i + 1 < values.size(); i += 2) p->AddPoint(values[i], values[i + 1]);
  // There is no formula to refuse, so taken is simply true and the kernel is not asked for.
  return AddGraph(r, s, p, true, label);
}

ggraph* FindFunction(Reader& r, State& s) {
  gobject* o = FigureFindLabel(r, s);
  // The cast accepts any ggraph, so polar graphs, parametric curves and point plots pass too,
  // despite the wording of the error. When the lookup itself gave null, no second error is added.
  auto* f = dynamic_cast<ggraph*>(o);
  if (o != nullptr && f == nullptr) r.Fail("not a function graph");
  return f;
}

std::string ShiftGraph(Reader& r, State& s) {
  ggraph* f = FindFunction(r, s);
  const OBCD dx = r.Number();
  const OBCD dy = r.Number();
  // One test after all the reads covers a bad label, a wrong class and a bad number; nothing has
  // been moved before it.
  if (!r.Error().empty() || f == nullptr) return "";
  f->TranslateBy(dx, dy);
  return "ok";
}

std::string ValueAt(Reader& r, State& s) {
  gobject* o = FigureFindLabel(r, s);
  const OBCD t = r.Number();
  if (!r.Error().empty() || o == nullptr) return "";
  auto* g = dynamic_cast<ggraph*>(o);
  // A graph object whose graph pointer is null gets the same error as an object of another class.
  // The order matters, since g must be known to be non-null before its field is read.
  if (g == nullptr || g->graph == nullptr) {
    r.Fail("not a graph");
    return "";
  }
  OBCDPoint p;
  g->PointAtParameter(&p, t, 0, 0);
  return "point=" + Text(p);
}

std::string Annotate(Reader& r, State& s) {
  const std::string label = r.Word();
  const OBCDPoint at = r.Point();
  const std::string text = RestText(r);
  if (!r.Error().empty()) return "";
  auto* a = new gannotation(at);
  a->SetText(QVString(text.c_str()));
  a->SetName(QVString(label.c_str()));
  s.figure->AddObject(a);
  return FigureObjectLine(a);
}

// A formula annotation of the typed text in natural display.
std::string Formula(Reader& r, State& s) {
  const std::string label = r.Word();
  const OBCDPoint at = r.Point();
  const std::string text = RestText(r);
  if (!r.Error().empty() || !KernelReady(r)) return "";
  LMORef shown;
  uint32_t error = 0;
  LinearTextToMathObject(shown, QVString(text.c_str()), 1, 0, 1, nullptr, &error);
  // The text is converted before the annotation is created, so a formula that is refused leaves
  // nothing to delete and the figure unchanged.
  if (error != 0) {
    r.Fail("not a formula");
    return "";
  }
  auto* a = new gannotation2D(at, shown);
  a->SetName(QVString(label.c_str()));
  s.figure->AddObject(a);
  return FigureObjectLine(a);
}

gannotation* FindAnnotation(Reader& r, State& s) {
  gobject* o = FigureFindLabel(r, s);
  auto* a = dynamic_cast<gannotation*>(o);
  if (o != nullptr && a == nullptr) r.Fail("not an annotation");
  return a;
}

std::string Format(Reader& r, State& s) {
  gannotation* a = FindAnnotation(r, s);
  const int32_t kind = r.Integer();
  const int32_t digits = r.Integer();
  if (!r.Error().empty() || a == nullptr) return "";
  // A refused format is a normal result of the line, not a reader error.
  if (!a->SetNumberFormat(kind, digits)) return "result=refused";
  int32_t k = 0;
  int32_t d = 0;
  // The format is read back from the annotation, so the line shows what it now holds rather than
  // echoing the arguments.
  a->GetNumberFormat(&k, &d, false);
  return "result=accepted format=" + std::to_string(k) + "," + std::to_string(d);
}

// Pins the annotation to its pixel place in the probe's view (when there is
// one) or frees it back to the world point that place shows.
std::string Anchor(Reader& r, State& s) {
  gannotation* a = FindAnnotation(r, s);
  const std::string word = r.Word();
  if (!r.Error().empty() || a == nullptr) return "";
  if (word != "on" && word != "off") {
    r.Fail("on or off");
    return "";
  }
  // Only "on" and "off" get this far, so the comparison turns the word into the flag. Without a
  // view the window passed is null. The state printed next is asked of the object, not taken from
  // the word.
  a->SetScreenAnchored(s.view ? ProbeWorldWindow(s) : nullptr, word == "on");
  return FigureObjectLine(a) + " anchored=" + (a->IsScreenAnchored() ? "1" : "0");
}

// Pairs each word of the probe's language with its handler; a new handler cannot be reached
// through GraphOps until it has an entry here.
const std::vector<Op> kGraphOps = {
    {"function", Function}, {"polar", Polar}, {"shiftgraph", ShiftGraph}, {"valueat", ValueAt},
    {"annotate", Annotate}, {"format", Format},         {"anchor", Anchor},
    {"formula", Formula},   {"parametric", Parametric}, {"pointplot", PointPlot},
};

}  // namespace

std::string FigureGraphLine(gobject* o) {
  const std::string label = o->GetNameString().Text();
  const std::string defined = o->IsDefined() ? "1" : "0";
  // A dynamic_cast to a base class also matches its derived classes, so in this chain a class must
  // stay ahead of any class it derives from, or it would be printed as the base.
  if (auto* p = dynamic_cast<gpolar_function*>(o))
    return label + " polar defined=" + defined + " text=" + Utf8(p->GetExpressionText().Text()) +
           " range=" + Text(p->thetaLow) + "," + Text(p->thetaHigh);
  // The text printed comes from GetName, while the label above comes from GetNameString.
  if (auto* c = dynamic_cast<gparametric_curve*>(o))
    return label + " parametric defined=" + defined + " text=" + Utf8(c->GetName().Text()) + " range=" +
           Text(c->tLow) + "," + Text(c->tHigh);
  if (auto* p = dynamic_cast<gpointplot*>(o))
    return label + " pointplot defined=" + defined + " text=" + Utf8(p->GetDataText().Text());
  if (auto* f = dynamic_cast<gfunction*>(o))
    return label + " function defined=" + defined + " text=" + Utf8(f->GetExpressionText().Text());
  if (auto* a = dynamic_cast<gannotation2D*>(o)) {
    const OBCDPoint p = a->GetPoint();
    return label + " formula defined=" + defined + " x=" + Text(p.x) + " y=" + Text(p.y) +
           " text=" + Utf8(a->GetFormulaText().Text());
  }
  if (auto* a = dynamic_cast<gannotation*>(o)) {
    const OBCDPoint p = a->GetPoint();
    return label + " annotation defined=" + defined + " x=" + Text(p.x) + " y=" + Text(p.y) +
           " text=" + Utf8(a->GetText().Text());
  }
  // An empty string tells the caller that the object is of none of these classes; a match always
  // yields at least the "defined=" part.
  return "";
}

// The table is filled during static initialisation, so this must not be called from another file's
// static initialiser. The reference stays valid while the program runs.
const std::vector<Op>& GraphOps() { return kGraphOps; }

}  // namespace geomprobe
