// Elemora's numbers: the window kinds, command ids, message ids and colours
// its windows and dialogs share.
#pragma once

#include <cstdint>

namespace elemora {

constexpr int kElemoraApplicationIndex = 18;

// Window kinds (the type code of each module window).
enum : uint8_t {
  kTopWindowKind = 247,
  kTableWindowKind = 248,
  kDetailWindowKind = 249,
  kConstantWindowKind = 250,
};

// Command ids of buttons, menu items and tool-bar icons.
enum : uint16_t {
  kCmdPeriodicTable = 3000,  // also: no series
  kCmdDetail = 3001,
  kCmdConstants = 3002,
  kCmdNormal = 3003,
  kCmdLarge = 3004,
  kCmdSearch = 3005,
  kCmdSeriesGroup = 3006,
  kCmdSeriesTransition = 3007,
  kCmdSeriesNoble = 3008,
  kCmdSeriesAlkali = 3009,
  kCmdSeriesAlkalineEarth = 3010,
  kCmdSeriesRareEarth = 3011,
  kCmdSeriesHalogen = 3012,
  kCmdPrevious = 3013,
  kCmdNext = 3014,
  kCmdStore = 3015,
  kCmdVariableList = 3016,
  kCmdSortName = 3017,
  kCmdSortNumber = 3018,
  kCmdSortSymbol = 3019,
  kCmdSortWeight = 3020,
  kCmdTopPage = 3021,
  kCmdFirstPage = 3022,  // 3022 .. 3026: pages 1 .. 5
  kCmdConstantDetail = 3027,
};

// Key codes.
enum : uint16_t {
  kKeyUp = 606,
  kKeyDown = 607,
  kKeyLeft = 608,
  kKeyRight = 609,
  kKeyPlus = 43,
  kKeyMinus = 45,
};

// Message ids.
enum : int32_t {
  kMsgTextElemora = 2848,
  kMsgTextEdit = 41,
  kMsgTextStore = 148,
  kMsgTextView = 1022,
  kMsgTextSearch = 146,
  kMsgTextSort = 1607,
  kMsgTextVariable = 1614,
  kMsgTextOk = 93,
  kMsgTextCancel = 94,
  kMsgTextLarge = 3148,
  kMsgTextNormal = 3149,
  kMsgTextSelectSeries = 3150,
  kMsgTextTop = 3151,
  kMsgTextAtomicNo = 3153,
  kMsgTextSymbol = 3154,
  kMsgTextName = 3155,
  kMsgTextWeight = 3156,
  kMsgTextElectronConfig = 3158,
  kMsgTextPeriodicTable = 3160,
  kMsgTextConstants = 3161,
  kMsgTextFirstPage = 3162,  // 3162 .. 3166
  kMsgTextSymbolColon = 3167,
  kMsgTextValueColon = 3168,
  kMsgTextUnitColon = 3169,
  kMsgTextDetail = 3170,
  kMsgTextDeselectSeries = 3171,
  kMsgTextFirstConstant = 3093,  // 3093 + index
};

// Colours (RGB565).
enum : uint16_t {
  kWindowBackground = 0xF79E,
  kSeriesOutline = 0x6C9F,
  kCursorOutline = 0x565F,
  kStatusText = 0x5ACB,
  kTitleText = 0x633F,
  kTitleShadow = 0xE71C,
};

// The Elemora command whose clicked signal (type 128 + 16 x id + 8) the
// message is, or 0. The signal types of these ids lie above 32767, where the
// kit's signed split does not reach, so they are decoded here.
inline uint16_t ClickedCommand(uint16_t type) {
  if (type < 128 || (type - 128) % 16 != 8) return 0;
  const uint16_t id = static_cast<uint16_t>((type - 128) / 16);
  return id >= kCmdPeriodicTable && id <= kCmdConstantDetail ? id : 0;
}

}  // namespace elemora
