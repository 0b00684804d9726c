/*
 * Shows the periodic table as a scrollable window with one current element and an optional
 * highlighted series. Keys, pointer presses and commands arrive in HandleMessage, which changes
 * current_, series_ or large_ and then redraws. Update sits between a change of element and the
 * redraw: it refreshes the weight used for storing and a detail window beside the table. Drawing
 * and hit testing both depend on CurrentLayout and the scroll offsets, so cells and hit areas stay
 * aligned. Two empty prompts serve as extent markers and are children only in landscape or in the
 * large view.
 */
#include "apps/more/elemora/periodic_table_window.h"

#include "apps/more/elemora/element_data.h"
#include "apps/more/elemora/element_detail_window.h"
#include "apps/more/elemora/elemora_application.h"
#include "apps/more/elemora/elemora_ids.h"
#include "apps/more/elemora/search_dialog.h"
#include "apps/more/elemora/store_dialog.h"
#include "framework/draw_bracket.h"
#include "guikit/widgets/lists/scroll_bars.h"
#include "framework/framework_services.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/qv_multi_button.h"
#include "framework/qv_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "platform/host_display.h"
#include "system/messages.h"

namespace elemora {

namespace {

// count says how many of the three rectangles of each layout are used; the others are zero and
// must not be drawn. A count of 3 also makes DrawSeries join the first two into one stepped
// outline.
struct SeriesRects {
  uint16_t series;
  int count;
  PegRect rects[3][3];  // by layout: normal portrait, normal landscape, large
};

constexpr PegRect R(int l, int t, int r, int b) {
  return PegRect{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(r), static_cast<int16_t>(b)};
}

// The first index of rects is the value of Layout. Where count is 3, the first rectangle's bottom
// must equal the second's top (107 in normal portrait), or the line joining them slants.
const SeriesRects kSeriesRects[] = {
    {kCmdSeriesTransition, 3,
     {{R(44, 71, 212, 107), R(61, 107, 212, 145), R(61, 151, 315, 188)},
      {R(66, 71, 334, 107), R(93, 107, 334, 145), R(93, 154, 497, 191)},
      {R(116, 112, 593, 173), R(164, 173, 593, 237), R(164, 244, 883, 307)}}},
    {kCmdSeriesNoble, 1, {{R(299, 14, 315, 127)}, {R(471, 14, 497, 127)}, {R(836, 16, 883, 207)}}},
    {kCmdSeriesAlkali, 1, {{R(10, 33, 26, 146)}, {R(12, 33, 38, 146)}, {R(20, 48, 67, 239)}}},
    {kCmdSeriesAlkalineEarth, 1, {{R(27, 33, 43, 146)}, {R(39, 33, 65, 146)}, {R(68, 48, 115, 239)}}},
    {kCmdSeriesRareEarth, 2,
     {{R(44, 71, 60, 108), R(61, 151, 315, 169)},
      {R(66, 71, 92, 108), R(93, 154, 497, 172)},
      {R(116, 112, 163, 175), R(164, 244, 883, 275)}}},
    {kCmdSeriesHalogen, 1, {{R(282, 33, 298, 127)}, {R(444, 33, 470, 127)}, {R(788, 48, 835, 207)}}},
};

// Null for kCmdPeriodicTable, which stands for no series; DrawSeries then draws nothing.
const SeriesRects* FindSeries(uint16_t series) {
  for (const SeriesRects& s : kSeriesRects)
    if (s.series == series) return &s;
  return nullptr;
}

// The extent markers' rectangles, shared by every table window.
PegRect& MarkerARect() {
  static PegRect rect = R(10, 269, 10, 286);
  return rect;
}
PegRect& MarkerBRect() {
  static PegRect rect = R(884, 373, 884, 395);
  return rect;
}

PegPrompt* NewMarker(const PegRect& rect) {
  PegPromptLook look;
  look.shadow_colour = kTitleShadow;
  auto* marker = new PegPrompt(rect, "", 0, 0x4041, look);
  marker->RemoveStatus(kStatusAcceptsFocus);
  return marker;
}


PegColor Ink(uint16_t colour) {
  PegColor c;
  c.fore = colour;
  c.back = colour;
  return c;
}

// The menu bar, each list in its display order (the kit's menus are built
// from the tables in order).
const PegMenuDescription kSeriesMenu[] = {
    {nullptr, 3183, kCmdSeriesTransition, kMenuEnabled, nullptr},
    {nullptr, 3089, kCmdSeriesNoble, kMenuEnabled, nullptr},
    {nullptr, 3087, kCmdSeriesAlkali, kMenuEnabled, nullptr},
    {nullptr, 3088, kCmdSeriesAlkalineEarth, kMenuEnabled, nullptr},
    {nullptr, 3090, kCmdSeriesRareEarth, kMenuEnabled, nullptr},
    {nullptr, 3086, kCmdSeriesHalogen, kMenuEnabled, nullptr},
    {nullptr, -1, 0, 0, nullptr},
};
// A text id of -1 has two uses here: with kMenuSeparator it is a dividing line, with flags 0 it
// ends the list. Deselecting sends kCmdPeriodicTable, the value that also means no series.
const PegMenuDescription kViewMenu[] = {
    {nullptr, kMsgTextLarge, kCmdLarge, kMenuEnabled, nullptr},
    {nullptr, kMsgTextNormal, kCmdNormal, kMenuEnabled, nullptr},
    {nullptr, -1, 0, kMenuSeparator, nullptr},
    {nullptr, kMsgTextSelectSeries, 0, kMenuEnabled, kSeriesMenu},
    {nullptr, kMsgTextDeselectSeries, kCmdPeriodicTable, kMenuEnabled, nullptr},
    {nullptr, kMsgTextSearch, kCmdSearch, kMenuEnabled, nullptr},
    {nullptr, -1, 0, 0, nullptr},
};
const PegMenuDescription kEditMenu[] = {
    {nullptr, kMsgTextStore, kCmdStore, kMenuEnabled, nullptr},
    {nullptr, -1, 0, 0, nullptr},
};
const PegMenuDescription kTableMenuBar[] = {
    {nullptr, kMsgTextEdit, 0, kMenuEnabled, kEditMenu},
    {nullptr, kMsgTextView, 0, kMenuEnabled, kViewMenu},
    {nullptr, -1, 0, 0, nullptr},
};

// The series drop-down's items: no series, the six series, then the group id.
const QVDropDownItem* SeriesItems() {
  static QVDropDownItem items[8];
  if (items[0].bitmap == nullptr) {
    items[0] = {IconPicture(Icon::kTable), kCmdPeriodicTable};
    const Icon icons[6] = {Icon::kTransition, Icon::kNoble, Icon::kAlkali, Icon::kAlkalineEarth, Icon::kRareEarth,
                           Icon::kHalogen};
    // Relies on the six series ids being consecutive and in the order of icons: i = 2 puts the
    // alkali picture and 3007 + 2 = 3009, the alkali command, into items[3].
    for (int i = 0; i < 6; ++i) items[i + 1] = {IconPicture(icons[i]), static_cast<uint16_t>(kCmdSeriesTransition + i)};
    items[7] = {nullptr, kCmdSeriesGroup};
  }
  return items;
}

const QVDropDownItem* ZoomItems() {
  // large_ is passed to SetIndex as it stands, so normal has to be item 0 and large item 1.
  static QVDropDownItem items[3];
  if (items[0].bitmap == nullptr) {
    items[0] = {IconPicture(Icon::kNormal), kCmdNormal};
    items[1] = {IconPicture(Icon::kLarge), kCmdLarge};
    items[2] = {nullptr, 0};
  }
  return items;
}

}  // namespace

// The text ids repeat those of kSeriesMenu and have to change with them. On 0 Draw leaves out the
// legend and Dump its legend line.
int32_t SeriesNameMessage(uint16_t series) {
  switch (series) {
    case kCmdSeriesTransition: return 3183;
    case kCmdSeriesNoble: return 3089;
    case kCmdSeriesAlkali: return 3087;
    case kCmdSeriesAlkalineEarth: return 3088;
    case kCmdSeriesRareEarth: return 3090;
    case kCmdSeriesHalogen: return 3086;
    default: return 0;
  }
}

ElemoraModuleWindow::ElemoraModuleWindow(QVMainFrame* frame, const PegRect& rect)
    : QVModuleWindow(rect, nullptr, nullptr, frame) {
  type_code = kTableWindowKind;
  SetScrollMode(kScrollVAuto | kScrollHAuto);
  markerA_ = NewMarker(MarkerARect());
  markerB_ = NewMarker(MarkerBRect());
  // Recorded in landscapeMarker_ so that the first Resize does not add marker A a second time.
  // Marker B joins the window only through SetLarge.
  if (platform::IsLandscapeScreen()) {
    AddChild(markerA_, false);
    landscapeMarker_ = 1;
  }
}

ElemoraModuleWindow::~ElemoraModuleWindow() {
  // A marker that is a child goes with the window.
  if (markerB_ != nullptr && markerB_->parent == nullptr) delete markerB_;
  if (markerA_ != nullptr && markerA_->parent == nullptr) delete markerA_;
}

const PegMenuDescription* ElemoraModuleWindow::GetMenuDescription() { return kTableMenuBar; }

void ElemoraModuleWindow::FillToolbar() {
  PegThing* toolbar = Toolbar();
  // A second call for the same tool bar ends here, so the buttons are not added twice.
  if (toolbar == nullptr || (seriesButton_ != nullptr && toolbar->IsAncestorOf(seriesButton_))) return;
  AddToolbarIcon(this, Icon::kDetail, kCmdDetail);
  PegRect rect = GetToolbarButtonRect();
  seriesButton_ = new QVDropDownButton(rect, SeriesItems(), 2, 1, 1, 0x8000);
  seriesButton_->SelectItemById(series_, false);
  AppendToToolbar(toolbar, seriesButton_);
  zoomButton_ = new QVMultiButton(GetToolbarButtonRect(), ZoomItems(), 0x8000, false);
  zoomButton_->SetIndex(large_);
  AppendToToolbar(toolbar, zoomButton_);
  AddToolbarIcon(this, Icon::kSearch, kCmdSearch);
  AddToolbarIcon(this, Icon::kStore, kCmdStore);
}

void ElemoraModuleWindow::DetachFromFrame() {
  // SetSeries and SetLarge leave a null button alone and FillToolbar builds new ones, so clearing
  // both pointers keeps the window from reaching for buttons of a tool bar it has left.
  seriesButton_ = nullptr;
  zoomButton_ = nullptr;
  QVModuleWindow::DetachFromFrame();
}

Layout ElemoraModuleWindow::CurrentLayout() const {
  if (large_ != 0) return Layout::kLarge;
  return platform::IsLandscapeScreen() ? Layout::kNormalLandscape : Layout::kNormalPortrait;
}

// Pixels by which the table is shifted left, counted from the bar's minimum. Without a horizontal
// bar nothing is scrolled and the answer is 0.
int16_t ElemoraModuleWindow::ScrollX() const {
  if (HScrollBar() == nullptr) return 0;
  PegScrollInfo info;
  const_cast<ElemoraModuleWindow*>(this)->GetHScrollInfo(info);
  return static_cast<int16_t>(info.current - info.minimum);
}

int16_t ElemoraModuleWindow::ScrollY() const {
  if (VScrollBar() == nullptr) return 0;
  PegScrollInfo info;
  const_cast<ElemoraModuleWindow*>(this)->GetVScrollInfo(info);
  return static_cast<int16_t>(info.current - info.minimum);
}

// Screen rectangle of a grid cell, which may lie outside the window when scrolled. In normal
// portrait, unscrolled and with the window's corner at 0, 0, column 1 of row 7 has x = 17 and y =
// 7 * 19 + 4 = 137, so it covers 25, 152 to 39, 168.
PegRect ElemoraModuleWindow::CellRect(int column, int row) const {
  const LayoutGeometry& g = GeometryOf(CurrentLayout());
  const int x = outer.left - ScrollX() + column * g.column_step;
  const int y = outer.top - ScrollY() + row * g.row_step + (row >= 7 ? FBlockGap(platform::IsLandscapeScreen()) : 0);
  return PegRect::Make(x + g.cell_left, y + g.cell_top, x + g.cell_right, y + g.cell_bottom);
}

// Tests each cell's rectangle instead of dividing by the step, so pixels between cells and in the
// f-block gap count as no hit. A cell that is hit may still give kNoElement where the grid is
// empty.
uint16_t ElemoraModuleWindow::HitTest(PegPoint point) const {
  for (int column = 0; column < kGridColumns; ++column)
    for (int row = 0; row < kGridRows; ++row)
      if (CellRect(column, row).ContainsXY(point.x, point.y)) return HitGridAt(column, row);
  return kNoElement;
}

// Changes the number only: stored weight, detail window and picture stay as they were until Update
// and a redraw follow.
void ElemoraModuleWindow::SetElement(int z) { current_ = static_cast<uint16_t>(WrapElement(z)); }

void ElemoraModuleWindow::Update() {
  // Comes first because the left and right keys step by one unchecked, and the number is used to
  // look up element data right after.
  current_ = static_cast<uint16_t>(WrapElement(current_));
  weight_display_ = WeightDisplayText(current_);
  raw_weight_ = GetElement(current_).weight;
  // The kind tested by PartnerOfKind is what makes the cast valid. A detail that already shows
  // this element is left alone, so pressing the same cell again does not redraw it.
  if (auto* detail = static_cast<ElemoraDetailModuleWindow*>(PartnerOfKind(this, kDetailWindowKind))) {
    if (detail->Current() != current_) {
      detail->SetElement(current_);
      detail->ShowElement();
      detail->Draw();
    }
  }
}

void ElemoraModuleWindow::OpenDetail(bool giveFocus) {
  // The maker is a plain function pointer, so the lambda cannot capture and the element travels as
  // the intptr_t argument. That argument matters only for a newly made detail; one already beside
  // the table is kept in step by Update.
  OpenBeside(
      kDetailWindowKind,
      [](QVMainFrame* frame, const PegRect& rect, intptr_t z) -> QVModuleWindow* {
        return new ElemoraDetailModuleWindow(frame, static_cast<int>(z), rect);
      },
      current_, giveFocus);
}

void ElemoraModuleWindow::SetSeries(uint16_t series) {
  series_ = series;
  // The item index is the distance from the group id 3006: transition (3007) is item 1 and halogen
  // (3012) item 6, while no series is item 0.
  if (seriesButton_ != nullptr) seriesButton_->SelectItem(series == kCmdPeriodicTable ? 0 : series - kCmdSeriesGroup);
  Invalidate();
  Draw();
}

void ElemoraModuleWindow::SetLarge(bool large) {
  // Ending here when the view is unchanged also keeps marker B from being added or removed twice.
  if ((large_ != 0) == large) return;
  DrawBracket bracket(this);
  if (large) {
    AddChild(markerB_, false);
  } else {
    RemoveChild(markerB_, false);
  }
  // Has to change before Resize, which reads it for the scroll bars and, through Draw, for the
  // layout. The window keeps its rectangle; Resize is called for the marker placement, scroll bar
  // update and redraw it brings.
  large_ = large ? 1 : 0;
  Resize(outer);
  if (zoomButton_ != nullptr) zoomButton_->SetIndex(large_);
}

void ElemoraModuleWindow::RunSearch() {
  auto* dialog = new ElemoraSearchDialog(current_);
  ModalRunner runner;
  runner.Attach(dialog);
  const uint16_t result = runner.Run();
  // Read while the dialog still exists, before Dispose. Any result other than kButtonOk drops the
  // choice and leaves the current element as it was.
  const uint16_t chosen = dialog->Chosen();
  runner.Dispose();
  if (result == kButtonOk) {
    current_ = chosen;
    Update();
    Invalidate();
    Draw();
  }
}

void ElemoraModuleWindow::RunStore() { RunStoreDialog(kMsgTextWeight, raw_weight_); }

int32_t ElemoraModuleWindow::HandleMessage(const PegMessage& message) {
  int32_t result = 0;
  if (HandleRotation(this, message, rotating_, true, &result)) return result;
  const uint16_t type = message.type;
  if (type == kMsgKey) {
    switch (message.iData) {
      case kKeyUp: current_ = ElementAbove(current_); break;
      case kKeyDown: current_ = ElementBelow(current_); break;
      case kKeyLeft: current_ = static_cast<uint16_t>(current_ - 1); break;
      case kKeyRight: current_ = static_cast<uint16_t>(current_ + 1); break;
      // Plus and minus return at once, because SetLarge redraws through Resize and the element has
      // not changed.
      case kKeyPlus: SetLarge(true); return 0;
      case kKeyMinus: SetLarge(false); return 0;
      default: return QVModuleWindow::HandleMessage(message);
    }
    Update();
    Invalidate();
    Draw();
    return 0;
  }
  if (type == kMsgPointerDown) {
    const uint16_t hit = HitTest(PegUnpackPoint(message.Point()));
    // A press between cells or on an empty grid place keeps the current element. The press goes on
    // to the base handler in either case.
    if (hit != kNoElement) current_ = hit;
    Update();
    Invalidate();
    Draw();
    return QVModuleWindow::HandleMessage(message);
  }
  if (type == kMsgWindowClosing) {
    QVMainFrame* frame = GetMainFrame();
    // Closing the table takes a detail beside it along, but only in a frame whose base window is
    // the Elemora top window. The detail is closed before the base handler deals with this window,
    // while the pair can still be looked up.
    if (frame != nullptr && frame->BaseWindow() != nullptr && frame->BaseWindow()->type_code == kTopWindowKind) {
      QVModuleWindow* other = frame->GetOtherWindow(this);
      if (other != nullptr && other->type_code == kDetailWindowKind) frame->CloseModuleWindow(other);
    }
    return QVModuleWindow::HandleMessage(message);
  }
  if (const uint16_t id = ClickedCommand(type); id != 0) {
    switch (id) {
      case kCmdPeriodicTable: SetSeries(kCmdPeriodicTable); return 0;
      case kCmdDetail: OpenDetail(true); return 0;
      case kCmdNormal: SetLarge(false); return 0;
      case kCmdLarge: SetLarge(true); return 0;
      case kCmdSearch: RunSearch(); return 0;
      // The drop-down sends the group id with the picked item's id in iData, whereas a series
      // chosen from the menu sends its own id and is handled in the default branch.
      case kCmdSeriesGroup: SetSeries(message.iData); return 0;
      case kCmdStore: RunStore(); return 0;
      default:
        if (id >= kCmdSeriesTransition && id <= kCmdSeriesHalogen) {
          SetSeries(id);
          return 0;
        }
        break;
    }
  }
  return QVModuleWindow::HandleMessage(message);
}

void ElemoraModuleWindow::PlaceMarkers(const PegRect& rect) {
  // Copies, since Shift would otherwise move the rectangles shared by every table window.
  PegRect a = MarkerARect();
  PegRect b = MarkerBRect();
  if (rect == QVMainFrame::LowerHalf()) {
    // Measured from outer, so Resize must call this after the base class. A window from 240 to 400
    // moves both markers down by 400 - 240 + 6 = 166 pixels.
    const int16_t down = static_cast<int16_t>(outer.bottom - outer.top + 6);
    a.Shift(0, down);
    b.Shift(0, down);
  }
  markerA_->SendResizeMessage(a);
  markerB_->SendResizeMessage(b);
}

void ElemoraModuleWindow::Resize(const PegRect& rect) {
  DrawBracket bracket(this);
  const bool landscape = platform::IsLandscapeScreen();
  // landscapeMarker_ mirrors whether marker A is a child, so the marker is added or removed once
  // per turn and repeated resizes in one orientation leave it alone.
  if (landscape && landscapeMarker_ == 0) {
    AddChild(markerA_, false);
    landscapeMarker_ = 1;
  } else if (!landscape && landscapeMarker_ != 0) {
    RemoveChild(markerA_, false);
    landscapeMarker_ = 0;
  }
  QVModuleWindow::Resize(rect);
  PlaceMarkers(rect);
  SetScrollMode(kScrollVAuto | kScrollHAuto);
  clip = outer;
  if (large_ != 0 || landscape) {
    PegMessage resized(kMsgParentResized);
    if (PegThing* v = VScrollBar()) v->HandleMessage(resized);
    if (large_ != 0) {
      if (PegThing* h = HScrollBar()) h->HandleMessage(resized);
    }
  }
  Draw();
}

void ElemoraModuleWindow::DrawSeries(const LayoutGeometry& g) {
  const SeriesRects* s = FindSeries(series_);
  PegScreen* screen = PegGetScreen();
  if (s == nullptr || screen == nullptr) return;
  const int layout = static_cast<int>(CurrentLayout());
  const int16_t width = large_ != 0 ? 3 : 2;
  // The tabled x values are taken as screen positions less the scroll, while y counts from the
  // window's top.
  const int16_t dx = static_cast<int16_t>(-ScrollX());
  const int16_t dy = static_cast<int16_t>(outer.top - ScrollY());
  auto moved = [&](PegRect r) {
    r.Shift(dx, dy);
    return r;
  };
  const PegColor ink = Ink(kSeriesOutline);
  // Counts the rectangles used up by the stepped outline. In normal portrait the transition metals
  // join 44, 71 to 212, 107 with 61, 107 to 212, 145, stepping from x 44 to 61 at y 107; the loop
  // then draws only the third. Other series start at 0.
  int first = 0;
  if (s->count == 3) {
    // The first two rectangles as one stepped outline of six lines.
    const PegRect a = moved(s->rects[layout][0]);
    const PegRect b = moved(s->rects[layout][1]);
    screen->Line(this, a.left, a.top, a.right, a.top, ink, width);
    screen->Line(this, a.left, a.top, a.left, a.bottom, ink, width);
    screen->Line(this, a.left, a.bottom, b.left, b.top, ink, width);
    screen->Line(this, b.left, b.top, b.left, b.bottom, ink, width);
    screen->Line(this, b.left, b.bottom, a.right, b.bottom, ink, width);
    screen->Line(this, a.right, a.top, a.right, b.bottom, ink, width);
    first = 2;
  }
  for (int i = first; i < s->count; ++i) screen->Rectangle(this, moved(s->rects[layout][i]), ink, width);
  (void)g;
}

void ElemoraModuleWindow::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  DrawBracket bracket(this);
  Invalidate();
  DrawFrame(false);
  const PegRect saved = clip;
  // Narrowed to the window for the fill and then to the client area for the table, the legend and
  // the strips. The saved clip has to be put back before the scroll bars draw.
  clip = saved & outer;
  PegColor fill = Ink(kWindowBackground);
  fill.flags = kColorFill;
  PegRect inner = outer;
  inner = inner.ShrinkByOne();
  screen->Rectangle(this, inner, fill, 0);
  clip = saved & client;

