// The list editor's width button is labelled by the number of columns the
// grid shows at that width (not by the cell width in pixels), for each of
// the three widths the button steps through.
#include "host/calculator_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/main/main_application.h"
#include "apps/statistics/listeditor/list_editor_grid.h"
#include "apps/statistics/listeditor/list_editor_window.h"
#include "apps/statistics/statistics_application.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/qv_multi_button.h"
#include "framework/controls/toolbar_label_picture.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/screen/peg_bitmap.h"
#include "system/applications.h"
#include "testing/flash_home.h"

namespace {

// What the width button showed and the columns the grid showed, per press.
std::vector<std::string> g_labelsSeen;
std::vector<int> g_columnsSeen;

std::string Bits(const PegBitmap* b) {
  return b == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(b->data), ((b->width + 7) / 8) * b->height);
}

// The label among the candidates whose picture the button shows.
std::string LabelOf(const PegBitmap* shown) {
  for (const char* label : {"2COL", "3COL", "4COL", "109", "73", "53"})
    if (Bits(ToolbarLabelPicture(label)) == Bits(shown)) return label;
  return "?";
}

void LaunchAndStepTheWidths(PegPresentationManager* manager) {
  LaunchStatisticsApplication(manager);
  QVMainFrame* frame = GetMainFrame();
  auto* editor = frame != nullptr ? dynamic_cast<ListEditorWindowMW*>(frame->ActiveWindow()) : nullptr;
  if (editor == nullptr || editor->FormatButton() == nullptr) return;
  for (int press = 0; press < 3; ++press) {
    g_labelsSeen.push_back(LabelOf(editor->FormatButton()->GetBitmap()));
    g_columnsSeen.push_back(editor->Grid() != nullptr ? editor->Grid()->VisibleColumns() : -1);
    editor->FormatButton()->SendSignal(kSignalClicked);
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->DispatchPending();
  }
}

TEST(ListEditorWidthLabel, TheLabelNamesTheColumnsShown) {
  qvtesting::FlashHome fresh;
  shell::ResetApplications();
  RegisterMainApplication();
  RegisterStatisticsApplication();
  g_labelsSeen.clear();
  g_columnsSeen.clear();
  RunHeadlessScript({}, fresh.Outside(""), LaunchAndStepTheWidths, nullptr);
  shell::ResetApplications();
  ASSERT_EQ(g_labelsSeen.size(), 3u);
  for (size_t i = 0; i < g_labelsSeen.size(); ++i)
    EXPECT_EQ(g_labelsSeen[i], std::to_string(g_columnsSeen[i]) + "COL") << "press " << i;
}

}  // namespace
