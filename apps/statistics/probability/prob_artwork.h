// The Probability set-up dialog's three 90 x 90 pictures, our own artwork
// drawn in code: a die, two dice and a container of balls.
#pragma once

#include <cstdint>

struct PegBitmap;

enum class ProbPicture : uint8_t { kDie, kTwoDice, kContainer };

constexpr int kProbPictureSize = 90;

// The picture of a kind: a die (0), a container (3 and 4), two dice (any
// other kind); the same picture for the life of the program.
const PegBitmap* ProbPictureOfKind(uint8_t kind);
const PegBitmap* ProbPictureOf(ProbPicture picture);
