// Long random sequences of item and folder operations run against the store
// and against a plain model of folders and items; after every step the codes
// must agree, the block must pass McsCheckArena and every item must hold the
// model's type, flags and bytes, in name order.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "storage/memory/main_memory.h"

namespace {

// What the model remembers about one stored item. The name is the map key and the size is the
// vector's length, so neither can disagree with a separate field.
struct Item {
  uint8_t type = 0;
  uint8_t flags = 0;
  std::vector<uint8_t> bytes;
};
using Folder = std::map<std::string, Item>;  // std::string orders bytes as unsigned, like the store

// Names count only up to their eighth byte, so "abcdefgh1" and "abcdefgh2" are the same item.
// Model methods take full names and cut them here before touching the maps.
std::string Cut(const std::string& name) { return name.substr(0, 8); }

// Predicts the store's return code and applies the same change to plain maps. A missing folder is
// not reported as such: Find gives null for it, and Store would create it, so callers must test
// for the folder first.
class Model {
 public:
  // Keyed by cut folder name. An entry means the folder exists, even when it holds no items.
  std::map<std::string, Folder> folders;

  // Every item costs its data plus 20 bytes, so a 40-byte item takes 60. Nothing is charged for
  // gaps, which means the store must give back all the space of deleted and shrunk items to agree.
  uint64_t FreeBytes() const {
    uint64_t used = 0;
    for (const auto& [name, folder] : folders)
      for (const auto& [itemName, item] : folder) used += item.bytes.size() + 20;
    return kMcsBlockSize - kMcsFirstBlockOffset - used;
  }
  Item* Find(const std::string& folder, const std::string& name) {
    auto f = folders.find(Cut(folder));
    if (f == folders.end()) return nullptr;
    auto i = f->second.find(Cut(name));
    return i == f->second.end() ? nullptr : &i->second;
  }
  // The order decides the code when several flags are set: a locked and pinned item reports
  // locked. Callers use the result directly as a condition, which relies on kMcsOk being zero.
  static int32_t Changeable(const Item* item) {
    if (!item) return kMcsItemNotFound;
    if (item->flags & kMcsItemLocked) return kMcsItemIsLocked;
    if (item->flags & (kMcsItemSealed | kMcsItemPinned)) return kMcsItemProtected;
    return kMcsOk;
  }

