// The pictures of the text and catalog keyboards' arrow keys: one bit deep,
// drawn in the key's label colours.
#pragma once

struct PegBitmap;

// Two upward and two downward triangles (8 x 16): the paged keyboards'
// page-up and page-down keys.
const PegBitmap* PageUpPicture();
const PegBitmap* PageDownPicture();
// A left- and a right-pointing triangle (8 x 8): the catalog's letter-page keys.
const PegBitmap* LetterPagePrevPicture();
const PegBitmap* LetterPageNextPicture();
