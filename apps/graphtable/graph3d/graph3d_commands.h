// The command and signal ids of the 3D Graph editor and the 3D graph window
// (toolbar buttons and menu items send them as clicked signals).
#pragma once

#include <cstdint>

namespace graphtable::cmd3d {

inline constexpr uint16_t kMain = 203;
inline constexpr uint16_t kEditor = 209;
inline constexpr uint16_t kDelete = 1029;
inline constexpr uint16_t kViewWindow = 1905;
inline constexpr uint16_t kClearAll = 1914;
inline constexpr uint16_t kParameterS = 3000;
inline constexpr uint16_t kParameterT = 3001;
inline constexpr uint16_t kView3D = 3004;
inline constexpr uint16_t kTrace = 3008;
inline constexpr uint16_t kReDraw = 3014;
inline constexpr uint16_t kText = 3021;
inline constexpr uint16_t kZoomIn = 3037;
inline constexpr uint16_t kZoomOut = 3038;
inline constexpr uint16_t kViewInit = 3045;
inline constexpr uint16_t kViewX = 3052;
inline constexpr uint16_t kViewY = 3053;
inline constexpr uint16_t kViewZ = 3054;
inline constexpr uint16_t kRotateFirst = 3055;
inline constexpr uint16_t kRotateLast = 3058;
inline constexpr uint16_t kZCal = 3068;
inline constexpr uint16_t kStoreData = 3087;
inline constexpr uint16_t kRecallData = 3088;
inline constexpr uint16_t kDraw3D = 3101;  // the editor's draw button, the window's Cls
inline constexpr uint16_t kRefresh = 3121;
inline constexpr uint16_t kStore = 3122;
inline constexpr uint16_t kDefaultName = 3154;
inline constexpr uint16_t kRename = 3155;
inline constexpr uint16_t kClearSheet = 3156;
inline constexpr uint16_t kClearSheetConfirmed = 3157;
inline constexpr uint16_t kRebuild = 3188;
inline constexpr uint16_t kAxes = 3212;

// The flag of displayFlags that the coordinate read-outs are shown, and
// the read-outs' id.
inline constexpr uint16_t kFlagReadouts = 4;
inline constexpr uint16_t kReadoutId = 2500;

}  // namespace graphtable::cmd3d
