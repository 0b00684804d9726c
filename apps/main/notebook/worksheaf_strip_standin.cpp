// Stand-in for the application strip containers (CreateWorksheafContainer
// and the tag-92 envelope) and the hot-link strips (tag 93), which a later
// change builds with the notebook's embedded applications and hot links:
// no such strip can be made, and a record of either kind fails as a strip
// that cannot be made fails (error 95 from the reader).
#include "apps/main/notebook/worksheaf_strip_standin.h"

#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

bool CanCreateNotebookStrip(uint8_t) { return false; }

PegThing* CreateNotebookStrip(uint8_t) { return nullptr; }

void WriteNotebookStripBody(QVWriteFile&, PegThing*) {}

PegThing* ReadNotebookStripBody(QVReadFile&, uint8_t, uint16_t, const PegRect&, WorksheafDocument*) { return nullptr; }
