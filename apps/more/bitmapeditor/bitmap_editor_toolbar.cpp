// The bitmap editor's tool bar: the mode, tool and fill drop-downs, the line
// width and colour buttons and the Clear All, Cut, Copy and Paste buttons,
// the floating tool bar's items, and keeping all of them in step with the
// view.
#include "apps/more/bitmapeditor/bitmap_editor_toolbar.h"

#include <initializer_list>
#include <vector>

#include "apps/more/bitmapeditor/bitmap_editor_artwork.h"
#include "apps/more/bitmapeditor/bitmap_editor_module.h"
#include "framework/controls/qv_multi_button.h"
#include "framework/qv_window.h"
#include "guikit/widgets/buttons/bitmap_button.h"

namespace {

constexpr uint16_t kToolbarButtonStyle = 0x8000;
constexpr uint8_t kToolbarButtonType = 12;

// A table of the ids' pictures ending with the button's own id; built once.
const QVDropDownItem* Table(std::vector<QVDropDownItem>& table, std::initializer_list<uint16_t> ids, uint16_t own) {
  // Each caller passes its own static vector, filled on the first call and not changed afterwards,
  // so the returned pointer stays valid for the buttons that keep using it.
  if (table.empty()) {
    for (uint16_t id : ids) table.push_back({BitmapEditorPicture(id), id});
    table.push_back({nullptr, own});
  }
  return table.data();
}

// A QVWindow bar takes the button through AppendButton; a bar of another type gets it as a plain
// child.
void Append(PegThing* toolbar, PegThing* button) {
  if (auto* bar = dynamic_cast<QVWindow*>(toolbar)) {
    bar->AppendButton(button, false);
  } else {
    toolbar->AddChild(button, false);
  }
}

// The modes for which SyncToolbar greys out the fill button.
bool Disables(int32_t mode) {
  return mode == kBitmapModePencil || mode == kBitmapModeEraser || mode == kBitmapModeLine ||
         mode == kBitmapModeVector || mode == kBitmapModeHVLine || mode == kBitmapModeText;
}

// These shapes are filled through the colour record, which carries a fill colour but no pattern,
// so they are offered white, black and outline. Rectangles and squares go through FillRectPattern
// and get the full table.
bool TakesShortFills(int32_t mode) {
  return mode == kBitmapModePolygon || mode == kBitmapModeEllipse || mode == kBitmapModeCircle;
}

}  // namespace

const QVDropDownItem* BitmapModeItems() {
  static std::vector<QVDropDownItem> t;
  return Table(t, {kBitmapModeSelect, kBitmapModePan, kBitmapZoomIn, kBitmapZoomOut}, kBitmapModeDropDown);
}

const QVDropDownItem* BitmapToolItems() {
  static std::vector<QVDropDownItem> t;
  return Table(t,
               {kBitmapModePencil, kBitmapModeEraser, kBitmapModeLine, kBitmapModeVector, kBitmapModeHVLine,
                kBitmapModePolygon, kBitmapModeRectangle, kBitmapModeSquare, kBitmapModeEllipse, kBitmapModeCircle,
                kBitmapModeText},
               kBitmapToolDropDown);
}

const QVDropDownItem* BitmapLineWidthItems() {
  static std::vector<QVDropDownItem> t;
  // The ids follow the button's own, 2266, so that id minus 2266 is the width: 2268 stands for 2.
  return Table(t, {2267, 2268, 2269, 2270}, kBitmapLineWidthButton);
}

const QVDropDownItem* BitmapColourItems() {
  static std::vector<QVDropDownItem> t;
  return Table(t, {kBitmapColourBlack, kBitmapColourWhite}, kBitmapColourButton);
}

const QVDropDownItem* BitmapFillItems() {
  static std::vector<QVDropDownItem> t;
  // In the order of the patterns: the view takes id minus 2275 as the pattern index, so 2278 is
  // pattern 3.
  return Table(t, {2275, 2276, 2277, 2278, 2279, 2280, 2281, 2282, 2283, 2284}, kBitmapFillButton);
}

const QVDropDownItem* BitmapShortFillItems() {
  static std::vector<QVDropDownItem> t;
  return Table(t, {kBitmapFillWhite, kBitmapFillBlack, kBitmapFillOutline}, kBitmapFillButton);
}

