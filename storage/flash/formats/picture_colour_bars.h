// A picture of eight vertical colour bars written through the picture
// writer: the fixture that the probe writes for end-to-end checks and the
// benchmarks read. An animated picture (2 to 30 frames) holds compressed
// frames, each with its bars moved on by one, and its time start and step.
#pragma once

#include <cstdint>
#include <string>

#include "numbers/engine/bcd_records.h"

struct ColourBarPicture {
  int width = 310;
  int height = 401;
  // 2 to 30: animated; another count is recorded as it is on a still
  // picture (negative: none).
  int frames = -1;
  OBCD start{};
  OBCD step{};
  uint8_t fade = 0;
};

// Writes the picture at the drive path: 0 or the writer's code.
int WriteColourBarPicture(const std::u16string& path, const ColourBarPicture& picture);
