/*
 * Answers lookups about the elements from generated read-only tables, whose rows stand at Z - 1.
 * Functions that index a row by Z clamp it to 1 to 118 first, so an odd number gives the nearest
 * element rather than a read outside the table. Pictures take two steps: GetElementPicture finds
 * the compressed stream, which several elements may share, and LoadPicturePixels inflates it into
 * the caller's buffer.
 */
#include "apps/more/elemora/element_data.h"

#include <cstring>

#include "apps/more/elemora/generated/element_pictures.h"
#include "apps/more/elemora/generated/element_tables.h"
#include "storage/flash/zlib_wrappers.h"
#include "system/messages.h"

namespace elemora {

namespace {

// The pictures in the kit's record form, made once from the streams.
const ElementPicture* Pictures() {
  static ElementPicture pictures[kPictureCount];
  static bool made = false;
  if (!made) {
    for (int k = 0; k < kPictureCount; ++k)
      pictures[k] = {kPictureWidth, kPictureHeight, 16, 9, kPictureStreams[k].size, kPictureStreams[k].data};
    made = true;
  }
  return pictures;
}

int Clamp(int z) { return z < 1 ? 1 : z > kElementCount ? kElementCount : z; }

}  // namespace

// Undoes one step past either end; a number further out, such as 120, comes back unchanged and is
// clamped to 118 by the lookups.
int WrapElement(int z) {
  if (z == 0) return kElementCount;
  if (z == kElementCount + 1) return 1;
  return z;
}

ElementRecord GetElement(int z) {
  const ElementRow& row = kElementRows[Clamp(z) - 1];
  // The clamped number keeps the ids in their two ranges: names 2849 to 2966, descriptions 2967 to
  // 3084.
  const uint32_t n = static_cast<uint32_t>(Clamp(z));
  return {row.symbol, 2848 + n, row.class_id, row.family_id, row.configuration, 2966 + n, row.picture,
          row.weight, row.bracketed};
}

const ElementPicture& GetElementPicture(int z) { return Pictures()[kElementRows[Clamp(z) - 1].picture]; }

std::string NumberText(int z) {
  const int n = Clamp(z);
  const char digits[4] = {static_cast<char>('0' + n / 100), static_cast<char>('0' + n / 10 % 10),
                          static_cast<char>('0' + n % 10), 0};
  return digits;
}

std::string WeightDisplayText(int z) {
  const ElementRow& row = kElementRows[Clamp(z) - 1];
  if (row.bracketed != 0) return std::string("[") + row.weight + "]";
  return row.weight;
}

std::string ElementMessageText(uint32_t id) {
  if (id == kNoMessage) return "";
  const char* text = shell::GetMessageText(static_cast<int32_t>(id));
  return text != nullptr ? text : "";
}

std::string StatusText(int z) {
  std::string symbol = kElementRows[Clamp(z) - 1].symbol;
  symbol.resize(3, ' ');
  return NumberText(z) + "  " + symbol + "   " + WeightDisplayText(z);
}

int LoadPicturePixels(const ElementPicture& picture, uint16_t* buffer) {
  auto* bytes = reinterpret_cast<uint8_t*>(buffer);
  uint32_t length = kPictureBytes;
  // length goes in as the room in the buffer and comes back as the bytes written, so a short
  // stream is caught too.
  const int result = ZlibUncompress(bytes, &length, picture.data, picture.compressed_size);
  if (result != 0 || length != kPictureBytes) {
    // A damaged stream shows a white picture, never what the buffer held.
    std::memset(bytes, 0xFF, kPictureBytes);
    return result != 0 ? result : -3;
  }
  // Works in place: pixel i occupies just the bytes 2i and 2i + 1 it is read from. The high byte
  // comes first, so F8 00 becomes 0xF800.
  for (uint32_t i = 0; i < kPictureBytes / 2; ++i)
    buffer[i] = static_cast<uint16_t>((bytes[2 * i] << 8) | bytes[2 * i + 1]);
  return 0;
}

GridPosition GridPositionOf(int z) {
  const int n = Clamp(z);
  for (int row = 0; row < kGridRows; ++row)
    for (int column = 0; column < kGridColumns; ++column)
      if (kGridCells[row][column] == n) return {column, row};
  return {0, 0};
}

uint16_t HitGridAt(int column, int row) {
  if (column < 0 || column >= kGridColumns || row < 0 || row >= kGridRows) return kNoElement;
  return kHitGrid[row][column];
}

uint16_t ElementAbove(int z) { return kNeighbours[Clamp(z) - 1][0]; }
uint16_t ElementBelow(int z) { return kNeighbours[Clamp(z) - 1][1]; }

const uint16_t* SortOrder(SortKey key, uint32_t language) {
  static uint16_t numbers[kElementCount];
  // The first entry turns 1 when the list is filled, so 0 there means not yet filled.
  if (numbers[0] == 0)
    for (int i = 0; i < kElementCount; ++i) numbers[i] = static_cast<uint16_t>(i + 1);
  switch (key) {
    case SortKey::kSymbol: return kSymbolOrder;
    case SortKey::kWeight: return kWeightOrder;
    case SortKey::kName: return kNameOrders[language <= 4 ? language : 1];
    case SortKey::kNumber: break;
  }
  return numbers;
}

}  // namespace elemora
