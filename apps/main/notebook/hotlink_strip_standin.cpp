// Stand-in for the hot-link strips (tag 93, the linked string, command
// 2309), which a later change builds with the notebook's hot links: no such
// strip can be made, and a record of that kind fails as a strip that cannot
// be made fails (error 95 from the reader).
#include "apps/main/notebook/hotlink_strip_standin.h"

#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

bool CanCreateHotLinkStrip() { return false; }

void WriteHotLinkStripBody(QVWriteFile&, PegThing*) {}

PegThing* ReadHotLinkStripBody(QVReadFile&, uint8_t, uint16_t, const PegRect&, WorksheafDocument*) { return nullptr; }
