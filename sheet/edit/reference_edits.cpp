// The reference and range fields.
#include "sheet/edit/reference_edits.h"

#include <cstring>
#include <string>

#include "sheet/model/cell_names.h"
#include "system/messages.h"

namespace {

constexpr int32_t kFieldErrorTitle = 340;
constexpr int32_t kMessageCellOutOfRange = 1503;
constexpr int32_t kMessageRangeTooLarge = 1452;
constexpr int32_t kMessageLessThan501 = 1453;

// A name's shape (markers, letters, digits) whatever its numbers: then a
// failed parse means a name past the sheet's edge.
bool LooksLikeName(const std::string& text) {
  // Spaces around the name are ignored; text with spaces inside it fails further down.
  size_t i = text.find_first_not_of(' ');
  // For a blank text find_last_not_of gives npos and the sum wraps to 0; the next line returns
  // before end is used.
  const size_t end = text.find_last_not_of(' ') + 1;
  if (i == std::string::npos) return false;
  // Steps over one "$" or one two-byte kAbsoluteMarker, or stays put. It runs before the letters
  // and again before the digits, so "$BM$5" has a name's shape just as "BM5" does.
  auto marker = [&]() {
    if (text[i] == '$') ++i;
    else if (text.compare(i, 2, kAbsoluteMarker) == 0) i += 2;
  };
  marker();
  const size_t letters = i;
  while (i < end && ((text[i] >= 'A' && text[i] <= 'Z') || (text[i] >= 'a' && text[i] <= 'z'))) ++i;
  if (i == letters) return false;
  marker();
  const size_t digits = i;
  while (i < end && text[i] >= '0' && text[i] <= '9') ++i;
  // At least one digit is needed and nothing may follow: "A1000" passes, "A1B" and "A" do not.
  return i > digits && i == end;
}

// Shows the message itself and answers kFieldRefused, not kReferenceOutOfRange, so the code also
// says that the user has been told.
uint32_t OutOfRange() {
  ShowSheetFieldError(shell::MessageTextOr(kMessageCellOutOfRange, "Cell out of range"));
  return kFieldRefused;
}

}  // namespace

void ShowSheetFieldError(const char* text) {
  shell::ShowMessageBox(shell::MessageTextOr(kFieldErrorTitle, "ERROR!"), text, shell::kBoxStyleError);
}

// The name has to reach the end of the text to count, and *out is written only then.
int32_t ParseReferenceText(const char* text, CellAddress* out) {
  CellAddress a;
  if (text != nullptr && ParseCellName(text, &a) == kCellNameAtEnd) {
    *out = a;
    return 0;
  }
  return text != nullptr && LooksLikeName(text) ? kReferenceOutOfRange : kReferenceInvalidSyntax;
}

int32_t ParseRangeText(const char* text, SheetRange* out) {
  if (text == nullptr) return kReferenceInvalidSyntax;
  SheetRange r;
  if (ParseCellOrRangeName(text, &r)) {
    *out = r;
    return 0;
  }
  const std::string whole = text;
  const size_t colon = whole.find(':');
  // Without a colon the text is judged as one name.
  if (colon == std::string::npos) return LooksLikeName(whole) ? kReferenceOutOfRange : kReferenceInvalidSyntax;
  const std::string first = whole.substr(0, colon), second = whole.substr(colon + 1);
  // Both halves need a name's shape: "A1:A1000" is out of range, "A1:5" is a syntax error. The
  // split is at the first colon, so "A1:B2:C3" leaves "B2:C3" as its second half and is a syntax
  // error too.
  return LooksLikeName(first) && LooksLikeName(second) ? kReferenceOutOfRange : kReferenceInvalidSyntax;
}

QVReferenceEdit::QVReferenceEdit(int16_t width, CellAddress address, uint16_t id)
    : QVValidateString(width, PrintCellName(address).c_str(), id), address_(address) {}

// A failed parse keeps the previous address_. Only the out-of-range case shows its box here; a
// syntax error goes back as its code.
uint32_t QVReferenceEdit::Validate() {
  if (const uint32_t code = QVValidateString::Validate()) return code;
  const int32_t code = ParseReferenceText(DataGet(), &address_);
  if (code == kReferenceOutOfRange) return OutOfRange();
  return static_cast<uint32_t>(code);
}

uint32_t QVAbsReferenceEdit::Validate() {
  const uint32_t code = QVReferenceEdit::Validate();
  // Only the held address loses its markers; the text in the field stays as typed.
  if (code == 0) address_ = {CellRowNumber(address_), CellColumnNumber(address_)};
  return code;
}

QVRangeEdit::QVRangeEdit(int16_t width, const SheetRange& range, uint16_t id)
    : QVValidateString(width, PrintRangeName(range).c_str(), id), range_(range) {}

uint32_t QVRangeEdit::Validate() {
  if (const uint32_t code = QVValidateString::Validate()) return code;
  const int32_t code = ParseRangeText(DataGet(), &range_);
  if (code == kReferenceOutOfRange) return OutOfRange();
  if (code != 0) return static_cast<uint32_t>(code);
  // Counted on a copy without markers, so "$" cannot affect the size while range_ keeps what was
  // typed.
  const SheetRange r = SheetRangeFromMagnitudes(range_);
  // The limit itself is allowed: with 500, A1:B250 passes and A1:B251, at 502 cells, is refused.
  // range_ already holds the refused range by then, so Range() is meant to be read only after a 0.
  if (limited_ && RangeRowCount(r) * RangeColumnCount(r) > maximum_) {
    const std::string text = std::string(shell::MessageTextOr(kMessageRangeTooLarge, "Range too large")) + "\r" +
                             shell::MessageTextOr(kMessageLessThan501, "Must contain less than 501 cells");
    ShowSheetFieldError(text.c_str());
    return kFieldRefused;
  }
  return 0;
}

uint32_t QVAbsRangeEdit::Validate() {
  const uint32_t code = QVRangeEdit::Validate();
  // Done after the base check has passed, so a refused range is not converted.
  if (code == 0) range_ = SheetRangeFromMagnitudes(range_);
  return code;
}
