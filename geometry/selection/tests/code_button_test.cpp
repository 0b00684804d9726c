// The code buttons: the codes of each class in order, one drawn 29 x 24 icon
// each, the ellipse's by its conic kind, the rectangle they share.
#include "geometry/selection/code_button.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/controls/qv_drop_down_button.h"
#include "geometry/math/obcd_ellipse.h"
#include "geometry/objects/gellipse.h"
#include "geometry/selection/pair_selections.h"
#include "geometry/selection/single_selections.h"
#include "guikit/screen/peg_bitmap.h"
#include "testing/bcd_literals.h"
#include "testing/kit_fixture.h"

namespace {

using qvtest::Num;

// Takes ownership of the new button and lists its item ids up to the entry without a bitmap, which
// ends the list. A selection without a button gives an empty vector.
std::vector<uint16_t> Codes(GeometrySelection& s) {
  std::unique_ptr<QVDropDownButton> button(s.CreateCodeButton());
  std::vector<uint16_t> out;
  if (button == nullptr) return out;
  for (const QVDropDownItem* item = button->Items(); item->bitmap != nullptr; ++item) out.push_back(item->id);
  return out;
}

TEST(CodeButton, EachCodeHasItsOwnIcon) {
  const uint16_t codes[] = {2057, 2058, 2059, 2060, 2062, 2063, 2064, 2065, 2066, 2067,
                            2069, 2070, 2073, 2074, 2075, 2076, 2077, 2078, 2079, 2299};
  std::vector<std::vector<uint8_t>> seen;
  for (uint16_t code : codes) {
    const PegBitmap* icon = geomsel::CodeIcon(code, false);
    ASSERT_NE(icon, nullptr) << code;
    EXPECT_EQ(icon->width, 29);
    EXPECT_EQ(icon->height, 24);
    EXPECT_EQ(icon->bits_per_pixel, 1);
    // A row of 29 one-bit pixels takes 4 bytes, so 24 rows are the 96 bytes compared below.
    seen.emplace_back(icon->data, icon->data + 4 * 24);
  }
  // 2058 and 2064 share the framed letter; every other icon differs.
  for (size_t i = 0; i < seen.size(); ++i)
    for (size_t j = i + 1; j < seen.size(); ++j)
      if (!(codes[i] == 2058 && codes[j] == 2064)) {
        EXPECT_NE(seen[i], seen[j]) << codes[i] << " " << codes[j];
      }
  // The second argument must change the picture: for 2060 the two variants may not be equal.
  EXPECT_NE(std::vector<uint8_t>(geomsel::CodeIcon(2060, true)->data, geomsel::CodeIcon(2060, true)->data + 96),
            std::vector<uint8_t>(geomsel::CodeIcon(2060, false)->data, geomsel::CodeIcon(2060, false)->data + 96));
  // A code without an icon answers null.
  EXPECT_EQ(geomsel::CodeIcon(2061, false), nullptr);
}

TEST(CodeButton, TheClassesOfferTheirCodesInOrder) {
  qvtest::KitRun kit;
  // The rectangle is shared state reached by reference, so it is set before any button is made;
  // the position checks below expect its left 10 and top 20.
  geomsel::CodeButtonRect() = PegRect::Make(10, 20, 73, 56);
  geomsel::SegmentGeometrySelection segment;
  EXPECT_EQ(Codes(segment), (std::vector<uint16_t>{2070, 2076, 2066, 2067, 2073, 2299}));
  geomsel::PointGeometrySelection point;
  EXPECT_EQ(Codes(point), (std::vector<uint16_t>{2063, 2073}));
  geomsel::LineAndLineGeometrySelection lines;
  EXPECT_EQ(Codes(lines), (std::vector<uint16_t>{2057, 2077, 2070, 2299}));
  geomsel::MultiPolygonGeometrySelection all;
  EXPECT_EQ(Codes(all), (std::vector<uint16_t>{2060, 2059}));
  geomsel::MultipleEntityGeometrySelection many;
  // Compared with null directly, because Codes would return the same empty vector for a button
  // without items.
  EXPECT_EQ(many.CreateCodeButton(), nullptr);

  std::unique_ptr<QVDropDownButton> button(segment.CreateCodeButton());
  EXPECT_EQ(button->outer.left, 10);
  EXPECT_EQ(button->outer.top, 20);

  // x² + 4y² = 4, an ellipse with half axes 2 and 1, so area and circumference are offered.
  auto* ellipse = new gellipse(OBCDEllipse(Num("1"), Num("4"), Num("0"), Num("0"), Num("0"), Num("-4")));
  // The reference keeps the object alive and is declared before the selection, so it is destroyed
  // after it.
  QVLinkableRef hold(ellipse);
  geomsel::EllipseGeometrySelection e(ellipse);
  EXPECT_EQ(Codes(e), (std::vector<uint16_t>{2060, 2059, 2067, 2073}));
  // Changing the sign of the y² coefficient makes x² − 4y² = 4, a hyperbola, which keeps only
  // equation and name.
  auto* hyperbola = new gellipse(OBCDEllipse(Num("1"), Num("-4"), Num("0"), Num("0"), Num("0"), Num("-4")));
  QVLinkableRef holdToo(hyperbola);
  geomsel::EllipseGeometrySelection h(hyperbola);
  EXPECT_EQ(Codes(h), (std::vector<uint16_t>{2067, 2073}));
}

}  // namespace
