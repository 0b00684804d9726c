// Folder apps/geometry/window/dialogs: the Geometry window's dialogs (style
// and colour, text, number format, the general transformation and the
// translation) with the values they carry in and out. They call the
// framework's dialogs, the selections' matrix fields and the drawing.
//
// How the style of geometry objects enters the framework's style and colour
// dialogs and comes back: a colour or fill of 252 is "mixed" (the selected
// objects differ), 255 (and for the fill 254, no fill) the special state,
// any other value that colour; the line styles 0, 3 and 18 are the dialog's
// choices 7, 1 and 6, every other one choice 0. Back from the dialog mixed
// is 252, the special state 254, a colour itself; the choices 1, 6 and 7
// are the line styles 3, 18 and 0, every other choice 2.
// The dialog's line row shows an object's thickness by the line style of
// its look: thickness 0 (mixed) as 0, 1 as 18 (thin), 3 as 2 (normal),
// any other as 3 (thick); and back 0 as 0, 2 as 3, 3 as 5, any other as 1.
#pragma once

#include <cstdint>

#include "framework/dialogs/qv_style_samples.h"

namespace geomapp {

constexpr uint16_t kMixedStyleValue = 252;
constexpr uint16_t kSpecialStyleValue = 254;

QVStyleColor StyleColourToDialog(uint16_t colour);
QVStyleColor StyleFillToDialog(uint16_t fill);
uint16_t DialogToStyleColour(const QVStyleColor& value);
uint32_t LineStyleToChoice(uint16_t lineStyle);
uint16_t ChoiceToLineStyle(uint32_t choice);
uint16_t ThicknessToLineStyle(uint16_t thickness);
uint16_t LineStyleToThickness(uint16_t lineStyle);

// The style dialog's rows: text colour, line style (with the thickness),
// line colour and fill.
enum StyleDialogRow : int32_t { kStyleTextColourRow = 0, kStyleLineRow = 1, kStyleLineColourRow = 2, kStyleFillRow = 3 };
// The rows the dialog greys for the style level of the objects: every
// level takes the line style; level 2 (only graphs, which keep their own
// colour) no colour, below 5 no fill. The text colour row is always off:
// an object's text is drawn in the object's one colour, which the line
// colour row sets. The rows in order, ended by -1.
struct GreyedStyleRows {
  int32_t rows[4];
};
GreyedStyleRows StyleRowsGreyedForLevel(uint32_t level);

}  // namespace geomapp
