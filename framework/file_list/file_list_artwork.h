// The pictures of the file-list lines, our own, made in code: 24 x 24 check
// boxes (unchecked, checked, partly checked) and folders (open, closed).
#pragma once

#include "guikit/screen/peg_bitmap.h"

enum class FileListMark { kUnchecked, kChecked, kPartly };

const PegBitmap* FileListMarkImage(FileListMark mark);
const PegBitmap* FileListFolderImage(bool open);
