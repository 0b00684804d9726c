// The Differential Equation Graph's stored document from any bytes (a state
// or exchange file brings "VFSave" into main memory as it is), read through
// ReadDocument with the signature: never a crash, a hang or a block the heap
// could not give; a document read without error keeps its limits (at most
// 10 equations a list, 1 to 40 field cells a side, a known direction) and
// writes bytes that read back to the same bytes.
#include <cstdlib>
#include <memory>
#include <string>

#include "apps/diffeq/fieldgraph/document/field_document_store.h"
#include "fuzz/fuzz_entries.h"
#include "geometry/objects/gobject_factory.h"
#include "numbers/obcd_values.h"
#include "testing/memory_file_system.h"

namespace {

std::unique_ptr<VFieldDocument> ReadBytes(const std::string& bytes, bool* ok) {
  qvtesting::MemoryReadFile reader(bytes);
  reader.AddFactory(new VFieldObjectFactory());
  reader.AddFactory(new gobject_factory());
  std::unique_ptr<VFieldDocument> d(ReadDocument(reader, true));
  *ok = reader.IsOk() != 0;
  return d;
}

std::string Written(VFieldDocument& d) {
  qvtesting::MemoryWriteFile writer;
  WriteDocument(d, writer, true);
  writer.Open();
  WriteDocument(d, writer, true);
  if (!writer.IsOk()) std::abort();
  return writer.Bytes();
}

void CheckLimits(VFieldGraph& g) {
  for (const VGraphList* list : {static_cast<VGraphList*>(g.fieldList), static_cast<VGraphList*>(g.planeList),
                                 g.systemList})
    if (list->Count() > kFieldMaxEquations) std::abort();
  if (g.fieldColumns < 1 || g.fieldColumns > kFieldMaxCells || g.fieldRows < 1 || g.fieldRows > kFieldMaxCells ||
      g.solutionDirection < 0 || g.solutionDirection > 2 || g.fieldMarkStyle > 4 || g.unitVectors > 1)
    std::abort();
}

}  // namespace

int FuzzFieldDocument(const uint8_t* data, size_t size) {
  StartFuzzKernel();
  bool ok = false;
  std::unique_ptr<VFieldDocument> d = ReadBytes(std::string(reinterpret_cast<const char*>(data), size), &ok);
  if (!ok || d == nullptr) return 0;
  CheckLimits(*d->GetGraph());
  const std::string bytes = Written(*d);
  std::unique_ptr<VFieldDocument> again = ReadBytes(bytes, &ok);
  if (!ok || again == nullptr || Written(*again) != bytes) std::abort();
  return 0;
}

std::string FieldDocumentFuzzSeed() {
  StartFuzzKernel();
  VFieldDocument d;
  VFieldGraph& g = *d.GetGraph();
  g.SetKind(0);
  g.SetEquation(0, QVExpression("y2", 0));
  g.SetEquation(1, QVExpression("-y1", 0));
  g.AddIC(ObcdFromInt(0), ObcdFromInt(1), false);
  return Written(d);
}
