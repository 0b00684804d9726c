// Templates: short-lived builders that make one kind of 2D object around an
// argument (the selected part of a formula, or a new empty box) and say where
// the caret goes. The math editor makes one for each template command it
// receives (MakeMathTemplate), lets it adjust the selection, hands it the
// selected part, inserts what it creates at the caret and destroys it.
// The matrix-like templates, used inside a matrix, system of equations or
// piecewise form, grow that object by a row or a column instead of nesting
// a new one.
#pragma once

#include <cstdint>
#include <memory>

#include "mathobjects/linear_math_object.h"

// The template commands (signal 8 of these ids reaches a math window).
enum : uint16_t {
  kTemplateCommandFirst = 3862,
  kTemplateExp = 3862,
  kTemplateDivide = 3863,
  kTemplateDerivative = 3864,
  kTemplateIntegral = 3865,
  kTemplateLimit = 3866,
  kTemplateMatrix2x2 = 3867,
  kTemplateMatrix2x1 = 3868,
  kTemplateParentheses = 3869,
  kTemplateAbs = 3870,
  kTemplatePower = 3871,
  kTemplateProduct = 3872,
  kTemplateRoot = 3873,
  kTemplateSimEq = 3874,
  kTemplateSquareRoot = 3875,
  kTemplateSum = 3876,
  kTemplateMatrix1x2 = 3877,
  kTemplateLog = 3878,
  kTemplateList = 3879,
  kTemplatePower2 = 3880,
  kTemplateFourier = 3890,
  kTemplateInvFourier = 3891,
  kTemplateLaplace = 3892,
  kTemplateInvLaplace = 3893,
  kTemplateHeaviside = 3894,
  kTemplateDelta = 3895,
  kTemplateDeltaDeriv = 3896,
  kTemplateGamma = 3897,
  kTemplateNthDerivative = 3898,
  kTemplatePieceWise = 3899,
  kTemplateDms = 3918,
  kTemplateCommandLast = 3918,
};

class MathObjectTemplate {
 public:
  // Virtual so that the owner of MakeMathTemplate's result can delete it.
  virtual ~MathObjectTemplate() = default;
  // Hands the template the selected part.
  virtual void SetArgument(const LMORef& argument) = 0;
  // Builds the object and reports where the caret goes; may change the
  // editor's two flags.
  virtual void Create(LMORef& object, MathPosition& caret, uint8_t& caretShown, MathRange& selection,
                      uint8_t& selectionShown) = 0;
  // Adjusts the editor's selection and caret before anything is removed;
  // root is the editor's whole content.
  virtual void PrepareSelection(const LMORef& root, uint8_t& selectionShown, MathRange& selection,
                                uint8_t& caretShown, MathPosition& caret) = 0;
};

// A template that wraps its argument in one object.
class UnaryTemplate : public MathObjectTemplate {
 public:
  void SetArgument(const LMORef& argument) override;
  void Create(LMORef& object, MathPosition& caret, uint8_t& caretShown, MathRange& selection,
              uint8_t& selectionShown) override;
  // A selection of grid cells narrows to the whole first cell, the caret at
  // its start.
  void PrepareSelection(const LMORef& root, uint8_t& selectionShown, MathRange& selection, uint8_t& caretShown,
                        MathPosition& caret) override;
  virtual void MakeObject(LMORef& object, const LMORef& argument) = 0;

  uint8_t HasArgument = 0;
  LMORef Argument;
  // Where the caret goes when not at the start of the argument (set by MakeObject).
  MathPosition CaretTarget;

 protected:
  // A new empty box whose start becomes the caret target.
  LMORef CaretBox();
};

// The fraction: the argument in the numerator (or the denominator).
class DivideTemplate : public MathObjectTemplate {
 public:
  explicit DivideTemplate(uint8_t argumentInNumerator);
  void SetArgument(const LMORef& argument) override;
  void Create(LMORef& object, MathPosition& caret, uint8_t& caretShown, MathRange& selection,
              uint8_t& selectionShown) override;
  void PrepareSelection(const LMORef& root, uint8_t& selectionShown, MathRange& selection, uint8_t& caretShown,
                        MathPosition& caret) override;

  uint8_t ArgumentInNumerator;
  uint8_t HasArgument = 0;
  LMORef Numerator;
  LMORef Denominator;
};

// A matrix of Rows x Columns around the argument; inside a matrix (system,
// piecewise form) it grows that object instead.
class MatrixTemplate : public UnaryTemplate {
 public:
  MatrixTemplate(uint16_t rows, uint16_t columns) : Rows(rows), Columns(columns) {}
  void Create(LMORef& object, MathPosition& caret, uint8_t& caretShown, MathRange& selection,
              uint8_t& selectionShown) override;
  // Inside a grid holder, the outermost such holder becomes the selection.
  void PrepareSelection(const LMORef& root, uint8_t& selectionShown, MathRange& selection, uint8_t& caretShown,
                        MathPosition& caret) override;
  void MakeObject(LMORef& object, const LMORef& argument) override;

  uint16_t Rows;
  uint16_t Columns;
  // The cell (row, column) at whose start the caret lands.
  struct Cell {
    uint16_t row = 0;
    uint16_t column = 0;
  } CaretCell;

 protected:
  // A new system of equations with one more equation than the one given.
  LMORef GrowSimEq(const LMORef& simEq);
};

class SimEqTemplate : public MatrixTemplate {
 public:
  explicit SimEqTemplate(uint16_t rows) : MatrixTemplate(rows, 1) {}
  void MakeObject(LMORef& object, const LMORef& argument) override;
};

class PieceWiseTemplate : public MatrixTemplate {
 public:
  explicit PieceWiseTemplate(uint16_t rows) : MatrixTemplate(rows, 2) {}
  void MakeObject(LMORef& object, const LMORef& argument) override;
};

// The template of a command id 3862-3918; null for ids without one.
std::unique_ptr<MathObjectTemplate> MakeMathTemplate(uint16_t command);

// The editor's calling order for one template on its tree: PrepareSelection;
// with a selection shown, the selected part is copied out (private, line
// breaks flattened), deleted from root and handed over; then Create, the
// object inserted at the caret and the caret set to the reported place.
// With neither a selection nor a caret shown nothing happens (false).
// *usedSelection tells whether a selection was wrapped.
bool ApplyMathTemplate(MathObjectTemplate& t, LMORef& root, MathPosition& caret, uint8_t& caretShown,
                       MathRange& selection, uint8_t& selectionShown, bool* usedSelection = nullptr);
