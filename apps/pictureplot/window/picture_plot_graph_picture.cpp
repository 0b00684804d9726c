// The x-y graph window's background picture: the owner's picture or the
// frame of an animated one chosen by the work state, read at the fade
// level, stretched for the LCD-only window modes and handed to the graph.
#include <cstdint>
#include <string>

#include "apps/pictureplot/picture_plot_module_window.h"
#include "apps/pictureplot/window/picture_plot_graph_window.h"
#include "platform/break_poll.h"
#include "platform/host_display.h"
#include "plot/graphwindow/picture/graph_picture.h"
#include "storage/flash/flash_text.h"
#include "storage/flash/picture_file.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

constexpr int32_t kBreakError = 1;

}  // namespace

bool PicturePlotGraphModuleWindow::LoadPicture(uint32_t fadeLevel, bool) {
  if (owner_ == nullptr) return false;
  SetBackgroundBitmap(nullptr);
  int frame = -1;
  if (owner_->animated != 0) {
    const int32_t state = owner_->graphWorkState;
    if (state == 1 || state == 3) {
      frame = frameCounter_;
    } else {
      // The frame of the next row to plot; the last one once every row is.
      int32_t index = static_cast<int32_t>(owner_->plottedRows);
      if (index > 0 && index >= owner_->rowCount) --index;
      plotIndex_ = index;
      frame = index;
    }
  }
  const std::string path = owner_->PicturePathText();
  if (path.empty()) return false;
  const int32_t width = platform::LcdWidth(), height = platform::LcdHeight();
  FlashPathSet reader;
  PictureBitmap loaded;
  const PictureRect whole{0, 0, static_cast<int16_t>(width - 1), static_cast<int16_t>(height - 1)};
  if (reader.LoadPictureBitmap(WidenText(path).c_str(), whole, 1, static_cast<int>(fadeLevel), frame, &loaded,
                               nullptr) != 0)
    return false;
  const bool stretch = platform::IsLcdOnlyWindowMode();
  SetBackgroundBitmap(StretchPictureBitmap(loaded, stretch ? width - 9 : loaded.width,
                                           stretch ? height - 127 : loaded.height));
  if (BackgroundBitmap() == nullptr) return false;
  Resize(outer);
  return true;
}

void PicturePlotGraphModuleWindow::LoadFrame() {
  if (owner_ == nullptr) return;
  if (platform::PollCalculationBreak() != 0) {
    shell::ShowErrorBox(kBreakError, 0);
    return;
  }
  const int32_t state = owner_->graphWorkState;
  const bool framewise = owner_->animated != 0 && (state == 1 || state == 3);
  if (!LoadPicture(owner_->fadeLevel, false)) {
    // The picture cannot be read (any more): the graph goes on without it.
    SetBackgroundBitmap(nullptr);
    RedrawGraph();
    return;
  }
  // Playback and plot editing show the point of the frame's row alone.
  if (framewise) PlotRows(frameCounter_ + 1, frameCounter_ + 1);
  shell::BusyBegin();
  if (geom_ != nullptr)
    geom_->SetWorldRect(OBCDRect(viewWindow_.xmin, viewWindow_.ymin, viewWindow_.xmax, viewWindow_.ymax));
  RedrawGraph();
  if (framewise) AdvancePlayback();
}
