#include "geometry/objects/object_read_keeper.h"

#include <memory>
#include <unordered_set>
#include <vector>

#include "framework/documents/qv_hot_link.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/image_relations.h"

namespace {

// One object read through ReadKeptFigure, while its read runs: how its
// reader holds it, and the object once its read has begun.
struct ReadFrame {
  ReadHold holder;
  const gobject* object;
};

struct Keeper {
  std::vector<std::unique_ptr<QVLinkableRef>> handles;
  std::unordered_set<const gobject*> held;
  std::vector<ReadFrame> frames;
};

Keeper& Kept() {
  static auto* kept = new Keeper();
  return *kept;
}

int g_readDepth = 0;

}  // namespace

void KeepReadObject(gobject* object) {
  // Once each: a count per meeting could run the object's counter over.
  Keeper& kept = Kept();
  if (object != nullptr && kept.held.insert(object).second)
    kept.handles.push_back(std::make_unique<QVLinkableRef>(object));
}

namespace {

// Whether a counted hold of object, an object still being read, by the
// object being read now closes a loop: every object read within object's
// read down to the one reading it is held by a counted reference.
bool ClosesCountedLoop(const gobject* object) {
  const std::vector<ReadFrame>& frames = Kept().frames;
  for (size_t i = frames.size(); i-- > 0;) {
    if (frames[i].object != object) continue;
    for (size_t k = i + 1; k < frames.size(); ++k)
      if (frames[k].holder != ReadHold::kCounted) return false;
    return true;
  }
  return false;
}

}  // namespace

gobject* ReadKeptFigure(QVReadFile& file, ReadHold holder) {
  Kept().frames.push_back(ReadFrame{holder, nullptr});
  gobject* figure = file.ReadObjectOf<gobject>();
  Kept().frames.pop_back();
  if (figure == nullptr) return nullptr;
  KeepReadObject(figure);
  if (holder == ReadHold::kCounted && file.LastObjectStillReading() && ClosesCountedLoop(figure)) {
    file.SetFormatError();
    return nullptr;
  }
  return figure;
}

void NoteObjectReadBegun(gobject* object) {
  std::vector<ReadFrame>& frames = Kept().frames;
  if (!frames.empty() && frames.back().object == nullptr) frames.back().object = object;
}

void ReleaseKeptFrom(size_t index) {
  Keeper& kept = Kept();
  if (index >= kept.handles.size()) return;
  // An image holds its partner in its relation list, and a damaged figure's
  // partners may hold each other: unpaired first, or the pair would outlive
  // the keeper's handles. Nothing kept names these objects.
  for (size_t i = index; i < kept.handles.size(); ++i)
    if (auto* image = dynamic_cast<gimage*>(static_cast<gobject*>(kept.handles[i]->Get()))) image->Detach();
  // Moved out first, so that a destructor that reads again finds the keeper
  // as it is to stay.
  std::vector<std::unique_ptr<QVLinkableRef>> released;
  released.reserve(kept.handles.size() - index);
  for (size_t i = index; i < kept.handles.size(); ++i) {
    kept.held.erase(static_cast<const gobject*>(kept.handles[i]->Get()));
    released.push_back(std::move(kept.handles[i]));
  }
  kept.handles.resize(index);
  while (!released.empty()) released.pop_back();
}

size_t KeptReadObjectCount() { return Kept().handles.size(); }

gobject* KeptReadObjectAt(size_t index) {
  const Keeper& kept = Kept();
  return index < kept.handles.size() ? static_cast<gobject*>(kept.handles[index]->Get()) : nullptr;
}

bool OnlyKeptByReader(const gobject* object) {
  return object != nullptr && object->RefCount == 1 && Kept().held.count(object) != 0;
}

ObjectReadScope::ObjectReadScope() { ++g_readDepth; }

ObjectReadScope::~ObjectReadScope() {
  if (--g_readDepth != 0) return;
  // The last read first: an object's owner (read after it) goes before it.
  // Released from a moved-out vector, so that a destructor that reads
  // again starts with an empty keeper.
  Keeper& kept = Kept();
  std::vector<std::unique_ptr<QVLinkableRef>> released = std::move(kept.handles);
  kept.handles.clear();
  kept.held.clear();
  while (!released.empty()) released.pop_back();
}

bool ObjectReadScope::IsKept(const gobject* object) { return Kept().held.count(object) != 0; }

bool ObjectReadScope::IsOutermost() { return g_readDepth == 1; }

bool ObjectReadScope::IsOpen() { return g_readDepth > 0; }
