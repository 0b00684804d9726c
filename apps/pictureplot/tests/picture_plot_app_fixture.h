// Picture Plot on a headless kit with the kernel ready: the folders the
// application keeps its state in, the kit, and (for tests that drive the
// running application) its frame with the sheet focused, the x and y
// columns filled and the graph window opened from them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>

#include "apps/pictureplot/picture_plot_application.h"
#include "apps/pictureplot/picture_plot_module_window.h"
#include "apps/pictureplot/picture_plot_window_kinds.h"
#include "apps/pictureplot/window/picture_plot_graph_window.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "platform/host_display.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/documents/sheet_document.h"
#include "storage/memory/main_memory.h"
#include "testing/cas_entry_fixture.h"
#include "testing/kit_fixture.h"

namespace pptest {

// The system, main and working folders the application reads and writes.
inline void MakeWorkFolders() {
  McsCreateFolder("system", nullptr);
  McsCreateFolder("main", nullptr);
  McsCreateFolder("@APLWORK", nullptr);
}

// The folders and the kit. A test that sets hooks of its own in between
// overrides SetUp and calls StartKit where the order wants it.
class PicturePlotKitTest : public qvtest::CasEntryTest {
 protected:
  void SetUp() override {
    qvtest::CasEntryTest::SetUp();
    StartKit();
  }
  void TearDown() override {
    run.reset();
    qvtest::CasEntryTest::TearDown();
  }
  void StartKit() {
    MakeWorkFolders();
    InstallPicturePlotServices();
    run = std::make_unique<qvtest::KitRun>();
  }

  std::unique_ptr<qvtest::KitRun> run;
};

// The application's frame on the LCD, drawn, with the sheet's grid focused;
// owner is its module window. A test whose dialogs are answered by a pump
// of its own starts with StartAnswering and ends with StopAnswering.
class PicturePlotAppTest : public PicturePlotKitTest {
 protected:
  void SetUp() override {
    PicturePlotKitTest::SetUp();
    OpenFrame();
  }
  void TearDown() override {
    CloseFrame();
    PicturePlotKitTest::TearDown();
  }
  void OpenFrame() {
    frame = new PicturePlotApp(PegRect::Make(0, 0, 319, 527));
    run->manager().AddChild(frame, false);
    run->screen().EndDraw();
    owner = frame->Module();
    run->manager().SetFocus(owner->Grid());
    run->Flush();
  }
  void CloseFrame() {
    run->manager().RemoveChild(frame, false);
    run->queue().PurgeObject(frame);
    delete frame;
  }
  // The kit, then pump in the kit's place to answer the modal windows the
  // test brings up, then the frame.
  void StartAnswering(platform::HostPump* pump) {
    StartKit();
    savedPump_ = platform::GetHostPump();
    platform::SetHostPump(pump);
    OpenFrame();
  }
  // The kit's pump back, the frame closed and the kit gone.
  void StopAnswering() {
    platform::SetHostPump(savedPump_);
    CloseFrame();
    run.reset();
  }
  // x and y of the rows from row 1 as values (y texts starting with "=" as
  // formulas when yFormulas is set), the sheet recalculated.
  void FillRows(std::initializer_list<std::pair<const char*, const char*>> rows, bool yFormulas = false) {
    int32_t r = 1;
    for (const auto& [x, y] : rows) {
      owner->Sheet()->SetTextAt(x, r, 1, 2);
      owner->Sheet()->SetTextAt(y, r, 2, yFormulas && y[0] == '=' ? 1 : 2);
      ++r;
    }
    RecalculateSheet(owner->Sheet());
  }
  // The owner's command, the messages it queued dispatched.
  void OwnerCommand(uint16_t command) {
    owner->HandleMessage(PegMessage(PegSignalType(command, kSignalClicked), owner));
    run->Flush();
  }
  // The x-y graph window the owner shows (null for none).
  PicturePlotGraphModuleWindow* Graph() const {
    return dynamic_cast<PicturePlotGraphModuleWindow*>(owner->XYGraphWindow());
  }
  // The rows filled, then the graph command: the window it opened.
  PicturePlotGraphModuleWindow* Plot(std::initializer_list<std::pair<const char*, const char*>> rows) {
    FillRows(rows);
    OwnerCommand(kCmdPictOpenGraph);
    return Graph();
  }

  PicturePlotApp* frame = nullptr;
  PicturePlotModuleWindow* owner = nullptr;

 private:
  platform::HostPump* savedPump_ = nullptr;
};

}  // namespace pptest
