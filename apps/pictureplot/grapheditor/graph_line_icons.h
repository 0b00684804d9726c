// Folder apps/pictureplot/grapheditor: Picture Plot's Graph Editor, the
// modal dialog of five stored functions "py1" to "py5" that the graph window
// draws over the picture: the dialog (pp_graph_dialog), its equation lines
// (pp_equation_line_control) with their labelled inputs
// (pp_labeled_math_window), the line icons (here) and the variables' store
// (graph_editor_store). It uses the math editor and its rows, the framework
// and the geometry's function objects; the graph window calls it through
// RunPicturePlotGraphEditor.
//
// This file: the six line icons a labelled line shows in its colour (31 × 9
// pixels, one bit a pixel) and the default colours of the five lines.
#pragma once

#include <cstdint>

struct PegBitmap;

inline constexpr int kGraphLineIconCount = 6;
inline constexpr int16_t kGraphLineIconWidth = 31;
inline constexpr int16_t kGraphLineIconHeight = 9;

// The icon of a line style (0 to 5; another style gives icon 0), its ink
// set to the colour.
const PegBitmap* GraphLineIcon(uint8_t style, uint16_t colour);

// The colour of a line by its index modulo 5: 0x633F, 0xF986, 0x0660,
// 0xF99B, 0x0000.
uint16_t DefaultLineColour(int32_t index);
