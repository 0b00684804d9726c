// The variable and folder commands: delete, lock, unlock, copy, move and
// rename variables; create, delete, lock, unlock and select folders; a
// variable's type and the current folder as strings; clearing the
// one-letter variables. Main-memory codes become calculator codes through
// the folder-command map of prog_group_tables.h.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "algebra/core/input/keyword_table.h"
#include "algebra/core/input/text_variables.h"
#include "apps/program/interpreter/prog_app_hooks.h"
#include "apps/program/interpreter/prog_arg_cursor.h"
#include "apps/program/interpreter/prog_dispatch.h"
#include "apps/program/interpreter/commands/prog_group_tables.h"
#include "numbers/obcd.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/item_services.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"

namespace prog {
namespace {

enum : uint16_t {
  kTokDelFolder = 0xE8E7,
  kTokGetFolder = 0xE8E9,
  kTokGetType = 0xE8EA,
  kTokLock = 0xE8EC,
  kTokMoveVar = 0xE8ED,
  kTokNewFolder = 0xE8EE,
  kTokRename = 0xE8EF,
  kTokSetFolder = 0xE8F0,
  kTokUnlock = 0xE8F1,
  kTokCopyVar = 0xE8F2,
  kTokLockFolder = 0xE8F3,
  kTokUnlockFolder = 0xE8F4,
};

constexpr uint16_t kTokConicsEquation = 0xE45C;
// The list tokens from here to kTokList6 are consecutive, which lets DeleteOne test them as a
// range.
constexpr uint16_t kTokList1 = 0xE45D;
constexpr uint16_t kTokList6 = 0xE462;
// The limit for one DelVar, Lock or Unlock statement.
constexpr uint32_t kMaxNames = 99;
// A stored real whose BCD error code is this value counts as undefined: GetType reports it like a
// missing variable, and CopyVar refuses to copy it.
constexpr int32_t kUndefinedMarker = 31;

// Successful calls pass through here as well, so a storage code of 0 has to come out as 0.
uint16_t FolderCode(int32_t storageCode) { return StorageErrorToProgError(storageCode); }

// Reads the next name argument for the purpose; an empty one gives 2.
uint16_t NextName(ProgPosition* pos, bool* started, uint8_t* flags, uint8_t purpose, VarRef* ref) {
  // Every name after the first is preceded by a separator, which is skipped here. If the previous
  // read already saw the last argument, asking for another gives 2.
  if (*started) {
    if (*flags & kArgLast) return 2;
    SkipCharacter(pos);
  }
  *started = true;
  uint32_t length = 0;
  if (uint16_t code = ReadNameArgument(pos, ref, flags, purpose, &length)) return code;
  return length == 0 ? 2 : 0;
}

// Walks the name arguments of one statement. The flags of the latest read tell whether more
// follow, so the names must be taken in order. Before the first read More is true even if the
// statement has no argument; the missing name then shows up as an error from Next.
class NameArgs {
 public:
  explicit NameArgs(ProgPosition* pos) : pos_(pos) {}
  uint16_t Next(uint8_t purpose, VarRef* ref) { return NextName(pos_, &started_, &flags_, purpose, ref); }
  bool More() const { return !started_ || (flags_ & kArgLast) == 0; }
  // 2 when arguments are left over.
  uint16_t End() const { return More() ? 2 : 0; }

