// Reading an expression image as documents and state files store it: its
// size n (16 bits), then n bytes in the handheld's byte order. Every reader
// of a stored image goes through here, so each checks its bounds the same
// way: n is at least 4 and a multiple of 4, the image's own header word is
// n, the conversion to the program's order succeeds, and the decoding
// never reads past the n bytes.
#pragma once

#include <cstdint>

#include "algebra/core/entries/expressions/app_trees.h"

class QVReadFile;

// The tree of an image of size bytes in the handheld's order (converted in
// place), on the application heap: 0 and *tree, or the error with *tree
// null (31 for a damaged image; 4 for one too deep or too large for the
// heap).
int CasDecodeStoredImage(uint8_t* image, uint32_t size, CasAppNode** tree);

// Reads the size and the image from the file: 0 with *tree the tree (null
// for size 0, which stores no tree), or the error with *tree null. A damaged
// or undecodable image also sets the file's error to the code; bytes that
// run out leave the file's own error.
int CasReadStoredImage(QVReadFile& file, CasAppNode** tree);
