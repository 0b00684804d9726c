/*
 * Keeps one list element as raw number bytes or as a heap copy of its text or image, and turns it
 * into text on request. The setters first drop what the value held, then store the new content and
 * its type code. DisplayText and EditText build their result from that content at each call and
 * keep it in separate buffers, so a returned pointer lasts until the same method runs again or the
 * value is cleared or set. Display texts other than complex numbers and reals starting with a
 * digit pass through the installed fitting function.
 */
#include "statistics/app/list_cell_value.h"

#include <cstring>

#include "algebra/core/entries/number_results.h"
#include "algebra/core/output/number_text.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/shell_services.h"
#include "storage/hooks/break_suppress.h"

namespace {

StatFitTextFn g_fit = nullptr;

// Allocates with new[] because Clear and the text methods release with delete[]. The length is
// given by the caller and the end mark is added here, so the source needs none.
char* Duplicate(const char* text, size_t length) {
  auto* copy = new char[length + 1];
  std::memcpy(copy, text, length);
  copy[length] = 0;
  return copy;
}

char* Duplicate(const std::string& text) { return Duplicate(text.data(), text.size()); }

// The first two bytes hold the length, low byte first: 0x34 0x12 gives 0x1234 = 4660. The count
// includes these two bytes, as SetText copies that many from the start of the image.
uint32_t ImageLength(const uint8_t* image) { return static_cast<uint32_t>(image[0] | (image[1] << 8)); }

// The display-format code of setup bytes 0 and 1: Fix 0, Sci 1, Normal 1
// 2, Normal 2 3.
uint16_t FormatCode() {
  uint8_t format = CasShellGetSetupFlag(0);
  if (format == 1) return 0;
  if (format == 2) return 1;
  // Setup byte 1 matters only when byte 0 is neither 1 nor 2.
  return CasShellGetSetupFlag(1) == 1 ? 2 : 3;
}

// The linear text of a stored expression image, or empty with *ok false.
std::string ImageText(const uint8_t* image, bool* ok) {
  // The scope object lives until the function returns, so it covers both the conversion and the
  // release of its text.
  BreakSuppressScope quiet;
  char* text = CasImageToDisplayText(image);
  *ok = text != nullptr;
  // Copied before CasFree releases the buffer. The separate ok flag lets callers tell a failed
  // conversion from an empty text.
  std::string result = text != nullptr ? text : "";
  if (text != nullptr) CasFree(text);
  return result;
}

}  // namespace

void SetStatFitTextHook(StatFitTextFn fit) { g_fit = fit; }

std::string StatFitText(const char* text, int32_t font, int32_t width) {
  if (text == nullptr) text = "";
  return g_fit != nullptr ? g_fit(text, font, width) : std::string(text);
}

int32_t CellTextWidth(int32_t widthClass) { return widthClass == 2 ? 108 : widthClass == 3 ? 72 : 48; }

// Setting the pointers to null makes a repeated call, or the destructor after it, delete nothing.
// The type and the number bytes stay as they were.
void ListCellValue::Clear() {
  delete[] edit_;
  delete[] display_;
  delete[] payload_;
  edit_ = display_ = nullptr;
  payload_ = nullptr;
}

void ListCellValue::FreeDisplayText() {
  delete[] display_;
  display_ = nullptr;
}

void ListCellValue::SetReal(const OBCD& value) {
  Clear();
  // Zeroes all 24 bytes, because DisplayText and EditText load the second half as the imaginary
  // part whatever the type is.
  std::memset(number_, 0, sizeof number_);
  std::memcpy(number_, value.b, 12);
  type_ = kCellReal;
}

void ListCellValue::SetComplex(const OBCD& re, const OBCD& im) {
  Clear();
  std::memcpy(number_, re.b, 12);
  std::memcpy(number_ + 12, im.b, 12);
  type_ = kCellComplex;
}

void ListCellValue::SetText(const void* textOrImage, bool isExpression) {
  // The old payload is freed before the source is read, so the argument must not point into this
  // value's own payload.
  Clear();
  const auto* bytes = static_cast<const uint8_t*>(textOrImage);
  if (isExpression) {
    type_ = kCellExpression;
    if (bytes != nullptr) {
      uint32_t length = ImageLength(bytes);
      // At least two bytes are copied, so the length can still be read back when the header says 0
      // or 1.
      payload_ = new uint8_t[length < 2 ? 2 : length];
      std::memcpy(payload_, bytes, length < 2 ? 2 : length);
    }
    return;
  }
  type_ = kCellText;
  if (bytes != nullptr) {
    size_t length = std::strlen(static_cast<const char*>(textOrImage));
    payload_ = reinterpret_cast<uint8_t*>(Duplicate(static_cast<const char*>(textOrImage), length));
  }
}

