/*
 * Keeps one errno value for the whole process, initially 0, which SetWriteFault replaces and the
 * other functions read.
 */
#include "platform/files/write_fault.h"

#include <cerrno>

namespace platform {

namespace {

int g_fault = 0;

}  // namespace

void SetWriteFault(int error) { g_fault = error; }

int WriteFault() { return g_fault; }

bool WriteFaultIsReadOnly() { return g_fault == EROFS || g_fault == EACCES || g_fault == EPERM; }

}  // namespace platform
