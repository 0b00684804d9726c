// The Dynamic Graph slider window as the graph window sees it: the kit's
// QVFloatSliderWindowMain, made by the maker the slider layer installs
// (without one Dynamic Graph finds no sliders).
#pragma once

#include <cstdint>

#include "guikit/core/peg_rect.h"

class PegThing;
class QVFloatSliderWindowMain;

using SliderWindowMaker = QVFloatSliderWindowMain* (*)(const PegRect& requested, PegThing* owner, uint16_t ownerKind,
                                                       int16_t sheet, uint32_t* errorOut);
void SetSliderWindowMaker(SliderWindowMaker maker);
// A new slider window, or null (with *errorOut 153) without a maker.
QVFloatSliderWindowMain* MakeSliderWindow(const PegRect& requested, PegThing* owner, uint16_t ownerKind,
                                          int16_t sheet, uint32_t* errorOut);

// Whether the stored slider window record says a slider window was open
// (its shown flag, kept in the state file); the slider layer installs the
// reader, without one the answer is false.
using SliderShownReader = bool (*)();
void SetSliderShownReader(SliderShownReader reader);
bool StoredSliderWindowShown();