// For a payload of "abc", a text counts 3 + 2 = 5 bytes and type 6 counts 3. A text without
// payload still counts 2.
uint32_t ListCellValue::StoredSize() const {
  switch (type_) {
    case kCellReal: return 12;
    case kCellComplex: return 24;
    case kCellText: return payload_ != nullptr ? static_cast<uint32_t>(std::strlen(reinterpret_cast<char*>(payload_))) + 2 : 2;
    case kCellInteger: return payload_ != nullptr ? static_cast<uint32_t>(std::strlen(reinterpret_cast<char*>(payload_))) : 0;
    case kCellExpression: return payload_ != nullptr ? ImageLength(payload_) : 0;
    default: return 0;
  }
}

const char* ListCellValue::DisplayText(int32_t widthClass) {
  FreeDisplayText();
  const int32_t width = CellTextWidth(widthClass);
  if (type_ == kCellReal || type_ == kCellComplex) {
    // Each digit count matches its pixel width at 12 pixels a digit: 9 for 108, 6 for 72 and 4 for
    // 48.
    const uint16_t digits = widthClass == 2 ? 9 : widthClass == 3 ? 6 : 4;
    const uint16_t format = FormatCode();
    const uint16_t setup1 = CasShellGetSetupFlag(1);
    // The formatters write at most the digit count in characters; a
    // two-byte character takes two bytes (the complex form up to twice).
    char text[128] = {};
    OBCD re, im;
    std::memcpy(re.b, number_, 12);
    std::memcpy(im.b, number_ + 12, 12);
    if (type_ == kCellReal) {
      ObcdToTextFormatted(&re, text, digits, format, setup1);
      // A text starting with a digit is kept as formatted. One with any other start, such as a
      // sign, may need more room than the digit count allows for and is fitted to the width.
      if (text[0] >= '0' && text[0] <= '9')
        display_ = Duplicate(text, std::strlen(text));
      else
        display_ = Duplicate(StatFitText(text, kCellFont, width));
    } else {
      CBCD z{re, im};
      ComplexToTextFormatted(&z, text, digits, format, setup1);
      display_ = Duplicate(text, std::strlen(text));
    }
    return display_;
  }
  if (type_ == kCellExpression) {
    if (payload_ == nullptr) return nullptr;
    bool ok = false;
    std::string text = ImageText(payload_, &ok);
    // When the conversion fails, display_ stays null from the release at the top, so the caller
    // gets null and not the text of an earlier call.
    if (ok) display_ = Duplicate(StatFitText(text.c_str(), 0, width));
    return display_;
  }
  std::string quoted = "\"";
  if (payload_ != nullptr) quoted += reinterpret_cast<const char*>(payload_);
  quoted += "\"";
  // A text element without payload shows as nothing at all, while EditText offers a pair of quotes
  // for it.
  display_ = Duplicate(StatFitText(payload_ != nullptr ? quoted.c_str() : "", kCellFont, width));
  return display_;
}

const char* ListCellValue::EditText() {
  delete[] edit_;
  edit_ = nullptr;
  OBCD re, im;
  std::memcpy(re.b, number_, 12);
  std::memcpy(im.b, number_ + 12, 12);
  switch (type_) {
    case kCellReal: {
      char text[25] = {};
      ObcdToTextFull(&re, text);
      edit_ = Duplicate(text, std::strlen(text));
      break;
    }
    case kCellComplex: {
      char text[64] = {};
      CBCD z{re, im};
      ComplexToTextFull(&z, text);
      edit_ = Duplicate(text, std::strlen(text));
      break;
    }
    case kCellExpression: {
      if (payload_ == nullptr) break;
      bool ok = false;
      std::string text = ImageText(payload_, &ok);
      if (ok) edit_ = Duplicate(text);
      break;
    }
    case kCellText: {
      std::string quoted = "\"";
      if (payload_ != nullptr) quoted += reinterpret_cast<const char*>(payload_);
      quoted += "\"";
      edit_ = Duplicate(quoted);
      break;
    }
    // Type 6 and a value that was never set have no edit text and return null.
    default: break;
  }
  return edit_;
}
