// The Geometry window as the LCD shows it. The toolbar: its two panels
// (the tools, the measurement box) side by side on the landscape LCD and
// one at a time on the portrait one, where the tab button brings up the
// box; a selected segment's length is drawn in the box at once and its
// kind drop-down beside the lock toggle, without a tap on the box. The
// drawing: the selection's marks go with the selection when another tool
// is chosen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/geometry/window/tests/geometry_window_fixture.h"
#include "guikit/core/peg_rect.h"
#include "platform/host_display.h"
#include "testing/headless_snapshot.h"
#include "testing/png_reader.h"

namespace {

using GeometryPictures = geomtest::GeometryWindowRun;

// The LCD turned to landscape for one run (528 x 320), as the desktop
// program's landscape window does; back to portrait afterwards.
struct LcdOrientation {
  explicit LcdOrientation(bool landscape) {
    platform::ResetHostDisplay();
    if (!landscape) return;
    platform::SetWindowMode(platform::kWindowModeLandscapeLcd);
    platform::LcdWidth() = 528;
    platform::LcdHeight() = 320;
  }
  ~LcdOrientation() { platform::ResetHostDisplay(); }
};

// Pixels of the rectangle drawn dark (text and icons; the panels' own
// background is a light blue grey).
int DarkPixels(const qvtest::RgbImage& image, const PegRect& r) {
  int dark = 0;
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x) {
      const uint8_t* p = &image.rgb[3 * static_cast<size_t>(y * image.width + x)];
      if (p[0] < 100 && p[1] < 100 && p[2] < 100) ++dark;
    }
  return dark;
}

std::vector<std::string> SelectedSegment(bool landscape) {
  if (landscape)
    return {"launch GEOM", "click 2049", "down 66 200", "up 66 200", "down 253 180",
            "up 253 180",  "click 2114", "down 160 190", "up 160 190"};
  return {"launch GEOM", "click 2049", "down 66 282", "up 66 282",  "down 253 251", "up 253 251",
          "click 2114",  "down 160 266", "up 160 266", "down 308 45", "up 308 45"};
}

TEST_F(GeometryPictures, TheSelectionsValueAndKindButtonAreDrawnInTheBoxPanel) {
  struct Case {
    const char* what;
    bool landscape;
    PegRect box;       // inside the measurement box
    PegRect kind;      // inside the kind drop-down right of the lock toggle
    PegRect firstTool; // inside the tools' first drop-down picture
  };
  const Case cases[] = {
      {"landscape, both panels", true, PegRect::Make(300, 37, 380, 58), PegRect::Make(476, 37, 502, 58),
       PegRect::Make(4, 37, 36, 58)},
      {"portrait, after the tab button", false, PegRect::Make(6, 37, 86, 58), PegRect::Make(268, 37, 294, 58),
       PegRect::Make(0, 0, -1, -1)},
  };
  for (const Case& c : cases) {
    LcdOrientation lcd(c.landscape);
    qvtest::RgbImage image;
    ASSERT_TRUE(qvtest::SnapshotAfterScript(SelectedSegment(c.landscape), image)) << c.what;
    EXPECT_GT(DarkPixels(image, c.box), 20) << c.what << ": the length is drawn in the box";
    EXPECT_GT(DarkPixels(image, c.kind), 20) << c.what << ": the kind drop-down is drawn";
    if (c.landscape) {
      EXPECT_GT(DarkPixels(image, c.firstTool), 20) << c.what << ": the tools beside it";
    }
  }
}

TEST_F(GeometryPictures, TheLockToggleShowsATypedValueLocked) {
  // The toggle right of the box (as wide as the longest value text): its
  // picture changes when the typed length locks the segment.
  const PegRect toggle = PegRect::Make(433, 37, 447, 58);
  LcdOrientation lcd(true);
  std::vector<std::string> script = SelectedSegment(true);
  qvtest::RgbImage before;
  ASSERT_TRUE(qvtest::SnapshotAfterScript(script, before));
  for (const char* line : {"down 340 45", "up 340 45", "type 2", "key 13"}) script.emplace_back(line);
  qvtest::RgbImage after;
  ASSERT_TRUE(qvtest::SnapshotAfterScript(script, after));
  EXPECT_GT(DarkPixels(before, toggle), 20);
  EXPECT_GT(DarkPixels(after, toggle), 20);
  int changed = 0;
  for (int y = toggle.top; y <= toggle.bottom; ++y)
    for (int x = toggle.left; x <= toggle.right; ++x)
      changed += DarkPixels(before, PegRect::Make(x, y, x, y)) != DarkPixels(after, PegRect::Make(x, y, x, y)) ? 1 : 0;
  EXPECT_GT(changed, 4);
}

TEST_F(GeometryPictures, ChoosingAnotherToolTakesTheSelectionMarksAway) {
  // A segment drawn; then selected and the Line Segment tool chosen, from
  // the Draw menu and from the toolbar's drop-down: the drawing is drawn
  // as before the selection.
  const std::vector<std::string> drawn = {"launch GEOM", "click 2049", "down 66 282", "up 66 282",
                                          "down 253 251", "up 253 251", "click 2114"};
  qvtest::RgbImage before;
  ASSERT_TRUE(qvtest::SnapshotAfterScript(drawn, before));
  const PegRect drawing = PegRect::Make(8, 72, 311, 490);
  for (const std::vector<std::string>& choose :
       {std::vector<std::string>{"click 2049"},
        std::vector<std::string>{"down 114 45", "up 114 45", "down 135 89", "up 135 89"}}) {
    std::vector<std::string> script = drawn;
    script.emplace_back("down 160 266");
    script.emplace_back("up 160 266");
    script.insert(script.end(), choose.begin(), choose.end());
    qvtest::RgbImage after;
    ASSERT_TRUE(qvtest::SnapshotAfterScript(script, after));
    int differing = 0;
    for (int y = drawing.top; y <= drawing.bottom; ++y)
      for (int x = drawing.left; x <= drawing.right; ++x)
        differing += before.Pixel565(x, y) != after.Pixel565(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0) << choose[0];
  }
}

}  // namespace