  int32_t Store(const std::string& folder, const std::string& name, uint8_t type, const std::vector<uint8_t>& data) {
    if (Item* item = Find(folder, name)) {
      if (int32_t code = Changeable(item)) return code;
      if (item->type & kMcsTypeNoOverwrite) return kMcsItemNoOverwrite;
      // Replacing needs room for the growth only: going from 40 to 100 bytes needs 60 free, and
      // shrinking always fits.
      if (data.size() > item->bytes.size() && FreeBytes() < data.size() - item->bytes.size())
        return kMcsInsertNoRoom;
      item->type = type;
      item->bytes = data;
      return kMcsOk;
    }
    if (FreeBytes() < data.size() + 20) return kMcsStoreNoRoom;
    folders[Cut(folder)][Cut(name)] = Item{type, 0, data};
    return kMcsOk;
  }
  int32_t Insert(const std::string& folder, const std::string& name, uint32_t offset,
                 const std::vector<uint8_t>& data) {
    // An empty insert succeeds before any lookup, even when the item or its folder does not exist.
    if (data.empty()) return kMcsOk;
    Item* item = Find(folder, name);
    if (int32_t code = Changeable(item)) return code;
    // Room is tested before the offset, so an insert that fails both ways reports no room. An
    // offset equal to the size is valid and appends.
    if (FreeBytes() < data.size()) return kMcsInsertNoRoom;
    if (offset > item->bytes.size()) return kMcsInsertOffset;
    item->bytes.insert(item->bytes.begin() + offset, data.begin(), data.end());
    return kMcsOk;
  }
  int32_t Remove(const std::string& folder, const std::string& name, uint32_t offset, uint32_t count) {
    if (count == 0) return kMcsOk;
    Item* item = Find(folder, name);
    if (int32_t code = Changeable(item)) return code;
    // Removing all the bytes removes the item itself, so its 20 bytes of overhead come free as
    // well.
    if (offset == 0 && count == item->bytes.size()) return Delete(folder, name);
    if (offset > item->bytes.size()) return kMcsRemoveOffset;
    // With 16 bytes, offset 12 and count 8 end at 20 and give the range code, while offset 20 has
    // already failed above. The sum is taken in 64 bits so that it cannot wrap.
    if (uint64_t{offset} + count > item->bytes.size()) return kMcsRemoveRange;
    item->bytes.erase(item->bytes.begin() + offset, item->bytes.begin() + offset + count);
    return kMcsOk;
  }
  int32_t Delete(const std::string& folder, const std::string& name) {
    if (int32_t code = Changeable(Find(folder, name))) return code;
    // The folder entry stays behind when its last item goes; only the folder step in RandomRun
    // removes folders.
    folders[Cut(folder)].erase(Cut(name));
    return kMcsOk;
  }
  int32_t Move(const std::string& sf, const std::string& sn, const std::string& tf, const std::string& tn) {
    Item* source = Find(sf, sn);
    if (int32_t code = Changeable(source)) return code;
    if (Cut(sf) == Cut(tf) && Cut(sn) == Cut(tn)) return kMcsOk;
    // Source and copy exist together for a while, so the full size plus 20 must be free even when
    // an existing target is about to be replaced. After this test, Store can fail only because the
    // target is protected, locked or not overwritable, and then the source stays.
    if (FreeBytes() < source->bytes.size() + 20) return kMcsMoveNoRoom;
    Item copy = *source;
    if (int32_t code = Store(tf, tn, copy.type, copy.bytes)) return code;
    return Delete(sf, sn);
  }
  int32_t Rename(const std::string& folder, const std::string& from, const std::string& to) {
    Item* item = Find(folder, from);
    if (int32_t code = Changeable(item)) return code;
    // Renaming an item to its own name, or to one with the same first eight bytes, also ends here.
    // Otherwise the work goes through Move, so a rename can fail for lack of room.
    if (Find(folder, to)) return kMcsItemExists;
    return Move(folder, from, folder, to);
  }
  // A locked item may still have its flags changed, or it could never be unlocked. With
  // refuseProtected the sealed and pinned bits block the change; pinning passes false so that a
  // pinned item can be unpinned.
  int32_t SetFlag(const std::string& folder, const std::string& name, uint8_t bit, bool on, bool refuseProtected) {
    Item* item = Find(folder, name);
    if (!item) return kMcsItemNotFound;
    if (refuseProtected && (item->flags & (kMcsItemSealed | kMcsItemPinned))) return kMcsItemProtected;
    item->flags = on ? (item->flags | bit) : (item->flags & ~bit);
    return kMcsOk;
  }
};

// Compares the whole store with the model: folders, record order, types,
// flags and data.
void ExpectSameAsModel(const Model& model) {
  for (const auto& [folderName, folder] : model.folders) {
    uint8_t* entry = nullptr;
    ASSERT_EQ(McsFindFolder(folderName.c_str(), &entry, nullptr), kMcsOk) << folderName;
    uint16_t count = McsLoad16(entry + McsFolderEntry::kCount);
    ASSERT_EQ(count, folder.size()) << folderName;
    // Records lie one after another in name order, so a single pointer advances in step with the
    // sorted map. For an empty folder it is never read.
    const uint8_t* record = McsAddressToPointer(McsLoad32(entry + McsFolderEntry::kRecords));
    for (const auto& [itemName, item] : folder) {
      // A name of eight bytes fills its field without a terminator, hence the bounded length.
      std::string stored(reinterpret_cast<const char*>(record), strnlen(reinterpret_cast<const char*>(record), 8));
      ASSERT_EQ(stored, itemName) << "records out of order in " << folderName;
      uint8_t type;
      uint8_t* data;
      uint32_t size;
      // Looking the item up by name as well checks the search, not just the layout walked by the
      // record pointer.
      ASSERT_EQ(McsFindItem(folderName.c_str(), itemName.c_str(), &type, nullptr, &data, &size), kMcsOk);
      ASSERT_EQ(type, item.type);
      ASSERT_EQ(record[McsItemRecord::kFlags], item.flags);
      ASSERT_EQ(std::vector<uint8_t>(data, data + size), item.bytes) << folderName << "/" << itemName;
      record += kMcsRecordSize;
    }
  }
  uint32_t total, used, free;
  McsGetMemorySizes(&total, &used, &free);
  EXPECT_EQ(free, model.FreeBytes());
}

class RandomRun {
 public:
  explicit RandomRun(uint32_t seed) : rng_(seed) {}

