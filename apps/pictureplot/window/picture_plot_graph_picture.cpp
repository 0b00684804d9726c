// The x-y graph window's background picture: the owner's picture or the
// frame of an animated one chosen by the work state, read at the fade
// level, stretched for the LCD-only window modes and handed to the graph;
// the view fitted to the picture's own View Window; the picture read again
// for a new LCD size, and dropped with its stored reference when it has
// become unreadable.
#include <cstdint>
#include <string>

#include "apps/pictureplot/picture_plot_module_window.h"
#include "apps/pictureplot/window/picture_plot_graph_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/screen/peg_bitmap.h"
#include "numbers/engine/bcd_records.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "platform/break_poll.h"
#include "platform/host_display.h"
#include "plot/graphwindow/view_window_record.h"
#include "plot/graphwindow/picture/graph_picture.h"
#include "storage/flash/flash_text.h"
#include "storage/flash/formats/picture_file.h"
#include "storage/memory/main_memory.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

constexpr int32_t kBreakError = 1;
constexpr uint16_t kCmdStop = 3021;

int32_t DownToEven(int32_t v) { return v & ~1; }

// The rows of the graph application's half-height plot area on an LCD of
// this height, for which a picture's stored View Window gives its y range.
int32_t StoredFormRows(int32_t lcdHeight) { return DownToEven((lcdHeight - 107) / 2 - 25); }

// A stored View Window with finite bounds, each minimum below its maximum
// (a picture written without one holds filler bytes).
bool UsableStoredView(const PictureViewWindow& stored) {
  const OBCD& xmin = stored.values[0];
  const OBCD& xmax = stored.values[1];
  const OBCD& ymin = stored.values[4];
  const OBCD& ymax = stored.values[5];
  for (const OBCD* v : {&xmin, &xmax, &ymin, &ymax})
    if (BcdClassify(v) != kBcdClassFinite) return false;
  return ObcdLess(xmin, xmax) != 0 && ObcdLess(ymin, ymax) != 0;
}

}  // namespace

int32_t PicturePlotGraphModuleWindow::PictureFrameToShow() {
  if (owner_ == nullptr || owner_->Animated() == 0) return -1;
  const int32_t state = owner_->GraphWorkState();
  if (state == 1 || state == 3) return frameCounter_;
  // The frame of the next row to plot; the last one once every row is.
  int32_t index = static_cast<int32_t>(owner_->PlottedRows());
  if (index > 0 && index >= owner_->RowCount()) --index;
  plotIndex_ = index;
  return index;
}

PegBitmap* PicturePlotGraphModuleWindow::ReadPicture(uint32_t fadeLevel, PictureViewWindow* stored) {
  const int frame = PictureFrameToShow();
  const std::string path = owner_ != nullptr ? owner_->PicturePathText() : std::string();
  if (path.empty()) return nullptr;
  const int32_t width = platform::LcdWidth(), height = platform::LcdHeight();
  FlashPathSet reader;
  PictureBitmap loaded;
  const PictureRect whole{0, 0, static_cast<int16_t>(width - 1), static_cast<int16_t>(height - 1)};
  if (reader.LoadPictureBitmap(WidenText(path).c_str(), whole, 1, static_cast<int>(fadeLevel), frame, &loaded,
                               stored) != 0)
    return nullptr;
  pictureWidth_ = loaded.width;
  const bool stretch = platform::IsLcdOnlyWindowMode();
  return StretchPictureBitmap(loaded, stretch ? width - 9 : loaded.width, stretch ? height - 127 : loaded.height);
}

bool PicturePlotGraphModuleWindow::LoadPicture(uint32_t fadeLevel, bool fitView) {
  if (owner_ == nullptr) return false;
  SetBackgroundBitmap(nullptr);
  PictureViewWindow stored;
  SetBackgroundBitmap(ReadPicture(fadeLevel, fitView ? &stored : nullptr));
  if (BackgroundBitmap() == nullptr) return false;
  if (!fitView) {
    Resize(outer);
    return true;
  }
  // The picture read for the fit is the frame shown: the first frame is
  // chosen, as the first-frame message would have chosen it.
  if (frameCounter_ == -1) frameCounter_ = 0;
  FitViewToPicture(stored);
  return true;
}

