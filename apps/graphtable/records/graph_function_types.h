// The function types of the Graph & Table application. A type is named by
// its command id (the same number the editor's menus and type drop-down
// choose it by); its table row gives the menu text, the prefix of the item
// names of its functions, its relation character, its family and its place
// in the type drop-down. The table is generated from
// apps/graphtable/data/graph_function_types.tsv.
#pragma once

#include <cstdint>

namespace graphtable {

// The families: functions of one family and number share one item name.
enum class GraphFamily : uint8_t { kNone, kY, kX, kPolar, kParametric };

struct GraphFunctionType {
  uint16_t id;             // 3123 ... 3134, 3199, 3232
  int16_t menuMessage;     // message id of its menu text, -1 when it has none
  const char* prefix;      // item-name prefix ("y", "xt", the shade character ...)
  const char* relation;    // relation character, "" when it has none
  GraphFamily family;
  int8_t dropDownIndex;    // item of the type drop-down, -1 when not offered
  uint8_t defaultStyle;    // line style of a new function of this type
};

inline constexpr uint16_t kTypeY = 3123;
inline constexpr uint16_t kTypeParametric = 3124;
inline constexpr uint16_t kTypePolar = 3125;
inline constexpr uint16_t kTypeX = 3126;
inline constexpr uint16_t kTypeShade = 3199;
inline constexpr uint16_t kTypePicture = 3232;

// The shade functions' item-name prefix, one two-byte character.
inline constexpr const char* kShadePrefix = "\xed\xb9";
// The partner of a parametric function's xt<n>.
inline constexpr const char* kParametricYPrefix = "yt";

extern const GraphFunctionType kGraphFunctionTypes[];
extern const uint32_t kGraphFunctionTypeCount;

// The row of a type id, or null.
const GraphFunctionType* FindGraphFunctionType(uint16_t id);

}  // namespace graphtable
