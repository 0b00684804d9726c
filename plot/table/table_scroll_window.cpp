/*
 * Draws the grid area of a table window and turns scroll bar moves into changes of the table's
 * view. The view itself (topRow, firstColumn, the cursor and the shown counts) lives in the parent
 * TableWindow, which is reached through Table() and may be null. A bar's click goes from
 * HandleMessage to OnScrollBars, which shifts the view, writes the bars back and has the table
 * refill its cells. The children are placed from the client rectangle on construction and on
 * Resize, and RowAreaHeight then gives the height left for rows.
 */
#include "plot/table/table_scroll_window.h"

#include <algorithm>

#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_rect.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/lists/scroll_bars.h"
#include "platform/host_display.h"
#include "plot/table/table_window.h"

namespace graphtable {

namespace {

constexpr uint16_t kFrameColour = 0x633F;
constexpr uint8_t kTitleFont = 18;
constexpr uint8_t kTitlePromptType = 22;
constexpr uint16_t kTitleStyle = 0xA040;

// The differential calculus's pages.
bool IsCalculusPage(TableVariant variant) {
  return variant == TableVariant::kTrace || variant == TableVariant::kDerivative;
}

}  // namespace

TableScrollWindow::TableScrollWindow(const PegRect& rect, uint16_t style, TableVariant variant)
    : PegWindow(rect, style), variant_(variant) {
  RemoveStatus(kStatusAcceptsFocus);
  const PegRect c = client;
  hScroll_ = new PegHScroll(PegRect::Make(I16(c.left - 1), I16(c.bottom - 23), I16(c.right - 23), I16(c.bottom + 1)),
                            PegScrollInfo{1, 2, 1, 1, 4}, kTableHScrollId);
  // The bar object is made in every case but becomes a child only where it is shown. hScrollShown_
  // must change with each AddChild or RemoveChild of the bar, because the destructor relies on it
  // to know whether to delete the bar.
  if (!IsCalculusPage(variant_) && !SmallLandscape()) {
    AddChild(hScroll_, false);
    hScrollShown_ = 1;
  }
  const int16_t vBottom = I16(platform::IsLandscapeScreen() ? c.bottom + 2 : c.bottom - 23);
  vScroll_ = new PegVScroll(PegRect::Make(I16(c.right - 23), I16(c.top - 1), I16(c.right + 1), vBottom),
                            PegScrollInfo{1, 1, 1, 1, 4}, kTableVScrollId);
  AddChild(vScroll_, false);
  PegPromptLook look = PegPromptLook::Shadowed();
  titlePrompt_ = new PegPrompt(PegRect::Make(I16(c.left + 3), c.top, I16(c.right - 25), I16(c.top + 22)), "",
                               kTableTitleId, kTitleStyle, look);
  titlePrompt_->SetFont(PegGetFont(kTitleFont));
  titlePrompt_->RemoveStatus(kStatusAcceptsFocus);
  titlePrompt_->type_code = kTitlePromptType;
  titlePrompt_->signal_mask = static_cast<uint16_t>(titlePrompt_->signal_mask | (1u << kSignalClicked));
  AddChild(titlePrompt_, false);
  // On a client from 0 to 199 the first prompt starts at 3 and the second at 0 + 200 / 2 + 3 =
  // 103. PlaceBars repeats these formulas, so change both together.
  if (variant_ == TableVariant::kTrace) {
    const int16_t half = I16(c.left + (c.right - c.left + 1) / 2 + 3);
    extraPrompt1_ = new PegPrompt(PegRect::Make(I16(c.left + 3), I16(c.top + 25), I16(c.right - 12), I16(c.top + 47)),
                                  "", 2701, kTitleStyle, look);
    extraPrompt2_ = new PegPrompt(PegRect::Make(half, I16(c.top + 25), I16(c.right - 25), I16(c.top + 47)), "", 2702,
                                  kTitleStyle, look);
    AddChild(extraPrompt1_, false);
    AddChild(extraPrompt2_, false);
  }
}

TableScrollWindow::~TableScrollWindow() {
  // A hidden bar is not a child: it is ours to delete.
  if (hScrollShown_ == 0) delete hScroll_;
}

bool TableScrollWindow::SmallLandscape() const {
  if (!platform::IsLandscapeScreen()) return false;
  const int32_t height = client.bottom - client.top + 1;
  // With an LCD height of 320 the limit is 213 / 2 + 69 = 106 + 69 = 175: a client 174 high counts
  // as small, one 175 high does not.
  return height < (platform::LcdHeight() - 107) / 2 + 69;
}

// Null without a parent or with one of another class, so the methods that use the view test the
// result first.
TableWindow* TableScrollWindow::Table() const { return dynamic_cast<TableWindow*>(parent); }

void TableScrollWindow::PlaceBars() {
  const PegRect c = client;
  titlePrompt_->Resize(PegRect::Make(I16(c.left + 3), c.top, I16(c.right - 25), I16(c.top + 22)));
  if (extraPrompt1_ != nullptr) {
    const int16_t half = I16(c.left + (c.right - c.left + 1) / 2 + 3);
    extraPrompt1_->Resize(PegRect::Make(I16(c.left + 3), I16(c.top + 25), I16(c.right - 12), I16(c.top + 47)));
    extraPrompt2_->Resize(PegRect::Make(half, I16(c.top + 25), I16(c.right - 25), I16(c.top + 47)));
  }
  const bool small = SmallLandscape();
  // The bar is a child only while shown, so the flag is compared first and a repeated Resize
  // neither adds nor removes it twice.
  if (small && hScrollShown_ != 0) {
    RemoveChild(hScroll_);
    hScrollShown_ = 0;
  } else if (!small && hScrollShown_ == 0 && !IsCalculusPage(variant_)) {
    AddChild(hScroll_, false);
    hScrollShown_ = 1;
  }
  // The bar is resized even while hidden: RowAreaHeight still reads its height on the kTrace page,
  // where it is never shown.
  hScroll_->Resize(PegRect::Make(I16(c.left - 1), I16(c.bottom - 23), I16(c.right - 23), I16(c.bottom + 1)));
  const bool longBar = small || IsCalculusPage(variant_);
  vScroll_->Resize(PegRect::Make(I16(c.right - 23), I16(c.top - 1), I16(c.right + 1),
                                 I16(longBar ? c.bottom + 2 : c.bottom - 23)));
}

void TableScrollWindow::Resize(const PegRect& rect) {
  PegWindow::Resize(rect);
  // The constructor makes the title prompt after both bars, so a title prompt that is not null
  // means PlaceBars can use all three.
  if (titlePrompt_ != nullptr) PlaceBars();
}

// In portrait, a kFunctions client 200 high gives 200 - 26 = 174, less 23 for the title and 25 for
// the bar: 126, or 7 rows of 18. kDerivative returns before the bar is taken off, and landscape
// does not take off the title.
int32_t TableScrollWindow::RowAreaHeight() const {
  int32_t h = client.bottom - client.top + 1;
  h -= 26;
  const int32_t title = titlePrompt_->outer.bottom - titlePrompt_->outer.top + 1;
  if (!platform::IsLandscapeScreen()) h -= title;
  if (variant_ == TableVariant::kDerivative) return h - 3;
  if (SmallLandscape()) return h;
  return h - (hScroll_->outer.bottom - hScroll_->outer.top + 1);
}

void TableScrollWindow::UpdateScrollBars(TableWindow& table) {
  int32_t rows = 1, columns = 2;
  table.GetTableSize(&rows, &columns);
  if (!SmallLandscape()) {
    // The info is read, changed in three fields and set back whole, so its other fields keep their
    // values. The maximum is one past the count: 10 columns give 11.
    PegScrollInfo h = hScroll_->ScrollInfo();
    h.maximum = static_cast<int16_t>(columns + 1);
    h.current = static_cast<int16_t>(table.firstColumn);
    // An arrow moves one column; the thumb and a page span the columns shown.
    h.visible = static_cast<int16_t>(table.shownColumns);
    hScroll_->SetScrollInfo(h);
    hScroll_->Invalidate();
  }
  PegScrollInfo v = vScroll_->ScrollInfo();
  v.maximum = static_cast<int16_t>(rows + 1);
  v.current = static_cast<int16_t>(table.topRow);
  v.visible = static_cast<int16_t>(table.shownRows);
  vScroll_->SetScrollInfo(v);
  vScroll_->Invalidate();
}

// Moving the view by some rows moves cursorRow by as many the other way. With topRow 1 and
// cursorRow 3, a bar at 2 gives cursorRow 3 + 1 - 2 = 2, still table row 3. The result is not
// clamped, so the cursor's cell can be out of view.
void TableScrollWindow::OnScrollBars() {
  TableWindow* t = Table();
  if (t == nullptr) return;
  if (!SmallLandscape()) {
    const int32_t p = hScroll_->ScrollInfo().current;
    // The variable column does not scroll sideways, so a cursor on it keeps its screen column.
    if (t->onVariableColumn == 0) t->cursorColumn += t->firstColumn - p;
    t->firstColumn = p;
  }
  const int32_t q = vScroll_->ScrollInfo().current;
  t->cursorRow += t->topRow - q;
  t->topRow = q;
  UpdateScrollBars(*t);
  t->FormatCell();
}

int32_t TableScrollWindow::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgLoseFocus) {
    DrawBracket bracket(this);
    const int32_t result = PegWindow::HandleMessage(message);
    DrawTableFrame();
    return result;
  }
  if (message.type == kMsgPointerDown) {
    QVMainFrame* frame = GetMainFrame();
    // A press on a table that is not the active window first gives its window the focus, then is
    // handled as usual.
    if (frame != nullptr && frame->ActiveWindow() != Table() && parent != nullptr) PegSetFocus(parent);
    return PegWindow::HandleMessage(message);
  }
  // The release goes to the table window, whose handler takes a text dropped from another window.
  if (message.type == kMsgPointerUp && parent != nullptr) return parent->HandleMessage(message);
  // Clicks on the five cell ids, 1100 to 1104, are for the table window, which moves the cursor.
  for (uint16_t id = kTableCellIdBase; id <= kTableCellIdBase + 4; ++id)
    if (message.type == PegSignalType(id, kSignalClicked) && parent != nullptr) return parent->HandleMessage(message);
  if (message.type == PegSignalType(kTableHScrollId, kSignalClicked) ||
      message.type == PegSignalType(kTableVScrollId, kSignalClicked)) {
    OnScrollBars();
    return 0;
  }
  return PegWindow::HandleMessage(message);
}