  std::string Name() {
    // The two-byte pieces begin above 0x7F. Compared as signed characters they would sort before
    // "1" instead of after "x", and the order check would fail.
    static const std::vector<std::string> pieces = {"a", "b", "x", "Z", "\xed\x05", "\xee\x12", "1", "_"};
    std::string name;
    size_t length = Pick(1, 5);
    for (size_t i = 0; i < length; ++i) name += pieces[Pick(0, pieces.size() - 1)];
    return name;  // up to 10 bytes: longer names are cut to 8
  }
  std::string FolderName() {
    // userC and userC2 exist only between folder steps, so the other operations also meet missing
    // folders. One name is a prefix of the other, and "@APLWORK" fills all eight bytes.
    static const std::vector<std::string> names = {"main", "@APLWORK", "system", "@LOCAL7", "userA", "userB",
                                                   "userC", "userC2"};
    return names[Pick(0, names.size() - 1)];
  }
  std::vector<uint8_t> Bytes(uint32_t count) {
    std::vector<uint8_t> bytes(count);
    for (auto& b : bytes) b = static_cast<uint8_t>(rng_());
    return bytes;
  }
  uint32_t Size() {
    // Mostly small items, now and then one big enough to run memory short.
    if (Pick(0, 40) == 0) return 4 * static_cast<uint32_t>(Pick(20000, 60000));
    return 4 * static_cast<uint32_t>(Pick(1, 64));
  }
  // Both ends are included, so index picks pass size minus one and must not be used on an empty
  // list.
  size_t Pick(size_t low, size_t high) { return std::uniform_int_distribution<size_t>(low, high)(rng_); }

  // An existing item most of the time, so that operations mostly succeed.
  std::pair<std::string, std::string> Target(const Model& model) {
    if (Pick(0, 4) != 0) {
      std::vector<std::pair<std::string, std::string>> all;
      for (const auto& [f, folder] : model.folders)
        for (const auto& [n, item] : folder) all.emplace_back(f, n);
      if (!all.empty()) return all[Pick(0, all.size() - 1)];
    }
    return {FolderName(), Name()};
  }

