/*
 * Reaches the slider layer through two installed function pointers, with a fixed answer for each
 * while none is set.
 */
#include "plot/graphwindow/dynamic/graph_slider_window.h"

namespace {

SliderWindowMaker g_maker = nullptr;
SliderShownReader g_shownReader = nullptr;

}  // namespace

void SetSliderWindowMaker(SliderWindowMaker maker) { g_maker = maker; }

QVFloatSliderWindowMain* MakeSliderWindow(const PegRect& requested, PegThing* owner, uint16_t ownerKind,
                                          int16_t sheet, uint32_t* errorOut) {
  // An installed maker gets errorOut as passed, null included; 153 is written here only without
  // one.
  if (g_maker != nullptr) return g_maker(requested, owner, ownerKind, sheet, errorOut);
  if (errorOut != nullptr) *errorOut = 153;
  return nullptr;
}

void SetSliderShownReader(SliderShownReader reader) { g_shownReader = reader; }

bool StoredSliderWindowShown() { return g_shownReader != nullptr && g_shownReader(); }
