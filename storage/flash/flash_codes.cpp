#include "storage/flash/flash_codes.h"

#include <cerrno>

int32_t FlashCodeFromHostError(int error) {
  switch (error) {
    case 0: return kFlashOk;
    case ENOENT:
    case ENOTDIR: return kFlashNotFound;
    case EBADF: return kFlashBadHandle;
    case ENOSPC:
    case EDQUOT: return kFlashDeviceFull;
    case EMFILE:
    case ENFILE: return kFlashTooManyOpen;
    case EEXIST:
    case ENOTEMPTY: return kFlashExists;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return kFlashAccessDenied;
    case EINVAL: return kFlashBadPosition;
    case ENAMETOOLONG: return kFlashPathTooLong;
    default: return kFlashOtherFailure;
  }
}

int32_t FlashCodeToErrorCode(int32_t code, bool storage) {
  switch (code) {
    case kFlashOk: return 0;
    case kFlashNotFound: return 21;        // "Not Found"
    case kFlashInvalidName: return 38;     // "Invalid Name"
    case kFlashDeviceFull: return storage ? 143 : 4;  // "Insufficient Storage Memory" / "Insufficient Memory"
    case kFlashTooManyEntries: return 114;  // "Too Many Worksheaf Files"
    case kFlashExists: return 24;          // "This name already exists."
    case kFlashAccessDenied: return 47;    // "Locked or Protected"
    case kFlashPathTooLong: return 146;    // "Invalid file or folder name"
    default: return 32;                    // "Invalid Data Type"
  }
}
