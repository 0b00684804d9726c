/*
 * Keeps the data of an embedded application as a main-memory item under a generated name, and
 * moves that item in and out of notebook streams. Open makes sure there is a name or restores the
 * settings, Update brings the item and the recorded size up to date, and Write and Read carry the
 * item's bytes. The recorded size and the store must agree, since presence and writing both depend
 * on it. The settings reference packs the "system" folder into such an item, and the combined
 * reference runs a plain and a settings part one after the other.
 */
#include "apps/main/notebook/mcs_reference.h"

#include <cstring>
#include <vector>

#include "algebra/numbers/random/random_commands.h"
#include "framework/documents/app_state_records.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "storage/hooks/setup_services.h"
#include "storage/hooks/shell_item_services.h"
#include "storage/memory/item_services.h"
#include "storage/memory/main_memory.h"
#include "storage/memory/system_folder_pack.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

constexpr uint16_t kMsgStoreData = 45;
constexpr int32_t kErrorEmptyImage = 16;
constexpr int32_t kErrorWrongImage = 51;
constexpr int32_t kErrorSizeDiffers = 19;
// Set on the file when no name is free, when the stored size does not fit the stream, or when the
// store has no room.
constexpr int32_t kReferenceNoRoom = 95;
constexpr int kNameLetters = 6;
// The most items one pass of MoveFolderItems can list.
constexpr uint32_t kMaxSystemItems = 256;

bool ItemExists(const std::string& folder, const std::string& name) {
  return McsFindItem(folder.c_str(), name.c_str(), nullptr, nullptr, nullptr, nullptr) == kMcsOk;
}

// Three capitals of one draw r: r mod 26, (r div 26) mod 26, (r div 676) mod 26.
void AppendGroup(std::string& name, uint16_t r) {
  // For example, 704 gives C (704 mod 26 = 2), B (27 mod 26 = 1) and B (704 div 676 = 1).
  name += static_cast<char>('A' + r % 26);
  name += static_cast<char>('A' + (r / 26) % 26);
  name += static_cast<char>('A' + (r / 676) % 26);
}

// The name of a number in base 26, six capitals ("AAAAAA" for 0).
std::string NameOfIndex(uint32_t index) {
  std::string name(kNameLetters, 'A');
  // The digits are filled from the right, so 27 gives "AAAABB": 27 mod 26 is 1, and the remaining
  // 1 fills the place before it.
  for (int i = kNameLetters - 1; i >= 0; --i) {
    name[static_cast<size_t>(i)] = static_cast<char>('A' + index % 26);
    index /= 26;
  }
  return name;
}

// The item stored again as another type (the packer makes type 83).
int32_t RetypeItem(const char* folder, const char* name, uint8_t type) {
  uint8_t old = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (int32_t code = McsFindItem(folder, name, &old, nullptr, &data, &size)) return code;
  if (old == type) return 0;
  // Types with bit 6 set are never stored over: the item goes first.
  const std::vector<uint8_t> copy(data, data + size);
  if (int32_t code = McsDeleteItem(folder, name)) return code;
  return McsStoreItem(folder, name, type, size, copy.data());
}

// Moves every item of one folder into another (an item of the same name
// there is replaced); two passes, the answer the last error of the second.
int32_t MoveFolderItems(const char* from, const char* to) {
  int32_t last = 0;
  // The second pass lists the source again, so it picks up items beyond the first 256 and retries
  // those that did not move. Errors of the first pass are forgotten for that reason.
  for (int pass = 0; pass < 2; ++pass) {
    static char names[kMaxSystemItems][9];
    const uint32_t n = McsListAllItems(from, names, kMaxSystemItems);
    last = 0;
    for (uint32_t i = 0; i < n; ++i) {
      McsDeleteItem(to, names[i]);
      if (int32_t code = McsMoveItem(from, names[i], to, names[i])) last = code;
    }
  }
  return last;
}

}  // namespace

// A reference to one shared flag, so callers can set it as well as read it. It is raised when a
// record with its image flag set is read, and when a restored settings folder had to be completed.
bool& NotebookOldFormatSeen() {
  static bool seen = false;
  return seen;
}

bool& NotebookOldFormatAsked() {
  static bool asked = false;
  return asked;
}

// ---- QVMCSReference ---------------------------------------------------------------------------

