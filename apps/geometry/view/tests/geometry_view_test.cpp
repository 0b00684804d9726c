// The view of a drawing: the ranges that show the whole drawing (limited,
// widened where a range is nearly empty) and the order in which objects
// draw (points over everything else, later over earlier within a layer),
// the fills once a cycle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/geometry/view/geometry_view.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gpoint.h"
#include "plot/framework/tz_world_window.h"
#include "testing/bcd_literals.h"

namespace {

using geomapp::GeometryView;
using qvtest::Num;
using qvtest::Text;

std::string Range(const OBCDRange& r) { return Text(r.low) + " " + Text(r.high); }

struct FitCase {
  const char* what;
  std::vector<const char*> points;  // x y pairs; two points make a segment
  const char* x;
  const char* y;
};

TEST(GeometryViewFit, TheRangesThatShowTheDrawing) {
  const FitCase cases[] = {
      {"empty", {}, "-1E+1 1E+1", "-1E+1 1E+1"},
      {"one point", {"3", "4"}, "-2E+0 8E+0", "3.9E+0 4.1E+0"},
      {"horizontal segment", {"0", "1", "8", "1"}, "0E+0 8E+0", "9.2E-1 1.08E+0"},
      {"far point", {"0", "200000"}, "-1E+1 1E+1", "-1E+1 1E+1"},
      {"beyond the limits", {"-300000", "-2", "300000", "5"}, "-1E+5 1E+5", "-2E+0 5E+0"},
  };
  for (const FitCase& c : cases) {
    gob_list list;
    std::vector<gpoint*> points;
    for (size_t i = 0; i + 1 < c.points.size(); i += 2) {
      auto* p = new gpoint(OBCDPoint{Num(c.points[i]), Num(c.points[i + 1])});
      points.push_back(p);
      list.Append(p);
    }
    if (points.size() == 2) list.Append(gsegment().CreateLike(points[0], points[1]));
    GeometryView view(&list);
    OBCDRange x, y;
    view.FitRanges(&x, &y);
    EXPECT_EQ(Range(x), c.x) << c.what;
    EXPECT_EQ(Range(y), c.y) << c.what;
  }
}

// An object that writes down when it is drawn or filled.
std::vector<std::string>& Drawn() {
  static std::vector<std::string> drawn;
  return drawn;
}

template <class Base>
class Recording : public Base {
 public:
  template <class... Args>
  explicit Recording(const char* label, Args... args) : Base(args...), label_(label) {}
  void Draw(TZWorldWindow*) override { Drawn().push_back(label_); }
  void DrawFill(TZWorldWindow*) override { Drawn().push_back(std::string("fill ") + label_); }

 private:
  const char* label_;
};

TEST(GeometryViewLayers, PointsAreDrawnOverEverythingElse) {
  Drawn().clear();
  gob_list list;
  auto* p = new Recording<gpoint>("point P", OBCDPoint{Num("0"), Num("0")});
  list.Append(p);
  list.Append(new Recording<gline>("line", OBCDLine()));
  list.Append(new Recording<gpoint>("point Q", OBCDPoint{Num("1"), Num("1")}));
  list.Append(new Recording<gline>("later line", OBCDLine()));
  GeometryView view(&list);
  TZWorldWindow world(nullptr, OBCDRect(Num("-10"), Num("-10"), Num("10"), Num("10")), false);
  view.DrawOverlaysOnce(world);
  view.DrawOverlaysOnce(world);
  view.DrawObjectsLayered(world);
  const std::vector<std::string> want = {"fill point P", "fill line", "fill point Q", "fill later line",
                                         "line",         "later line", "point P",    "point Q"};
  EXPECT_EQ(Drawn(), want);
  // A new cycle fills again.
  Drawn().clear();
  view.SetOverlaysDrawn(0);
  view.DrawOverlaysOnce(world);
  EXPECT_EQ(Drawn().size(), 4u);
  std::unique_ptr<Graph> clone(view.Clone());
  EXPECT_EQ(static_cast<GeometryView*>(clone.get())->objects, &list);
}

}  // namespace
