// The notebook's hot-link strip over the drawing's own client (type 503):
// a segment's length measurement dropped on the strip shows the value (the
// probe script screen_geometry_hot_link_measurement also drags the
// segment's end); an edit made in the strip is refused by the measurement
// and the strip shows the value again.
#include <gtest/gtest.h>

#include <string>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/window/geometry_hot_link.h"
#include "apps/main/notebook/hotlink_strip.h"
#include "apps/main/notebook/linkable_math.h"
#include "apps/main/notebook/tests/notebook_window_fixture.h"
#include "framework/framework_services.h"
#include "framework/clipboard/qv_clipboard.h"
#include "framework/documents/qv_document.h"
#include "geometry/objects/gmeasurement.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gpoint.h"
#include "geometry/selection/generated/selection_tables.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "matheditor/math_window.h"
#include "storage/objects/qv_string.h"
#include "testing/bcd_literals.h"

namespace geomapp {
namespace {

using qvtest::Num;

// What is being dragged: the drawing's link to its measurement.
class DrawingDragSource : public PegThing {
 public:
  DrawingDragSource() : PegThing(PegRect::Make(0, 0, 10, 10), 0, 0) {}
  // The asker passes the address of its own clipboard pointer, and the answer is written there;
  // the return value is 0 either way. Other messages, or a source with no document yet, leave that
  // pointer untouched.
  int32_t HandleMessage(const PegMessage& message) override {
    if (message.type != kMsgMathDragQuery || document == nullptr) return 0;
    auto** holder = message.Pointer<QVClipboard*>();
    *holder = new QVClipboard;
    (*holder)->SetObject(MakeHotLinkGeometryClient(document, linked));
    return 0;
  }
  GeometryDocument* document = nullptr;
  gobject* linked = nullptr;
};

// A null window is allowed: the comparison in the test then fails instead of the test crashing.
std::string TextOf(MathWindowQV* window) {
  QVString text;
  if (window != nullptr) window->CopyLinearText(text, false);
  return text.Text();
}

// Joins a drawing and a notebook window: a segment from (0, 0) to (3, 4) is measured, and its
// length of 5 is what the strip should show. The drag source stands for the drawing while
// something is being dropped.
class DrawingHotLink : public notebookwindow::NotebookWindowTest {
 protected:
  void SetUp() override {
    NotebookWindowTest::SetUp();
    drawing = new GeometryDocument();
    // This reference keeps the drawing alive for the whole test, which is why TearDown can still
    // use it after the window is gone and never deletes it.
    hold.Assign(drawing);
    end = drawing->CreateNamedPoint({Num("3"), Num("4")}, true);
    gobject* segment = drawing->MakeSegment(drawing->CreateNamedPoint({Num("0"), Num("0")}, true), end);
    drawing->engine.AddObject(segment);
    drawing->engine.Solve();
    // The measurement is made from the current selection, so the segment is marked and the
    // selection rebuilt first.
    segment->displayFlags |= gdisplay::kMarked;
    drawing->RebuildSelection();
    measurement = drawing->MakeMeasurement(geomsel::kLengthCode, gmeasurement::kNoAttachment, QVString("Length: "), true);
    ASSERT_NE(measurement, nullptr);
    source.document = drawing;
    source.linked = measurement;
    // The strip has to be in the notebook window before anything can be dropped on it.
    strip = window->NewHotLinkStrip();
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(window->InsertStripAfter(nullptr, strip, true, true));
  }
  // The manager forgets the drag source first. The drawing's links are cleared last, once the
  // notebook's side has been taken down.
  void TearDown() override {
    run.manager().SetPointerOwner(nullptr);
    NotebookWindowTest::TearDown();
    drawing->ClearLinks();
  }
  // The drop learns what is being dragged from the manager's pointer owner, so the source is put
  // there just before the drop and taken away right after it.
  void Drop() {
    run.manager().SetPointerOwner(&source);
    strip->LinkWindow()->Drop(QVPoint(2, 2));
    run.manager().SetPointerOwner(nullptr);
  }
  // The linked string and the text in the math window are held separately, so the tests check
  // both.
  std::string Linked() const { return strip->GetLinkedString()->Text().Text(); }

  GeometryDocument* drawing = nullptr;
  QVDocumentRef hold;
  gpoint* end = nullptr;
  gobject* measurement = nullptr;
  DrawingDragSource source;
  WorksheafHotlinkWindowQV* strip = nullptr;
};

TEST_F(DrawingHotLink, TheLengthShowsItsValue) {
  Drop();
  EXPECT_EQ(Linked(), "5");
  EXPECT_EQ(TextOf(strip->GetMathWindow()), "5");
  // The drop also leaves a link in the drawing, not just a copy of the value in the strip.
  ASSERT_NE(drawing->Links().Count(), 0u);
}

TEST_F(DrawingHotLink, AnEditTheMeasurementRefusesComesBack) {
  Drop();
  // SetText changes the editor alone. UpdateHotLink then offers the 7 to the measurement, and
  // after the refusal both the linked string and the editor must be back at 5.
  strip->GetMathWindow()->SetText("7");
  window->UpdateHotLink(strip, false);
  EXPECT_EQ(Linked(), "5");
  EXPECT_EQ(TextOf(strip->GetMathWindow()), "5");
}

}  // namespace
}  // namespace geomapp
