// The element table, its texts, the grid, the neighbours, the orders and the
// pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "apps/more/elemora/element_data.h"
#include "storage/memory/main_memory.h"

namespace elemora {
namespace {

// Elements whose weight is shown in brackets store the bare number: 85 shows "[210]" but holds
// "210". The others show the stored text unchanged, trailing zeros included, as "162.500" does.
TEST(ElementData, WeightsConfigurationsAndFamiliesAsShown) {
  McsInitArena();
  const struct {
    int z;
    const char* display;
    const char* stored;
  } weights[] = {{66, "162.500", "162.500"}, {32, "72.630", "72.630"}, {85, "[210]", "210"},
                 {90, "232.03806", "232.03806"}, {103, "[262]", "262"}, {118, "[294]", "294"}};
  for (const auto& w : weights) {
    EXPECT_EQ(WeightDisplayText(w.z), w.display) << w.z;
    EXPECT_STREQ(GetElement(w.z).weight, w.stored) << w.z;
  }
  EXPECT_EQ(GetElement(103).configuration, nullptr);
  // The literal is split because a hex escape takes in every hex digit after it: written in one
  // piece, \xF6 would swallow the 4 of "4s".
  EXPECT_STREQ(GetElement(26).configuration, "[Ar]3d\xED\xF6" "4s\xED\xF2");
  EXPECT_EQ(GetElement(1).family_id, kNoMessage);
  EXPECT_EQ(ElementMessageText(GetElement(1).family_id), "");
  EXPECT_EQ(ElementMessageText(GetElement(53).family_id), "Halogen");
  EXPECT_EQ(ElementMessageText(GetElement(26).class_id), "Metal/Trans El");
  EXPECT_EQ(ElementMessageText(GetElement(26).name_id), "Iron");
  EXPECT_EQ(ElementMessageText(GetElement(1).description_id), "The most common element in the universe.");
}

TEST(ElementData, NumberAndStatusTexts) {
  EXPECT_EQ(NumberText(1), "001");
  EXPECT_EQ(NumberText(26), "026");
  EXPECT_EQ(NumberText(118), "118");
  // The weight starts at the twelfth character whatever the symbol's length: "H" is followed by
  // five blanks, "Fe" by four and "Uut" by three.
  EXPECT_EQ(StatusText(1), "001  H     1.008");
  EXPECT_EQ(StatusText(113), "113  Uut   [285]");
  EXPECT_EQ(StatusText(26), "026  Fe    55.845");
}

TEST(ElementData, SteppingWraps) {
  EXPECT_EQ(WrapElement(0), 118);
  EXPECT_EQ(WrapElement(119), 1);
  EXPECT_EQ(WrapElement(57), 57);
}

// Column 3 holds 104 in its last main row, then 57 and 89 below it, so 57 has 104 above and 89
// below, and 89 wraps to 22 at the top. Element 21 gets 39 both ways: the two gap cells of its
// column do not count as neighbours.
TEST(ElementData, NeighboursWrapThroughTheColumn) {
  const struct {
    int z, above, below;
  } cases[] = {{1, 87, 3}, {2, 103, 10}, {21, 39, 39}, {57, 104, 89}, {89, 57, 22}};
  for (const auto& c : cases) {
    EXPECT_EQ(ElementAbove(c.z), c.above) << c.z;
    EXPECT_EQ(ElementBelow(c.z), c.below) << c.z;
  }
}

// Cells (2, 5) and (2, 6) answer 57 and 89 on a hit, yet the position of 57 remains its own cell
// (3, 7), so the two lookups are not exact inverses. Columns run from 0 to 17; -1 and 18 lie
// outside.
TEST(ElementData, HitGridHasTheTwoExtraCells) {
  EXPECT_EQ(HitGridAt(2, 5), 57);
  EXPECT_EQ(HitGridAt(2, 6), 89);
  EXPECT_EQ(HitGridAt(1, 0), kNoElement);
  EXPECT_EQ(HitGridAt(18, 0), kNoElement);
  EXPECT_EQ(HitGridAt(-1, 3), kNoElement);
  EXPECT_EQ(HitGridAt(3, 7), 57);
  const GridPosition lanthanum = GridPositionOf(57);
  EXPECT_EQ(lanthanum.column, 3);
  EXPECT_EQ(lanthanum.row, 7);
}

TEST(ElementData, OrdersBreakTiesByNumberAndIgnoreCase) {
  auto position = [](const uint16_t* order, int z) {
    for (int i = 0; i < kElementCount; ++i)
      if (order[i] == z) return i;
    return -1;
  };
  const uint16_t* weight = SortOrder(SortKey::kWeight, 1);
  // Weight order is not number order: potassium (19) is lighter than argon (18). The next two
  // pairs have equal weights, so the lower number comes first.
  EXPECT_LT(position(weight, 19), position(weight, 18));
  EXPECT_LT(position(weight, 96), position(weight, 97));
  EXPECT_LT(position(weight, 112), position(weight, 113));
  const uint16_t* symbol = SortOrder(SortKey::kSymbol, 1);
  EXPECT_LT(position(symbol, 5), position(symbol, 56));   // "B" before "Ba"
  EXPECT_LT(position(symbol, 56), position(symbol, 4));   // "Ba" before "Be"
  const uint16_t* name = SortOrder(SortKey::kName, 1);
  EXPECT_EQ(name[0], 89);
  EXPECT_EQ(name[1], 13);
  EXPECT_EQ(name[2], 95);
  EXPECT_EQ(name[kElementCount - 1], 40);
  // A language setting outside 0-4 sorts by the English names.
  EXPECT_EQ(std::memcmp(SortOrder(SortKey::kName, 9), name, sizeof(uint16_t) * kElementCount), 0);
  // The index counts from 0, so 117 is the last entry.
  EXPECT_EQ(SortOrder(SortKey::kNumber, 1)[117], 118);
}

TEST(ElementData, PicturesInflateAndAreShared) {
  std::vector<uint16_t> pixels(kPictureBytes / 2);
  EXPECT_EQ(LoadPicturePixels(GetElementPicture(26), pixels.data()), 0);
  // Comparing addresses shows that both numbers lead to one shared record, not to two equal
  // copies.
  EXPECT_EQ(&GetElementPicture(43), &GetElementPicture(118));
  EXPECT_EQ(&GetElementPicture(7), &GetElementPicture(19));
  EXPECT_NE(&GetElementPicture(1), &GetElementPicture(2));
  EXPECT_EQ(GetElementPicture(1).width, 200);
  EXPECT_EQ(GetElementPicture(1).format, 9);
}

TEST(ElementData, ADamagedPictureShowsWhite) {
  const ElementPicture& good = GetElementPicture(1);
  std::vector<uint8_t> damaged(good.data, good.data + good.compressed_size);
  // One byte in the middle is flipped and the last 8 are cut off, so the stream is both altered
  // and too short.
  damaged[damaged.size() / 2] ^= 0xFF;
  damaged.resize(damaged.size() - 8);
  const ElementPicture bad{200, 126, 16, 9, static_cast<uint32_t>(damaged.size()), damaged.data()};
  // The pixels start as 0x1234 so that white afterwards can only come from the loader, which has
  // to fill the whole picture when it fails.
  std::vector<uint16_t> pixels(kPictureBytes / 2, 0x1234);
  EXPECT_NE(LoadPicturePixels(bad, pixels.data()), 0);
  for (uint16_t p : pixels) ASSERT_EQ(p, 0xFFFF);
  // A stream that inflates to too few bytes is no picture either.
  const uint8_t empty[] = {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01};
  const ElementPicture shortPicture{200, 126, 16, 9, sizeof empty, empty};
  // Filled again, since the white left by the first failure would otherwise satisfy the check
  // below.
  std::fill(pixels.begin(), pixels.end(), 0x1234);
  EXPECT_NE(LoadPicturePixels(shortPicture, pixels.data()), 0);
  EXPECT_EQ(pixels[0], 0xFFFF);
}

}  // namespace
}  // namespace elemora
