// Stand-in: the function dialog of the differential-equation graph that the
// function tools run (a new function of the type, or the edited one, on
// OK). Until that application's dialog is built it answers "cancelled"
// (null), and the function items stay disabled in the menus.
#pragma once

#include <cstdint>

class gobject;

namespace geomapp {

inline gobject* RunGeoGraphDialog(uint32_t /*typeCode*/, gobject* /*edited*/) { return nullptr; }

}  // namespace geomapp
