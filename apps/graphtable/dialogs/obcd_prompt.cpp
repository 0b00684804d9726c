/*
 * Draws a caption through the base prompt and then a number of its own beside it. The setters
 * store a copy of the value and choose between plain text and number through shows_value_, which
 * Draw and DrawnNumberText check. The base prompt holds just the caption while a number is shown.
 */
#include "apps/graphtable/dialogs/obcd_prompt.h"

#include "algebra/core/output/number_text.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_rect.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/text/widget_text.h"
#include "numbers/obcd.h"

namespace graphtable {

namespace {

constexpr uint8_t kCaptionFont = 6;
constexpr uint8_t kNumberFont = 24;
constexpr uint16_t kClassFinite = 4;
constexpr size_t kLongestValueText = 38;
constexpr uint16_t kSignalClickedMask = 1u << kSignalClicked;

PegPromptLook ShadowLook(const uint16_t* colours) {
  PegPromptLook look = PegPromptLook::Shadowed();
  look.colours = colours;
  return look;
}

}  // namespace

std::string NonFiniteValueText(const OBCD& value) {
  const QVString text = QVString::FromNumber(value);
  // A text of 38 bytes is still returned; 39 bytes give "Error".
  if (static_cast<size_t>(text.ByteLength()) > kLongestValueText) return "Error";
  return text.Text();
}

OBCDPrompt::OBCDPrompt(const PegRect& rect, const char* text, uint16_t id, uint16_t style, const uint16_t* colours)
    : PegPrompt(rect, text, id, style, ShadowLook(colours)) {
  RemoveStatus(0x40);
  signal_mask |= kSignalClickedMask;
}

// Clearing the caption matters as well as the flag: GetDisplayText goes by the caption and would
// otherwise still append the old number.
void OBCDPrompt::SetText(const char* text) {
  shows_value_ = 0;
  caption_.Assign("");
  PegPrompt::SetText(text);
}

// The value is copied and must not be null.
void OBCDPrompt::SetValue(const OBCD* value, uint16_t digits) {
  shows_value_ = 1;
  value_ = *value;
  // A value that is not finite leaves the earlier digit count in place.
  if (BcdClassify(&value_) == kClassFinite) digits_ = digits;
  // Calls the base version on purpose: this class's SetText would clear the flag and the caption
  // just set.
  PegPrompt::SetText(caption_.Text());
}

void OBCDPrompt::SetCaptionAndValue(const char* caption, const OBCD* value, uint16_t digits) {
  shows_value_ = 1;
  // The caption must be set first, since SetValue hands it to the base prompt.
  caption_.Assign(caption != nullptr ? caption : "");
  SetValue(value, digits);
}

const char* OBCDPrompt::GetDisplayText() {
  if (caption_.IsEmpty()) return DataGet() != nullptr ? DataGet() : "";
  std::string text = caption_.Text();
  if (BcdClassify(&value_) == kClassFinite) {
    char number[64] = {};
    ObcdToTextFull(&value_, number);
    text += number;
  } else {
    text += NonFiniteValueText(value_);
  }
  // The returned text belongs to display_ and holds until the next call changes it.
  display_.Assign(text.c_str());
  return display_.Text();
}

std::string OBCDPrompt::DrawnNumberText() const {
  if (shows_value_ == 0) return "";
  if (BcdClassify(&value_) != kClassFinite) return NonFiniteValueText(value_);
  uint32_t digits = digits_;
  if (digits == 0) {
    const int width = WidgetTextWidth(caption_.Text(), PegGetFont(kCaptionFont));
    // A caption 18 wide leaves 9 digits, 19 to 36 leave 6, and 37 leaves 4.
    digits = width > 36 ? 4 : width >= 19 ? 6 : 9;
  }
  char number[64] = {};
  ObcdToTextFormatted(&value_, number, static_cast<uint16_t>(digits), 2, 0);
  return number;
}

void OBCDPrompt::Draw() {
  PegPrompt::Draw();
  if (shows_value_ == 0) return;
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || parent == nullptr) return;
  const PegFont* captionFont = PegGetFont(kCaptionFont);
  const int x = client.left + WidgetTextWidth(caption_.Text(), captionFont) + 1;
  // Centres by the caption's height: a client area 20 high and a caption 12 high give an offset of
  // 4.
  const int y = client.top + ((client.bottom - client.top + 1) - WidgetTextHeight(caption_.Text(), captionFont)) / 2;
  const std::string number = DrawnNumberText();
  screen->BeginDraw(this);
  PegThing::DrawText(PegPackPoint(I16(x), I16(y)), number.c_str(), PegColor{colors[2], colors[0], 0},
                     PegGetFont(kNumberFont), -1);
  screen->EndDraw();
}

}  // namespace graphtable
