// The list form of a figure: the object version byte (10), every visible
// object through the object writer, then the null reference. Reading stops
// at the first stream error or damaged object and keeps what came before.
#include <unordered_set>

#include "geometry/objects/edge.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/object_read_keeper.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

// Lists of object versions above 3 begin with their own version byte.
constexpr uint16_t kLastObjectVersionWithoutListByte = 3;

}  // namespace

void gob_list::Write(QVWriteFile& file) const {
  file.WriteByte(kGobListObjectVersion);
  gob_iterator it;
  for (gobject* o = First(it); o != nullptr; o = Next(it)) file.WriteObject(o);
  file.WriteU32(0);
}

void gob_list::Read(QVReadFile& file, bool attach) {
  ObjectReadScope scope;
  const uint16_t before = file.Version();
  if (before > kLastObjectVersionWithoutListByte) file.SetVersion(file.ReadByte());
  const size_t first = elements_.size();
  while (file.IsOk()) {
    gobject* object = file.ReadObjectOf<gobject>();
    KeepReadObject(object);
    if (object == nullptr || !file.IsOk()) break;
    Append(object);
  }
  // A relation's ends are held only by the lists. An end the stream never
  // listed joins the list after its relation, so that nothing the stream's
  // table can still name is released while the reader lives. After an error
  // the reader reads nothing more: a relation whose ends the list did not
  // take leaves with them instead. (Ends are never relations, so one pass
  // settles it.)
  std::unordered_set<const gobject*> held;
  for (size_t i = 0; i < elements_.size(); ++i) held.insert(RawAt(i));
  for (size_t i = first; i < elements_.size();) {
    const auto* relation = dynamic_cast<const edge*>(RawAt(i));
    gobject* ends[2] = {relation != nullptr ? relation->a : nullptr, relation != nullptr ? relation->b : nullptr};
    bool missing = false;
    for (gobject* end : ends) missing = missing || (end != nullptr && held.count(end) == 0);
    if (missing && !file.IsOk()) {
      elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    for (gobject* end : ends) {
      if (end == nullptr || held.count(end) != 0) continue;
      InsertAt(i + 1, end);
      held.insert(end);
    }
    ++i;
  }
  if (attach) {
    for (size_t i = first; i < elements_.size(); ++i) RawAt(i)->Attach();
  }
  if (file.IsOk()) file.SetVersion(before);
}
