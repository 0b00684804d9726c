/*
 * Stores a View Window as a 14-element list variable and reads it back. Elements 0 to 10 follow
 * kViewWindowFields and 11 to 13 hold the x-log, y-log and Auto flags, so this order is the stored
 * format and both directions must keep it alike. Loading fills the caller's variables element by
 * element, so a caller who must keep its old values on an error passes temporaries.
 */
#include "apps/graphtable/dialogs/view_window_list.h"

#include "apps/graphtable/records/graph_functions.h"
#include "numbers/obcd.h"
#include "storage/memory/element_variables.h"

namespace graphtable {

namespace {

constexpr uint8_t kListItemType = 10;
constexpr uint8_t kNumberElement = 1;
constexpr uint8_t kTrueKind = 0x90;
constexpr uint8_t kFalseKind = 0xA0;

int32_t ReadNumber(const char* folder, const char* name, uint32_t index, OBCD& out) {
  uint8_t type = 0;
  if (McsReadListElement(folder, name, sizeof out.b, index, &type, out.b) != 0 || type != kNumberElement) return 32;
  // A number with a digit that is not decimal is damaged data.
  if (!BcdHasDecimalDigits(&out)) return 32;
  return 0;
}

}  // namespace

int32_t SaveViewWindowList(const char* folder, const char* name, const ViewWindowRecord& values, bool xLog, bool yLog,
                           bool autoOn) {
  // A failed creation returns before any element is written; codes without a message of their own
  // become 4.
  if (int32_t code = McsCreateList(folder, name, sizeof(OBCD), kViewWindowListCount, kNumberElement)) {
    if (code == 50 || code == 53) return 47;
    if (code == 52) return 64;
    return 4;
  }
  for (uint32_t i = 0; i < kViewWindowFieldCount; ++i)
    McsWriteListElement(folder, name, sizeof(OBCD), i, kNumberElement, (values.*kViewWindowFields[i]).b);
  const bool flags[3] = {xLog, yLog, autoOn};
  for (uint32_t i = 0; i < 3; ++i) {
    OBCD flag{};
    if (flags[i]) BcdSetTrue(&flag);
    else BcdSetFalse(&flag);
    McsWriteListElement(folder, name, sizeof(OBCD), kViewWindowFieldCount + i, kNumberElement, flag.b);
  }
  return 0;
}

int32_t LoadViewWindowList(const char* folder, const char* name, ViewWindowRecord& values, bool& xLog, bool& yLog,
                           bool& autoOn) {
  // The type is tested before the size, so a missing or different item gives 32 and 4 is left for
  // a failed size query.
  if (GetItemTypeByte(folder, name) != kListItemType) return 32;
  uint16_t count = 0;
  if (McsGetListSize(folder, name, nullptr, nullptr, nullptr, &count) != 0) return 4;
  if (count != kViewWindowListCount) return 32;
  for (uint32_t i = 0; i < kViewWindowFieldCount; ++i)
    if (int32_t code = ReadNumber(folder, name, i, values.*kViewWindowFields[i])) return code;
  bool* flags[3] = {&xLog, &yLog, &autoOn};
  for (uint32_t i = 0; i < 3; ++i) {
    OBCD flag{};
    if (int32_t code = ReadNumber(folder, name, kViewWindowFieldCount + i, flag)) return code;
    // Any other first byte is refused here instead of passing for FALSE in the comparison below.
    if (flag.b[0] != kTrueKind && flag.b[0] != kFalseKind) return 32;
    *flags[i] = flag.b[0] == kTrueKind;
  }
  return 0;
}

}  // namespace graphtable
