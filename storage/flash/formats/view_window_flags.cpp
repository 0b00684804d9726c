/*
 * Reads and writes single View Window flags by passing the field index straight through to one
 * named settings record.
 */
#include "storage/flash/formats/view_window_flags.h"

#include "storage/memory/settings_records.h"

namespace {

constexpr const char* kViewWindowRecord = "ViewWindow";
constexpr uint32_t kFieldCount = 3;

}  // namespace

uint8_t ViewWindowRecordField(uint32_t field) {
  return static_cast<uint8_t>(ReadSettingsRecordElement(kViewWindowRecord, field));
}

void SetViewWindowRecordField(uint32_t field, uint8_t value) {
  // Only writing passes the element count, since it may have to create the list.
  WriteSettingsRecordElement(kViewWindowRecord, kFieldCount, field, value);
}
