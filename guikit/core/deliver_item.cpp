/*
 * Holds one typed text in a process-wide slot; storing overwrites it, and finding leaves it there.
 */
#include "guikit/core/deliver_item.h"

#include <optional>

namespace deliver_item_stand_in {
namespace {

struct Item {
  uint8_t type;
  std::string bytes;
};
std::optional<Item> g_item;

}  // namespace

int Find(uint8_t& type, std::string& text) {
  if (!g_item) return 48;
  type = g_item->type;
  // Rebuilt from c_str(), the text ends at its first zero byte, so padding drops off.
  text = std::string(g_item->bytes.c_str());
  return 0;
}

int Store(uint8_t type, const std::string& padded_bytes) {
  g_item = Item{type, padded_bytes};
  return 0;
}

void Delete() { g_item.reset(); }

}  // namespace deliver_item_stand_in
