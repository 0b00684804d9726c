// The graph window's small services: the value fields, the sketch prompt
// field and the title boxes over the bitmap window, the text line emptied,
// the Fade I/O slider closed, the drag threshold and the trace cursor's hit
// test.
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "framework/controls/qv_resizable_line_edit.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_thing.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/picture/graph_fade_slider.h"

namespace {

constexpr uint16_t kValueFieldStyle = 0xA040;
constexpr int32_t kTraceHitColumns = 10;
constexpr int32_t kDragThreshold = 10;

// The field in its slot made on first use over the rectangle and added to
// the bitmap window; an existing one only gets the text.
PegPrompt* ShowField(PegPrompt*& slot, GraphBitmapWindow* bitmap, const PegRect& rect, const char* text,
                     bool atEnd = false) {
  if (slot == nullptr) {
    slot = CreateGraphValuePrompt(rect, text, kGraphValueFieldId, kValueFieldStyle);
    if (slot == nullptr) return nullptr;
    if (bitmap != nullptr && atEnd) bitmap->AddChildToEnd(slot, true);
    else if (bitmap != nullptr) bitmap->AddChild(slot, true);
  } else {
    slot->SetText(text);
  }
  slot->Invalidate();
  slot->Draw();
  return slot;
}

// Drops the slot's field; with redraw false its parent is left undrawn.
void DropField(PegPrompt*& slot, bool redraw = true) {
  if (slot == nullptr) return;
  if (PegThing* parent = slot->parent) {
    if (PegPresentationManager* manager = PegGetPresentationManager()) manager->ForgetPointerObject(slot);
    parent->Destroy(slot, redraw);
  } else {
    delete slot;
  }
  slot = nullptr;
}

// The fields of the slots dropped, and each parent that lost a shown one
// drawn once afterwards, in the order they lost their first: a draw for
// each field would repaint the parent (all the bitmap window's layers) once
// a field, and the last of those draws, with every field gone, is what
// stays on the screen.
void DropFields(std::initializer_list<PegPrompt**> slots) {
  std::vector<PegThing*> parents;
  for (PegPrompt** slot : slots) {
    PegPrompt* field = *slot;
    PegThing* parent = field != nullptr ? field->parent : nullptr;
    const bool shown = parent != nullptr && field->IsVisible();
    if (shown && std::find(parents.begin(), parents.end(), parent) == parents.end()) parents.push_back(parent);
    DropField(*slot, false);
  }
  for (PegThing* parent : parents) parent->Draw();
}

}  // namespace

void GraphWindow::ShowWideValueText(const char* text) {
  if (bitmap_ == nullptr) return;
  const PegRect& b = bitmap_->outer;
  ShowField(valueFields_[3], bitmap_, PegRect::Make(b.left, b.bottom - 33, b.right, b.bottom - 17), text);
  valueFieldLayout_ = 1;
}

void GraphWindow::ShowValueField(int slot, const PegRect& rect, const char* text, uint16_t id) {
  if (bitmap_ == nullptr || slot < 0 || slot > 3) return;
  const bool made = valueFields_[slot] == nullptr;
  if (PegPrompt* field = ShowField(valueFields_[slot], bitmap_, rect, text))
    if (made) field->id = id;
  if (slot == 3) valueFieldLayout_ = 1;
}

void GraphWindow::ShowExtraFieldText(const char* text) {
  if (bitmap_ == nullptr) return;
  const PegRect& b = bitmap_->outer;
  ShowField(extraField_, bitmap_, PegRect::Make(b.left, b.bottom - 63, b.right, b.bottom - 17), text);
  extraFieldPlacement_ = 1;
}

