/*
 * Drives a style dialog and the sub-dialogs its rows open, with scripted steps in place of a user.
 * Touching a row runs the sub-dialog inside that call, so the steps must be in the pump before the
 * touch; a step finds the running dialog, checks it and queues the click that ends it. Choices go
 * into a working copy, and the caller's record changes only on OK. The last test reads the sample
 * bitmaps pixel by pixel.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "framework/dialogs/qv_style_dialogs.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/shell_hooks.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "platform/host_display.h"
#include "storage/messages/message_text.h"
#include "testing/kit_fixture.h"

namespace {

using qvtest::KitRun;

// Stands in for the user while a sub-dialog runs modally: each pump runs the
// next step on the running dialog; with no step left the run is ended.
class UserPump : public platform::HostPump {
 public:
  // A modal run calls this until the run ends. Without the message pushed when the steps are used
  // up, a dialog that no step closes would keep the test waiting; ended_run then makes the test
  // fail in TearDown.
  void PumpOne() override {
    PegPresentationManager* manager = PegGetPresentationManager();
    if (next < steps.size()) {
      steps[next++](manager);
    } else {
      ended_run = true;
      PegGetMessageQueue()->Push(PegMessage(kMsgEndRun, manager));
    }
  }
  bool ended_run = false;
  std::vector<std::function<void(PegPresentationManager*)>> steps;
  size_t next = 0;
};

class StyleDialogs : public ::testing::Test {
 protected:
  // The kit asks for its texts through this hook, so it is set before a dialog is built.
  void SetUp() override {
    KitHooks().GetMessageText = [](uint32_t id) -> const char* { return GetMessageText(static_cast<int>(id)); };
    saved_pump_ = platform::GetHostPump();
    platform::SetHostPump(&pump_);
  }
  void TearDown() override {
    EXPECT_FALSE(pump_.ended_run);  // every dialog was ended by its own buttons
    // The pump is a member of the fixture, so the host must stop pointing to it before the fixture
    // is destroyed.
    platform::SetHostPump(saved_pump_);
    ResetKitHooks();
  }

  // OK writes through this pointer, so the record must outlive the dialog's use.
  QVStyleSetting* Open(QVStyleRecord* record) {
    auto* dialog = new QVStyleSetting(record);
    run_.manager().AddChild(dialog, false);
    return dialog;
  }
  // A touch in the middle of a row.
  static void TouchRow(QVStyleSetting* dialog, int row) {
    const PegRect r = dialog->RowRect(row);
    PegMessage up(kMsgPointerUp, dialog);
    up.SetPoint(static_cast<int16_t>((r.left + r.right) / 2), static_cast<int16_t>((r.top + r.bottom) / 2));
    // Only the release is sent. When the row opens a sub-dialog, this call returns after that
    // dialog has closed, so the results can be checked on the next line.
    dialog->HandleMessage(up);
  }
  // The clicked signal of a button, as the button sends it.
  static void Press(PegThing* dialog, uint16_t button_id) {
    PegMessage click(PegSignalType(button_id, kSignalClicked), dialog);
    click.iData = button_id;
    // Queued and not handled at once, so the step returns first and the running dialog then
    // receives the click from its own loop.
    PegGetMessageQueue()->Push(click);
  }
  int CountColour(const PegRect& area, uint16_t colour) {
    int n = 0;
    // Both edges of the rectangle belong to it, hence <= in both directions.
    for (int y = area.top; y <= area.bottom; ++y)
      for (int x = area.left; x <= area.right; ++x) n += run_.Pixel(x, y) == colour ? 1 : 0;
    return n;
  }

  KitRun run_;
  UserPump pump_;
  platform::HostPump* saved_pump_ = nullptr;
};

// The top-level dialog of class T.
template <typename T>
T* Running(PegPresentationManager* manager) {
  // Looks only at the manager's direct children and gives null when none is a T, which the steps
  // check before using the result.
  for (PegThing* t = manager->first_child; t != nullptr; t = t->next)
    if (auto* found = dynamic_cast<T*>(t)) return found;
  return nullptr;
}

QVStyleRecord SampleRecord() {
  QVStyleRecord record;
  record.character = QVStyleColor{0, 0x0000, 0};
  record.plot_type = 0;
  record.line = QVStyleColor{0, 0x633F, 0};
  record.area = QVStyleColor{2, 0, 0};
  return record;
}

TEST_F(StyleDialogs, MixedPlotTypeShowsMixAndBecomesThin) {
  QVStyleRecord record = SampleRecord();
  record.plot_type = kPlotTypeMix;
  QVStyleSetting* dialog = Open(&record);
  run_.DrawAll();
  // Row 1 shows the "Mix" text: its ink, and no line sample's black.
  const PegRect sample = PegRect::Make(dialog->client.right - 72, dialog->client.top + 70,
                                       dialog->client.right - 4, dialog->client.top + 94);
  EXPECT_GT(CountColour(sample, 0x5ACB), 10);
  EXPECT_EQ(CountColour(sample, 0x0000), 0);

  bool thin_selected = false;
  // The step may capture locals by reference because it runs inside TouchRow below, while they are
  // still alive.
  pump_.steps.push_back([&](PegPresentationManager* manager) {
    auto* plot = Running<GraphPlotTypeEx>(manager);
    // A failed ASSERT leaves only this step. No click is queued then, so the pump goes on to end
    // the run.
    ASSERT_NE(plot, nullptr);
    thin_selected = plot->Button(4)->IsSelected();
    // Nothing is chosen by hand: button 4 is already selected for a mixed type, and OK stores it
    // as thin.
    Press(plot, kButtonOk);
  });
  TouchRow(dialog, 1);
  EXPECT_TRUE(thin_selected);
  EXPECT_EQ(dialog->Working().plot_type, kPlotTypeThin);
  EXPECT_EQ(record.plot_type, kPlotTypeMix);  // only the working copy changed
  EXPECT_EQ(dialog->RowSample(1), PlotTypeSample(kPlotTypeThin));

  dialog->HandleMessage(PegMessage(kMsgStyleOk, dialog));
  EXPECT_EQ(record.plot_type, kPlotTypeThin);
  run_.Flush();
}

TEST_F(StyleDialogs, GreyedRowOpensNothing) {
  QVStyleRecord record = SampleRecord();
  QVStyleSetting* dialog = Open(&record);
  dialog->GreyRowsArgs(0, 9);  // 9 is no row
  EXPECT_TRUE(dialog->IsGreyed(0));
  EXPECT_EQ(dialog->Prompt(0)->colors[2], 0xE71C);
  EXPECT_EQ(dialog->Prompt(0)->GetTextShadow(), 0);
  EXPECT_NE(dialog->Prompt(1)->colors[2], 0xE71C);
  // No steps are queued, so if a dialog did open, the pump would end it and TearDown would report
  // it.
  TouchRow(dialog, 0);
  EXPECT_EQ(pump_.next, 0u);  // no dialog ran
  EXPECT_EQ(std::memcmp(&dialog->Working(), &record, sizeof record), 0);
  dialog->HandleMessage(PegMessage(kMsgStyleOk, dialog));
  run_.Flush();
}

TEST_F(StyleDialogs, CancelLeavesTheCallersRecord) {
  QVStyleRecord record = SampleRecord();
  const QVStyleRecord before = record;
  QVStyleSetting* dialog = Open(&record);
  pump_.steps.push_back([](PegPresentationManager* manager) {
    auto* colour = Running<QVColorSetting>(manager);
    ASSERT_NE(colour, nullptr);
    EXPECT_TRUE(colour->Button(1)->IsSelected());  // the line's blue
    // Button 2 replaces the blue that was selected from the record's line colour, and OK passes
    // 0xF986 to the working copy.
    colour->Button(2)->SetSelected(true);           // Red
    Press(colour, kButtonOk);
  });
  TouchRow(dialog, 2);
  EXPECT_EQ(dialog->Working().line.kind, 0u);
  EXPECT_EQ(dialog->Working().line.colour, 0xF986);
  // OK in the sub-dialog reached only the working copy, so Cancel here discards the red as well.
  dialog->HandleMessage(PegMessage(PegSignalType(kButtonCancel, kSignalClicked), dialog));
  EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
  run_.Flush();
}

TEST_F(StyleDialogs, ExclusionsReachOnlyTheirRowsDialog) {
  QVStyleRecord record = SampleRecord();
  QVStyleSetting* dialog = Open(&record);
  // The first argument is the row and the rest are codes to exclude; 3310 is the id of the Clear
  // button, number 9.
  dialog->SetExcludedArgs(3, 3310);
  std::vector<bool> clear_enabled;
  // The same step is queued twice, for row 3 and then row 0. Only row 3 has an exclusion, so the
  // button is disabled the first time and enabled the second.
  for (int i = 0; i < 2; ++i) {
    pump_.steps.push_back([&](PegPresentationManager* manager) {
      auto* colour = Running<QVColorSetting>(manager);
      ASSERT_NE(colour, nullptr);
      clear_enabled.push_back(colour->Button(9)->IsEnabled());
      if (!colour->Button(9)->IsEnabled()) {
        EXPECT_EQ(colour->ExcludedCount(), 1);
        EXPECT_EQ(colour->ExcludedAt(0), 3310);
      }
      Press(colour, kButtonCancel);
    });
  }
  // Both codes are kept in the list, so the count is 2 although only one of them disables a
  // button.
  dialog->SetExcludedArgs(1, 5, 9);  // Dot Plot Type, and a code without a button
  bool dots_enabled = true;
  int plot_excluded = 0;
  pump_.steps.push_back([&](PegPresentationManager* manager) {
    auto* plot = Running<GraphPlotTypeEx>(manager);
    ASSERT_NE(plot, nullptr);
    dots_enabled = plot->Button(3)->IsEnabled();
    plot_excluded = plot->ExcludedCount();
    Press(plot, kButtonCancel);
  });
  // The touches must follow the order of the queued steps, two colour dialogs and then the plot
  // type, or a step would look for a dialog that is not running.
  TouchRow(dialog, 3);
  TouchRow(dialog, 0);
  TouchRow(dialog, 1);
  EXPECT_EQ(clear_enabled, (std::vector<bool>{false, true}));
  EXPECT_FALSE(dots_enabled);
  EXPECT_EQ(plot_excluded, 2);
  EXPECT_EQ(std::memcmp(&dialog->Working(), &record, sizeof record), 0);  // Cancel in a sub-dialog
  dialog->HandleMessage(PegMessage(PegSignalType(kButtonCancel, kSignalClicked), dialog));
  run_.Flush();
}

TEST_F(StyleDialogs, ColourDialogSelectsAndStoresItsChoice) {
  QVStyleColor value{0, 0x0660, 0};
  auto* dialog = new QVColorSetting(&value);
  run_.manager().AddChild(dialog, false);
  // Two columns of five: Black to Green left, Cyan to Clear right.
  EXPECT_TRUE(dialog->Button(4)->IsSelected());
  EXPECT_EQ(dialog->Button(5)->outer.top, dialog->Button(0)->outer.top);
  // The right column may overlap the left one by a few pixels, but by less than five.
  EXPECT_GT(dialog->Button(5)->outer.left, dialog->Button(4)->outer.right - 5);
  EXPECT_EQ(dialog->Button(9)->id, 3310);
  run_.DrawAll();
  // Rows are 40 pixels apart: Green is button 4, so its row starts at 160, and Red is button 2, at
  // 80. The added 15 and 12 lead into the swatch, away from its border.
  const int h = (dialog->client.right - dialog->client.left) / 2;
  // The Green swatch in the left column, the Red one below Blue.
  EXPECT_EQ(run_.Pixel(dialog->client.left + h - 35 + 15, dialog->client.top + 160 + 10 + 12), 0x0660);
  EXPECT_EQ(run_.Pixel(dialog->client.left + h - 35 + 15, dialog->client.top + 80 + 10 + 12), 0xF986);
  dialog->Button(8)->SetSelected(true);  // Auto
  dialog->HandleMessage(PegMessage(kMsgStyleOk, dialog));
  EXPECT_EQ(value.kind, kStyleColorAuto);
  run_.Flush();

  // A mixed value selects nothing and OK keeps it.
  QVStyleColor mixed{kStyleColorMix, 0, 0};
  auto* second = new QVColorSetting(&mixed);
  run_.manager().AddChild(second, false);
  for (int k = 0; k < kStyleColorChoices; ++k) EXPECT_FALSE(second->Button(k)->IsSelected()) << k;
  // Unlike the mixed plot type, which turns thin, a mixed colour survives OK when nothing was
  // chosen.
  second->HandleMessage(PegMessage(kMsgStyleOk, second));
  EXPECT_EQ(mixed.kind, kStyleColorMix);
  run_.Flush();
}

TEST_F(StyleDialogs, SamplesAndSwatches) {
  // Ink rows of each line sample in its middle column, and gaps in the broken one.
  auto ink_rows = [](uint32_t code, int x) {
    const PegBitmap* b = PlotTypeSample(code);
    int n = 0;
    // Pixels lie row by row, so column x of row y is at y * width + x.
    for (int y = 0; y < b->height; ++y) n += b->Pixels16()[y * b->width + x] == 0x0000 ? 1 : 0;
    return n;
  };
  EXPECT_EQ(ink_rows(6, 35), 1);
  EXPECT_EQ(ink_rows(0, 35), 2);
  EXPECT_EQ(ink_rows(1, 35), 4);
  int broken = 0;
  // The two columns at each end are left out, so that an empty margin is not counted as a gap.
  for (int x = 2; x < 68; ++x) broken += ink_rows(2, x) == 0 ? 1 : 0;
  EXPECT_GT(broken, 10);
  // This code has no line sample, so ink_rows, which uses the bitmap unchecked, must not be called
  // with it.
  EXPECT_EQ(PlotTypeSample(3), nullptr);
  EXPECT_EQ(PlotTypeSample(2)->width, 70);
  EXPECT_EQ(PlotTypeSample(2)->height, 16);

  QVSampleBitmap holder;
  uint16_t id = 0;
  for (int i = 0; i < 8; ++i) {
    const QVStyleColorEntry& e = StyleColorTable()[i];
    ASSERT_TRUE(GetColorSample(holder, e.kind, e.colour, false, &id));
    EXPECT_EQ(id, e.message_id);
    // Fetched again after each call, because the holder is reused for the next sample.
    const PegBitmap* b = holder.Get();
    // The middle pixel shows the colour itself and the corner pixel the border.
    EXPECT_EQ(b->Pixels16()[(b->height / 2) * b->width + b->width / 2], e.colour) << i;
    EXPECT_EQ(b->Pixels16()[0], 0x8410);
  }
  EXPECT_TRUE(GetColorSample(holder, kStyleColorClear, 0, true, &id));
  EXPECT_EQ(id, 2559);
  EXPECT_EQ(holder.Get()->width, 30);
  // A colour that is not in the table is refused.
  EXPECT_FALSE(GetColorSample(holder, 0, 0x1234, false, &id));
  EXPECT_TRUE(GetColorSample(holder, kStyleColorMix, 0, false, &id));
  EXPECT_EQ(id, 2685);
  ASSERT_NE(holder.Get(), nullptr);
  // The mixed sample is drawn as text, so its height follows the font: the height of "Mix" plus 2.
  EXPECT_EQ(holder.Get()->height, PegGetScreen()->TextHeight("Mix", PegGetFont(5)) + 2);
}

}  // namespace
