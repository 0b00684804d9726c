// A page of the differential calculus built by hand beside its graph view:
// the kernel started, "@APLWORK" made, a kit run with an application frame
// on the portrait LCD and f = x^2 stored; message boxes are recorded as
// "TITLE|TEXT" and answered with OK.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "apps/diffeq/calculus/diffcalc_variables.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "plot/graphwindow/tests/graph_fixture.h"
#include "storage/memory/main_memory.h"
#include "system/kernel_start.h"
#include "system/messages.h"
#include "testing/kit_fixture.h"

namespace diffcalc {

class DiffCalcPageFixture : public GraphFixture {
 protected:
  void SetUp() override {
    GraphFixture::SetUp();
    ASSERT_TRUE(shell::StartAlgebraKernel());
    uint8_t index = 0;
    McsCreateFolder(kWorkFolder, &index);
    Boxes().clear();
    shell::SetBoxRunner(RecordBox);
    run = std::make_unique<qvtest::KitRun>();
    frame = new QVMainFrame(PegRect::Make(0, 0, 319, 527));
    run->manager().AddChild(frame, false);
    // The frame opened a drawing bracket, which the launcher ends.
    if (PegScreen* screen = PegGetScreen(); screen != nullptr && screen->DrawNesting() > 0) screen->EndDraw();
    ASSERT_EQ(StoreTextVariable(kSystemFolder, kFunctionVariable, QVString("x^2")), 0);
  }
  void TearDown() override {
    run.reset();
    shell::SetBoxRunner(nullptr);
    GraphFixture::TearDown();
  }
  static std::vector<std::string>& Boxes() {
    static std::vector<std::string> boxes;
    return boxes;
  }

  std::unique_ptr<qvtest::KitRun> run;
  QVMainFrame* frame = nullptr;

 private:
  static uint32_t RecordBox(const char* title, const char* text, uint16_t) {
    Boxes().push_back(std::string(title) + "|" + text);
    return kButtonOk;
  }
};

}  // namespace diffcalc
