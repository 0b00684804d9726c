// Our own pictures of Elemora: the one-bit tool-bar icons and the table
// images of the three layouts (background with the cells coloured by class,
// the transparent overlay with the cell borders, and the header strips of
// the landscape and large layouts), drawn in code once and kept for the life
// of the program.
#pragma once

#include <cstdint>

struct PegBitmap;

namespace elemora {

enum class Icon {
  kTable, kConstants, kDetail, kNormal, kLarge, kSearch, kStore, kPrevious, kNext,
  kTransition, kNoble, kAlkali, kAlkalineEarth, kRareEarth, kHalogen,
  kSortNumber, kSortSymbol, kSortName, kSortWeight, kVariableList,
};
PegBitmap* IconPicture(Icon icon);

enum class Layout { kNormalPortrait, kNormalLandscape, kLarge };

// The geometry of a layout: the first cell from the window's scrolled corner,
// the steps, the image origin from the corner moved one pixel in, the image
// size, the status text's and the legend swatch's places from the origin and
// the header strip sizes (0 for none).
struct LayoutGeometry {
  int16_t cell_left, cell_top, cell_right, cell_bottom;
  int16_t column_step, row_step;
  int16_t origin_x, origin_y;
  int16_t image_width, image_height;
  int16_t status_x, status_y;
  int16_t swatch_left, swatch_top, swatch_right, swatch_bottom;
  int16_t header_width, header_height;
};
const LayoutGeometry& GeometryOf(Layout layout);
// The extra pixels below rows 7 and 8: 4 in portrait, 7 in landscape.
int16_t FBlockGap(bool landscape);

struct TableImages {
  PegBitmap* background;
  PegBitmap* overlay;
  PegBitmap* top_strip;     // null in portrait
  PegBitmap* left_strip;
  PegBitmap* corner;
};
// The images of a layout for an orientation (the f-block gap follows it).
const TableImages& ImagesOf(Layout layout, bool landscape);

}  // namespace elemora
