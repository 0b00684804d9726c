// Fade I/O of the x-y graph window: the slider in the toolbar (the shared
// Fade I/O slider, its page switch locked while it is shown), the picture
// shown at the slider's level, the level kept as an undoable change in
// "SLDR_VAR" with the one before in "OLDS_VAR", and its undo.
#include <cstdint>

#include "apps/pictureplot/picture_plot_module_window.h"
#include "apps/pictureplot/window/picture_plot_graph_window.h"
#include "framework/draw_bracket.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/qv_tabbed_window.h"
#include "guikit/widgets/sliders/qv_slider_row.h"
#include "plot/framework/graphs/graph.h"
#include "plot/graphwindow/picture/graph_fade_level.h"
#include "plot/graphwindow/picture/graph_fade_slider.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

constexpr int32_t kFdPictureUnreadable = 32;

// The toolbar's page switch while the slider is shown.
void LockToolbarPageSwitch(PegThing* toolbar, bool lock) {
  auto* tabs = dynamic_cast<QVTabbedWindow*>(toolbar);
  if (tabs == nullptr) return;
  if (lock) tabs->DisableTabButton();
  else tabs->EnableTabButton();
}

}  // namespace

void PicturePlotGraphModuleWindow::OpenFadeSlider() {
  PegThing* toolbar = Toolbar();
  if (fadeSlider_ != nullptr || toolbar == nullptr || owner_ == nullptr) return;
  DrawBracket bracket(this);
  fadeSlider_ = OpenToolbarFadeSlider(toolbar, owner_->FadeLevel(), &savedToolbarValue_);
  if (fadeSlider_ != nullptr) LockToolbarPageSwitch(toolbar, true);
}

void PicturePlotGraphModuleWindow::CloseFadeSlider(bool apply) {
  if (fadeSlider_ == nullptr) return;
  DrawBracket bracket(this);
  PegThing* toolbar = Toolbar();
  CloseToolbarFadeSlider(fadeSlider_, toolbar, savedToolbarValue_);
  fadeSlider_ = nullptr;
  savedToolbarValue_ = 0;
  // Playback keeps its page switch off.
  if (OwnerWorkState() != 1) LockToolbarPageSwitch(toolbar, false);
  if (toolState_ == 1 || toolState_ == 2) {
    ResetToSelectMode(true);
    SetToolState(0);
    UpdateMenuStates();
  }
  if (!apply || owner_ == nullptr) return;
  const uint32_t level = ReadFadeLevelSetting();
  if (!owner_->PicturePathText().empty()) LoadPicture(level, false);
  owner_->SetFadeLevel(level);
  RedrawGraph();
}

void PicturePlotGraphModuleWindow::FadeValueCommand(uint32_t level) {
  if (owner_ == nullptr) return;
  if (level > 100) level = 100;
  if (owner_->PicturePathText().empty()) {
    owner_->SetFadeLevel(level);
    return;
  }
  if (!LoadPicture(level, false)) shell::ShowErrorBox(kFdPictureUnreadable, 0);
  owner_->SetFadeLevel(level);
  RedrawGraph();
}

void PicturePlotGraphModuleWindow::CommitFadeLevel() {
  if (owner_ == nullptr) return;
  shell::BusyBegin();
  undoKind_ = kPPUndoFade;
  objects_.PurgeRemoved(nullptr);
  objects_.Checkpoint();
  if (geom_ != nullptr) SnapshotView(geom_->GetGraph());
  delete undoGraph_;
  undoGraph_ = nullptr;
  MakeCurrent();
  if (const int32_t code = StoreFadeLevel(owner_->FadeLevel())) shell::ShowErrorBox(code, 0);
}

void PicturePlotGraphModuleWindow::UndoFadeLevel() {
  if (owner_ != nullptr) {
    const uint32_t level = ReadPreviousFadeLevel();
    if (const int32_t code = StoreFadeLevel(level)) shell::ShowErrorBox(code, 0);
    owner_->SetFadeLevel(level);
    if (!owner_->PicturePathText().empty()) LoadPicture(level, false);
    if (fadeSlider_ != nullptr) fadeSlider_->SetValue(static_cast<int16_t>(level), true);
    RedrawGraph();
  }
  MakeCurrent();
}
