// The graph layers' pixels and colours: 16-bit RGB565 buffers of
// (LCD width - 9) × (LCD height - 127) pixels, row after row, each stored low
// byte first, white 0xFFFF where nothing is drawn; the graph cursor colour
// and the colour index of the graph under a point.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

enum : uint16_t {
  kGraphBlack = 0x0000,
  kGraphBlue = 0x633F,
  kGraphRed = 0xF986,
  kGraphMagenta = 0xF99B,
  kGraphGreen = 0x0660,
  kGraphCyan = 0x07FF,
  kGraphYellow = 0xFFE0,
  kGraphWhite = 0xFFFF,
};

int32_t GraphLayerWidth();   // 311 on the portrait screen
int32_t GraphLayerHeight();  // 401
// 0xFFFF outside the buffer; a write there is ignored.
uint16_t ReadLayerPixel(int32_t column, int32_t row, const uint8_t* buffer);
void WriteLayerPixel(int32_t column, int32_t row, uint8_t* buffer, uint16_t colour);

// The override colour while a Program command draws with its own (-1: none).
void SetGraphCursorOverrideColor(int32_t colour);
uint16_t GetGraphCursorColor();
// 1 black, 2 blue, 3 red, 4 magenta, 5 green, 6 cyan, 7 yellow; 0 otherwise.
uint32_t ColorToColorIndex(uint16_t colour);
// The colour index of the graph under a point of the frame's graph window:
// -1 when no graph window is shown, -2 outside the plot area.
int32_t ColorIndexAtScreenPoint(int32_t column, int32_t row);
int32_t ColorIndexAtWorldPoint(OBCD& x, OBCD& y);
// The rows by which a half-height row moves down into the full layers: 108
// on the portrait screen.
int32_t HalfLayoutRowOffset();