QVMCSReference::QVMCSReference(uint8_t type, uint16_t windowId) : id(windowId), itemType(type) {}

QVMCSReference::~QVMCSReference() {
  // The item belongs to the reference and goes with the last holder. A reference that was never
  // retained, such as a local one, also takes its item with it when its scope ends.
  if (refCount == 0 && IsPresent()) McsDeleteItem(folderName.c_str(), itemName.c_str());
}

void QVMCSReference::Release(QVMCSReference* reference) {
  if (reference == nullptr) return;
  if (reference->refCount > 0) --reference->refCount;
  if (reference->refCount == 0) delete reference;
}

bool QVMCSReference::ItemFound() const {
  return !itemName.empty() && !folderName.empty() && ItemExists(folderName, itemName);
}

// An item smaller than the minimum counts as absent even though the store has it. Since the test
// uses the recorded size, code that replaces the item must also refresh size.
bool QVMCSReference::IsPresent() const { return size >= minimumSize && ItemFound(); }

uint8_t* QVMCSReference::GetData(uint32_t* outSize) {
  if (outSize != nullptr) *outSize = 0;
  if (!IsPresent()) return nullptr;
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t found = 0;
  if (McsFindItem(folderName.c_str(), itemName.c_str(), &type, nullptr, &data, &found) != kMcsOk) return nullptr;
  // The store's type is taken over, so Write puts out the type the item has now and not the one
  // given at construction.
  itemType = type;
  if (outSize != nullptr) *outSize = found;
  return data;
}

void QVMCSReference::DeleteItem() {
  if (!IsPresent()) return;
  McsDeleteItem(folderName.c_str(), itemName.c_str());
  size = 0;
}

int32_t QVMCSReference::ReserveUniqueName() {
  // The generator's cycle is at most 8192 states long (and state 0 stays
  // 0), so the draws stop there and a scan finds the first free name.
  for (int draw = 0; draw < kMaxNameDraws && (itemName.empty() || ItemExists(folderName, itemName)); ++draw) {
    std::string name;
    AppendGroup(name, CasRandom15());
    AppendGroup(name, CasRandom15());
    itemName = name;
  }
  if (!itemName.empty() && !ItemExists(folderName, itemName)) return 0;
  // 26 to the sixth power is 308915776, which fits a uint32_t.
  for (uint32_t index = 0; index < 26u * 26 * 26 * 26 * 26 * 26; ++index) {
    std::string name = NameOfIndex(index);
    if (!ItemExists(folderName, name)) {
      itemName = name;
      return 0;
    }
  }
  return kErrorNoFreeName;
}

void QVMCSReference::NotifyOwnerWindow() {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return;
  QVModuleWindow* window = frame->ActiveWindow();
  // The window that owns the data may be the active one or the other one; if neither has this
  // reference's id, nothing is sent.
  if (window != nullptr && window->type_code != id) window = frame->GetOtherWindow(window);
  if (window == nullptr || window->type_code != id) return;
  PegMessage store(kMsgStoreData, window);
  window->HandleMessage(store);
}

int32_t QVMCSReference::Open() {
  if (IsPresent()) return 0;
  // Only a name is reserved here. The item does not exist until something is stored under it, so
  // IsPresent stays false until then.
  if (int32_t code = ReserveUniqueName()) return code;
  size = 0;
  return 0;
}

int32_t QVMCSReference::Update() {
  // The owner window gets its store message before the item is measured; in the other order size
  // would describe the data from before that message.
  NotifyOwnerWindow();
  uint8_t* data = nullptr;
  uint32_t found = 0;
  size = !itemName.empty() && McsFindItem(folderName.c_str(), itemName.c_str(), nullptr, nullptr, &data, &found) == kMcsOk
             ? found
             : 0;
  imageFlag = 0;
  return 0;
}

void QVMCSReference::ConvertByteOrder(bool) {}

void QVMCSReference::Write(QVWriteFile& file) {
  uint32_t found = 0;
  uint8_t* data = size > minimumSize ? GetData(&found) : nullptr;
  // When the item is missing or its size is not the recorded one, a lone zero size is written.
  // ReadStored stops after that size, so no type or flag byte may follow it.
  if (data == nullptr || found != size || found == 0) {
    file.WriteU32(0);
    return;
  }
  file.WriteU32(size);
  file.WriteByte(itemType);
  file.WriteByte(imageFlag);
  // A copy: the writer may move main memory while it grows its item.
  const std::vector<uint8_t> bytes(data, data + size);
  file.WriteBytes(bytes.data(), size);
}

