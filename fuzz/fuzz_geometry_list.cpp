// Geometry object lists from any bytes, read as a Geometry document reads its
// figure: the reading ends at the first damaged object, and what it keeps
// writes a list form that reads back and writes the same bytes again.
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_entries.h"
#include "geometry/objects/ganimation.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gobject_factory.h"
#include "geometry/objects/relations.h"
#include "numbers/obcd_values.h"
#include "testing/memory_file_system.h"

namespace {

constexpr uint16_t kFuzzDocumentVersion = 12;

void ReadInto(const std::string& bytes, gob_list& list) {
  qvtesting::MemoryReadFile reader(bytes);
  reader.AddFactory(new gobject_factory());
  reader.SetDocumentVersion(kFuzzDocumentVersion);
  reader.SetVersion(kFuzzDocumentVersion);
  list.Read(reader, true);
}

std::string Written(const gob_list& list) {
  qvtesting::MemoryWriteFile writer;
  list.Write(writer);
  writer.Open();
  list.Write(writer);
  return writer.Bytes();
}

}  // namespace

int FuzzGeometryList(const uint8_t* data, size_t size) {
  gob_list first;
  ReadInto(std::string(reinterpret_cast<const char*>(data), size), first);
  const std::string written = Written(first);
  gob_list second;
  ReadInto(written, second);
  if (second.RawCount() != first.Count() || Written(second) != written) std::abort();
  // Detached before the lists go, as a figure is cleared.
  first.DetachAll();
  second.DetachAll();
  return 0;
}

std::string GeometryListFuzzSeed() {
  gob_list list;
  auto* distance = new gdistance();
  distance->SetName(QVString("d1"));
  distance->SetValue(ObcdFromInt(3));
  list.Append(distance);
  auto* angle = new gangle();
  angle->orientation = 3;
  list.Append(angle);
  list.Append(new gvector_difference());
  list.Append(new gngon_point());
  auto* animation = new ganimation();
  animation->SetRange(ObcdFromInt(-1), ObcdFromInt(4));
  list.Append(animation);
  list.Append(new gincidence());
  return Written(list);
}
