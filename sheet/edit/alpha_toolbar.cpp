#include "sheet/edit/alpha_toolbar.h"

#include <algorithm>

#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/title_buttons.h"
#include "matheditor/keyboards/key_grid.h"
#include "matheditor/keyboards/soft_keys.h"
#include "sheet/edit/generated/alpha_toolbar_groups.h"

namespace {

constexpr int16_t kScrollKeyWidth = 20;

}  // namespace

// ---- QVAlphaToolbarPane -----------------------------------------------------------------------

QVAlphaToolbarPane::QVAlphaToolbarPane(const PegRect& rect)
    : QVTabbedPanel(rect, kFramePlain), groupCount_(kAlphaToolbarGroupCount) {
  left_ = new QVCKey(rect, "<", kAlphaScrollKeyId, kKeyStyle);
  right_ = new QVCKey(rect, ">", kAlphaScrollKeyId, kKeyStyle);
  top_ = new QVKeyGrid(nullptr, PegPoint{rect.left, rect.top}, kAlphaToolbarKeysPerRow, 1, 10, 10,
                       QVKeyGrid::kGridStyle);
  bottom_ = new QVKeyGrid(nullptr, PegPoint{rect.left, rect.top}, kAlphaToolbarKeysPerRow, 1, 10, 10,
                          QVKeyGrid::kGridStyle);
  for (PegThing* key : {static_cast<PegThing*>(left_), static_cast<PegThing*>(top_), static_cast<PegThing*>(bottom_),
                        static_cast<PegThing*>(right_)}) {
    // A press leaves the focus where the typing goes.
    key->RemoveStatus(kStatusAcceptsFocus);
    key->AddStatus(kStatusPressKeepsFocus);
    AddChild(key, false);
  }
  // So does a press on the pane between its keys (the pixels the ten equal
  // keys leave over beside the scroll key): the focus the press gave the
  // pane's window took the typing from the edit line.
  RemoveStatus(kStatusAcceptsFocus);
  AddStatus(kStatusPressKeepsFocus);
  Layout();
  ShowGroup(0);
}

void QVAlphaToolbarPane::Layout() {
  const PegRect& c = client;
  const int16_t middle = static_cast<int16_t>(c.top + c.Height() / 2);
  left_->Resize(PegRect::Make(c.left, c.top, static_cast<int16_t>(c.left + kScrollKeyWidth - 1), c.bottom));
  right_->Resize(PegRect::Make(static_cast<int16_t>(c.right - kScrollKeyWidth + 1), c.top, c.right, c.bottom));
  const int16_t keysLeft = static_cast<int16_t>(c.left + kScrollKeyWidth);
  const int16_t keysRight = static_cast<int16_t>(c.right - kScrollKeyWidth);
  // Ten equal keys a row across the room between the scroll keys.
  const auto width = static_cast<uint16_t>(std::max(1, (keysRight - keysLeft) / kAlphaToolbarKeysPerRow));
  for (QVKeyGrid* row : {top_, bottom_}) {
    const int16_t top = row == top_ ? c.top : middle;
    const int16_t bottom = row == top_ ? static_cast<int16_t>(middle - 1) : c.bottom;
    row->CellWidth = width;
    row->CellHeight = static_cast<uint16_t>(std::max(1, bottom - top + 1));
    row->Resize(PegRect::Make(keysLeft, top, static_cast<int16_t>(keysLeft + width * kAlphaToolbarKeysPerRow - 1),
                              bottom));
  }
}

void QVAlphaToolbarPane::Resize(const PegRect& rect) {
  QVTabbedPanel::Resize(rect);
  Layout();
}

void QVAlphaToolbarPane::ShowGroup(int16_t group) {
  firstGroup_ = std::clamp<int16_t>(group, 0, static_cast<int16_t>(std::max<int16_t>(groupCount_ - 1, 0)));
  if (groupCount_ == 0) return;
  top_->SetCharContents(kAlphaToolbarGroups[firstGroup_].top, QVKeyGrid::kLevelNormal);
  bottom_->SetCharContents(kAlphaToolbarGroups[firstGroup_].bottom, QVKeyGrid::kLevelNormal);
  Layout();
  Invalidate();
  Draw();
}

int32_t QVAlphaToolbarPane::HandleMessage(const PegMessage& message) {
  if (message.type == PegSignalType(kAlphaScrollKeyId, kSignalClicked)) {
    if (message.source == left_) ShowGroup(static_cast<int16_t>(firstGroup_ - 1));
    else if (message.source == right_) ShowGroup(static_cast<int16_t>(firstGroup_ + 1));
    return 0;
  }
  return QVTabbedPanel::HandleMessage(message);
}

// ---- QVAlphaToolbar ---------------------------------------------------------------------------

QVAlphaToolbar::QVAlphaToolbar(const PegRect& rect) : QVResizableTabbedWindow(rect) {
  pane_ = new QVAlphaToolbarPane(client);
}

QVAlphaToolbar::~QVAlphaToolbar() {
  // The pane is a child only while it shows, the tab button only while the
  // pages show; the window tree deletes them then.
  if (pane_ != nullptr && pane_->parent != this) delete pane_;
  if (tab_ != nullptr && tab_->parent != this) {
    delete tab_;
    tab_ = nullptr;
  }
}

void QVAlphaToolbar::ShowAlphaPane() {
  if (state_ != -1) return;
  remembered_ = outer;
  state_ = ShownPanel() < 0 ? 0 : ShownPanel();
  HidePanels();
  if (tab_ != nullptr && tab_->parent == this) PegWindow::RemoveChild(tab_, false);
  pane_->Resize(client);
  PegWindow::AddChild(pane_, false);
  Invalidate();
  Draw();
}

void QVAlphaToolbar::ShowPages() {
  if (state_ == -1) return;
  if (pane_->parent == this) PegWindow::RemoveChild(pane_, false);
  if (tab_ != nullptr && tab_->parent == nullptr) PegWindow::AddChild(tab_, false);
  if (remembered_.Width() > 0) Resize(remembered_);
  if (state_ == 1) ShowSecondPanel();
  else ShowFirstPanel();
  state_ = -1;
  EnableTabButton();
  Invalidate();
  Draw();
}

int32_t QVAlphaToolbar::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgResize) {
    const bool showing = state_ != -1;
    const int32_t result = QVResizableTabbedWindow::HandleMessage(message);
    // The panels came back with the new size: the strip takes their place again.
    if (showing) {
      HidePanels();
      pane_->Resize(client);
      if (pane_->parent != this) PegWindow::AddChild(pane_, false);
    } else {
      pane_->Resize(client);
    }
    return result;
  }
  return QVResizableTabbedWindow::HandleMessage(message);
}
