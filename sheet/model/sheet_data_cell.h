// SheetDataCell: a cell with content — a formula tree (with the marks of
// formula_text.h on its root), a computed value tree and a display text,
// all owned by the cell on the application heap. How typed input becomes
// content, the texts a cell shows and edits, its queries and its stored
// form.
#pragma once

#include <cstdint>
#include <string>

#include "algebra/core/entries/expressions/app_trees.h"
#include "algebra/core/entries/expressions/qv_expression.h"
#include "numbers/engine/bcd_records.h"
#include "sheet/model/sheet_cell.h"

enum CellContentKind : int32_t { kCellEmpty = 0, kCellText = 1, kCellFormula = 2, kCellExpression = 3 };

inline constexpr int32_t kReferenceNeedsEquals = 2157;

// Typed input classified: kind 2 for "=" formulas, 3 for an expression that
// parses, 1 otherwise; the holder gets the parsed tree.
int32_t ClassifyInput(const char* text, uint32_t* errorPos, int32_t* kind, QVExpression* holder, bool showError);
// Shows an input error: codes below 501 as calculation errors, others as
// message ids in an "ERROR!" window.
void ShowCellInputError(int32_t code);

class SheetDataCell : public SheetCell {
 public:
  SheetDataCell();
  ~SheetDataCell() override;
  SheetDataCell(const SheetDataCell&) = delete;
  SheetDataCell& operator=(const SheetDataCell&) = delete;
  SheetCell* Clone() const override;
  void Write(QVWriteFile& file) const override;
  void Read(QVReadFile& file) override;

  // The typed-input rule; errorPos gets the parse error's position.
  int32_t SetInput(const char* text, uint32_t* errorPos, bool showError, bool storeErrors);
  // Without messages, errors stored, the cell Dirty.
  int32_t SetInputQuiet(const char* text, uint32_t* errorPos = nullptr);
  // Adopts the tree as the formula, with or without the "=" mark.
  void SetFormula(CasAppNode* tree, bool equals);
  // Adopts a computed value.
  void SetValue(CasAppNode* value);
  // The input stored verbatim behind four code bytes (0xF0 + nibble).
  void SetVerbatim(const char* text, int32_t code);
  void ClearContent(bool clearVerbatim);
  // The previous content dropped, the text stored as a text cell's, Dirty.
  void SetTextContent(const std::string& text);
  // Sets the edit text again as input (after an evalMode change).
  void ReEnter();
  // Reference adjustments (the caller makes the cell unique first when it
  // is shared): true when the formula changed (the cell is then Dirty).
  bool AdjustByOffset(int16_t rowOffset, int16_t columnOffset);
  bool AdjustForInsertDelete(int32_t direction, int16_t b1, int16_t b2, int16_t n);

  const CasAppNode* Formula() const { return formula_; }
  const CasAppNode* Value() const { return value_; }
  const std::string& Text() const { return text_; }
  int32_t ContentKind() const;
  // The code of a verbatim formula (0 when there is none).
  int32_t VerbatimCode() const;

  bool HasMathValue() const;
  bool IsNumeric() const;
  OBCD NumericValue() const;
  void ValueInto(QVExpression* out) const;
  std::string DisplayText() const;
  std::string EditText() const;
  // The text drawn in a cell rectangle of that pixel width.
  std::string FittedText(int32_t rectangleWidth) const;
  int32_t NeededWidth() const;
  // The stored text again from the value (numbers keep none).
  void RefreshDisplayText();
  bool HasChangedFromDefault(uint16_t fill) const;

 private:
  void FreeContent();
  void SetText(const std::string& text) { text_ = text; }

  CasAppNode* formula_ = nullptr;
  CasAppNode* value_ = nullptr;
  std::string text_;
};

// The kind of an error value: 0 when the tree is no error value, else its code.
int32_t CellErrorCode(const CasAppNode* value);
