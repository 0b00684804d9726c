// The time of one frame of a 60 Hz display, which the drawing benchmarks
// report their time against (a frame_fraction counter of 1 takes a whole
// frame).
#pragma once

namespace bench {

inline constexpr double kFrameSeconds = 1.0 / 60.0;

}  // namespace bench
