// The presentation-MathML writers. MathMLConverter::MathMLVisitor records,
// for each depth of the walk, the text offsets at which the objects entered
// there began, so that a power can wrap its base, the item written just
// before it. MathMLConverter::PresentationVisitor writes the elements of
// each kind; objects whose parts need a fixed element structure (fractions,
// integrals, limits, tables) write their children through nested
// conversions, each with a buffer and a visitor of its own.
#pragma once

#include <map>
#include <vector>

#include "mathml/export/lmo_visitor.h"
#include "mathml/export/mathml_converter.h"

class MathMLConverter::MathMLVisitor : public LMOVisitor {
 public:
  explicit MathMLVisitor(MathMLTextBuffer& buffer) : buffer_(buffer), runStart_(buffer.Length()) {}

  void Reset() override {
    depth_ = 0;
    offsets_.clear();
  }
  // Entering raises the depth and records where the object begins; leaving
  // lowers it after the visit.
  bool Dispatch(LinearMathObject* object, bool entering) override;
  // Where the item entered just before the current one at this depth began
  // (the run start when there is none); an item that began before the
  // current object's parent belongs elsewhere, so the current object's own
  // start is taken then. Never before the run start.
  int InsertionPoint() const;
  // Start-tag lines inserted at p: offsets recorded at or after p at this
  // depth and deeper move by the inserted length (an enclosing object that
  // began at p keeps its start), and the current object now begins at p.
  void NoteInsertion(int p, int length);

 protected:
  MathMLTextBuffer& buffer_;
  int depth_ = 0;
  std::map<int, std::vector<int>> offsets_;
  int runStart_;
};

class MathMLConverter::PresentationVisitor : public MathMLConverter::MathMLVisitor {
 public:
  explicit PresentationVisitor(MathMLTextBuffer& buffer) : MathMLVisitor(buffer) {}

  bool VisitString(LinearMathObject* object, bool entering) override;
  bool VisitNumber(LinearMathObject* object, bool entering) override;
  bool VisitDivide(LinearMathObject* object, bool entering) override;
  bool VisitSquareRoot(LinearMathObject* object, bool entering) override;
  bool VisitParentheses(LinearMathObject* object, bool entering) override;
  bool VisitAbs(LinearMathObject* object, bool entering) override;
  bool VisitPower(LinearMathObject* object, bool entering) override;
  bool VisitSum(LinearMathObject* object, bool entering) override;
  bool VisitProduct(LinearMathObject* object, bool entering) override;
  bool VisitLimit(LinearMathObject* object, bool entering) override;
  bool VisitRoot(LinearMathObject* object, bool entering) override;
  bool VisitDerivative(LinearMathObject* object, bool entering) override;
  bool VisitIntegral(LinearMathObject* object, bool entering) override;
  bool VisitArray(LinearMathObject* object, bool entering) override;
  bool VisitMatrix(LinearMathObject* object, bool entering) override;
  bool VisitList(LinearMathObject* object, bool entering) override;
  bool VisitSimEq(LinearMathObject* object, bool entering) override;
  bool VisitLog(LinearMathObject* object, bool entering) override;
  bool VisitDelta(LinearMathObject* object, bool entering) override;
  bool VisitDeltaDeriv(LinearMathObject* object, bool entering) override;
  bool VisitGamma(LinearMathObject* object, bool entering) override;
  bool VisitHeaviside(LinearMathObject* object, bool entering) override;
  bool VisitFourier(LinearMathObject* object, bool entering) override;
  bool VisitInvFourier(LinearMathObject* object, bool entering) override;
  bool VisitLaplace(LinearMathObject* object, bool entering) override;
  bool VisitInvLaplace(LinearMathObject* object, bool entering) override;
  bool VisitNthDerivative(LinearMathObject* object, bool entering) override;

 private:
  // The object converted by a visitor of its own into a buffer that starts
  // at this buffer's indentation, appended here; nothing for null.
  void Nested(LinearMathObject* object);
  // mrow( N(object) ).
  void NestedRow(LinearMathObject* object);
  // mrow( mo open, N(object), mo close ).
  void Bracketed(const char16_t* open, LinearMathObject* object, const char16_t* close);
  void Operator(const char16_t* text) { buffer_.TextElement(u"mo", text); }
  void Identifier(const char16_t* text) { buffer_.TextElement(u"mi", text); }
  bool SumForm(LinearMathObject* object, const char16_t* symbol);
  bool TransformForm(LinearMathObject* object, const char16_t* symbol, bool inverse);
  bool SpecialFunction(LinearMathObject* object, const char16_t* symbol);
};