  // Works out the expected code and updates the model first, then runs the same operation on the
  // store and compares. Each case handles a missing folder itself because the model cannot.
  void Step(Model& model) {
    auto [folder, name] = Target(model);
    const char* f = folder.c_str();
    const char* n = name.c_str();
    Item* item = model.Find(folder, name);
    // Sizes start as multiples of four and change by multiples of four, so they stay so. A missing
    // item gets 16, which still gives the offset and count picks a range.
    uint32_t size = item ? static_cast<uint32_t>(item->bytes.size()) : 16;
    int32_t got = 0, want = 0;
    std::string op;
    switch (Pick(0, 11)) {
      case 0:
      case 1: {  // create or resize
        op = "store";
        std::string target = Pick(0, 1) ? name : Name();
        uint8_t type = Pick(0, 9) == 0 ? 78 : static_cast<uint8_t>(Pick(0, 63));
        auto data = Bytes(Size());
        if (model.folders.count(Cut(folder)))
          want = model.Store(folder, target, type, data);
        else  // a new item: room is checked before the folder
          want = model.FreeBytes() < data.size() + 20 ? kMcsStoreNoRoom : kMcsFolderNotFound;
        got = McsStoreItem(f, target.c_str(), type, static_cast<uint32_t>(data.size()), data.data());
        break;
      }
      case 2: {
        op = "insert";
        uint32_t offset = static_cast<uint32_t>(Pick(0, size + 4));
        auto data = Bytes(4 * static_cast<uint32_t>(Pick(0, 16)));
        want = model.Insert(folder, name, offset, data);
        // The model reports a missing item here; the store is expected to name the folder, except
        // for an empty insert, which succeeds regardless.
        if (!model.folders.count(Cut(folder)) && !data.empty()) want = kMcsFolderNotFound;
        got = McsInsertItemData(f, n, offset, static_cast<uint32_t>(data.size()), data.data());
        break;
      }
      case 3: {
        op = "remove";
        uint32_t offset = Pick(0, 3) == 0 ? 0 : static_cast<uint32_t>(Pick(0, size + 4));
        uint32_t count = Pick(0, 3) == 0 ? size : 4 * static_cast<uint32_t>(Pick(0, size / 4));
        want = model.Remove(folder, name, offset, count);
        if (!model.folders.count(Cut(folder)) && count) want = kMcsFolderNotFound;
        got = McsRemoveItemData(f, n, offset, count);
        break;
      }
      case 4:
        op = "delete";
        want = model.folders.count(Cut(folder)) ? model.Delete(folder, name) : kMcsFolderNotFound;
        got = McsDeleteItem(f, n);
        break;
      case 5: {
        op = "move";
        std::string tf = Pick(0, 3) == 0 ? folder : FolderName();
        std::string tn = Pick(0, 1) ? name : Name();
        // Checks run in the order source folder, source item, target folder, and the first failure
        // gives the code. The target folder must be tested before Move, whose Store would create
        // it.
        if (!model.folders.count(Cut(folder)))
          want = kMcsFolderNotFound;
        else if (!model.Find(folder, name) || model.Changeable(model.Find(folder, name)))
          want = model.Changeable(model.Find(folder, name));
        else if (!model.folders.count(Cut(tf)))
          want = kMcsFolderNotFound;
        else
          want = model.Move(folder, name, tf, tn);
        got = McsMoveItem(f, n, tf.c_str(), tn.c_str());
        break;
      }
      case 6:
      case 7: {
        op = "rename";
        std::string to = Name();
        want = model.folders.count(Cut(folder)) ? model.Rename(folder, name, to) : kMcsFolderNotFound;
        got = McsRenameItem(f, n, to.c_str());
        break;
      }
      case 8: {
        op = "lock";
        bool on = Pick(0, 2) != 0;
        want = model.folders.count(Cut(folder)) ? model.SetFlag(folder, name, kMcsItemLocked, on, true)
                                                : kMcsFolderNotFound;
        got = on ? McsLockItem(f, n) : McsUnlockItem(f, n);
        break;
      }
      case 9: {
        op = "pin";
        bool on = Pick(0, 2) == 0;
        want = model.folders.count(Cut(folder)) ? model.SetFlag(folder, name, kMcsItemPinned, on, false)
                                                : kMcsFolderNotFound;
        if (on) {
          got = McsPin(f, n);
        } else {
          McsUnpin(f, n);
          // The return code of unpinning is not compared. A bit left set shows up later, when
          // ExpectSameAsModel compares the flags.
          got = want;
        }
        break;
      }
      case 10: {  // user folders come and go
        op = "folder";
        std::string user = Pick(0, 1) ? "userC" : "userC2";
        auto it = model.folders.find(user);
        if (it == model.folders.end()) {
          want = kMcsOk;
          model.folders[user];
          got = McsCreateFolder(user.c_str(), nullptr);
        } else {
          // The code is settled before the erase, which invalidates the iterator.
          want = it->second.empty() ? kMcsOk : kMcsFolderNotEmpty;
          if (want == kMcsOk) model.folders.erase(it);
          got = McsDeleteFolder(user.c_str());
        }
        break;
      }
      case 11: {
        op = "write";
        auto data = Bytes(static_cast<uint32_t>(Pick(1, 8)));
        uint32_t offset = static_cast<uint32_t>(Pick(0, size));
        Item* target = model.Find(folder, name);
        want = model.folders.count(Cut(folder)) ? model.Changeable(target) : kMcsFolderNotFound;
        if (want == kMcsOk) {
          // A write never changes the length. On a 4-byte item, 6 bytes give the count code; on a
          // 16-byte item, offset 16 gives the offset code, and 8 bytes at offset 12 the range
          // code.
          if (data.size() > target->bytes.size())
            want = kMcsWriteCount;
          else if (offset >= target->bytes.size())
            want = kMcsWriteOffset;
          else if (offset + data.size() > target->bytes.size())
            want = kMcsWriteRange;
          else
            std::copy(data.begin(), data.end(), target->bytes.begin() + offset);
        }
        got = McsWriteItemData(f, n, offset, static_cast<uint32_t>(data.size()), data.data());
        break;
      }
    }
    ASSERT_EQ(got, want) << op << " " << folder << "/" << name;
    uint8_t index = 0;
    ASSERT_EQ(McsCheckArena(&index), kMcsOk) << "after " << op << ", folder index " << int(index);
  }

 private:
  std::mt19937 rng_;
};

TEST(MainMemoryModel, RandomSequencesKeepTheBlockConsistentAndAgreeWithTheModel) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    // The second seed places the block 1 MiB below 0x80000000, so a block longer than that reaches
    // addresses with the top bit set, where signed comparison would go wrong.
    McsInitArena(seed == 2 ? 0x7FF00000u : kMcsDefaultBase);
    Model model;
    // These four are entered in the model without a create call, because the store must already
    // have them after McsInitArena.
    for (const char* name : {"main", "@APLWORK", "system", "@LOCAL7"}) model.folders[name];
    for (const char* name : {"userA", "userB"}) {
      ASSERT_EQ(McsCreateFolder(name, nullptr), kMcsOk);
      model.folders[name];
    }
    RandomRun run(seed);
    for (int step = 0; step < 4000; ++step) {
      run.Step(model);
      // A failed ASSERT only leaves Step itself. Going on would compare a store and a model that
      // have already parted.
      if (HasFatalFailure()) return;
      if (step % 16 == 0) {
        ExpectSameAsModel(model);
        if (HasFatalFailure()) return;
      }
    }
    // The last periodic comparison falls on step 3984, so this one covers the remaining 15 steps.
    ExpectSameAsModel(model);
  }
}

}  // namespace
