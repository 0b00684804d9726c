// The Conics application's one equation, kept in "ConicsEq" (folder
// "system", item type 5): its text, a NUL and zero bytes up to the size
// (text length + 4) rounded down to a multiple of 4; an empty equation is
// the absence of the item. And the rewrite of an equation into one of the
// conics editor's forms through conicsForm.
#pragma once

#include <cstdint>
#include <string>

namespace graphtable {

inline constexpr uint8_t kConicsEquationType = 5;
// "Can't Transform into This Type".
inline constexpr int32_t kConicsCannotTransform = 72;

// The item's size for a text of that many bytes.
uint32_t ConicsEquationSize(uint32_t textLength);
// The stored text; false when the item is absent, of another type or has
// no NUL within its size.
bool ReadConicsEquation(std::string* text);
// Whether the item holds exactly this text (type 5, the size the text needs,
// the same bytes).
bool ConicsEquationIs(const std::string& text);
// Deletes the item and stores it again when the text is not empty: 0, or
// the storage's code (the item is gone then).
int32_t StoreConicsEquation(const std::string& text);

// conicsForm(equation, kind of the form) evaluated: 0 with the result's text
// in equation, or 72 when the result is empty (an algebra error too). A
// form index outside the table passes itself as the kind.
int32_t RewriteInConicsForm(std::string* equation, int32_t formIndex);

}  // namespace graphtable
