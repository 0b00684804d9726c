/*
 * Handles one line of a file list: its state, input and drawing. Pointer presses and keys arrive
 * through HandleMessage, pass the selection through the top list of the tree, then change the
 * check or open state and redraw. Changes are reported by direct calls into the parent, whose
 * handler may restack the lines or even delete this one; a result of 2 from a selection or from
 * SetExpanded tells the caller to touch the line no more. A folder's contents hang on subList,
 * which is a child only while the folder is open, so the code reaches a folder from its contents
 * by two ways: the parent chain and the list's owner pointer.
 */
#include "framework/file_list/qv_line_item.h"

#include <cstdio>
#include <cstring>

#include "framework/draw_bracket.h"
#include "framework/file_list/file_list_artwork.h"
#include "framework/file_list/line_visitors.h"
#include "framework/file_list/qv_file_list.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/core/shell_hooks.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"

namespace {

constexpr uint8_t kLineFontId = 6;
constexpr int kColumn = 24;  // the check box's width, and the indent of a level
constexpr uint16_t kMessageKilo = 1026;
constexpr uint16_t kMessageMega = 1027;
// The lock mark: calculator character 0xEE 0x7B.
constexpr char kLockMark[] = "\xEE\x7B";

// Null text becomes an empty string, and longer text is cut at room less one byte, so the buffer
// ends in a zero byte either way.
void CopyBounded(char* to, size_t room, const char* text) {
  std::snprintf(to, room, "%s", text != nullptr ? text : "");
}

}  // namespace

QVLineItem::QVLineItem(const char* name, uint16_t id_value, uint16_t style_value)
    : PegWindow(style_value), PegTextThing(name, style_value & kLineCopiesName, kLineFontId) {
  Init(name, id_value, style_value);
}

// The size is stored but not formatted here: sizeText stays empty, and DrawLine shows no size
// column, until FormatSize or SetSizeText runs.
QVLineItem::QVLineItem(const char* name, uint16_t id_value, uint32_t size_value, uint16_t style_value,
                       uint8_t display_flags)
    : PegWindow(style_value), PegTextThing(name, style_value & kLineCopiesName, kLineFontId) {
  Init(name, id_value, style_value);
  size = size_value;
  displayFlags = display_flags;
}

QVLineItem::QVLineItem(const char* name, uint16_t id_value, uint32_t size_value, uint16_t style_value,
                       const char* file_name, uint32_t root_value, uint32_t, uint8_t display_flags)
    : PegWindow(style_value), PegTextThing(name, style_value & kLineCopiesName, kLineFontId) {
  Init(name, id_value, style_value);
  size = size_value;
  root = root_value;
  // The flags must be set before FormatSize, which leaves the column empty for a line that shows
  // its file name.
  displayFlags = display_flags;
  CopyBounded(fileName, sizeof fileName, file_name);
  FormatSize();
}

void QVLineItem::Init(const char* name, uint16_t id_value, uint16_t style_value) {
  font_ = PegGetFont(kLineFontId);
  // Lines start locked, so a plain line with an icon column shows the lock mark until
  // SetLocked(false) is called.
  pointerState = kLineLocked;
  id = id_value;
  RemoveStatus(kStatusViewportOwner | kStatusWindowMark);
  type_code = kTypeLineItem;
  style = style_value;
  int w = 0;
  int h = 0;
  if (name != nullptr && name[0] != 0) {
    if (PegScreen* screen = PegGetScreen()) {
      w = screen->TextWidth(name, font_);
      h = screen->TextHeight(name, font_) - 1;
    } else if (font_ != nullptr) {
      h = font_->height - 1;
    }
  }
  text_height_ = static_cast<int16_t>(h);
  // The rectangle includes its last row and column: a name 16 high gives h = 15 and bottom 23, a
  // row of 24 pixels. It lies at 0,0, so whoever adds the line to a list has to place it.
  outer = PegRect::Make(0, 0, w + 2, h + 8);
  UpdateClientRect();
}

QVLineItem::~QVLineItem() {
  // An attached sub-list goes with the children; a detached one is ours.
  if (subList != nullptr && subList->parent != this) delete subList;
  subList = nullptr;
}

// ---- state ---------------------------------------------------------------------------------

