// The Built-In menu's function templates of the Graph & Table application
// (commands 3143 to 3153, texts "y=..."), as the editor's menu carries them.
#pragma once

#include <cstdint>

namespace graphtable {

inline constexpr uint16_t kFirstBuiltInCommand = 3143, kLastBuiltInCommand = 3153;

// The template of the command, or null.
const char* BuiltInTemplate(uint16_t command);

}  // namespace graphtable
