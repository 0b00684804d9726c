// gparametric_curve: the curve (x(t), y(t)) over a t interval, both
// formulas evaluated by the algebra kernel in the private name of t; a
// shift adds to the two formulas.
#pragma once

#include "geometry/objects/ggraph.h"

class gparametric_curve : public ggraph {
 public:
  gparametric_curve() = default;
  // The curve of the two formulas typed as text in the variable t.
  gparametric_curve(const char* xText, const char* yText, const OBCD& low, const OBCD& high);

  uint32_t GetTypeCode() const override { return 20; }
  // The base part, the texts of x(t) and y(t) (private names), then the t
  // range low and high; read back from private or plain names alike.
  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  ggraph* CreateEmpty() const override { return new gparametric_curve(); }
  bool IsGraphable() override;
  // "[" x(t) "," y(t) "]" in the plain names.
  QVString GetName() const override;
  bool HasSameGeometry(gobject* other) override;
  // The other curve's formulas over this curve's t range.
  void CopyValueFrom(gobject* other) override;
  gobject* AsBasicGeometry() override { return this; }
  // x(t) + dx and y(t) + dy over the same range; nothing changes when the
  // kernel cannot add.
  void TranslateBy(const OBCD& dx, const OBCD& dy) override;

  // A new graph of the formulas (private names kept, plain ones made
  // private); false, nothing changed, when one is not an expression.
  bool SetExpressions(const QVExpression& x, const QVExpression& y, const OBCD& low, const OBCD& high);
  bool SetExpressionTexts(const char* xText, const char* yText, const OBCD& low, const OBCD& high);
  // The formulas' texts in the plain names.
  QVString GetXText() const { return PlainGraphText(xFormula); }
  QVString GetYText() const { return PlainGraphText(yFormula); }

  QVExpression xFormula;
  QVExpression yFormula;
  OBCD tLow{};
  OBCD tHigh{};
  QVExpression savedXFormula;
  QVExpression savedYFormula;
  OBCD savedTLow{};
  OBCD savedTHigh{};

 protected:
  void CopyFormulasFrom(const ggraph& other) override;
  void SaveFormulas() override;
  void SwapFormulas() override;
};
