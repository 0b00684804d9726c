// A fault of the disk that a test puts in place of the real one: tests run
// as the superuser, whom permission bits do not stop, and a full disk cannot
// be made on purpose. While the fault is set, SafeOutputFile fails with it:
// a read-only one (EROFS, EACCES, EPERM) when it opens, when CanWriteInFolder
// also answers false; any other (ENOSPC, a full disk) at its first write.
#pragma once

namespace platform {

// Sets the fault's errno value (0 clears it).
void SetWriteFault(int error);
// The fault set, 0 when none.
int WriteFault();
// Whether the fault set is one of a folder or file that may not be written.
bool WriteFaultIsReadOnly();

}  // namespace platform
