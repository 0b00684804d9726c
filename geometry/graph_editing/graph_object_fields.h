// The function graphs over a field as rows of texts: a function y = f(x)
// (type 17), a polar graph r = f(θ) (19) and a parametric curve (20) each
// edited through four text slots (the definition, a second definition, the
// parameter's low and high end) of which the type's field table names the
// ones shown. The ranges show in the current angle unit and are kept in
// radians. The Differential Equation Graph's graph-object editor, the
// geometry's graph dialog and the differential calculus's predicted-function
// dialog build, convert, change and copy objects through these operations.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class gobject;
struct PegRect;

namespace rows {
class QVEquationLineControl;
}

// Bit 15 of an object's display flag word: drawn in the graph; bits 12 to
// 14: the line style.
inline constexpr uint16_t kGraphObjectDrawn = 0x8000;
inline constexpr uint16_t kGraphObjectStyleMask = 0x7000;
inline constexpr int kGraphObjectStyleShift = 12;

using GraphObjectTexts = std::array<std::string, 4>;

// One slot of a type's field table: the field id (-1: no field) and the
// label (a message id, else the text).
struct GraphObjectSlot {
  int32_t id;
  int32_t message;
  const char* label;
};

// The type's four slots (the function's for an unknown type) and its title
// message (1647 "f(x)", 1648 "Polar", 1649 "Parametric"; 0 for another type).
const std::array<GraphObjectSlot, 4>& GraphObjectSlots(uint32_t type);
int32_t GraphObjectTitleMessage(uint32_t type);
// The label of a slot as the row shows it.
std::string GraphObjectSlotLabel(const GraphObjectSlot& slot);

// The object's type (17, 19, 20; 0 for anything else or none) and texts
// (a number that is not finite is an empty text).
uint32_t GraphObjectType(const gobject* object);
GraphObjectTexts GetGraphObjectTexts(const gobject* object);
// A new object of the type from four texts (the ranges evaluated first);
// null for another type.
gobject* BuildGraphObject(uint32_t type, const GraphObjectTexts& texts);

// The row of an object (a function with empty texts, drawn off, for none):
// one field a slot of its type, no title; the check box shows bit 15.
rows::QVEquationLineControl* CreateGraphObjectRowControl(const gobject* object, const PegRect& parent, uint16_t rowId);
// The fields of a row control for the object's type and texts (used by the
// row above and by the graph-object editor's rows, which add a title).
void FillGraphObjectRow(rows::QVEquationLineControl& control, uint32_t type, const GraphObjectTexts& texts,
                        bool drawn);
// The object as another type, its range reset (0 to a full turn for a polar
// graph, 0 to 1 for a parametric one); null without an object or for its
// own type.
gobject* ConvertGraphObject(const gobject* object, uint32_t type);
// A new object of the object's type with the field's text replaced; null
// for a negative field id.
gobject* SetGraphObjectField(const gobject* object, const char* text, int32_t fieldId);
// A new object from the object's type and texts (a function with empty
// texts for none).
gobject* CloneGraphObject(const gobject* object);
