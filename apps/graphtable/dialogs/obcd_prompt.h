// OBCDPrompt: a read-only label showing a caption followed by a decimal
// number, the number shortened to the room the caption leaves (9
// significant digits beside a caption narrower than 19 pixels, 6 up to 36,
// else 4, unless the caller gives the digits). The graph window shows
// cursor coordinates and results in it.
#pragma once

#include <cstdint>
#include <string>

#include "guikit/widgets/text/peg_prompt.h"
#include "numbers/engine/bcd_records.h"
#include "storage/objects/qv_string.h"

namespace graphtable {

class OBCDPrompt : public PegPrompt {
 public:
  OBCDPrompt(const PegRect& rect, const char* text, uint16_t id, uint16_t style, const uint16_t* colours = nullptr);
  ~OBCDPrompt() override = default;

  void Draw() override;
  // A plain text: no number, the caption emptied.
  void SetText(const char* text) override;
  // Shows the number after the prompt's own text (digits 0: by the caption's
  // width; kept only for a finite value).
  void SetValue(const OBCD* value, uint16_t digits);
  void SetCaptionAndValue(const char* caption, const OBCD* value, uint16_t digits);
  // The caption and the number in its full 15-digit form (the prompt's own
  // text when the caption is empty).
  const char* GetDisplayText();
  // The number as Draw shows it ("" while it shows a plain text).
  std::string DrawnNumberText() const;
  bool ShowsValue() const { return shows_value_ != 0; }

 private:
  QVString caption_;
  OBCD value_{};
  uint32_t shows_value_ = 0;
  uint32_t digits_ = 0;
  QVString display_;
};

// The text of a value that is not finite (infinity, undefined, TRUE, FALSE):
// its number text, or "Error" when that is longer than 38 bytes.
std::string NonFiniteValueText(const OBCD& value);

}  // namespace graphtable
