// The result codes of the flash-drive layer, the host error numbers they
// come from, and the calculator error codes they are shown as.
#pragma once

#include <cstdint>

enum FlashCode : int32_t {
  kFlashOk = 0,
  kFlashNotFound = -1,
  kFlashBadHandle = -2,       // bad handle or argument
  kFlashInvalidName = -3,     // reserved or refused name, or a host folder's parent missing
  kFlashDeviceFull = -4,      // device full, or a write failed
  kFlashNotOnDrive = -5,      // wrong drive kind or handle kind
  kFlashCannotSearch = -6,    // the folder cannot be searched, or the source of a rename is missing
  kFlashTooManyOpen = -8,
  kFlashTooManyEntries = -12,
  kFlashExists = -13,
  kFlashAccessDenied = -14,   // access denied or read-only
  kFlashNoMoreEntries = -16,
  kFlashBadPosition = -19,
  kFlashOtherFailure = -31,
  kFlashPathTooLong = -48,    // path too long, or the path cannot be made on the host
};

// A host error number (errno) as a flash code.
int32_t FlashCodeFromHostError(int error);

// A flash code as the calculator's error code (0 for 0); storage selects
// "Insufficient Storage Memory" for a full device.
int32_t FlashCodeToErrorCode(int32_t code, bool storage);
