// The View Window record: reading with recentring and codes, the presets and
// the kept copies.
#include "plot/graphwindow/view_window_record.h"

#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/tests/graph_fixture.h"
#include "storage/flash/formats/picture_file.h"
#include "system/picture_plot_windows.h"
#include "testing/kit_fixture.h"

namespace {

using ViewWindowRecordTest = GraphFixture;

// Storage's reader of the View Window values, which the picture files use.
int StorageLoadViewWindow(OBCD values[11]) { return ::LoadViewWindowVariables(values); }

// The default bounds follow from the dot size: 308 columns of 0.05 give 7.7 either side of 0, and
// 184 rows of 0.05 give 4.6.
TEST_F(ViewWindowRecordTest, FreshCalculatorHoldsTheInitialViewWindowAndCursorVariables) {
  ViewWindowRecord r;
  EXPECT_EQ(LoadViewWindowVariables(r), 0u);
  EXPECT_EQ(T(r.xmin), "-7.7E+0");
  EXPECT_EQ(T(r.ymax), "4.6E+0");
  EXPECT_EQ(T(r.tmax), "3.6E+2");
  EXPECT_EQ(T(r.tstep), "3E+0");
  OBCD xc;
  ASSERT_EQ(shell::ReadSystemValue("xc", xc.b), 0u);
  EXPECT_EQ(T(xc), "0E+0");
  // The angle unit of the stored range, and both axes linear.
  OBCD unit;
  // The unit is stored beside the range so that a later read can tell which unit the t values are
  // in; 0 is degree, which fits the tmax of 360 above.
  ASSERT_EQ(shell::ReadSystemValue(kViewWindowAngleUnitToken, unit.b), 0u);
  EXPECT_EQ(T(unit), "0E+0");
  EXPECT_EQ(IsViewWindowXLog(), 0);
  EXPECT_EQ(IsViewWindowYLog(), 0);
}

TEST_F(ViewWindowRecordTest, ReadingRecentresLinearAxesOnTheirDots) {
  Set(kXmin, "0");
  Set(kXmax, "10");
  ViewWindowRecord r;
  // The read keeps the centre and the dot, not the bounds: the centre of 0 and 10 is 5, and 154
  // dots of 0.05 either side give 5 - 7.7 = -2.7 and 5 + 7.7 = 12.7.
  EXPECT_EQ(LoadViewWindowVariables(r), 0u);
  EXPECT_EQ(T(r.xmin), "-2.7E+0");
  EXPECT_EQ(T(r.xmax), "1.27E+1");
  // A logarithmic axis keeps its bounds.
  SetViewWindowXLog(1);
  Set(kXmin, "1");
  Set(kXmax, "1000");
  // Recentring on a linear axis would have turned 1 to 1000 into 500.5 plus and minus 7.7, so
  // unchanged bounds show that the step was skipped.
  EXPECT_EQ(LoadViewWindowVariables(r), 0u);
  EXPECT_EQ(T(r.xmin), "1E+0");
  EXPECT_EQ(T(r.xmax), "1E+3");
}

// Held at file scope because the window test installed below is a lambda without captures; each
// case sets it before the record is read.
PegThing* g_plotGraph = nullptr;

TEST_F(ViewWindowRecordTest, PicturePlotWindowsSpan208Dots) {
  qvtest::KitRun run;
  auto* frame = new QVMainFrame(PegRect::Make(0, 0, 319, 527));
  run.manager().AddChild(frame, false);
  auto* view = new QVModuleWindow(QVMainFrame::ModuleArea(), nullptr, nullptr, frame);
  frame->ShowPrimaryWindow(view, false);
  // The view has to be the active window, since the read takes no window argument and the
  // installed test is matched against this one.
  ASSERT_EQ(frame->ActiveWindow(), view);
  // Only a window Picture Plot says is its graph window spans 208 dots;
  // 184 otherwise (the y range 4.6 either way at the default dot).
  struct Case {
    bool graph;
    // Half the rows times the 0.05 dot: 92 rows give 4.6 and 104 give 5.2. The x range does not
    // depend on the case.
    const char* ymax;
  } cases[] = {{false, "4.6E+0"}, {true, "5.2E+0"}};
  for (const Case& c : cases) {
    g_plotGraph = c.graph ? view : nullptr;
    shell::SetPicturePlotWindowTest([](const PegThing* w, shell::PicturePlotWindow kind) {
      return w == g_plotGraph && kind == shell::PicturePlotWindow::kGraph;
    });
    ViewWindowRecord r;
    EXPECT_EQ(LoadViewWindowVariables(r), 0u);
    EXPECT_EQ(T(r.ymax), c.ymax) << c.graph;
    EXPECT_EQ(T(r.xmax), "7.7E+0");
  }
  // The installed test compares with a window of this run, so it is taken out before other tests
  // read a record.
  shell::SetPicturePlotWindowTest(nullptr);
}

TEST_F(ViewWindowRecordTest, ReadingCodes) {
  struct Case {
    int field;
    const char* value;
    uint32_t code;
  } cases[] = {
      {kTstep, "0", 48},
      {kXscl, "undef", 48},
      {kYdot, "inf", 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // Each case starts from the defaults; otherwise the tstep of 0 from the first case would still
    // give 48 and hide the result of the next ones.
    shell::ResetGraphViewDefaults();
    Set(c.field, c.value);
    ViewWindowRecord r;
    EXPECT_EQ(LoadViewWindowVariables(r), c.code);
  }
  // Bounds of 1E+998 and more are refused on y only.
  shell::ResetGraphViewDefaults();
  Set(kYmin, "2E998");
  Set(kYmax, "2E998");
  Set(kYdot, "0");
  ViewWindowRecord r;
  EXPECT_EQ(LoadViewWindowVariables(r), 84u);
  EXPECT_EQ(T(r.ymin), "2E+998");  // kept as read
  // Without this reset the y bounds of 2E998 would still be stored and the read would give 84
  // again, whatever x holds.
  shell::ResetGraphViewDefaults();
  Set(kXmin, "2E998");
  Set(kXmax, "2E998");
  EXPECT_EQ(LoadViewWindowVariables(r), 0u);
  // A missing variable reads as not a number.
  ASSERT_EQ(McsDeleteItem("system", kViewWindowTokens[kYscl]), 0);
  // The large x bounds are still stored, but the read just above accepted them, so the 48 comes
  // from the deleted y scale alone.
  EXPECT_EQ(LoadViewWindowVariables(r), 48u);
}

TEST_F(ViewWindowRecordTest, ReadingConvertsTheParameterRangeToTheAngleUnit) {
  // Only the setup flag changes here; the stored unit still says degree, and that difference is
  // what makes the read convert: 360 becomes 2 pi and a step of 3 becomes pi / 60.
  shell::SetSetupFlag(2, 1);  // radian since the degree range was stored
  ViewWindowRecord r;
  EXPECT_EQ(LoadViewWindowVariables(r), 0u);
  EXPECT_EQ(T(r.tmin), "0E+0");
  EXPECT_NEAR(std::stod(T(r.tmax)), 6.283185307179586, 1e-13);
  EXPECT_NEAR(std::stod(T(r.tstep)), 0.05235987755983, 1e-14);
  // Converted once: the stored values now hold the radian range.
  OBCD stored;
  // Reading is not free of side effects: after a unit change it also writes the converted range
  // back.
  ASSERT_EQ(shell::ReadSystemValue(kViewWindowTokens[kTmax], stored.b), 0u);
  EXPECT_EQ(T(stored), T(r.tmax));
}

TEST_F(ViewWindowRecordTest, StoringWritesTheAngleUnitAndTheRecordAsIs) {
  ViewWindowRecord r;
  LoadViewWindowVariables(r);
  r.xmin = qvtest::Num("0");
  shell::SetSetupFlag(2, 1);
  StoreViewWindowVariables(r);
  // The values are read back one by one because loading the whole record would recentre it: 0 and
  // 7.7 have the centre 3.85, which would give an xmin of -3.85.
  OBCD stored, unit;
  shell::ReadSystemValue("xmin", stored.b);
  shell::ReadSystemValue(kViewWindowAngleUnitToken, unit.b);
  EXPECT_EQ(T(stored), "0E+0");
  EXPECT_EQ(T(unit), "1E+0");
}

TEST_F(ViewWindowRecordTest, PresetsRecentreAsTheirTableSays) {
  ViewWindowRecord r{};
  // An arbitrary step that survives only if the preset leaves the t-theta fields alone.
  r.tstep = qvtest::Num("7");
  shell::SetSetupFlag(2, 1);
  LoadViewWindowPreset(r, kPresetTrigonometric);
  // In radian the x dot is pi / 40, and 154 of them give 12.0951317163207.
  EXPECT_EQ(T(r.xmin), "-1.20951317163207E+1");
  EXPECT_EQ(T(r.xmax), "1.20951317163207E+1");
  EXPECT_EQ(T(r.tstep), "7E+0");  // t-theta untouched
  LoadViewWindowPreset(r, kPresetStandard);
  // The bound is rebuilt from a rounded dot: 10 / 154 cut to 15 digits, times 154, falls just
  // short of 10. The y bounds below are not recentred and stay exactly 10.
  EXPECT_EQ(T(r.xmin), "-9.99999999999999E+0");
  EXPECT_EQ(T(r.xmax), "9.99999999999999E+0");
  EXPECT_EQ(T(r.ymin), "-1E+1");
  EXPECT_EQ(T(r.ymax), "1E+1");
  LoadViewWindowPreset(r, kPresetQuickExp);
  EXPECT_EQ(T(r.ymin), "-1.4E+0");
  EXPECT_EQ(T(r.ymax), "9E+0");
  // Ids without a preset leave the record.
  const ViewWindowRecord before = r;
  for (uint32_t id : {3052u, 3202u, 3044u, 3204u}) {
    LoadViewWindowPreset(r, id);
    // Comparing the bytes of the whole record catches a change to any field, not just to the
    // bounds.
    EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0) << id;
  }
  // The t-theta preset by unit.
  LoadTThetaPreset(r);
  EXPECT_EQ(T(r.tmax), "6.2831853071796E+0");
  shell::SetSetupFlag(2, 2);
  LoadTThetaPreset(r);
  // The step is a full turn divided by 120 in each unit: 360 / 120 = 3 in degree, and 400 / 120 =
  // 3.33333333333333 with the flag at 2.
  EXPECT_EQ(T(r.tstep), "3.33333333333333E+0");
}

TEST_F(ViewWindowRecordTest, KeptCopiesRestoreWithTheirLogFlags) {
  ViewWindowRecord r;
  // Both slots start empty, and restoring from an empty slot answers 1.
  EXPECT_EQ(RestoreOriginalViewWindow(r), 1u);
  EXPECT_EQ(RestorePreviousViewWindow(r), 1u);
  LoadViewWindowVariables(r);
  SetViewWindowXLog(1);
  r.xmin = qvtest::Num("1");
  r.xmax = qvtest::Num("1000");
  EXPECT_EQ(KeepPreviousViewWindow(r), 0u);
  EXPECT_EQ(KeepOriginalViewWindow(r, true), 0u);
  EXPECT_EQ(RestorePreviousViewWindow(r), 1u);  // keeping the original dropped it
  // Cleared so that the flag found set after the restore can only have come from the kept copy.
  SetViewWindowXLog(0);
  ViewWindowRecord back;
  EXPECT_EQ(RestoreOriginalViewWindow(back), 0u);
  // The bounds of a logarithmic axis come back as powers of ten: 1 as 0 and 1000 as 3.
  EXPECT_EQ(T(back.xmin), "0E+0");
  EXPECT_EQ(T(back.xmax), "3E+0");
  EXPECT_EQ(IsViewWindowXLog(), 1);
  // Restoring does not clear the slot.
  EXPECT_EQ(RestoreOriginalViewWindow(back), 0u);
  // The previous slot was only emptied, not disabled: it takes a new copy and gives it back.
  EXPECT_EQ(KeepPreviousViewWindow(r), 0u);
  EXPECT_EQ(RestorePreviousViewWindow(back), 0u);
}

TEST_F(ViewWindowRecordTest, PictureFilesReadTheViewWindowThroughTheInstalledReader) {
  Set(kXmin, "0");
  Set(kXmax, "10");
  OBCD values[11];
  // The storage reader fills a plain array in the order of the same field constants, and the
  // recentring shows that it goes through the same reading rules.
  EXPECT_EQ(StorageLoadViewWindow(values), 0);
  EXPECT_EQ(T(values[kXmin]), "-2.7E+0");
  EXPECT_EQ(T(values[kTstep]), "3E+0");
  Set(kTstep, "0");
  // The refusal code of the record reader, 48 for a zero step, reaches the caller unchanged.
  EXPECT_EQ(StorageLoadViewWindow(values), 48);
}

TEST_F(ViewWindowRecordTest, GraphDataResetRestoresTheInitialViewWindowAndLinearAxes) {
  Set(kXmin, "100");
  SetViewWindowYLog(1);
  ASSERT_EQ(shell::ResetApplicationData("Graph"), 0);
  ViewWindowRecord r;
  EXPECT_EQ(LoadViewWindowVariables(r), 0u);
  // Had the xmin of 100 stayed, the read would have recentred 100 and 7.7 around 53.85 and given
  // 46.15.
  EXPECT_EQ(T(r.xmin), "-7.7E+0");
  EXPECT_EQ(IsViewWindowYLog(), 0);
}

}  // namespace
