// ggraph: the curves of a figure given by a formula, held as a graph of the
// plot framework that samples and evaluates them; gfunction: the graph of
// y = f(x) whose formula is evaluated by the algebra kernel with private
// variable names, so that a stored x never changes the curve. The figure
// treats them as free curves that points lie on and lines meet.
#pragma once

#include <utility>

#include "algebra/core/entries/expressions/qv_expression.h"
#include "geometry/objects/gobject.h"
#include "plot/framework/graphs/point_cache.h"

class Graph;

// The expression of text with x, y, t, r and θ given their private names
// (empty when the text does not parse).
QVExpression PrivateGraphExpression(const char* text);
// The text of a formula in the plain variable names.
QVString PlainGraphText(const QVExpression& formula);
// The formula's kernel text (private names kept) as a stored string; an
// empty text for no formula.
void WriteGraphFormula(QVWriteFile& file, const QVExpression& formula);

class ggraph : public gcurve {
 public:
  ggraph() = default;
  ~ggraph() override;

  uint32_t GetTypeCode() const override { return 16; }
  uint32_t GetCEType() const override { return 13; }
  uint32_t GetCurveClass() const override { return 13; }
  // After SaveState both fields name the current graph; an edit installs a
  // new one and keeps the saved one, which SwapState exchanges with it.
  void SaveState() override;
  int SwapState() override;
  // One copy a pass: a new object of the class with a clone of the graph
  // (and the formulas), the flag and attribute words; not the name.
  gobject* CloneInto(gob_list& target) override;
  // A free curve: it keeps its place at rank 0 and gets no construction
  // otherwise.
  bool GetConstruction(construction** out, bool make) override;
  // The graph's bounding box; an explicit function (type code 17) is
  // unbounded and answers false.
  bool GetBounds(OBCDRect& out, int32_t anchorOnly) override;
  // pickPixels below 1: the graph's own test of the world rectangle; else
  // whether a polyline of the last drawing meets the rectangle as that
  // drawing mapped it.
  bool IntersectsRect(const OBCDRect& rect, int32_t pickPixels) override;
  bool OverlapsRect(const OBCDRect& rect) override;
  // Selection marks along the cached curve, else at five parameters
  // across the range (a defined range inside it when none could be drawn).
  void DrawMarked(TZWorldWindow* view, bool highlight) override;
  // The curve's point at parameter t.
  OBCDPoint PointAtParameter(OBCDPoint* out, OBCD t, int32_t, int32_t) override;
  // The curve's point nearest `near`, searched from the parameter given;
  // a point already on the curve at the parameter is kept as it is. The
  // parameter found is stored back.
  OBCDPoint NearestPointNear(OBCDPoint* out, OBCDPoint near, OBCD* parameter) override;
  // The point moved onto the curve by the graph's snapping, the parameter
  // of the snapped point stored back.
  bool MoveOntoCurve(OBCDPoint* point, OBCD* parameter) override;
  // The unit-normal tangent at the curve's point nearest `at`.
  bool GetTangentLine(OBCDLine* out, const OBCDPoint& at) override;

  // The curve from the cache while the view's scales and origin are those
  // of the last drawing, else sampled again into the cache; nothing when
  // hidden or undefined. A marked graph's pen is 2 wider.
  void Draw(TZWorldWindow* view) override;
  // Whether the cache holds the curve as the view maps it now.
  bool IsPlotCurrent(const TZWorldWindow* view) const;
  // The cache is sampled again at the next drawing.
  void InvalidatePlot() { plotDirty = 1; }

  // A new default object of the same class, without a graph.
  virtual ggraph* CreateEmpty() const { return new ggraph(); }
  // Whether the Geometry application accepts the formulas as a graph.
  virtual bool IsGraphable() { return true; }
  // Moves the curve by (dx, dy) where the class knows how.
  virtual void TranslateBy(const OBCD&, const OBCD&) {}

  // Replaces the graph (taking ownership); the old one is destroyed unless
  // it is the one kept for undo.
  void SetGraph(Graph* replacement);
  void SetParameterRange(const OBCD& low, const OBCD& high);

  Graph* savedGraph = nullptr;
  PointCache plotCache;
  // Set when the cache no longer holds the curve.
  uint8_t plotDirty = 1;
  uint8_t alwaysReplot = 0;
  OBCD viewKeyA{};
  OBCD viewKeyB{};
  OBCDPoint viewKeyOrigin;
  Graph* graph = nullptr;

 protected:
  // What a clone takes besides the graph (the formulas of the subclasses).
  virtual void CopyFormulasFrom(const ggraph&) {}
  // The formulas kept with the saved graph, and their exchange.
  virtual void SaveFormulas() {}
  virtual void SwapFormulas() {}
};

class gfunction : public ggraph {
 public:
  gfunction() = default;
  // The graph of the formula typed as text in the variable x.
  explicit gfunction(const char* text);

  uint32_t GetTypeCode() const override { return 17; }
  // The base part, then the formula's text in the private names; read
  // back from private or plain names alike.
  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  ggraph* CreateEmpty() const override { return new gfunction(); }
  // The formula passes the Geometry application's graphability test.
  bool IsGraphable() override;
  // The formula's text in the plain names.
  QVString GetName() const override { return GetExpressionText(); }
  // The kernel finds both formulas the same expression.
  bool HasSameGeometry(gobject* other) override;
  // A copy of the other graph's formula (a polar graph keeps its range).
  void CopyValueFrom(gobject* other) override;
  gobject* AsBasicGeometry() override { return this; }
  // A new graph of the formula (in the plain names); false when the text is
  // not an expression.
  bool SetExpression(const char* text);
  bool SetExpressionText(const QVString& text) { return SetExpression(text.Text()); }
  // The formula in the plain variable names.
  QVString GetExpressionText() const;
  // The graph moved by (dx, dy): f(x) becomes f(x − dx) + dy, simplified;
  // nothing changes when the kernel cannot substitute.
  void TranslateBy(const OBCD& dx, const OBCD& dy) override;

  // The formula in the private names.
  QVExpression formula;
  QVExpression savedFormula;

 protected:
  virtual void BuildGraph();
  // The graph of a formula text read from a stream; a text that does not
  // parse leaves the object without a graph, undefined. The display flags
  // read before stay.
  void SetReadExpression(const QVString& text);
  void CopyFormulasFrom(const ggraph& other) override;
  void SaveFormulas() override { savedFormula = formula; }
  void SwapFormulas() override { std::swap(formula, savedFormula); }
};

// The polar graph r = f(θ) over a θ interval in radians; a shift leaves it.
class gpolar_function : public gfunction {
 public:
  gpolar_function() = default;
  gpolar_function(const char* text, const OBCD& low, const OBCD& high);

  uint32_t GetTypeCode() const override { return 19; }
  // The base part, the formula's text, then the θ range low and high.
  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  ggraph* CreateEmpty() const override { return new gpolar_function(); }
  void TranslateBy(const OBCD&, const OBCD&) override {}

  OBCD thetaLow{};
  OBCD thetaHigh{};
  OBCD savedThetaLow{};
  OBCD savedThetaHigh{};

 protected:
  void BuildGraph() override;
  void CopyFormulasFrom(const ggraph& other) override;
  void SaveFormulas() override;
  void SwapFormulas() override;
};
