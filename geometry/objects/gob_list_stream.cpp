// The list form of a figure: the object version byte (10), every visible
// object through the object writer, then the null reference. Reading stops
// at the first stream error or damaged object and keeps what came before,
// with every object those elements name.
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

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
  // For each element read whole: the keeper's count before and after it.
  std::vector<std::pair<size_t, size_t>> reached;
  const size_t keptAtStart = KeptReadObjectCount();
  while (file.IsOk()) {
    const size_t keptBefore = KeptReadObjectCount();
    gobject* object = ReadKeptObject<gobject>(file);
    if (object == nullptr || !file.IsOk()) break;
    Append(object);
    reached.emplace_back(keptBefore, KeptReadObjectCount());
  }
  // The objects of an element whose read failed go first: a counted hold
  // of theirs on an object a kept element names would otherwise keep that
  // object out of the list, and it would leave with them.
  if (ObjectReadScope::IsOutermost()) ReleaseKeptFrom(reached.empty() ? keptAtStart : reached.back().second);
  // An element names the objects it read by plain pointers (a relation its
  // ends, a mark its segments' points, a tangent its curve). What only the
  // keeper holds joins the list after the element that read it, so that
  // every object an element can reach lives as long as the list. The
  // objects of an element whose read failed are named by nothing kept and
  // leave with the keeper.
  if (!reached.empty()) {
    std::vector<std::unique_ptr<QVLinkableRef>> read(std::make_move_iterator(elements_.begin() + static_cast<std::ptrdiff_t>(first)),
                                                     std::make_move_iterator(elements_.end()));
    ForgetMembers();
    elements_.resize(first);
    for (size_t i = 0; i < read.size(); ++i) {
      elements_.push_back(std::move(read[i]));
      for (size_t k = reached[i].first; k < reached[i].second; ++k) {
        gobject* object = KeptReadObjectAt(k);
        if (OnlyKeptByReader(object)) InsertAt(elements_.size(), object);
      }
    }
  }
  if (attach) {
    for (size_t i = first; i < elements_.size(); ++i) RawAt(i)->Attach();
  }
  if (file.IsOk()) file.SetVersion(before);
}