 private:
  ProgPosition* pos_;
  bool started_ = false;
  uint8_t flags_ = 0;
};

// The comparison is exact, so it relies on the folder name being in lower case.
bool IsSystemFolder(const VarRef& ref) { return std::strcmp(ref.folder, "system") == 0; }

// The folder argument; "system" gives refused.
uint16_t FolderArgument(NameArgs& args, VarRef* ref, uint16_t refused) {
  // The refusal code is a parameter because the commands differ: creating gives 35, deleting 47,
  // selecting and locking 111.
  if (uint16_t code = args.Next(kRefFolder, ref)) return code;
  return IsSystemFolder(*ref) ? refused : 0;
}

// The folder a name lives in, as a read finds it (48 when it is missing).
int32_t FolderOfName(const VarRef& ref, char folder[9]) {
  std::memcpy(folder, ref.folder, 9);
  return McsResolveVariable(folder, ref.name);
}

// The folder a name is written to.
int32_t FolderForWrite(const VarRef& ref, char folder[9]) {
  std::memcpy(folder, ref.folder, 9);
  // A folder written out in the argument is taken as it stands, without a lookup; a name without
  // one is resolved.
  if (folder[0] != 0) return 0;
  return McsResolveFolderForWrite(folder, ref.name);
}

// The stored name of a system variable (its token's bytes).
std::string StoredSystemName(const char* name) {
  char stored[16] = {};
  // A name that cannot be normalized is used unchanged.
  return NormalizeVarName(name, stored) ? std::string(stored) : std::string(name);
}

// A failed read counts as "not marked", so callers must find a missing variable by other means.
bool HoldsUndefinedMarker(const char* folder, const char* name) {
  OBCD value{};
  if (McsReadItemData(folder, name, 0, sizeof value, &value) != 0) return false;
  return BcdErrorCode(&value) == kUndefinedMarker;
}

// One name of DelVar.
uint16_t DeleteOne(const VarRef& ref) {
  // Kind 1 is a system variable, handled by its token: a list is created anew, the conics equation
  // is deleted, and every other one is refused with 47.
  if (ref.kind == 1) {
    const uint16_t token = KeywordToken(ref.name);
    const std::string stored = StoredSystemName(ref.name);
    if (token >= kTokList1 && token <= kTokList6) return FolderCode(McsCreateList("system", stored.c_str(), 12, 0, 1));
    if (token != kTokConicsEquation) return 47;
    const int32_t code = McsDeleteItem("system", stored.c_str());
    // A missing item is no error, so deleting twice succeeds. Other storage errors return before
    // the change flags are set.
    if (code != 0 && code != kMcsItemNotFound) return FolderCode(code);
    VariablesChangedFlag() = true;
    // The conics graph stops drawing the deleted equation.
    MarkGraphChanged();
    return 0;
  }
  if (ref.kind != 0) return 47;
  // This holds only for names without a folder; the same name with a folder is deleted from that
  // folder like an ordinary variable.
  if (ref.folder[0] == 0 && SpecialVarName(ref.name, static_cast<uint16_t>(std::strlen(ref.name)), nullptr)) {
    // A graph function lives in "system".
    const int32_t code = McsDeleteItem("system", ref.name);
    if (code != 0 && code != kMcsItemNotFound) return FolderCode(code);
    VariablesChangedFlag() = true;
    // The graph windows stop drawing the deleted function.
    MarkGraphChanged();
    return 0;
  }
  char folder[9] = {};
  if (int32_t code = FolderForWrite(ref, folder)) return FolderCode(code);
  const int32_t code = McsDeleteItem(folder, ref.name);
  // Deleting a variable that is not there counts as success.
  return code == kMcsItemNotFound ? 0 : FolderCode(code);
}

// Each name is deleted as soon as it is read, so when a later name fails, the earlier ones stay
// deleted.
uint16_t DelVar(NameArgs& args) {
  for (uint32_t n = 0; args.More(); ++n) {
    // The check precedes the read: 99 names are handled, and a hundredth gives 2 after they have
    // taken effect.
    if (n == kMaxNames) return 2;
    VarRef ref{};
    if (uint16_t code = args.Next(kRefExisting, &ref)) return code;
    if (uint16_t code = DeleteOne(ref)) return code;
  }
  return 0;
}

// Works name by name like DelVar, but looks each one up as a read does, so a missing variable is
// an error here.
uint16_t LockNames(NameArgs& args, bool lock) {
  for (uint32_t n = 0; args.More(); ++n) {
    if (n == kMaxNames) return 2;
    VarRef ref{};
    if (uint16_t code = args.Next(kRefPlain, &ref)) return code;
    char folder[9] = {};
    if (int32_t code = FolderOfName(ref, folder)) return FolderCode(code);
    if (int32_t code = lock ? McsLockItem(folder, ref.name) : McsUnlockItem(folder, ref.name)) return FolderCode(code);
  }
  return 0;
}

// Returns a copy, which lets SetFolder keep the old name across the switch.
std::string CurrentFolderName() {
  char name[9] = {};
  McsGetCurrentFolder(name, nullptr, nullptr);
  return name;
}

// The type text of the item a name refers to.
const char* TypeTextOf(const VarRef& ref) {
  char folder[9] = {};
  // System variables are filed under their normalized name in "system", so the name as typed would
  // not find them.
  std::string name = ref.kind == 1 ? StoredSystemName(ref.name) : std::string(ref.name);
  if (ref.kind == 1)
    std::strcpy(folder, "system");
  else if (FolderOfName(ref, folder) != 0)
    return ItemTypeText(-2, -1);
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  // A variable that cannot be found is a valid answer with its own type text, not a program error.
  if (McsFindItem(folder, name.c_str(), &type, nullptr, &data, &size) != 0) return ItemTypeText(-2, -1);
  if (type == kTypeReal) {
    OBCD value{};
    // Copies no more than the item holds; a shorter item leaves the rest of the value zero.
    std::memcpy(&value, data, std::min<uint32_t>(size, sizeof value));
    if (BcdErrorCode(&value) == kUndefinedMarker) return ItemTypeText(-2, -1);
    // A real item whose number is not finite is reported with the type text of a complex value.
    return BcdClassify(&value) == kBcdClassFinite ? ItemTypeText(kTypeReal, -1) : ItemTypeText(kTypeComplex, -1);
  }
  if (type == kTypeImage) {
    // An expression that evaluates to a finite real number is a number.
    std::vector<uint8_t> copy(data, data + size);
    // The conversion works on a copy, so the stored item is not exposed to changes, and the buffer
    // is padded with zeros to at least kLineResultLimit bytes.
    copy.resize(std::max<size_t>(copy.size(), kLineResultLimit), 0);
    NumberPair pair{};
    const bool number = ConvertValue(&pair, copy.data(), kTypeImage) == 0 && IsZeroNumber(pair.im) &&
                        BcdClassify(&pair.re) == kBcdClassFinite;
    // A failed conversion, a nonzero imaginary part or a number that is not finite all lead to the
    // second text.
    return ItemTypeText(number ? kTypeReal : kTypeComplex, -1);
  }
  if (type == kProgramItemType) {
    uint8_t kind = 0;
    const bool known = GetNamedTextVarBody(folder, name.c_str(), nullptr, nullptr, &kind) == 0;
    // When the body cannot be read, -1 stands for an unknown kind.
    return ItemTypeText(type, known ? kind : -1);
  }
  return ItemTypeText(type, -1);
}

uint16_t GetType(NameArgs& args) {
  VarRef ref{}, target{};
  if (uint16_t code = args.Next(kRefPlain, &ref)) return code;
  if (uint16_t code = args.Next(kRefStore, &target)) return code;
  if (uint16_t code = args.End()) return code;
  // The type is determined before the store, so naming the same variable twice reports what it was
  // before it became a string.
  return StoreStringValue(target, TypeTextOf(ref));
}

uint16_t GetFolder(NameArgs& args) {
  VarRef target{};
  if (uint16_t code = args.Next(kRefStore, &target)) return code;
  if (uint16_t code = args.End()) return code;
  return StoreStringValue(target, CurrentFolderName());
}

// An existing folder counts as success. The names "main", "library" and "system" are refused with
// 35 even though the first two need no check when deleting.
uint16_t NewFolder(NameArgs& args) {
  VarRef ref{};
  if (uint16_t code = FolderArgument(args, &ref, 35)) return code;
  if (uint16_t code = args.End()) return code;
  if (std::strcmp(ref.folder, "main") == 0 || std::strcmp(ref.folder, "library") == 0) return 35;
  const int32_t code = McsCreateFolder(ref.folder, nullptr);
  return code == kMcsFolderExists ? 0 : FolderCode(code);
}

// A folder that does not exist counts as deleted.
uint16_t DelFolder(NameArgs& args) {
  VarRef ref{};
  if (uint16_t code = FolderArgument(args, &ref, 47)) return code;
  if (uint16_t code = args.End()) return code;
  const int32_t code = McsDeleteFolder(ref.folder);
  return code == kMcsFolderNotFound ? 0 : FolderCode(code);
}

// Selects a folder, creating it first if it is missing, and can store the name of the previous
// one.
uint16_t SetFolder(NameArgs& args) {
  VarRef ref{};
  if (uint16_t code = FolderArgument(args, &ref, 111)) return code;
  if (std::strcmp(ref.folder, "library") == 0) return 111;
  VarRef target{};
  // The target is optional. It is read before anything changes, so a bad argument leaves the
  // current folder as it was.
  const bool store = args.More();
  if (store) {
    if (uint16_t code = args.Next(kRefStore, &target)) return code;
    if (uint16_t code = args.End()) return code;
  }
  // This must be read before McsSelectFolder replaces the current folder.
  const std::string previous = CurrentFolderName();
  if (McsFindFolder(ref.folder, nullptr, nullptr) != 0) {
    if (int32_t code = McsCreateFolder(ref.folder, nullptr)) return FolderCode(code);
  }
  if (int32_t code = McsSelectFolder(ref.folder, nullptr, nullptr)) return FolderCode(code);
  // The store runs with the new folder already selected; if it fails, the selection stays.
  return store ? StoreStringValue(target, previous) : 0;
}

// Applies to the folder together with its items, not to the folder entry alone.
uint16_t LockFolder(NameArgs& args, bool lock) {
  VarRef ref{};
  if (uint16_t code = FolderArgument(args, &ref, 111)) return code;
  if (uint16_t code = args.End()) return code;
  return FolderCode(lock ? LockFolderWithItems(ref.folder) : UnlockFolderWithItems(ref.folder));
}

// The arguments come as name, source folder, target folder, and the name is kept in the move.
uint16_t MoveVar(NameArgs& args) {
  VarRef name{}, source{}, target{};
  if (uint16_t code = args.Next(kRefLocal, &name)) return code;
  if (uint16_t code = args.Next(kRefFolder, &source)) return code;
  // Without a target folder there is nowhere to move to.
  if (!args.More()) return 2;
  if (uint16_t code = args.Next(kRefFolder, &target)) return code;
  if (uint16_t code = args.End()) return code;
  // Equal folders succeed at once, without checking that the variable exists.
  if (std::strcmp(source.folder, target.folder) == 0) return 0;
  return FolderCode(McsMoveItem(source.folder, name.name, target.folder, name.name));
}

// The new name carries no folder of its own; the variable stays in the folder where it was found
// or named.
uint16_t Rename(NameArgs& args) {
  VarRef ref{}, renamed{};
  if (uint16_t code = args.Next(kRefPlain, &ref)) return code;
  if (uint16_t code = args.Next(kRefLocal, &renamed)) return code;
  if (uint16_t code = args.End()) return code;
  char folder[9] = {};
  if (int32_t code = FolderForWrite(ref, folder)) return FolderCode(code);
  return FolderCode(McsRenameItem(folder, ref.name, renamed.name));
}

uint16_t CopyVar(NameArgs& args) {
  VarRef source{}, target{};
  if (uint16_t code = args.Next(kRefPlain, &source)) return code;
  if (uint16_t code = args.Next(kRefPlain, &target)) return code;
  if (uint16_t code = args.End()) return code;
  char from[9] = {}, to[9] = {};
  if (int32_t code = FolderForWrite(source, from)) return FolderCode(code);
  if (int32_t code = FolderForWrite(target, to)) return FolderCode(code);
  // Copying a variable onto itself must end here, since the delete further down would otherwise
  // remove the source before the copy.
  if (std::strcmp(from, to) == 0 && std::strcmp(source.name, target.name) == 0) return 0;
  uint8_t sourceType = 0, targetType = 0;
  // The source is checked before the target is touched, so a missing or undefined source leaves
  // the target intact.
  if (int32_t code = McsFindItem(from, source.name, &sourceType, nullptr, nullptr, nullptr)) return FolderCode(code);
  if (sourceType == kTypeReal && HoldsUndefinedMarker(from, source.name)) return 65;
  // A target of the same type is deleted to make way for the copy. One of another type is left in
  // place, and McsCopyItem decides the outcome.
  if (McsFindItem(to, target.name, &targetType, nullptr, nullptr, nullptr) == 0 && targetType == sourceType)
    McsDeleteItem(to, target.name);
  return FolderCode(McsCopyItem(from, source.name, to, target.name));
}

// Deletes the one-letter variables of the named folder, or of the current one if no name is given.
uint16_t ClearAToZ(NameArgs& args) {
  char folder[9] = {};
  if (args.More()) {
    VarRef ref{};
    uint16_t code = args.Next(kRefFolder, &ref);
    // Next gives 2 for an empty argument but has already updated the flags, so a 2 with nothing
    // left to read means an empty last argument. A 2 with more arguments following stays an error.
    if (code == 2 && !args.More()) {
      code = 0;  // an empty argument: the current folder
    } else if (code != 0) {
      return code;
    } else {
      if (args.More()) return 2;
      if (McsFindFolder(ref.folder, nullptr, nullptr) != 0) return 111;
      std::memcpy(folder, ref.folder, sizeof folder);
    }
  }
  // An empty buffer covers both the omitted and the empty argument.
  if (folder[0] == 0) McsGetCurrentFolder(folder, nullptr, nullptr);
  // Lower and upper case are separate variables, making 52 deletes. Their results are ignored, so
  // a letter that is missing or cannot be deleted does not stop the rest.
  for (char first : {'a', 'A'})
    for (char c = first; c < first + 26; ++c) {
      const char name[2] = {c, 0};
      McsDeleteItem(folder, name);
    }
  return 0;
}

}  // namespace

// Each statement gets a fresh NameArgs, and the handlers advance the caller's position through it.
// Lock and unlock share one handler, told apart by the flag. The result is 0 or a program error
// code, 2 for a token not listed.
uint16_t ProgVariableCommand(ProgPosition* pos, uint16_t token) {
  NameArgs args(pos);
  switch (token) {
    case kTokDelVar:
      return DelVar(args);
    case kTokLock:
      return LockNames(args, true);
    case kTokUnlock:
      return LockNames(args, false);
    case kTokGetType:
      return GetType(args);
    case kTokGetFolder:
      return GetFolder(args);
    case kTokNewFolder:
      return NewFolder(args);
    case kTokDelFolder:
      return DelFolder(args);
    case kTokSetFolder:
      return SetFolder(args);
    case kTokLockFolder:
      return LockFolder(args, true);
    case kTokUnlockFolder:
      return LockFolder(args, false);
    case kTokMoveVar:
      return MoveVar(args);
    case kTokRename:
      return Rename(args);
    case kTokCopyVar:
      return CopyVar(args);
    case kTokClearAZ:
      return ClearAToZ(args);
    default:
      return 2;
  }
}

}  // namespace prog
