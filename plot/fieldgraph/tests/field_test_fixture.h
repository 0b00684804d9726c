// A kernel with the shell's settings (radians) and a world window over the
// graph's default ranges whose client rectangle is W pixels wide, for the
// tests of the differential-equation graph; helpers for stream bytes and
// calculator expressions.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "algebra/core/entries/expressions/qv_expression.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/shell_services.h"
#include "framework/canvas/tz_window.h"
#include "platform/break_poll.h"
#include "plot/fieldgraph/field_graph.h"
#include "plot/framework/tz_world_window.h"
#include "system/busy_state.h"
#include "system/install_shell.h"
#include "testing/bcd_literals.h"
#include "testing/cas_entry_fixture.h"
#include "testing/memory_file_system.h"

namespace fieldtest {

// The Break poll answers 1 from its n-th call on (0: never).
inline int gBreakAfter = 0;
inline int gBreakCalls = 0;
inline uint32_t BreakFromNthCall() { return ++gBreakCalls >= gBreakAfter ? 1 : 0; }
inline void ArmBreak(int n) {
  gBreakAfter = n;
  gBreakCalls = 0;
  platform::SetBreakPoll(n > 0 ? BreakFromNthCall : nullptr);
}

class FieldTest : public qvtest::CasEntryTest {
 protected:
  void SetUp() override {
    shell::InstallSystemShell();
    CasEntryTest::SetUp();
    CasSetAngleUnit(1);
  }
  void TearDown() override {
    ArmBreak(0);
    world_.reset();
    canvas_.reset();
    shell::ResetBusyState();
    CasEntryTest::TearDown();
    CasSetShellServices(nullptr);
  }
  // The graph's ranges shown W × H pixels; the graph draws there.
  TZWorldWindow* View(VFieldGraph& g, int w = 308, int h = 185) {
    world_.reset();
    canvas_ = std::make_unique<TZWindow>(PegRect::Make(0, 0, w, h), 0, kTZColourDefault, 0);
    canvas_->client = PegRect::Make(0, 0, w, h);
    world_ = std::make_unique<TZWorldWindow>(canvas_.get(), OBCDRect::FromRanges(g.xRange, g.yRange), false);
    g.view = world_.get();
    return world_.get();
  }
  // The curve of condition i computed afresh.
  int32_t Curve(VFieldGraph& g, int32_t i) {
    g.lastError = 0;
    g.ComputeICCurve(g.view, g.conditions, i);
    return g.CurvePointCount(i);
  }
  static QVExpression Expr(const char* text) { return QVExpression(text, 0); }
  std::unique_ptr<TZWindow> canvas_;
  std::unique_ptr<TZWorldWindow> world_;
};

// The stream's bytes of what write puts into it at the version (a counting
// pass first, as the object stream's writers do).
template <class Write>
std::string StreamBytes(uint16_t version, Write&& write) {
  qvtesting::MemoryWriteFile writer;
  writer.SetVersion(version);
  write(writer);
  writer.Open();
  write(writer);
  EXPECT_TRUE(writer.IsOk());
  return writer.Bytes();
}

}  // namespace fieldtest
