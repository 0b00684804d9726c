// The item tables of the bitmap editor's tool bar buttons and of its
// floating tool bar, each ending with an entry without a picture whose id is
// the button's own.
#pragma once

#include "framework/controls/qv_drop_down_button.h"

const QVDropDownItem* BitmapModeItems();
const QVDropDownItem* BitmapToolItems();
const QVDropDownItem* BitmapLineWidthItems();
const QVDropDownItem* BitmapColourItems();
const QVDropDownItem* BitmapFillItems();       // 2275 to 2284
const QVDropDownItem* BitmapShortFillItems();  // 2275, 2276, 2284: polygons, ellipses and circles
const QVDropDownItem* BitmapFloatingItems();