bool QVMCSReference::ReadStored(QVReadFile& file) {
  // The earlier item is removed before naming, so its name is free again and ReserveUniqueName can
  // keep it.
  if (IsPresent()) {
    McsDeleteItem(folderName.c_str(), itemName.c_str());
    size = 0;
  }
  if (ReserveUniqueName() != 0) {
    file.SetError(kReferenceNoRoom);
    return false;
  }
  // Main memory has just been changed, so the file is reacquired before the next read; the same is
  // done again after the new item is stored.
  file.Reacquire();
  if (!file.IsOk()) return false;
  const uint32_t stored = file.ReadU32();
  // An empty record is no error: the file stays usable and the objects after it can be read. With
  // a minimum of 4, a settings image of exactly 4 bytes also counts as empty.
  if (!file.IsOk() || stored <= minimumSize) {
    size = 0;
    return false;
  }
  const uint16_t version = file.Version();
  // Up to version 2 the bytes follow the size directly and the type set beforehand stays. Version
  // 3 adds the type, from which the flag is derived; later versions store a flag byte as well.
  if (version > 2) {
    itemType = file.ReadByte();
    imageFlag = version == 3 ? (itemType == kSystemImageType ? 1 : 0) : (file.ReadByte() != 0 ? 1 : 0);
    if (imageFlag != 0) NotebookOldFormatSeen() = true;
  }
  if (!file.IsOk()) return false;
  // A size the stream cannot hold is a damaged record: no item is made.
  if (!file.LengthFits(stored)) {
    file.SetError(kReferenceNoRoom);
    size = 0;
    return false;
  }
  uint8_t* data = nullptr;
  int32_t code = StoreZeroedItem(folderName.c_str(), itemName.c_str(), itemType, stored, &data);
  uint32_t made = 0;
  if (code == 0 && McsFindItem(folderName.c_str(), itemName.c_str(), nullptr, nullptr, &data, &made) == kMcsOk &&
      made != stored)
    code = kErrorSizeDiffers;
  if (code != 0) {
    // The codes for lack of room are folded into 95; others reach the file unchanged.
    file.SetError(code == kPackNoRoom || code == 80 || code == 81 ? kReferenceNoRoom : code);
    if (refCount == 0) McsDeleteItem(folderName.c_str(), itemName.c_str());
    size = 0;
    return false;
  }
  std::vector<uint8_t> bytes(stored);
  file.Reacquire();
  file.ReadBytes(bytes.data(), stored);
  McsWriteItemData(folderName.c_str(), itemName.c_str(), 0, stored, bytes.data());
  size = stored;
  ConvertByteOrder(true);
  return true;
}

void QVMCSReference::Read(QVReadFile& file) { ReadStored(file); }

// ---- QVMCSSystemReference ---------------------------------------------------------------------

QVMCSSystemReference::QVMCSSystemReference() : QVMCSReference(kSystemImageType, 0) { minimumSize = 4; }

void QVMCSSystemReference::Read(QVReadFile& file) {
  // Records of version 2 and below carry no type, so the raw type is set first; newer records
  // overwrite it in ReadStored.
  itemType = kRawSystemImageType;
  ReadStored(file);
}

int32_t QVMCSSystemReference::Open() {
  // The folder is unlocked first because each path below may write to it.
  if (int32_t code = McsUnlockFolder("system")) return code;
  if (!IsPresent()) {
    // No stored settings: the ones of a fresh calculator, once a version.
    ResetSystemFolderOnce();
    return 0;
  }
  // Both images unpack the same way here; the type only tells the older
  // raw copy from the packed one.
  int32_t code = 0;
  if (itemType == kRawSystemImageType) {
    code = McsRestoreRawSystemFolder(folderName.c_str(), itemName.c_str());
  } else {
    // The packed image takes the raw type only while it is being unpacked; itemType still holds
    // its own type and is used to put it back.
    RetypeItem(folderName.c_str(), itemName.c_str(), kRawSystemImageType);
    code = McsUnpackSystemFolder(folderName.c_str(), itemName.c_str());
    RetypeItem(folderName.c_str(), itemName.c_str(), itemType);
  }
  if (code != 0) return code;
  SystemDataVersionCheck();
  // An image that lacked default records marks the notebook as being of the old format.
  if (CompleteSystemFolder()) NotebookOldFormatSeen() = true;
  return 0;
}

