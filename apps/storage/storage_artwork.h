// The storage screen's tool-bar pictures, our own, made in code (24 x 24 on
// the kit's transparent colour): up one level, new folder, search, search
// again.
#pragma once

#include "guikit/screen/peg_bitmap.h"

enum class StorageIcon { kUp, kNewFolder, kSearch, kSearchNext };

PegBitmap* StorageIconPicture(StorageIcon icon);
