// The notebook window on its own frame, without the message loop: a fresh
// calculator, folders "main" and "Wshf", every message box answered OK.
#pragma once

#include <gtest/gtest.h>

#include "apps/main/notebook/notebook_frame.h"
#include "apps/main/notebook/worksheaf_module_window.h"
#include "apps/main/text_strip_window.h"
#include "storage/hooks/setup_services.h"
#include "storage/memory/main_memory.h"
#include "system/kernel_start.h"
#include "system/messages.h"
#include "testing/kit_fixture.h"

namespace notebookwindow {

// The clicked signal of a command.
constexpr uint16_t Clicked(uint16_t command) { return PegSignalType(command, 8); }

// A heap check that refuses the strip reserve (and everything larger).
inline bool BelowStripReserve(uint64_t size, int, int) { return size < kStripHeapReserve; }

inline uint32_t AnswerOk(const char*, const char*, uint16_t) { return kButtonOk; }

class NotebookWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    shell::StartAlgebraKernel();
    CreateDefaultSettings();
    McsCreateFolder("main", nullptr);
    McsCreateFolder("Wshf", nullptr);
    McsDeleteItem("@REV1", "WshfSave");
    shell::SetBoxRunner(AnswerOk);
    frame = new WorksheafApp(PegRect::Make(0, 0, 319, 527));
    run.manager().AddChild(frame, false);
    run.screen().EndDraw();
    window = new WorksheafModuleWindow(QVMainFrame::ModuleArea(), nullptr, frame, nullptr);
    frame->ShowPrimaryWindow(window, true);
    frame->SetBaseWindow(window);
  }
  void TearDown() override {
    run.manager().RemoveChild(frame, false);
    run.queue().PurgeObject(frame);
    delete frame;
    shell::SetBoxRunner(nullptr);
  }

  // count text strips appended to the column.
  void Append(int count) {
    for (int i = 0; i < count; ++i) {
      WorksheafTextWindowQV* strip = window->NewTextStrip("t");
      ASSERT_NE(strip, nullptr);
      ASSERT_TRUE(window->InsertStripAfter(nullptr, strip, false, false));
    }
  }

  qvtest::KitRun run;
  WorksheafApp* frame = nullptr;
  WorksheafModuleWindow* window = nullptr;
};

}  // namespace notebookwindow