int16_t QVLineItem::ChildCheckState() {
  if (subList == nullptr) return 0;
  IsCheckedVisitor visitor(subList);
  const int16_t state = visitor.State();
  // A state of -2 reads as 0, as for a line without a sub-list. CheckMarkShown relies on 1 for all
  // checked and -1 for partly checked.
  return state == -2 ? 0 : state;
}

// Changes the style bit alone; CheckTree is the step that also covers the contents and redraws,
// and SendCheckState the one that tells the parent.
void QVLineItem::SetChecked(bool on) {
  style = static_cast<uint16_t>(on ? style | kLineChecked : style & ~kLineChecked);
}

// Clearing only drops the bit and leaves the top list's record as it is. Setting goes through the
// top list, which sends 142; on a result of 2 the line may already be deleted.
int32_t QVLineItem::SetSelected(bool on) {
  if (!on) {
    style = static_cast<uint16_t>(style & ~kLineSelected);
    return 0;
  }
  style |= kLineSelected;
  QVFileList* top = OwningTopList();
  return top != nullptr ? top->SetSelection(this) : 0;
}

void QVLineItem::AttachSubList(QVFileList* list) {
  subList = list;
  // The owner pointer is what lets OwnerLine find the folder while it is closed. The list becomes
  // a child later, when SetExpanded opens the folder.
  if (list != nullptr) list->owner = this;
}

// Judged by height, not by counting children: a row is its text height plus 9, so a single line
// already lifts the list above the limit. False for a line with no sub-list.
bool QVLineItem::IsSubListEmpty() const { return subList != nullptr && subList->outer.Height() < 4; }

void QVLineItem::SetLocked(bool on) {
  pointerState = on ? pointerState | kLineLocked : pointerState & ~kLineLocked;
}

// Sizes are shifted, not rounded: 10000 shows as 9 and 1048575 as 1023 with the kilo unit. The
// number thus stays within four digits; from 1073741824 on, dashes stand in for it.
void QVLineItem::FormatSize() {
  if ((displayFlags & kLineShowsFileName) != 0) {
    sizeText[0] = 0;
    unitText[0] = 0;
    return;
  }
  if (size < 10000) {
    std::snprintf(sizeText, sizeof sizeText, "%u", size);
    CopyBounded(unitText, sizeof unitText, " ");
  } else if (size < 1048576) {
    std::snprintf(sizeText, sizeof sizeText, "%u", size >> 10);
    CopyBounded(unitText, sizeof unitText, kit_shell::GetMessageText(kMessageKilo));
  } else if (size < 1073741824) {
    std::snprintf(sizeText, sizeof sizeText, "%u", size >> 20);
    CopyBounded(unitText, sizeof unitText, kit_shell::GetMessageText(kMessageMega));
  } else {
    CopyBounded(sizeText, sizeof sizeText, "---");
    CopyBounded(unitText, sizeof unitText, "G");
  }
}

void QVLineItem::SetSizeText(const char* text) {
  // At most 7 bytes, never half a two-byte character.
  size_t n = 0;
  for (const auto* p = reinterpret_cast<const uint8_t*>(text != nullptr ? text : ""); *p != 0;) {
    // The test of the second byte keeps a lone lead byte at the end of the text from stepping over
    // the terminator.
    const size_t step = (*p >= 0xEC && *p <= 0xEE && p[1] != 0) ? 2 : 1;
    // Stops before a character that would not fit whole: after six single bytes a two-byte
    // character is left out, and the text ends at 6 bytes.
    if (n + step > sizeof sizeText - 1) break;
    n += step;
    p += step;
  }
  std::memcpy(sizeText, text, n);
  sizeText[n] = 0;
  CopyBounded(unitText, sizeof unitText, " ");
}

void QVLineItem::ToggleFileNameView() {
  displayFlags ^= kLineShowsFileName;
  // Rebuilds the column from size, so on the way back from the file name a text given by
  // SetSizeText is replaced by the formatted number.
  FormatSize();
}

PegRect QVLineItem::LineRect() const {
  // While a folder is open its outer rectangle also spans the contents, so the bottom is worked
  // out from the text height instead.
  PegRect r = outer;
  r.bottom = static_cast<int16_t>(r.top + text_height_ + 8);
  return r;
}

