// The strips the notebook does not build yet: application strips (tag 92)
// and hot-link strips (tag 93), and the undo records of the notebook. The
// stand-ins answer the failure paths of the real ones (see
// worksheaf_strip_standin.cpp and notebook_undo_standin.cpp).
#pragma once

#include <cstdint>

#include "guikit/core/peg_rect.h"

class PegThing;
class QVReadFile;
class QVWriteFile;
class WorksheafDocument;

// Whether strips of the kind (an application type or the hot-link strip)
// can be made; false.
bool CanCreateNotebookStrip(uint8_t kind);
// The strip window of an application type or of a hot-link strip; null.
PegThing* CreateNotebookStrip(uint8_t kind);
// The body of a strip of another kind than math or text.
void WriteNotebookStripBody(QVWriteFile& file, PegThing* strip);
// The strip of a record with another tag than math or text; null (the
// reader then records 95).
PegThing* ReadNotebookStripBody(QVReadFile& file, uint8_t tag, uint16_t version, const PegRect& rect,
                                WorksheafDocument* document);
