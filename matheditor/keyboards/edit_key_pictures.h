// The pictures of the keypad's copy and paste keys: one-bit images of
// 44 × 25 pixels (two overlapping documents; a document over a clipboard),
// drawn by this program's own code.
#pragma once

struct PegBitmap;

const PegBitmap* CopyKeyPicture();
const PegBitmap* PasteKeyPicture();