// Each column present moves the text by 24: at level 0 with check box and icon it starts 54 pixels
// in, at level 1 78, and at level 0 without a check box 30.
int16_t QVLineItem::TextLeft() const {
  int x = outer.left + kColumn * level + 6;
  if ((displayFlags & kLineNoCheckBox) == 0) x += kColumn;
  if ((displayFlags & kLineNoIcon) == 0) x += kColumn;
  return static_cast<int16_t>(x);
}

QVFileList* QVLineItem::OwningTopList() {
  auto* list = IsFileList(parent) ? static_cast<QVFileList*>(parent) : nullptr;
  // Climbs from list to folder line to the list holding that line. Inside a closed folder the walk
  // ends at the detached sub-list, which then counts as the top.
  while (list != nullptr && IsLineItem(list->parent)) {
    PegThing* up = list->parent->parent;
    if (!IsFileList(up)) return nullptr;
    list = static_cast<QVFileList*>(up);
  }
  return list;
}

QVLineItem* QVLineItem::OwnerLine() {
  if (!IsFileList(parent)) return nullptr;
  // Goes by the list's owner and not its parent, since a closed folder's list has no parent.
  PegThing* owner = static_cast<QVFileList*>(parent)->owner;
  return IsLineItem(owner) ? static_cast<QVLineItem*>(owner) : nullptr;
}

const char* QVLineItem::OwnerFolderName() {
  if (IsFolder()) return "";
  QVLineItem* line = OwnerLine();
  return line != nullptr ? line->Name() : "";
}

int32_t QVLineItem::SelectInTopList() {
  QVFileList* top = OwningTopList();
  return top != nullptr ? top->SelectItem(this) : 0;
}

void QVLineItem::ToggleCheck() {
  DrawBracket bracket(this);
  // Toggles the line's own bit, not the mark shown. A partly checked folder has lost its bit in
  // DrawLine, so the toggle checks all its contents.
  CheckTree(!IsChecked());
}

void QVLineItem::ToggleExpand() { SetExpandedAndRedraw(!IsExpanded()); }

void QVLineItem::SetExpandedAndRedraw(bool open) {
  DrawBracket bracket(this);
  // After a 2 the dialog has rebuilt the list and this line may be gone, so it must not be
  // redrawn.
  if (SetExpanded(open) != 2) {
    Invalidate();
    Draw();
  }
}

void QVLineItem::CheckTree(bool on) {
  SetChecked(on);
  const int x0 = outer.left + kColumn * level + 2;
  const int x1 = outer.left + kColumn * (level + 1) + 4;
  InvalidateClientArea(PegRect::Make(x0, outer.top, x1, outer.bottom));
  // A storage folder's check stands for itself; its contents keep theirs. For other folders the
  // visitors must finish before Draw, because the box drawn depends on the contents' state.
  if (subList != nullptr && !IsStorageLine()) {
    if (on) {
      CheckAllVisitor(subList).Visit(subList);
    } else {
      UnCheckAllVisitor(subList).Visit(subList);
    }
  }
  Draw();
}

