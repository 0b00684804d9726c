// A Geometry window in its application frame (with its toolbar and the
// measurement box) on a headless kit, for tests that call the window and
// its modes directly.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "apps/geometry/window/geometry_module_window.h"
#include "guikit/core/peg_message.h"
#include "storage/memory/main_memory.h"
#include "system/install_shell.h"
#include "system/kernel_start.h"
#include "system/setup_flags.h"
#include "testing/kit_fixture.h"

namespace geomtest {

class FramedGeometryWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    uint8_t index = 0;
    McsCreateFolder("main", &index);
    McsCreateFolder("system", &index);
    shell::ResetSetupDefaults();
    shell::InstallSystemShell();
    shell::StartAlgebraKernel();
    frame = MakeFrame(PegRect::Make(0, 0, 319, 527));
    run.manager().AddChild(frame, false);
    window = frame->Window();
  }
  void TearDown() override {
    run.manager().RemoveChild(frame);
    delete frame;
  }
  // The frame the window lives in (a test may give one of its own class).
  virtual geomapp::GeometryAplWindow* MakeFrame(const PegRect& rect) { return new geomapp::GeometryAplWindow(rect); }
  void Click(uint16_t id) { window->HandleMessage(PegMessage(PegSignalType(id, kSignalClicked), window)); }

  qvtest::KitRun run;
  geomapp::GeometryAplWindow* frame = nullptr;
  geomapp::GeometryModuleWindow* window = nullptr;
};

}  // namespace geomtest
