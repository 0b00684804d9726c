// The text an editor line shows for a stored token text: its display form,
// cut at the last whole calculator character within the editors' limit of
// 500 characters (an empty text for none).
#pragma once

#include <cstdint>
#include <string>

namespace graphtable {

inline constexpr uint32_t kEditorTextLimit = 500;

std::string EditorDisplayText(const uint8_t* tokens);

}  // namespace graphtable