  const Layout layout = CurrentLayout();
  const bool landscape = platform::IsLandscapeScreen();
  const LayoutGeometry& g = GeometryOf(layout);
  const TableImages& images = ImagesOf(layout, landscape);
  const int16_t bx = static_cast<int16_t>(outer.left + 1 - ScrollX());
  const int16_t by = static_cast<int16_t>(outer.top + 1 - ScrollY());
  const PegPoint origin{static_cast<int16_t>(bx + g.origin_x), static_cast<int16_t>(by + g.origin_y)};
  screen->Bitmap(this, origin, images.background, false, kRopCopy);
  DrawSeries(g);
  const GridPosition at = GridPositionOf(current_);
  screen->Rectangle(this, CellRect(at.column, at.row), Ink(kCursorOutline), 2);
  screen->Bitmap(this, origin, images.overlay, true, kRopCopy);
  // The symbols on the cells.
  const PegFont* font = large_ != 0 ? PegGetTitleFont() : &PegFontSmall11;
  PegColor text = Ink(0x0000);
  for (int row = 0; row < kGridRows; ++row) {
    for (int column = 0; column < kGridColumns; ++column) {
      const uint16_t z = HitGridAt(column, row);
      if (z == kNoElement || (column == 2 && row >= 5 && row <= 6)) continue;
      const PegRect cell = CellRect(column, row);
      if (!cell.Overlaps(clip)) continue;
      const char* symbol = GetElement(z).symbol;
      const int16_t w = screen->TextWidth(symbol, font);
      // Centred between inclusive bounds, hence the + 1: a cell from 25 to 39 and a symbol 9
      // pixels wide give (25 + 39 + 1 - 9) / 2 = 28, with three free pixels on either side.
      const int16_t x = static_cast<int16_t>((cell.left + cell.right + 1 - w) / 2);
      const int16_t y = static_cast<int16_t>((cell.top + cell.bottom + 1 - screen->TextHeight(symbol, font)) / 2);
      DrawText(PegPackPoint(x, y), symbol, text, font, -1);
    }
  }
  const std::string status = StatusText(current_);
  DrawText(PegPackPoint(static_cast<int16_t>(origin.x + g.status_x), static_cast<int16_t>(origin.y + g.status_y)),
           status.c_str(), Ink(kStatusText), PegGetTitleFont(), -1);
  if (g.header_width > 0 && images.top_strip != nullptr) {
    // The strips come after the symbols so that they hide cells scrolled beneath them. The top
    // strip follows only the horizontal scroll and the left one only the vertical; the corner
    // follows neither and comes last, over the ends of both.
    const int16_t ox = static_cast<int16_t>(outer.left + 1);
    const int16_t oy = static_cast<int16_t>(outer.top + 1);
    screen->Bitmap(this, PegPoint{static_cast<int16_t>(ox + g.header_width - ScrollX()), oy}, images.top_strip, true,
                   kRopCopy);
    screen->Bitmap(this, PegPoint{ox, static_cast<int16_t>(oy + g.header_height - ScrollY())}, images.left_strip,
                   true, kRopCopy);
    screen->Bitmap(this, PegPoint{ox, oy}, images.corner, true, kRopCopy);
  }
  if (const int32_t name = SeriesNameMessage(series_); name != 0) {
    PegRect swatch = PegRect::Make(origin.x + g.swatch_left, origin.y + g.swatch_top, origin.x + g.swatch_right,
                                   origin.y + g.swatch_bottom);
    screen->Rectangle(this, swatch, Ink(kSeriesOutline), large_ != 0 ? 3 : 2);
    DrawText(PegPackPoint(static_cast<int16_t>(swatch.right + 5), static_cast<int16_t>(swatch.top + 1)), shell::MessageTextOr(name),
             Ink(kStatusText), PegGetTitleFont(), -1);
  }
  clip = saved;
  if (PegThing* v = VScrollBar()) v->Draw();
  if (PegThing* h = HScrollBar()) h->Draw();
}

void ElemoraModuleWindow::Dump(std::FILE* out) const {
  const Layout layout = CurrentLayout();
  std::fprintf(out, "periodic element=%u series=%u layout=%s\n", current_, series_,
               layout == Layout::kLarge ? "large" : layout == Layout::kNormalLandscape ? "landscape" : "normal");
  std::fprintf(out, "status %s\n", StatusText(current_).c_str());
  if (const int32_t name = SeriesNameMessage(series_); name != 0) std::fprintf(out, "legend %s\n", shell::MessageTextOr(name));
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* other = frame != nullptr ? frame->GetOtherWindow(const_cast<ElemoraModuleWindow*>(this)) : nullptr;
  // Written only for a visible neighbour of the detail kind, and that kind test is what allows the
  // cast.
  if (other != nullptr && other->IsVisible() && other->type_code == kDetailWindowKind)
    std::fprintf(out, "beside detail %d\n", static_cast<ElemoraDetailModuleWindow*>(other)->Current());
}

// The table turns with the screen and draws while it is asked to close.
uint8_t ElemoraModuleWindow::FrameTraits() const {
  return type_code == kTableWindowKind ? kFrameTurns | kFrameDrawsWhileAsked : 0;
}

}  // namespace elemora
