// The communication commands. No other unit exists here: the transfer
// commands check their variable argument and end with 10 ("Communication
// Failure"); OpenComPort38k and CloseComPort38k set and clear the port flag
// that every run clears again when it ends.
#include <cstring>

#include "algebra/core/input/keyword_table.h"
#include "apps/program/interpreter/prog_arguments.h"
#include "apps/program/interpreter/prog_dispatch.h"
#include "numbers/obcd.h"
#include "storage/memory/calc_error_map.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"
#include "system/busy_state.h"

namespace prog {
namespace {

enum : uint16_t {
  kTokOpenComPort = 0xE8D9,
  kTokCloseComPort = 0xE8DA,
  kTokReceive = 0xE915,
  kTokSend = 0xE916,
  kTokSend38k = 0xE919,
  kTokReceive38k = 0xE91A,
  kTokSendVar38k = 0xE91F,
  kTokGetVar38k = 0xE920,
};

constexpr uint16_t kTokList1 = 0xE45D;
constexpr uint16_t kTokList6 = 0xE462;
constexpr uint16_t kCommunicationFailure = 10;
constexpr const char* kTransferItem = "com_temp";

enum class Direction { kSend, kReceive, kSendVariable };

bool IsStatList(const VarRef& ref) {
  const uint16_t token = KeywordToken(ref.name);
  return token >= kTokList1 && token <= kTokList6;
}

// The variable argument's kind against what the command accepts: 0, or the
// code refusing it.
uint16_t CheckKind(const VarRef& ref, Direction direction) {
  switch (ref.kind) {
    case 0:
      return 0;
    case 1:
      return IsStatList(ref) ? 0 : 43;
    case 2:
    case 3:
    case 5:
    case 6:
      return 32;
    case 4:
      if (direction == Direction::kSendVariable) return 0;
      return direction == Direction::kReceive ? 47 : 43;
    default:
      return direction == Direction::kSend ? 43 : 8;
  }
}

// The folder the variable is taken from or written to: "system" for a
// statistics list, the one named, else the one a look-up (or, receiving,
// a write) finds, else the current folder.
uint16_t TransferFolder(const VarRef& ref, Direction direction, char folder[9]) {
  std::memset(folder, 0, 9);
  if (ref.kind == 1) {
    std::strcpy(folder, "system");
    return 0;
  }
  if (ref.folder[0] != 0) {
    std::memcpy(folder, ref.folder, 9);
    return 0;
  }
  const int32_t found = direction == Direction::kReceive ? McsResolveFolderForWrite(folder, ref.name)
                                                         : McsResolveVariable(folder, ref.name);
  if (found == 0) return 0;
  char current[8] = {};
  if (McsGetCurrentFolder(current, nullptr, nullptr) != 0) return 4;
  std::memset(folder, 0, 9);
  std::memcpy(folder, current, 8);
  return 0;
}

uint16_t Transfer(ProgPosition* pos, Direction direction, bool deleteTransferItem) {
  VarRef ref{};
  uint8_t flags = 0;
  uint32_t length = 0;
  // Read as a store target, so that elements reach the kind check (32).
  if (uint16_t code = ReadNameArgument(pos, &ref, &flags, kRefStore, &length)) return code;
  if (length == 0 || (flags & kArgLast) == 0) return 8;
  if (uint16_t code = CheckKind(ref, direction)) return code;
  char folder[9] = {};
  if (uint16_t code = TransferFolder(ref, direction, folder)) return code;
  if (deleteTransferItem) McsDeleteItem(kWorkFolder, kTransferItem);
  if (direction == Direction::kSendVariable && std::strncmp(folder, "@LOCAL", 6) == 0) {
    // A local that was declared but never given a value goes over as 0.
    uint8_t type = 0;
    OBCD value{};
    if (McsFindItem(folder, ref.name, &type, nullptr, nullptr, nullptr) == 0 && type == kTypeReal &&
        McsReadItemData(folder, ref.name, 0, sizeof value, &value) == 0 && BcdErrorCode(&value) == 31) {
      OBCD zero{};
      BcdFromInt32(0, &zero);
      McsCreateNumberVariable(folder, ref.name, &zero);
    }
  }
  return kCommunicationFailure;
}

}  // namespace

uint16_t ProgCommunicationCommand(ProgPosition* pos, uint16_t token) {
  switch (token) {
    case kTokSend:
    case kTokSend38k:
      return Transfer(pos, Direction::kSend, true);
    case kTokReceive:
    case kTokReceive38k:
    case kTokGetVar38k:
      return Transfer(pos, Direction::kReceive, false);
    case kTokSendVar38k:
      return Transfer(pos, Direction::kSendVariable, false);
    case kTokOpenComPort:
    case kTokCloseComPort:
      // One argument, not looked at.
      ProgSkipStatement(pos);
      shell::SetComPortOpenFlag(token == kTokOpenComPort ? 1 : 0);
      return 0;
    default:
      return 2;
  }
}

}  // namespace prog
