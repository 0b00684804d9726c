// Elemora's element data: the read-only table of the 118 elements (symbol,
// weight, class, family, electron configuration, picture), their places on
// the 18 x 9 grid, the hit grid a touch reads, the vertical neighbours, the
// four sort orders and the element pictures. Language-dependent texts are
// message ids (name 2848 + Z, description 2966 + Z) read from the message
// tables in the current language.
#pragma once

#include <cstdint>
#include <string>

namespace elemora {

constexpr int kElementCount = 118;
constexpr int kGridColumns = 18;
constexpr int kGridRows = 9;
constexpr uint16_t kNoElement = 0xFFFF;
constexpr uint32_t kNoMessage = 0xFFFFFFFF;

constexpr uint16_t kPictureWidth = 200;
constexpr uint16_t kPictureHeight = 126;
constexpr uint32_t kPictureBytes = 50400;  // 200 x 126 RGB565
constexpr int kPictureCount = 79;

struct ElementRecord {
  const char* symbol;
  uint32_t name_id;
  uint32_t class_id;
  uint32_t family_id;            // kNoMessage: none
  const char* configuration;     // null: none
  uint32_t description_id;
  uint16_t picture;              // index of the shared picture stream
  const char* weight;            // as stored, trailing zeros kept
  uint16_t bracketed;            // 1: shown as "[weight]"
};

// The picture of the kit's bitmap format 9: a zlib stream of the pixels.
struct ElementPicture {
  uint16_t width;
  uint16_t height;
  uint16_t bits_per_pixel;
  uint16_t format;
  uint32_t compressed_size;
  const uint8_t* data;
};

// 0 becomes 118 and 119 becomes 1; other values are kept.
int WrapElement(int z);

// Z from 1 to 118.
ElementRecord GetElement(int z);
const ElementPicture& GetElementPicture(int z);
// "001" ... "118".
std::string NumberText(int z);
// The weight, in brackets when the element's flag is set ("[294]").
std::string WeightDisplayText(int z);
// The current language's message text; "" for kNoMessage or a missing text.
std::string ElementMessageText(uint32_t id);
// The status line of the table: number, two blanks, the symbol padded to
// three characters, three blanks, the weight display text.
std::string StatusText(int z);

// Inflates the picture into buffer (kPictureBytes) and swaps every pixel to
// native order. A stream that does not inflate to exactly kPictureBytes
// leaves a white picture. Answers the inflation's result (0 success).
int LoadPicturePixels(const ElementPicture& picture, uint16_t* buffer);

// The grid.
struct GridPosition {
  int column;
  int row;
};
GridPosition GridPositionOf(int z);
// The element at a grid cell for a touch, kNoElement for an empty cell or a
// cell outside the grid.
uint16_t HitGridAt(int column, int row);
uint16_t ElementAbove(int z);
uint16_t ElementBelow(int z);

// Sort orders of the 118 elements.
enum class SortKey { kNumber, kSymbol, kWeight, kName };
// language: the calculator language setting (0 German ... 4 Finnish; any
// other value the English order); only kName depends on it.
const uint16_t* SortOrder(SortKey key, uint32_t language);

}  // namespace elemora
