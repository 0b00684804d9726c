// A drawing of 60 objects of every kind saved as a main-memory item and
// opened again in another window: the same object lines and the same
// bytes at every save.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "apps/geometry/window/geometry_object_lines.h"
#include "geometry/objects/gannotation.h"
#include "geometry/objects/gmeasurement.h"
#include "geometry/objects/gobject.h"
#include "storage/memory/main_memory.h"
#include "storage/objects/qv_string.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/install_shell.h"
#include "system/kernel_start.h"
#include "system/setup_flags.h"
#include "testing/bcd_literals.h"
#include "testing/kit_fixture.h"

namespace geomapp {
namespace {

using qvtest::Num;

// Each test gets its own arena, folders, kernel and window manager. The windows a test opens are
// owned by the fixture and recorded in `windows`, so a test can keep raw pointers to several of
// them until TearDown.
class RoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    uint8_t index = 0;
    // Saves, item lookups and reads below all name the folder "main", so it has to exist before a
    // test body runs.
    McsCreateFolder("main", &index);
    McsCreateFolder("system", &index);
    shell::ResetSetupDefaults();
    shell::InstallSystemShell();
    shell::StartAlgebraKernel();
  }
  GeometryModuleWindow* NewWindow() {
    auto* w = new GeometryModuleWindow(PegRect::Make(0, 0, 319, 400), nullptr, false);
    run.manager().AddChild(w, false);
    windows.push_back(w);
    return w;
  }
  void TearDown() override {
    // A window leaves the manager before it is deleted, so the manager never holds a pointer to a
    // dead window. This also covers a test that ended early on a failed assertion.
    for (GeometryModuleWindow* w : windows) {
      run.manager().RemoveChild(w);
      delete w;
    }
  }
  static OBCDPoint At(const char* x, const char* y) { return {Num(x), Num(y)}; }
  // The object lines, measurements' texts computed as a drawing draws them.
  static std::string Lines(GeometryDocument& d) {
    std::string out;
    for (gobject* o : ListedObjects(d)) {
      // The text is refreshed first because the object line is built from the object as it stands;
      // no test here draws a window explicitly to bring it up to date.
      if (auto* text = dynamic_cast<gannotation*>(o)) text->RefreshText();
      out += ObjectLine(d, o) + "\n";
    }
    return out;
  }

  // Returns a copy, so bytes taken from one save can be compared after later saves. A missing item
  // gives an empty vector, which would equal another missing item's; the caller therefore checks
  // the first result for emptiness.
  static std::vector<uint8_t> ItemBytes(const char* name) {
    uint8_t type = 0;
    uint8_t* record = nullptr;
    uint8_t* data = nullptr;
    uint32_t size = 0;
    if (McsFindItem("main", name, &type, &record, &data, &size) != 0 || data == nullptr) return {};
    return std::vector<uint8_t>(data, data + size);
  }
  static void Save(GeometryModuleWindow* w, const char* name) {
    QVWriteMCSFile file(name, "main", kStateItemType);
    w->WriteItem(file);
    // A failed ASSERT returns from this helper only, and the test goes on after the call.
    ASSERT_EQ(file.GetError(), 0);
  }
  // Every kind a drawing holds, in groups of a few objects each.
  static void Draw(GeometryDocument& d) {
    // At 32 pixels a unit these are 6 pixels for picking (0.1875 × 32) and half a pixel for
    // snapping (0.015625 × 32).
    const OBCD pick = Num("0.1875"), snap = Num("0.015625");
    d.CreateNamedPoint(At("-4", "4"), true);
    d.CreateNamedPoint(At("-3", "4"), false);
    gobject* segment = d.MakeSegmentBetween(At("-4", "3"), At("-1", "3"), pick, snap);
    d.MakeRayBetween(At("-4", "2"), At("-2", "2.5"), pick, snap);
    d.MakeVectorBetween(At("-4", "1"), At("-2", "1.5"), pick, snap);
    d.MakeLineThrough(At("-4", "0"), At("-3", "-0.5"), pick, snap);
    d.MakeCircleThrough(At("1", "3"), At("2", "3"), pick, snap);
    d.MakeArcThrough(At("3", "3"), At("4", "3"), At("3", "4"), pick, snap);
    d.MakeEllipseThrough(At("1", "0"), At("2.5", "0"), At("1", "0.75"), pick, snap);
    d.MakeCentralConicThrough(At("3", "-1"), At("4", "-1"), At("3.5", "-0.25"), 0, pick, snap);
    d.MakeCentralConicThrough(At("-1", "-3"), At("1", "-3"), At("1.5", "-2"), 1, pick, snap);
    d.MakeParabolaThrough(At("-4", "-4"), At("-2", "-4"), At("-3", "-3"), pick, snap);
    ASSERT_TRUE(d.CreateFromText("y=x/2-1"));
    ASSERT_TRUE(d.CreateFromText("sin(x)"));
    // Each column is a point, so this gives the triangle (0,-4), (1,-4), (0.5,-3).
    ASSERT_TRUE(d.CreateFromText("[[0,1,0.5][-4,-4,-3]]"));
    // Completing the squares gives (x-1)^2 + (y+2)^2 = 9, a circle about (1,-2) with radius 3.
    ASSERT_TRUE(d.CreateFromText("x^2+y^2-2x+4y=4"));
    d.MakeTextAnnotation("a note", At("-1", "4"));
    ASSERT_NE(d.MakeExpression("2+3", At("0", "-1")), nullptr);
    // The measurement is given no object and works from the selection, so the segment must be the
    // one thing marked. Setting the flag directly bypasses the selection, hence the rebuild after
    // it.
    d.DeselectAllMarks();
    segment->displayFlags |= gdisplay::kMarked;
    d.RebuildSelection();
    ASSERT_NE(d.MakeMeasurement(1, gmeasurement::kNoAttachment, QVString("Length: "), true), nullptr);
    d.SelectAll(false);
    d.engine.Solve();
  }