int32_t QVMCSSystemReference::Update() {
  if (IsPresent()) {
    McsDeleteItem(folderName.c_str(), itemName.c_str());
    size = 0;
  }
  if (int32_t code = ReserveUniqueName()) return code;
  if (int32_t code = McsPackSystemFolder(folderName.c_str(), itemName.c_str())) return code;
  // The packer leaves its own type on the item, so the item is retyped before its size and type
  // are checked.
  if (int32_t code = RetypeItem(folderName.c_str(), itemName.c_str(), kSystemImageType)) return code;
  imageFlag = 0;
  itemType = kSystemImageType;
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t found = 0;
  if (int32_t code = McsFindItem(folderName.c_str(), itemName.c_str(), &type, nullptr, &data, &found)) return code;
  size = found;
  // An image of just the minimum size, 4, holds no settings; it is deleted and the call answers
  // 16.
  if (size == minimumSize) {
    DeleteItem();
    McsDeleteItem(folderName.c_str(), itemName.c_str());
    size = 0;
    return kErrorEmptyImage;
  }
  if (type != kSystemImageType) {
    McsDeleteItem(folderName.c_str(), itemName.c_str());
    size = 0;
    return kErrorWrongImage;
  }
  return 0;
}

// ---- QVMCSIncludeSystemReference --------------------------------------------------------------

QVMCSIncludeSystemReference::QVMCSIncludeSystemReference(uint8_t type, uint16_t windowId)
    : QVMCSReference(type, windowId) {}

void QVMCSIncludeSystemReference::NotifyOwnerWindow() {
  QVMCSReference::NotifyOwnerWindow();
  system_.NotifyOwnerWindow();
}

int32_t QVMCSIncludeSystemReference::Open() {
  // Both parts are opened even when the first fails, and the plain part's error takes precedence:
  // 0 and 16 answer 16, while 19 and 16 answer 19. Update follows the same rule.
  const int32_t plain = QVMCSReference::Open();
  const int32_t system = system_.Open();
  return plain != 0 ? plain : system;
}

int32_t QVMCSIncludeSystemReference::Update() {
  const int32_t plain = QVMCSReference::Update();
  const int32_t system = system_.Update();
  return plain != 0 ? plain : system;
}

void QVMCSIncludeSystemReference::Read(QVReadFile& file) {
  QVMCSReference::Read(file);
  // Version 1 records end after the plain part. The settings part is also left alone after an
  // error, since the position in the stream is then unreliable.
  if (file.Version() > 1 && file.IsOk()) system_.Read(file);
}

void QVMCSIncludeSystemReference::Write(QVWriteFile& file) {
  QVMCSReference::Write(file);
  system_.Write(file);
}

void QVMCSIncludeSystemReference::ConvertByteOrder(bool toNative) {
  QVMCSReference::ConvertByteOrder(toNative);
  system_.ConvertByteOrder(toNative);
}

// ---- Completing "system" ----------------------------------------------------------------------

bool CompleteSystemFolder() {
  // Of the settings records only the View Window is among this
  // calculator's defaults; the sheets, graph and sequence records and the
  // lists list1 to list6 are made by their applications when first used,
  // so their absence is no sign of an incomplete image.
  static const char* const kRecords[] = {"ViewWindow"};
  bool missing = false;
  for (const char* name : kRecords) missing = missing || !ItemExists("system", name);
  if (!missing) return false;
  if (McsFindFolder("@LOCAL1", nullptr, nullptr) != kMcsOk) McsCreateFolder("@LOCAL1", nullptr);
  // The holding folder is emptied first, so that no leftover item gets moved into "system" with
  // the saved ones.
  ClearFolder("@LOCAL1");
  MoveFolderItems("system", "@LOCAL1");
  CreateDefaultSettings();
  // Moving back replaces items of the same name, so the saved settings win over the defaults just
  // made, and the defaults fill only the gaps.
  MoveFolderItems("@LOCAL1", "system");
  ClearFolder("@LOCAL1");
  return true;
}
