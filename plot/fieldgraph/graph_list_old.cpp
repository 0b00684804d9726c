// The reader of the oldest stored form of an equation list entry.
#include "plot/fieldgraph/graph_list_old.h"

#include "storage/stream/qv_read_file.h"

int VGraphDataOld::Read(QVReadFile& file) {
  QVExpression a, b;
  a.Read(file);
  b.Read(file);
  first = a;
  second = b;
  third.Read(file);
  fourth.Read(file);
  if (file.Version() >= 2) {
    const uint16_t n = file.ReadU16();
    if (file.IsOk()) count = n;
  } else {
    count = second.IsEmpty() ? 1 : 2;
  }
  return file.IsOk() ? 0 : 1;
}
