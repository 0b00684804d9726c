// Open in the application frame: a measurement table shown beside the
// drawing closes first, the drawing read replaces the window's, and the
// frame is handed the reader (message 3914) to pass to the other views.
#include <gtest/gtest.h>

#include <cstdint>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/view/geom_table_document.h"
#include "apps/geometry/view/geom_table_window.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "apps/geometry/window/tests/geometry_framed_window_fixture.h"
#include "framework/framework_services.h"
#include "framework/framework_shell_hooks.h"
#include "framework/documents/qv_document.h"
#include "guikit/core/peg_message.h"
#include "numbers/obcd_values.h"
#include "storage/flash/screens/storage_manager_services.h"
#include "storage/objects/qv_string.h"
#include "storage/stream/qv_write_file.h"
#include "testing/bcd_literals.h"

namespace geomapp {
namespace {

using qvtest::Num;

// Stores a drawing, opens it again through the Open command and checks what became of the window
// beside it and what the frame was told. This function takes the place of the storage dialog: it
// names the item "fig" in "main", the one the test has just written, and returns 1002 as the
// answer. It is handed the validator and must delete it. The hook is shared by the whole process,
// so the fixture puts it in before the window exists and resets it after the window is gone.
int32_t ChooseFig(QVString& item, QVString& folder, int32_t, uint8_t, FileValidater* validator, uint16_t) {
  delete validator;
  item = QVString("fig");
  folder = QVString("main");
  return 1002;
}

// The frame, recording what it is told of readers.
class RecordingFrame : public GeometryAplWindow {
 public:
  using GeometryAplWindow::GeometryAplWindow;
  // Each message still goes on to the real frame, so recording does not change what the frame
  // does.
  int32_t HandleMessage(const PegMessage& message) override {
    if (message.type == kMsgForwardToOtherViews) {
      ++reports;
      source = message.source;
      // Only whether a reader came along is kept, not the pointer, so nothing here depends on how
      // long the reader lives.
      reader = message.Pointer<void>() != nullptr;
    }
    return GeometryAplWindow::HandleMessage(message);
  }
  int reports = 0;
  PegThing* source = nullptr;
  bool reader = false;
};

class OpenInFrame : public geomtest::FramedGeometryWindow {
 protected:
  void SetUp() override {
    FrameworkHooks().RunStorageDialog = ChooseFig;
    geomtest::FramedGeometryWindow::SetUp();
    // The cast is sound because the base SetUp got its frame from MakeFrame, overridden below to
    // build a RecordingFrame.
    recording = static_cast<RecordingFrame*>(frame);
  }
  void TearDown() override {
    geomtest::FramedGeometryWindow::TearDown();
    ResetFrameworkHooks();
  }
  GeometryAplWindow* MakeFrame(const PegRect& rect) override { return new RecordingFrame(rect); }

  RecordingFrame* recording = nullptr;
};

TEST_F(OpenInFrame, ClosesTheTableBesideAndTellsTheFrame) {
  GeometryDocument& d = *window->Drawing();
  d.MakeSegmentBetween({Num("0"), Num("0")}, {Num("3"), Num("4")}, Num("0.1875"), Num("0.015625"));
  {
    // The inner block ends the file's life before Open reads the same item.
    QVWriteMCSFile file("fig", "main", kStateItemType);
    window->WriteItem(file);
    ASSERT_EQ(file.GetError(), 0);
  }
  // An empty drawing opens without the question.
  d.Clear();
  auto* table = new GeomTableDocument();
  QVDocumentRef hold(table);
  auto* beside = new GeomTableModuleWindow(frame->GetSplitRect(window), frame, table);
  beside->SetOpener(window);
  // The table is tied to the drawing's window as its opener and marked dependent, and the check
  // below confirms it is really showing before Open is tried.
  beside->SetDependent(true);
  frame->ShowSecondaryWindow(beside, true);
  ASSERT_EQ(frame->GetOtherWindow(window), beside);

  // Reports from setting up the frame and showing the table are dropped, so the count of 1 belongs
  // to Open alone.
  recording->reports = 0;
  window->HandleMessage(PegMessage(PegSignalType(1040, kSignalClicked), window));
  EXPECT_EQ(frame->GetOtherWindow(window), nullptr);
  // The drawing is fetched again because Open replaces the window's document, so d must not be
  // used from here on. The three objects are the segment and its two end points.
  EXPECT_EQ(window->Drawing()->engine.userObjects.Count(), 3u);
  EXPECT_EQ(recording->reports, 1);
  EXPECT_EQ(recording->source, window);
  EXPECT_TRUE(recording->reader);
}

}  // namespace
}  // namespace geomapp
