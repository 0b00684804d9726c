// The texts of a data cell (shown, drawn at a width, edited) and the
// queries the grid, the charts and Picture Plot ask of its value.
#include <cstring>

#include "algebra/core/entries/guarded_tree_operations.h"
#include "algebra/core/tree/opcodes.h"
#include "guikit/screen/peg_font.h"
#include "numbers/obcd.h"
#include "numbers/obcd_value_services.h"
#include "sheet/model/formula_text.h"
#include "sheet/model/setup_format_scope.h"
#include "sheet/model/sheet_data_cell.h"
#include "system/messages.h"

namespace {

constexpr int32_t kBreakValueCode = 1;
constexpr int32_t kBreakText = 376;
constexpr int32_t kErrText = 1457;
constexpr int32_t kRefText = 1458;

std::string Message(int32_t id, const char* fallback) { return shell::MessageTextOr(id, fallback); }

// A nonzero status gives an empty string and sets *failed; the printed buffer is released once its
// text is copied.
std::string PrintValue(const CasAppNode* value, bool* failed) {
  int32_t status = 0;
  char* text = CasTreeToText(value, CasAppHeapAlloc, 0, &status);
  std::string out = text != nullptr && status == 0 ? text : "";
  CasAppHeapRelease(text);
  *failed = status != 0;
  return out;
}


OBCD RealOf(const CasAppNode* node) {
  OBCD v;
  std::memcpy(v.b, node->value, 12);
  return v;
}

}  // namespace

std::string SheetDataCell::DisplayText() const {
  if (value_ == nullptr) return std::string();
  // Errors are sorted out before printing: code 1 shows the break text, 33 and 75 the reference
  // text, and other codes the general error text.
  if (const int32_t code = CellErrorCode(value_)) {
    if (code == kBreakValueCode) return Message(kBreakText, "Break");
    return code == 33 || code == 75 ? Message(kRefText, "#REF") : Message(kErrText, "#ERR");
  }
  if (value_->opcode == kOpString) return AppStringChars(value_);
  // Must live until the value is printed, as the printer takes format and digits from the setup.
  SetupFormatScope format(static_cast<uint8_t>(NumberFormat()), static_cast<uint8_t>(Digits()));
  bool failed = false;
  std::string text = PrintValue(value_, &failed);
  return failed ? Message(kErrText, "#ERR") : text;
}

std::string SheetDataCell::FittedText(int32_t rectangleWidth) const {
  // Only real numbers are fitted to the width; other cells draw the stored text.
  if (value_ == nullptr || value_->opcode != kOpReal) return text_;
  const PegFont* font = PegGetFont(Font());
  int32_t zero = PegMeasureText("0", font);
  if (zero <= 0) zero = 1;
  // Two pixels come off, and the rest is counted in widths of "0": 80 pixels with a 6-pixel digit
  // give 78 / 6 = 13 characters. The call below caps this at 30.
  const int32_t width = rectangleWidth > 2 ? (rectangleWidth - 2) / zero : 0;
  int16_t format = 0;
  switch (NumberFormat()) {
    case kCellFix: format = 0; break;
    case kCellSci: format = 1; break;
    default: format = Digits() == 1 ? 2 : 3; break;
  }
  char text[kObcdTextSize] = {};
  FormatNumberToWidth(RealOf(value_), text, static_cast<uint16_t>(width > 30 ? 30 : width), format, Digits());
  return text;
}

std::string SheetDataCell::EditText() const {
  // Tested before the general formula case, which would otherwise print the code bytes as part of
  // the string.
  if (Verbatim() && formula_ != nullptr && formula_->opcode == kOpString) {
    const char* chars = AppStringChars(formula_);
    const char* input = std::strlen(chars) >= 4 ? chars + 4 : "";
    // Input that failed comes back exactly as typed, past its four code bytes; with code 0 the
    // content is a string and is quoted below.
    if (VerbatimCode() != 0 && *input != '\0') return input;
    std::string quoted = "\"";
    for (const char* p = input; *p != '\0'; ++p) {
      // Backslashes and quotes get a backslash in front, so a"b is edited as "a\"b" and the inner
      // quote does not end the string.
      if (*p == '\\' || *p == '"') quoted += '\\';
      quoted += *p;
    }
    return quoted + "\"";
  }
  if (formula_ != nullptr) {
    int32_t status = 0;
    const std::string text = FormulaEditText(formula_, &status);
    return ContentKind() == kCellFormula ? "=" + text : text;
  }
  // A value without a formula is printed under the setup as it stands, not in the cell's own
  // format.
  if (value_ != nullptr && CellErrorCode(value_) == 0 && value_->opcode != kOpString) {
    bool failed = false;
    return PrintValue(value_, &failed);
  }
  return text_;
}

int32_t SheetDataCell::NeededWidth() const {
  // A cell with no content and the initial fill asks for no width; a coloured empty one still gets
  // the 4 pixels of margin.
  if (ContentKind() == kCellEmpty && value_ == nullptr && FillColour() == 0xFFFF) return 0;
  const std::string shown = value_ != nullptr ? DisplayText() : text_;
  return PegMeasureText(shown.c_str(), PegGetFont(Font())) + 4;
}

void SheetDataCell::RefreshDisplayText() {
  // A string value leaves the stored text as it is.
  if (value_ == nullptr || value_->opcode == kOpString) return;
  text_ = value_->opcode == kOpReal ? std::string() : DisplayText();
}

bool SheetDataCell::HasMathValue() const { return value_ != nullptr && value_->opcode != kOpString; }

bool SheetDataCell::IsNumeric() const {
  // Null and string values must be ruled out first: NumericValue gives an all-zero record for
  // them, which would pass the nibble test below.
  if (value_ == nullptr || value_->opcode == kOpString || (value_->flags & kFormulaConstant) == 0) return false;
  const OBCD v = NumericValue();
  return (v.b[0] >> 4) == 0;
}

OBCD SheetDataCell::NumericValue() const {
  OBCD v{};
  if (value_ == nullptr || value_->opcode == kOpString) return v;
  QVExpression e;
  ValueInto(&e);
  e.ToObcd(&v);
  return v;
}

void SheetDataCell::ValueInto(QVExpression* out) const {
  // The holder gets its own copy, or no tree when there is no value, so the cell's value stays
  // with the cell.
  out->SetTree(value_ != nullptr ? CopyExprTreeWith(value_, CasAppHeapAlloc) : nullptr);
}

bool SheetDataCell::HasChangedFromDefault(uint16_t fill) const {
  // The value is asked for separately because a real number keeps no text.
  return !text_.empty() || value_ != nullptr || FillColour() != fill;
}