void GraphWindow::LayOutValueFields() {
  if (bitmap_ == nullptr) return;
  // The fields sit in the bottom rows of the bitmap window: values 1 and 2
  // in its last 17 rows, 3 and 4 above them, the sketch name above those.
  const PegRect& b = bitmap_->outer;
  const int32_t centre = (b.left + b.right) / 2;
  const GraphPointState* point = engine_ != nullptr ? engine_->Point() : nullptr;
  // The integrals leave room for the area symbol before the second value,
  // also when a finished one left its fields on the graph (the symbol
  // shown again then).
  const uint32_t last = engine_ != nullptr ? engine_->LastAnalysisCommand() : 0;
  const bool kept = point == nullptr && valueFields_[1] != nullptr && last >= 3213 && last <= 3218;
  if (kept) engine_->PlaceAreaSymbol();
  const bool areaValue = kept || (point != nullptr && (point->command == 3213 || point->command == 3216));
  const int32_t fourthLeft = valueFieldLayout_ == 0 ? centre + 14 : b.left;
  const PegRect rects[4] = {PegRect::Make(b.left + 1, b.bottom - 16, centre, b.bottom),
                            PegRect::Make(centre + (areaValue ? 36 : 14), b.bottom - 16, b.right, b.bottom),
                            PegRect::Make(b.left + 1, b.bottom - 33, centre, b.bottom - 17),
                            PegRect::Make(fourthLeft, b.bottom - 33, b.right, b.bottom - 17)};
  for (int slot = 0; slot < 4; ++slot)
    if (valueFields_[slot] != nullptr) valueFields_[slot]->Resize(rects[slot]);
  if (extraField_ != nullptr)
    extraField_->Resize(PegRect::Make(extraFieldPlacement_ == 0 ? centre + 14 : b.left, b.bottom - 63, b.right,
                                      b.bottom - 17));
}

void GraphWindow::ShowTitleText(const char* text, uint16_t colour) { ShowTitleBox(0, text, colour); }

void GraphWindow::ShowSecondTitleText(const char* text, uint16_t colour) { ShowTitleBox(1, text, colour); }

void GraphWindow::ShowTitleBox(int slot, const char* text, uint16_t colour) {
  if (bitmap_ == nullptr) return;
  // The second box 18 rows below the first.
  const PegRect& b = bitmap_->outer;
  const int top = b.top + 2 + 18 * slot;
  if (PegPrompt* box = ShowField(titleBoxes_[slot], bitmap_, PegRect::Make(b.left + 1, top, b.right - 1, top + 20), text, true)) {
    box->SetColor(0, colour);
    box->Draw();
  }
}

void GraphWindow::RemoveValueFields() {
  DropFields({&valueFields_[0], &valueFields_[1], &valueFields_[2], &valueFields_[3], &extraField_});
  valueFieldLayout_ = 0;
  extraFieldPlacement_ = 0;
}

void GraphWindow::RemoveTitleBoxes() {
  for (PegPrompt*& box : titleBoxes_) DropField(box);
}

void GraphWindow::ClearTextLine() { ShowTextLineText(""); }

void GraphWindow::ShowTextLineText(const char* text) {
  if (textLine_ == nullptr) return;
  textLine_->SetText(text);
  textLine_->Invalidate();
  textLine_->Draw();
}

void GraphWindow::CloseFadeSlider() {
  if (fadeSlider_ == nullptr) return;
  CloseToolbarFadeSlider(fadeSlider_, Toolbar(), savedToolbarValue_);
  fadeSlider_ = nullptr;
  savedToolbarValue_ = 0;
  SetFocusTarget(bitmap_);
}

bool GraphWindow::IsDragBeyondThreshold() const {
  const int16_t dx = static_cast<int16_t>(pointerCurrent_.x - pointerStart_.x);
  const int16_t dy = static_cast<int16_t>(pointerCurrent_.y - pointerStart_.y);
  return std::abs(dx) >= kDragThreshold || std::abs(dy) >= kDragThreshold;
}

bool GraphWindow::HitsTraceCursorColumn(const PegPoint& cursor, int32_t x, int32_t) {
  if (state_ != 5 || engine_ == nullptr) return false;
  const PlotArea& area = engine_->Area();
  const int32_t column = std::clamp<int32_t>(cursor.x - 4, area.left, std::max(area.left, area.right));
  tracePointerOffset_ = x - column;
  return tracePointerOffset_ >= -kTraceHitColumns && tracePointerOffset_ <= kTraceHitColumns;
}