void PicturePlotGraphModuleWindow::FitViewToPicture(const PictureViewWindow& stored) {
  ViewWindowRecord& r = viewWindow_;
  const ViewWindowRecord previous = r;
  if (stored.xLog == 0 && stored.yLog == 0) {
    if (stored.present != 0 && UsableStoredView(stored)) {
      // The graph application's View Window, kept in its half-height form:
      // its dot sizes stay, so that the picture's coordinates lie under the
      // points; the y range is centred over the short window's rows.
      for (int i = 0; i < kViewWindowFieldCount; ++i) r.*kViewWindowFields[i] = stored.values[i];
      // In a landscape LCD-only window, the rows of the screen the picture
      // was taken on.
      const bool takenPortrait = pictureWidth_ <= 320;
      const int32_t rows = platform::IsLcdOnlyWindowMode() && platform::IsLandscapeScreen()
                               ? StoredFormRows(takenPortrait ? 528 : 320)
                               : StoredFormRows(platform::LcdHeight());
      r.ydot = ObcdDivide(ObcdMinus(r.ymax, r.ymin), ObcdFromInt(rows));
      if (!platform::IsLandscapeScreen())
        r.xdot = ObcdDivide(ObcdMinus(r.xmax, r.xmin), ObcdFromInt(DownToEven(platform::LcdWidth() - 11)));
      RecentreViewRange(r.ymin, r.ymax, r.ydot, DownToEven((platform::LcdHeight() - 107) / 2 - 1) / 2);
    }
  } else {
    // A logarithmic axis cannot be shown: the initial view.
    LoadViewWindowPreset(r, kPresetInitial);
    LoadTThetaPreset(r);
    CentreYRange(r, true, false);
  }
  if (tall_ != 0) CentreYRange(r, false, true);
  // A view the drawing area refuses leaves the record as it was.
  if (geom_ != nullptr && !geom_->SetWorldRect(OBCDRect(r.xmin, r.ymin, r.xmax, r.ymax))) r = previous;
}

void PicturePlotGraphModuleWindow::ReloadPictureForSize() {
  if (owner_ == nullptr || backgroundBitmap_ == nullptr || !IsVisible() || !platform::IsLcdWindowMode()) return;
  // The stretched picture already has the size of this LCD.
  if (backgroundBitmap_->width == platform::LcdWidth() - 9 && backgroundBitmap_->height == platform::LcdHeight() - 127)
    return;
  PegBitmap* again = ReadPicture(owner_->FadeLevel(), nullptr);
  if (again == nullptr) {
    DropVanishedPicture();
    return;
  }
  SetBackgroundBitmap(again);
}

void PicturePlotGraphModuleWindow::DropVanishedPicture() {
  SetBackgroundBitmap(nullptr);
  if (owner_ == nullptr) return;
  // The stored reference goes when it names this picture.
  std::string folder, file;
  ReadPictureSetting(&folder, &file);
  if (!file.empty() && GraphPicturePath(folder, file) == WidenText(owner_->PicturePathText())) {
    McsDeleteItem("system", "PICT_FLD");
    McsDeleteItem("system", "PICT_FIL");
  }
  owner_->SetPicturePathText("");
  // The picture's blocks go too; the user's points stay, and a sheet sized
  // by the frames gets the rows of a still plot.
  owner_->FreePictureBuffers();
  owner_->SetPicturePresent(0);
  if (owner_->Animated() != 0 && owner_->RowCount() == owner_->FrameCount())
    owner_->SetRowCount(kPicturePlotDefaultRows);
  owner_->SetAnimated(0);
  owner_->SetFrameCount(0);
}

void PicturePlotGraphModuleWindow::LoadFrame() {
  if (owner_ == nullptr) return;
  if (platform::PollCalculationBreak() != 0) {
    shell::ShowErrorBox(kBreakError, 0);
    return;
  }
  const int32_t state = owner_->GraphWorkState();
  const bool framewise = owner_->Animated() != 0 && (state == 1 || state == 3);
  if (!LoadPicture(owner_->FadeLevel(), false)) {
    // The picture cannot be read (any more): the graph goes on without it,
    // and playback or plot editing ends.
    DropVanishedPicture();
    if (framewise)
      if (PegMessageQueue* queue = PegGetMessageQueue())
        queue->Push(PegMessage(PegSignalType(kCmdStop, kSignalClicked), this, this));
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
