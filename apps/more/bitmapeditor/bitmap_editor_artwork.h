// Our own pictures of the bitmap editor's tool bar buttons and items.
#pragma once

#include <cstdint>

struct PegBitmap;

constexpr int kBitmapPictureWidth = 19;
constexpr int kBitmapPictureHeight = 13;

// The 19 x 13 one-bit picture of a command or item id; the same id answers
// the same picture for the life of the program.
PegBitmap* BitmapEditorPicture(uint16_t id);
