// The text a modal window delivers to the focus it returns to, kept in main
// memory (PegSetDeliverText, PegThing::PasteDeliverText).
#include <cstring>
#include <string>

#include "guikit/core/peg_thing.h"
#include "storage/memory/main_memory.h"
#include "storage/objects/calc_text.h"

namespace {

// The delivered text lives in main memory: item "Deliver" of "@APLWORK".
constexpr char kDeliverFolder[] = "@APLWORK";
constexpr char kDeliverItem[] = "Deliver";
constexpr uint8_t kDeliverType = 5;

}  // namespace

int PegThing::PasteDeliverText(PegThing* target) {
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  int delivered = 0;
  if (McsFindItem(kDeliverFolder, kDeliverItem, &type, nullptr, &data, &size) == 0 && type == kDeliverType &&
      target != nullptr && data != nullptr && size > 0) {
    // The stored bytes are the text, its terminator and padding; a copy,
    // since pasting may move main memory.
    std::string text(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
    if (!text.empty()) {
      PasteText(target, text.c_str());
      delivered = 1;
    }
  }
  McsDeleteItem(kDeliverFolder, kDeliverItem);
  return delivered;
}

int PegSetDeliverText(const char* text) {
  McsDeleteItem(kDeliverFolder, kDeliverItem);
  if (text == nullptr || text[0] == 0) return 104;
  std::string bytes(text, static_cast<size_t>(TextByteLength(text)));
  bytes.push_back('\0');
  while (bytes.size() % 4 != 0) bytes.push_back('\0');
  const int32_t error =
      McsStoreItem(kDeliverFolder, kDeliverItem, kDeliverType, static_cast<uint32_t>(bytes.size()), bytes.data());
  if (error == 0) return 0;
  return error == 80 ? 4 : 104;
}
