// ggraph: the curves of a figure given by a formula, held as a graph of the
// plot framework that samples and evaluates them; gfunction: the graph of
// y = f(x) whose formula is evaluated by the algebra kernel with private
// variable names, so that a stored x never changes the curve. The figure
// treats them as free curves that points lie on and lines meet.
#pragma once

#include "algebra/core/entries/qv_expression.h"
#include "geometry/objects/gobject.h"
#include "plot/framework/point_cache.h"

class Graph;

class ggraph : public gcurve {
 public:
  ggraph() = default;
  ~ggraph() override;

  uint32_t GetTypeCode() const override { return 16; }
  uint32_t GetCEType() const override { return 13; }
  uint32_t GetCurveClass() const override { return 13; }
  // A free curve: it keeps its place at rank 0 and gets no construction
  // otherwise.
  bool GetConstruction(construction** out, bool make) override;
  // The curve's point at parameter t.
  OBCDPoint PointAtParameter(OBCDPoint* out, OBCD t, int32_t, int32_t) override;
  // The curve's point nearest `near`, searched from the parameter given;
  // the parameter found is stored back.
  OBCDPoint NearestPointNear(OBCDPoint* out, OBCDPoint near, OBCD* parameter) override;
  bool GetTangentLine(OBCDLine* out, const OBCDPoint& at) override;

  // The curve from the cache while the view's scales and origin are those
  // of the last drawing, else sampled again into the cache; nothing when
  // hidden or undefined. A marked graph's pen is 2 wider.
  void Draw(TZWorldWindow* view) override;
  // Whether the cache holds the curve as the view maps it now.
  bool IsPlotCurrent(const TZWorldWindow* view) const;
  // The cache is sampled again at the next drawing.
  void InvalidatePlot() { plotDirty = 1; }

  // Replaces the graph (taking ownership); the old one is destroyed unless
  // it is the one kept for undo.
  void SetGraph(Graph* replacement);

  Graph* savedGraph = nullptr;
  PointCache plotCache;
  // Set when the cache no longer holds the curve.
  uint8_t plotDirty = 1;
  uint8_t alwaysReplot = 0;
  OBCD viewKeyA{};
  OBCD viewKeyB{};
  OBCDPoint viewKeyOrigin;
  Graph* graph = nullptr;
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
  // A new graph of the formula (in the plain names); false when the text is
  // not an expression.
  bool SetExpression(const char* text);
  // The formula in the plain variable names.
  QVString GetExpressionText() const;
  // The graph moved by (dx, dy): f(x) becomes f(x − dx) + dy.
  virtual void TranslateBy(const OBCD& dx, const OBCD& dy);

  // The formula in the private names.
  QVExpression formula;

 protected:
  virtual void BuildGraph();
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
  void TranslateBy(const OBCD&, const OBCD&) override {}

  OBCD thetaLow{};
  OBCD thetaHigh{};

 protected:
  void BuildGraph() override;
};
