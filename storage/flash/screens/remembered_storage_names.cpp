/*
 * Keeps two names in fixed static buffers that all callers share. The getters return the buffers
 * themselves, so a pointer obtained earlier shows the newer text after a later set or clear.
 */
#include "storage/flash/screens/remembered_storage_names.h"

#include <cstring>

namespace {

char g_path[kRememberedPathSize] = {};
char g_name[kRememberedNameSize] = {};

void Remember(char* buffer, unsigned size, const char* text) {
  // Equality is refused because the terminator needs a byte: a path may have at most 264
  // characters, a name 255.
  if (text == nullptr || std::strlen(text) >= size) return;
  std::memset(buffer, 0, size);
  std::memcpy(buffer, text, std::strlen(text));
}

}  // namespace

const char* GetRememberedStoragePath() { return g_path; }
const char* GetRememberedStorageName() { return g_name; }
void SetRememberedStoragePath(const char* text) { Remember(g_path, kRememberedPathSize, text); }
void SetRememberedStorageName(const char* text) { Remember(g_name, kRememberedNameSize, text); }

void ClearRememberedStorageNames() {
  std::memset(g_path, 0, sizeof g_path);
  std::memset(g_name, 0, sizeof g_name);
}
