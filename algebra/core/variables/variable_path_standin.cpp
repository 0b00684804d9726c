// Stand-in for the Program language's path splitter, until the Program
// language arrives: splits at the first backslash; an empty name gives 38,
// a folder or name longer than 8 bytes 39.
#include <cstring>

#include "algebra/core/variables/variable_path.h"

int32_t ProgSplitVariablePath(const char* text, uint32_t length, char* folder, char* name) {
  const char* slash = static_cast<const char*>(std::memchr(text, '\\', length));
  uint32_t folderLength = slash != nullptr ? static_cast<uint32_t>(slash - text) : 0;
  const char* nameStart = slash != nullptr ? slash + 1 : text;
  uint32_t nameLength = length - static_cast<uint32_t>(nameStart - text);
  if (nameLength == 0) return 38;
  if (folderLength > 8 || nameLength > 8) return 39;
  std::memcpy(folder, text, folderLength);
  folder[folderLength] = '\0';
  std::memcpy(name, nameStart, nameLength);
  name[nameLength] = '\0';
  return 0;
}