  qvtest::KitRun run;
  std::vector<GeometryModuleWindow*> windows;
};

TEST_F(RoundTrip, SixtyObjectsOfEveryKindComeBackAndSaveStably) {
  GeometryModuleWindow* first = NewWindow();
  GeometryDocument& d = *first->Drawing();
  // Draws whole groups until 60 objects are listed, three at most; the assertion below catches
  // groups that add too few.
  for (int group = 0; group < 3 && ListedObjects(d).size() < 60; ++group) Draw(d);
  ASSERT_GE(ListedObjects(d).size(), 60u);
  // Taken before the save, so measurement texts are already computed when the bytes are written.
  // The later windows follow the same order: lines first, then save.
  const std::string drawn = Lines(d);
  Save(first, "fig");
  const std::vector<uint8_t> saved = ItemBytes("fig");
  ASSERT_FALSE(saved.empty());

  GeometryModuleWindow* second = NewWindow();
  QVReadMCSFile file("fig", "main", kStateItemType);
  second->OpenFromReader(file);
  ASSERT_EQ(file.IsOk(), 1);
  EXPECT_EQ(Lines(*second->Drawing()), drawn);
  Save(second, "fig2");
  // The drawing read plans as the one saved did: the same bytes from the
  // first save on.
  EXPECT_EQ(ItemBytes("fig2"), saved);
  // Reads the second save rather than the first, so a change that only shows after a reopened
  // drawing is written again would be found here.
  GeometryModuleWindow* third = NewWindow();
  QVReadMCSFile reread("fig2", "main", kStateItemType);
  third->OpenFromReader(reread);
  EXPECT_EQ(Lines(*third->Drawing()), drawn);
  Save(third, "fig3");
  EXPECT_EQ(ItemBytes("fig3"), saved);
}

TEST_F(RoundTrip, AFailedOpenKeepsThePresentDrawing) {
  GeometryModuleWindow* w = NewWindow();
  GeometryDocument& d = *w->Drawing();
  d.MakeSegmentBetween(At("0", "0"), At("1", "1"), Num("0.1875"), Num("0.015625"));
  const std::string before = Lines(d);
  // A drawing's head followed by nothing readable.
  {
    QVWriteMCSFile bad("bad", "main", kStateItemType);
    for (int pass = 0; pass < 2; ++pass) {
      if (pass == 1) bad.Open();
      bad.WriteU32(GeometryDocument::kTypeId);
      bad.WriteU32(0xFFFFFFFF);
    }
    bad.CloseItem();
  }
  QVReadMCSFile file("bad", "main", kStateItemType);
  w->OpenFromReader(file);
  EXPECT_EQ(file.IsOk(), 0);
  // The window is asked for its drawing again, so the check looks at whatever it holds after the
  // failed open, not at the earlier reference.
  EXPECT_EQ(Lines(*w->Drawing()), before);
}

}  // namespace
}  // namespace geomapp
