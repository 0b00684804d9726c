// The hot-link strips (tag 93) the notebook does not build yet; the
// stand-in answers the failure path of the real ones (see
// hotlink_strip_standin.cpp).
#pragma once

#include <cstdint>

#include "guikit/core/peg_rect.h"

class PegThing;
class QVReadFile;
class QVWriteFile;
class WorksheafDocument;

// Whether hot-link strips can be made; false.
bool CanCreateHotLinkStrip();
// The body of a hot-link strip.
void WriteHotLinkStripBody(QVWriteFile& file, PegThing* strip);
// The strip of a record with another tag than math, text or application;
// null (the reader then records 95).
PegThing* ReadHotLinkStripBody(QVReadFile& file, uint8_t tag, uint16_t version, const PegRect& rect,
                               WorksheafDocument* document);