int32_t QVLineItem::SetExpanded(bool open) {
  style = static_cast<uint16_t>(open ? style | kLineExpanded : style & ~kLineExpanded);
  // Read before the bit is cleared for the redraw below; the end of the method restores the
  // selection from it.
  const bool was_selected = IsSelected();
  SetSelected(false);
  Invalidate();
  Draw();
  if (subList != nullptr) {
    const int16_t top = outer.top;
    // An empty folder takes the closing path even when opened: it keeps the expanded bit, but its
    // list is not attached and the row keeps its plain height.
    if (open && !IsSubListEmpty()) {
      PegRect r = LineRect();
      r.bottom = static_cast<int16_t>(r.bottom + subList->outer.Height());
      PegThing::Resize(r);
      if (subList->parent != this) AddChild(subList, true);
      // Puts the contents directly under the row: with top 100 and text height 15 the row ends at
      // 123 and the sub-list starts at 124.
      const int dy = top + text_height_ + 9 - subList->outer.top;
      PegRect s = subList->outer;
      s.Shift(0, static_cast<int16_t>(dy));
      s.left = outer.left;
      s.right = outer.right;
      subList->Resize(s);
      SendToParent(kMsgFolderOpened);
      // The parent may have moved the line while handling the message, so left, top and right are
      // taken afresh.
      PegThing::Resize(PegRect::Make(outer.left, outer.top, outer.right, r.bottom));
    } else {
      if (subList->parent == this) {
        PegPresentationManager* manager = PegGetPresentationManager();
        // Asked while the sub-list is still attached. It is true only with a manager present,
        // which is why the later SetFocus needs no null test.
        const bool held = manager != nullptr && subList->IsAncestorOf(manager->GetFocus());
        RemoveChild(subList, true);
        if (manager != nullptr) manager->ForgetObject(subList);
        // The keys the folder's lines held go to the folder's own line (its
        // Right opens it again), not with the lines.
        if (held) manager->SetFocus(this);
      }
      PegRect r = LineRect();
      PegThing::Resize(r);
      SendToParent(kMsgFolderClosed);
      PegThing::Resize(r);
    }
  }
  if (!IsStorageLine()) {
    // The bit is put back directly, without SetSelection, so opening or closing an ordinary folder
    // sends no 142 from here.
    if (was_selected) style |= kLineSelected;
    return 0;
  }
  if (!was_selected) {
    style = static_cast<uint16_t>(style & ~kLineSelected);
    return 1;
  }
  style |= kLineSelected;
  QVFileList* list = OwningTopList();
  // A selected storage line is selected anew, so the dialog hears 142 and may rebuild the list;
  // its 2 is passed up to SetExpandedAndRedraw.
  return list != nullptr ? list->SetSelection(this) : 1;
}

// ---- messages ------------------------------------------------------------------------------

void QVLineItem::FitToList() {
  if (!IsFileList(parent)) return;
  PegRect r = outer;
  r.right = static_cast<int16_t>(r.left + (parent->client.right - parent->client.left) + 1);
  if (r.right != outer.right) Resize(r);
  if (subList == nullptr || subList->parent != this || subList->outer.right == parent->client.right) return;
  PegRect s = subList->outer;
  s.right = parent->client.right;
  subList->Resize(s);
}

// A direct call, not a queued message: the parent has finished its work on return. A line without
// a parent sends nothing.
void QVLineItem::SendToParent(uint16_t type) {
  if (parent == nullptr) return;
  PegMessage message(type, parent, this);
  message.iData = id;
  parent->HandleMessage(message);
}

int32_t QVLineItem::PointerDown(const PegMessage& message) {
  const PegPoint point = PegUnpackPoint(message.Point());
  const int x = point.x;
  const int x0 = outer.left + kColumn * level + 2;
  const int x1 = outer.left + kColumn * (level + 1) + 4;
  const bool has_check_box = (displayFlags & kLineNoCheckBox) == 0;
  pointerState |= kPressActive;
  pointerState &= ~(kPressOnCheckBox | kPressOnIcon);
  if (!(IsStorageLine() && !has_check_box) && x >= x0 && x <= x1) pointerState |= kPressOnCheckBox;
  // Without a check box the icon takes over the first column. With one, the zones share their
  // border: 28 pixels in at level 0 counts as both, and the icon wins on an ordinary folder.
  const bool in_icon = has_check_box ? (x >= x1 && x <= TextLeft()) : (x >= x0 && x <= x1);
  if (IsFolder() && in_icon) pointerState |= kPressOnIcon;
  if (!IsStorageLine() || (!IsFolder() && has_check_box)) {
    if ((pointerState & kPressOnIcon) != 0) {
      pointerState &= ~kPressOnCheckBox;
    } else if ((pointerState & kPressOnCheckBox) == 0 && IsSelected()) {
      // A press elsewhere on a line that is already selected counts as a check box press: the
      // first press on a name selects, the second checks. This must be decided before
      // SelectInTopList selects the line.
      pointerState |= kPressOnCheckBox;
    }
  }
  if (IsStorageLine()) {
    pointerState &= ~kPressOnIcon;
    if (!has_check_box) pointerState &= ~kPressOnCheckBox;
    // Set ahead of the selection, so that code reached through 142 can tell a press on the check
    // box from other selections.
    if ((pointerState & kPressOnCheckBox) != 0) activatedByPointer = 1;
  }
  // On 2 the dialog may have deleted this line, so no member may be touched any more.
  if (SelectInTopList() == 2) return 0;
  if ((pointerState & kPressOnCheckBox) != 0) {
    ToggleCheck();
  } else if ((pointerState & kPressOnIcon) != 0) {
    ToggleExpand();
  }
  if (IsStorageLine()) activatedByPointer = 0;
  return 0;
}