const QVDropDownItem* BitmapFloatingItems() {
  static std::vector<QVDropDownItem> t;
  // The entries of the mode and the tool tables together, so that one SelectById call can find any
  // mode.
  return Table(t,
               {kBitmapModeSelect, kBitmapModePan, kBitmapZoomIn, kBitmapZoomOut, kBitmapModePencil, kBitmapModeEraser,
                kBitmapModeLine, kBitmapModeVector, kBitmapModeHVLine, kBitmapModePolygon, kBitmapModeRectangle,
                kBitmapModeSquare, kBitmapModeEllipse, kBitmapModeCircle, kBitmapModeText},
               kBitmapToolDropDown);
}

void BitmapEditorModule::FillToolbar() {
  PegThing* toolbar = Toolbar();
  // Filled already: the frame set the window up again with the same bar.
  if (toolbar == nullptr || (modeButton_ != nullptr && toolbar->IsAncestorOf(modeButton_))) return;
  PegRect rect = GetToolbarButtonRect();
  // The five setting buttons are kept in members for SyncToolbar. Each gets a rectangle from a
  // fresh GetToolbarButtonRect call, and the order of the calls to Append is the order on the bar.
  modeButton_ = new QVDropDownButton(rect, BitmapModeItems(), 2, 1, 1, kToolbarButtonStyle);
  Append(toolbar, modeButton_);
  rect = GetToolbarButtonRect();
  toolButton_ = new QVDropDownButton(rect, BitmapToolItems(), 2, 1, 1, kToolbarButtonStyle);
  Append(toolbar, toolButton_);
  widthButton_ = new QVMultiButton(GetToolbarButtonRect(), BitmapLineWidthItems(), kToolbarButtonStyle, false);
  Append(toolbar, widthButton_);
  colourButton_ = new QVMultiButton(GetToolbarButtonRect(), BitmapColourItems(), kToolbarButtonStyle, false);
  Append(toolbar, colourButton_);
  rect = GetToolbarButtonRect();
  fillButton_ = new QVDropDownButton(rect, BitmapFillItems(), 2, 1, 1, kToolbarButtonStyle);
  Append(toolbar, fillButton_);
  // These four send commands and show no setting, so no pointer to them is kept.
  for (uint16_t id : {kBitmapClearAll, kBitmapCut, kBitmapCopy, kBitmapPaste}) {
    Append(toolbar, new PegBitmapButton(GetToolbarButtonRect(), BitmapEditorPicture(id), id, kToolbarButtonStyle,
                                        kToolbarButtonType, true));
  }
  // Comes last, because it uses all five setting buttons once modeButton_ is set.
  SyncToolbar();
}

void BitmapEditorModule::DetachFromFrame() {
  // Forgotten before the base class detaches the bar. With modeButton_ null, SyncToolbar leaves
  // the buttons alone and FillToolbar will fill the next bar.
  modeButton_ = toolButton_ = fillButton_ = nullptr;
  widthButton_ = colourButton_ = nullptr;
  QVModuleWindow::DetachFromFrame();
}

void BitmapEditorModule::SyncToolbar() {
  // Also while the window is not shown yet: its tool bar is filled before.
  if (view_ == nullptr) return;
  const int32_t mode = view_->CurrentModeId();
  const uint16_t id = static_cast<uint16_t>(mode);
  // Handled before the checks on the tool bar, so the floating one is kept in step even when there
  // is no other.
  if (QVFloatToolbar* bar = floating_.Get()) bar->SelectById(id);
  // The buttons exist while the toolbar does.
  PegThing* toolbar = Toolbar();
  // modeButton_ stands for all five pointers, which are set together and cleared together.
  if (toolbar == nullptr || modeButton_ == nullptr) return;
  // Both drop-downs get the id, although a mode is listed in just one of their tables: Pan in the
  // modes, Pencil in the tools.
  toolButton_->SelectItemById(id, false);
  modeButton_->SelectItemById(id, false);
  if (Disables(mode)) {
    fillButton_->Disable();
  } else {
    const bool vanished = fillButton_->SetItems(TakesShortFills(mode) ? BitmapShortFillItems() : BitmapFillItems(),
                                                fillButton_->Columns(), fillButton_->Orientation());
    // White is the fallback because it is in both tables. A pattern such as 2280, picked for a
    // rectangle, is not on offer for a circle.
    if (vanished) view_->SetFillById(kBitmapFillWhite);
    fillButton_->Enable();
  }
  // The view holds the settings; the buttons are set from it and not the other way round.
  widthButton_->SelectById(view_->LineWidthId());
  colourButton_->SelectById(view_->ColourId());
}
