// The fields of the graph applications' "ViewWindow" settings record in the
// main-memory folder "system": a list of three 32-bit elements whose first
// bytes are the View Window's state flag (field 0) and its logarithmic x
// (field 1) and y (field 2) axes. Storage reads them for the picture files;
// the graph window reaches them through its application services, whose
// defaults call these. A missing or damaged record reads as 0.
#pragma once

#include <cstdint>

uint8_t ViewWindowRecordField(uint32_t field);
// Writes the first byte of the field's element, creating the record (three
// zero elements) when it is missing; a record that is not such a list is
// left as it is.
void SetViewWindowRecordField(uint32_t field, uint8_t value);
