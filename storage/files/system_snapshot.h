// A snapshot of the settings folder "system": its whole block (item records
// and data, big-endian) kept in one main-memory item of type 78, written
// through the object stream and compressed when that is shorter:
//   mode byte (0 or 3), block size and block (in that mode),
//   item count and a zero word (always plain).
#pragma once

#include <cstdint>

constexpr uint8_t kSnapshotItemType = 78;
constexpr uint8_t kSnapshotPlaceholderType = 83;

// Writes the snapshot into the item; 0 or the error code.
int32_t SaveSystemSnapshot(const char* folder, const char* name);
// Replaces "system" by the snapshot held in the item; 0 or the error code.
// The snapshot is read and checked first: on any failure "system" stays as
// it was. "eScreen" keeps its live contents.
int32_t LoadSystemSnapshot(const char* folder, const char* name);

// Set by a caller around LoadSystemSnapshot when the snapshot's records are
// in native order already (only the items' contents are converted).
bool& SystemSnapshotNativeRecords();