int32_t QVLineItem::Key(uint16_t key) {
  QVFileList* top = OwningTopList();
  if (top == nullptr) return 0;
  const bool storage_without_box = IsStorageLine() && (displayFlags & kLineNoCheckBox) != 0;
  switch (key) {
    case 42:
      ToggleCheck();
      SendCheckState();
      return 0;
    case 43:
    case 45:
      if (storage_without_box) return 0;
      {
        // The inner block ends the bracket before the parent hears of the change.
        DrawBracket bracket(this);
        CheckTree(key == 43);
      }
      SendCheckState();
      return 0;
    case 602: {
      // A list can have children that are not lines, so they are skipped to find the first one.
      PegThing* first = top->first_child;
      while (first != nullptr && !IsLineItem(first)) first = first->next;
      top->SelectItem(first);
      return 0;
    }
    case 603: top->SelectLast(); return 0;
    case 606: top->SelectPrevious(); return 0;
    case 607:
      // At the last line SelectNext gives 0, and the key goes on to the window below, which lets
      // the dialog act on it.
      if (top->SelectNext() != 0) return 0;
      break;
    case 608:
      if (IsStorageLine()) {
        PegWindow::HandleMessage(PegMessage(kMsgStorageLineLeft));
      } else if (IsFolder()) {
        SetExpandedAndRedraw(false);
      } else {
        top->SelectOwnerLine();
      }
      return 0;
    case 609:
      if (!IsFolder()) break;
      if (!IsStorageLine()) {
        SetExpandedAndRedraw(true);
      } else if (IsSelected()) {
        // A storage folder does not open in place here: selecting it again sends a fresh 142 and
        // leaves the rest to the dialog.
        SelectInTopList();
      }
      return 0;
    default: break;
  }
  PegMessage pass(kMsgKey, this);
  pass.iData = key;
  return PegWindow::HandleMessage(pass);
}

int32_t QVLineItem::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgPointerDown: return PointerDown(message);
    case kMsgPointerUp:
      if ((pointerState & kPressActive) == 0) return 0;
      if ((pointerState & kPressOnCheckBox) != 0) {
        // The check is reported on release, not on the press, so dragging off and back yields one
        // message with the final state.
        SendCheckState();
      } else if ((pointerState & kPressOnIcon) != 0) {
        SendToParent(IsExpanded() ? kMsgFolderClosed : kMsgFolderOpened);
      }
      pointerState &= ~kPressActive;
      return 0;
    case kMsgPointerEnter:
    case kMsgPointerLeave:
      // Leaving the line undoes the press's toggle and entering restores it. Both bits are needed,
      // since the check box bit outlasts the release.
      if ((pointerState & (kPressActive | kPressOnCheckBox)) == (kPressActive | kPressOnCheckBox)) ToggleCheck();
      return 0;
    case kMsgKey: return Key(message.iData);
    case kMsgClose: return parent != nullptr ? parent->HandleMessage(message) : 0;
    case kMsgParentResized:
      // The list's client area changed (a scroll bar came or went): the
      // line keeps its width, its right part no longer under the bar.
      FitToList();
      return PegWindow::HandleMessage(message);
    case kMsgHide:
      if ((status & kStatusCurrent) != 0 && subList != nullptr)
        if (PegPresentationManager* manager = PegGetPresentationManager()) manager->ForgetObject(subList);
      return PegWindow::HandleMessage(message);
    // A check change among the folder's contents ends here: the folder redraws its own row, as its
    // box may now differ, and the dialog is not told.
    case kMsgLineUnchecked:
    case kMsgLineChecked: {
      DrawBracket bracket(this);
      InvalidateClientArea(LineRect());
      DrawLine();
      return 0;
    }
    default: break;
  }
  // Signals (a button's click sent to the focus among them) go on to the
  // list; the kit window would close itself on a closing button's click.
  if (message.type >= kMsgFirstSignal && message.type < kMsgFirstCommand)
    return parent != nullptr ? parent->HandleMessage(message) : 0;
  return PegWindow::HandleMessage(message);
}

// ---- drawing -------------------------------------------------------------------------------

