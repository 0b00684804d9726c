// Geometry object lists from any bytes, read as a Geometry document reads its
// figure (as the figure itself too, then dropped), with main memory and the algebra kernel started as the program
// starts them (expressions and functions evaluate through the kernel): the
// reading ends at the first damaged object, and what it keeps writes a list
// form that reads back to the same objects (and, without formulas, the
// same bytes).
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_entries.h"
#include "geometry/constraints/constraint_engine.h"
#include "geometry/objects/ganimation.h"
#include "geometry/objects/gcircle.h"
#include "geometry/objects/gexpression.h"
#include "geometry/objects/ggraph.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gtransform.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gobject_factory.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/relations.h"
#include "numbers/obcd_values.h"
#include "storage/memory/main_memory.h"
#include "system/kernel_start.h"
#include "testing/memory_file_system.h"

namespace {

void StartGeometryKernel() {
  static const bool started = [] {
    McsInitArena();
    if (!shell::StartAlgebraKernel()) std::abort();
    return true;
  }();
  (void)started;
}

constexpr uint16_t kFuzzDocumentVersion = 12;

void ReadInto(const std::string& bytes, gob_list& list) {
  qvtesting::MemoryReadFile reader(bytes);
  reader.AddFactory(new gobject_factory());
  reader.SetDocumentVersion(kFuzzDocumentVersion);
  reader.SetVersion(kFuzzDocumentVersion);
  list.Read(reader, true);
}

// Whether an element is a graph or an expression (a formula the kernel
// reads and prints).
bool HoldsFormula(const gob_list& list) {
  for (size_t i = 0; i < list.RawCount(); ++i)
    if (dynamic_cast<const ggraph*>(list.RawAt(i)) != nullptr || dynamic_cast<const gexpression*>(list.RawAt(i)) != nullptr)
      return true;
  return false;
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
  StartGeometryKernel();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    // Read as a drawing reads its figure (its two lists) and dropped, as a
    // drawing whose read failed is: every relation detaches from objects
    // still there.
    constraint_engine figure;
    qvtesting::MemoryReadFile reader(bytes);
    reader.AddFactory(new gobject_factory());
    reader.SetDocumentVersion(kFuzzDocumentVersion);
    reader.SetVersion(kFuzzDocumentVersion);
    figure.Read(reader);
  }
  gob_list first;
  ReadInto(bytes, first);
  const std::string written = Written(first);
  gob_list second;
  ReadInto(written, second);
  // The same visible objects and bytes again. (An object that only an
  // element names joins the list as it is, a removed one too: it is named,
  // but not listed, so each read takes it in again.) A formula read from
  // damaged bytes is written as the kernel prints it, and the print of some
  // damaged texts orders their factors anew at each reading: a list with
  // graphs or expressions must read back to the same objects, the others to
  // the same bytes.
  if (second.Count() != first.Count()) std::abort();
  const std::string again = Written(second);
  if (!HoldsFormula(second) && again != written) std::abort();
  gob_list third;
  ReadInto(again, third);
  if (third.Count() != second.Count()) std::abort();
  third.DetachEvery();
  // Detached before the lists go, as a figure is cleared (removed objects
  // too).
  first.DetachEvery();
  second.DetachEvery();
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

namespace {

gpoint* Point(constraint_engine& e, const char* name, int x, int y) {
  auto* p = new gpoint(OBCDPoint(ObcdFromInt(x), ObcdFromInt(y)));
  p->SetName(QVString(name));
  e.AddObject(p);
  return p;
}

template <typename Kind>
Kind* Between(constraint_engine& e, gpoint* p, gpoint* q) {
  auto* o = new Kind(p, q);
  e.AddObject(o);
  return o;
}

}  // namespace

std::vector<std::string> GeometryFigureFuzzSeeds() {
  StartGeometryKernel();
  std::vector<std::string> seeds;
  {
    // Segments with both kinds of congruence mark (their relations and far
    // ends named from inside the marks).
    constraint_engine e;
    gpoint* a = Point(e, "A", 0, 0);
    gpoint* b = Point(e, "B", 3, 0);
    gpoint* c = Point(e, "C", 3, 4);
    gpoint* d = Point(e, "D", 9, 9);
    gpoint* f = Point(e, "F", 9, 7);
    gsegment* ab = Between<gsegment>(e, a, b);
    gsegment* bc = Between<gsegment>(e, b, c);
    gsegment* df = Between<gsegment>(e, d, f);
    e.AddCongruenceMark(ab, bc);
    e.AddCongruenceMark(ab, df);
    seeds.push_back(Written(e.objects));
    e.objects.DetachAll();
  }
  {
    // A circle through a point, a segment and the reflection of a point in it.
    constraint_engine e;
    gpoint* o = Point(e, "O", 1, 1);
    gpoint* p = Point(e, "P", 4, 5);
    Between<gcircle>(e, o, p);
    gsegment* mirror = Between<gsegment>(e, o, Point(e, "Q", -2, 3));
    e.AddImageRelation(e.AddReflection(mirror), p, Point(e, "R", 0, 0));
    seeds.push_back(Written(e.objects));
    e.objects.DetachAll();
  }
  return seeds;
}
