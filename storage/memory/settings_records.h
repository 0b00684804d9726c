// Small settings records of the main-memory folder "system": lists whose
// elements are 4 bytes with the value in byte 0 ("Graph2D", "ViewWindow",
// "Graph3D", "Sequence"). Every reader and writer of such a field goes
// through these two, so that the element format is kept in one place.
#pragma once

#include <cstdint>

// Element type code the setters write.
inline constexpr uint8_t kSettingsElementType = 5;

// Byte 0 of element index of the record, sign-extended; bytes 1 to 3 and the
// element's type code are ignored. 0 when the record or the element is
// missing.
int32_t ReadSettingsRecordElement(const char* record, uint32_t index);
// Writes {value, 0, 0, 0} as element index with element type 5. A missing
// record is first created with count zero elements; an item of that name
// that is not such a list, a locked record or an index past its end is left
// as it is (nothing is reported).
void WriteSettingsRecordElement(const char* record, uint32_t count, uint32_t index, int32_t value);