void QVLineItem::Draw() {
  DrawBracket bracket(this);
  DrawLine();
  // Must follow DrawLine, whose fill covers the whole client area, open contents included.
  DrawChildren();
}

int32_t QVLineItem::CheckMarkShown() {
  if (subList == nullptr || IsSubListEmpty()) return IsChecked() ? 1 : 0;
  const bool c = IsChecked();
  const int16_t s = ChildCheckState();
  // A storage line shows its own check whatever its contents say. For other folders, own check set
  // and contents all checked gives 1; own check clear but contents all checked gives 2.
  if (c && (s == 1 || root != 0)) return 1;
  if (c) return s == -1 ? 2 : 0;
  return root == 0 && s != 0 ? 2 : 0;
}

void QVLineItem::DrawLine() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const int L = outer.left;
  const int T = outer.top;
  const int n = level;
  const int h = text_height_;
  screen->Rectangle(this, client, PegColor{0xFFFF, 0xFFFF, kColorFill}, 0);
  SetTextShadow(0);
  if (IsSelected()) {
    Invalidate();
    PegRect bar = clip;
    if (clip.Height() == 1) {
      bar = client;
      bar.right = static_cast<int16_t>(bar.right - 8);
    }
    PegThing* first = first_child;
    // The first child of an open folder is its contents, so the bar stops just above and marks the
    // row alone.
    if (first != nullptr) bar.bottom = static_cast<int16_t>(first->outer.top - 1);
    screen->DrawHighlightBar(this, bar);
  }
  // The check box (a folder whose contents are not all checked loses its own check).
  const int32_t shown = CheckMarkShown();
  // Drawing changes state here: IsChecked may be false afterwards. The mark was worked out before,
  // and a later call gives the same one.
  if (shown != 1 && IsChecked() && subList != nullptr && !IsSubListEmpty()) SetChecked(false);
  const FileListMark mark = shown == 1 ? FileListMark::kChecked : shown == 2 ? FileListMark::kPartly
                                                                             : FileListMark::kUnchecked;
  // With h = 15 this is T + 1, or T once the check box branch takes one off.
  int y0 = T + (h + 8) / 2 - 12 + 2;
  const bool has_check_box = (displayFlags & kLineNoCheckBox) == 0;
  if (has_check_box) {
    --y0;
    Bitmap(PegPoint{static_cast<int16_t>(L + kColumn * n + 2), static_cast<int16_t>(y0)}, FileListMarkImage(mark));
  }
  PegColor ink{static_cast<uint16_t>(IsSelected() ? 0x0000 : 0x5ACB), 0xFFFF, 0};
  if ((displayFlags & kLineNoIcon) == 0) {
    if (IsFolder()) {
      const int x = L + kColumn * n + 2 + (has_check_box ? 26 : 0) + 3;
      Bitmap(PegPoint{static_cast<int16_t>(x), static_cast<int16_t>(y0)}, FileListFolderImage(IsExpanded()));
    } else if (IsLocked() != 0) {
      const int x = L + kColumn * n + 2 + (has_check_box ? 25 : 11);
      DrawText(PegPackPoint(static_cast<int16_t>(x), static_cast<int16_t>(y0 + 4)), kLockMark, ink, font_, -1);
    }
  }
  const char* text = (displayFlags & kLineShowsFileName) != 0 ? fileName : Name();
  DrawText(PegPackPoint(TextLeft(), static_cast<int16_t>(T + 4)), text, ink, font_, -1);
  if (!IsFolder() && (displayFlags & kLineShowsFileName) == 0 && sizeText[0] != 0) {
    int32_t width = 0;
    int32_t height = 0;
    PegGetLcdSize(width, height);
    // The unit starts here and the number ends here: on a screen 320 wide with the line at 4, x is
    // 271, and a number 30 wide starts at 241. Using the screen's width keeps the column in place
    // when the line is narrowed.
    const int x = L + width - 53;
    const int w = screen->TextWidth(sizeText, font_);
    DrawText(PegPackPoint(static_cast<int16_t>(x - w), static_cast<int16_t>(T + 4)), sizeText, ink, font_, -1);
    if (unitText[0] != 0)
      DrawText(PegPackPoint(static_cast<int16_t>(x), static_cast<int16_t>(T + 4)), unitText, ink, font_, -1);
  }
}
