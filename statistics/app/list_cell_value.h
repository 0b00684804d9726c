// ListCellValue: one list element as the list editor shows and edits it (a
// real, a complex number, a text or a stored expression image), with the
// display text that fits a grid cell of a width class and the edit text the
// entry line offers.
#pragma once

#include <cstdint>
#include <string>

#include "numbers/engine/bcd_records.h"

// The list-element types (those of main memory's list variables).
inline constexpr uint8_t kCellReal = 1;
inline constexpr uint8_t kCellComplex = 2;
inline constexpr uint8_t kCellText = 5;
inline constexpr uint8_t kCellInteger = 6;
inline constexpr uint8_t kCellExpression = 18;

// Fitting a calculator text into a pixel width in a font (21 the grid's
// cell font, 0 the default font): the text itself when it fits, else its
// longest prefix that fits followed by the continuation glyph. The shell
// installs the real measure; the default fits everything.
using StatFitTextFn = std::string (*)(const char* text, int32_t font, int32_t width);
void SetStatFitTextHook(StatFitTextFn fit);
std::string StatFitText(const char* text, int32_t font, int32_t width);

inline constexpr int32_t kCellFont = 21;

class ListCellValue {
 public:
  ListCellValue() = default;
  ListCellValue(const void* textOrImage, bool isExpression) { SetText(textOrImage, isExpression); }
  ~ListCellValue() { Clear(); }
  ListCellValue(const ListCellValue&) = delete;
  ListCellValue& operator=(const ListCellValue&) = delete;

  // Frees the three texts; the element type stays.
  void Clear();
  void FreeDisplayText();
  void SetReal(const OBCD& value);
  void SetComplex(const OBCD& re, const OBCD& im);
  // A copy of a stored expression image (its length from its header), or of
  // a calculator text (none for null).
  void SetText(const void* textOrImage, bool isExpression);

  uint8_t Type() const { return type_; }
  const uint8_t* Payload() const { return payload_; }
  const uint8_t* Number() const { return number_; }
  // Bytes the element occupies in a list: 12, 24, text length + 2 (a text),
  // text length (type 6), the image length, 0 otherwise.
  uint32_t StoredSize() const;

  // Width class 2, 3 or 4 (anything else counts as 4); the text is kept in
  // the value until the next call or Clear. Null when there is none.
  const char* DisplayText(int32_t widthClass);
  const char* EditText();

 private:
  char* edit_ = nullptr;
  char* display_ = nullptr;
  uint8_t type_ = 0;
  uint8_t* payload_ = nullptr;
  uint8_t number_[24] = {};
};

// The pixel width of a cell's text for a width class: 108, 72 or 48.
int32_t CellTextWidth(int32_t widthClass);