void TableScrollWindow::Draw() {
  DrawBracket bracket(this);
  Invalidate();
  DrawFrame(true);
  for (PegThing* child = first_child; child != nullptr; child = child->next)
    if (child->IsVisible()) child->Draw();
  // Drawn after the children so that they cannot paint over the brackets and underlines.
  DrawTableFrame();
}

void TableScrollWindow::DrawTableFrame() {
  TableWindow* p = Table();
  PegScreen* screen = PegGetScreen();
  if (p == nullptr || screen == nullptr) return;
  const PegColor ink{kFrameColour, 0xFFFF, 0};
  auto line = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    screen->Line(this, I16(x1), I16(y1), I16(x2), I16(y2), ink);
  };
  for (PegThing* child = first_child; child != nullptr; child = child->next)
    if (child->id == 0 && dynamic_cast<ScrollPegPrompt*>(child) != nullptr)
      line(child->outer.left, child->outer.bottom + 1, child->outer.right, child->outer.bottom + 1);
  const bool landscape = platform::IsLandscapeScreen();
  // Offset of the header row from the window's top. Only portrait leaves a strip for the title,
  // and kTrace a second one for its extra prompts.
  const int32_t m = landscape ? 3 : variant_ == TableVariant::kTrace ? 50 : 25;
  const int32_t g = SmallLandscape() ? 0 : 25;
  const int32_t L = outer.left, T = outer.top, Bo = outer.bottom;
  const int32_t y0 = p->cellHeight + m + T + 1;
  // Bottom of the last table row. With T = 0, m = 25, cells 18 high, 5 rows and topRow 1, it is (5
  // - 1 + 2) * 18 + 25 - 1 = 132, one cell of it being the header.
  const int32_t yb = (p->tableRows - p->topRow + 2) * p->cellHeight + m + T - 1;
  // With 10 rows and 5 shown, topRow 6 gives 4 < 5 and the bracket closes; topRow 5 gives 5 < 5
  // and it stays open down to the bar.
  const bool lastRowShown = p->tableRows - p->topRow < p->shownRows;
  if (p->topRow == 1) line(L + 2, y0, L + 6, y0);
  if (lastRowShown) {
    line(L + 2, y0, L + 2, yb);
    line(L + 2, yb, L + 6, yb);
  } else {
    line(L + 2, y0, L + 2, Bo - g);
  }
  if (p->tableColumns - p->firstColumn < p->shownColumns) {
    // The right bracket stands after the last column drawn, so a table with fewer columns than fit
    // pulls it in to the left.
    const int32_t x = L + 4 + p->cellWidth * std::min(p->tableColumns, p->shownColumns);
    if (p->topRow == 1) line(x, y0, x + 4, y0);
    if (lastRowShown) {
      line(x + 4, y0, x + 4, yb);
      line(x, yb, x + 4, yb);
    } else {
      line(x + 4, y0, x + 4, Bo - g);
    }
  }
}

}  // namespace graphtable
