// Makers of stream objects by type code. An application registers the
// classes of its own that other applications' files carry (the notebook's
// hot-link client and linked string), so that a reader elsewhere can make
// them by code without including the application.
#pragma once

#include <cstdint>

class QVSequenceableObject;

using StreamObjectMaker = QVSequenceableObject* (*)();

// A later registration of a code replaces the earlier one; null removes it.
void RegisterStreamObjectMaker(uint32_t typeCode, StreamObjectMaker maker);
// A new object of the code, or null when no maker is registered for it.
QVSequenceableObject* MakeRegisteredStreamObject(uint32_t typeCode);
