// The reference and range fields: the text parsed as one cell name or a
// range of two; a name past the sheet's edge shows "Cell out of range", a
// range of the Fill Range dialog holding more than 500 cells "Range too
// large". The absolute variants hold their value with the "$" markers
// removed.
#pragma once

#include <cstdint>

#include "framework/dialogs/qv_validating_edits.h"
#include "sheet/model/cell_address.h"

// Validation codes: refused after the field showed its own message; a name
// past the sheet's edge; a text that is no name.
inline constexpr uint32_t kFieldRefused = 134;
inline constexpr int32_t kReferenceOutOfRange = 28;
inline constexpr int32_t kReferenceInvalidSyntax = 2;

// 0 with the address, 28 for a name past the sheet's edge (row 0 or above
// 999, column above BL), 2 for a text that is no name.
int32_t ParseReferenceText(const char* text, CellAddress* out);
// The same for one name or two joined by ":".
int32_t ParseRangeText(const char* text, SheetRange* out);

class QVReferenceEdit : public QVValidateString {
 public:
  QVReferenceEdit(int16_t width, CellAddress address, uint16_t id);
  uint32_t Validate() override;
  CellAddress Address() const { return address_; }

 protected:
  CellAddress address_;
};

class QVAbsReferenceEdit : public QVReferenceEdit {
 public:
  using QVReferenceEdit::QVReferenceEdit;
  uint32_t Validate() override;
};

class QVRangeEdit : public QVValidateString {
 public:
  QVRangeEdit(int16_t width, const SheetRange& range, uint16_t id);
  uint32_t Validate() override;
  const SheetRange& Range() const { return range_; }
  // A range of more than maximum cells is refused.
  void SetLimit(int32_t maximum) {
    limited_ = 1;
    maximum_ = maximum;
  }

 protected:
  SheetRange range_;
  uint8_t limited_ = 0;
  int32_t maximum_ = 0;
};

class QVAbsRangeEdit : public QVRangeEdit {
 public:
  using QVRangeEdit::QVRangeEdit;
  uint32_t Validate() override;
};

// The "ERROR!" box of the sheet fields and dialogs.
void ShowSheetFieldError(const char* text);
