/*
 * Shows the children of one folder, or the document's roots, as rows and turns key and pen input
 * into selections, menu commands and drags. ShowFolder fills rows_ and subscribes to the tree;
 * from then on the update handlers edit rows_, cut_ and selection_, and Changed repaints at once.
 * Rows are addressed by index, and sorting or removing shifts the indexes, so an object is found
 * again with FindRow after such a step. A drag goes from pointer down through StartDrag and
 * TrackDrag to Drop, which either transfers at once or hands its package to the context menu. That
 * menu counts as open exactly while menuSelection_ exists, and RunCommand must finish before it is
 * released.
 */
#include "exchange/ui/qwx_list_view.h"

#include <algorithm>
#include <cstdlib>

#include "exchange/objects/qwx_object_functions.h"
#include "exchange/objects/qwx_package.h"
#include "exchange/objects/qwx_templates.h"
#include "exchange/ui/qwx_command_ids.h"
#include "exchange/ui/qwx_drag_drop.h"
#include "exchange/ui/qwx_exchange_document.h"
#include "exchange/ui/qwx_glyph_cache.h"
#include "exchange/ui/qwx_list_icons.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/text/widget_text.h"

namespace {

constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kBlack = 0x0000;
// Selected with the focus: light enough for the glyphs' black ink.
constexpr uint16_t kHighlight = 0x9E7F;
constexpr uint16_t kButtonFace = 0xC618;  // selected without it
constexpr uint16_t kGrey = 0x8410;
constexpr uint16_t kHeaderFace = 0xDEFB;
// Room for a 16 pixel icon drawn one pixel in from the row's left edge, with one pixel left before
// the name.
constexpr int kIconWidth = 18;
constexpr int kMenuWidth = 180;
// A press becomes a drag once the pen moves this far.
constexpr int kDragDistance = 4;
// The drop menu's entries carry their effect above this (0 is a separator).
constexpr int kDropEntryBase = 1000;

// Key codes of the calculator keyboard the view answers.
constexpr uint16_t kKeyUp = 606;
constexpr uint16_t kKeyDown = 607;
constexpr uint16_t kKeyHome = 602;
constexpr uint16_t kKeyEnd = 603;
constexpr uint16_t kKeyRight = 609;

// Indexed by the same column number as ColumnWidth and GetColumnText, so the order here must match
// theirs.
const char* const kColumnTitles[4] = {"Name", "Type", "Size", "Attributes"};

// Takes screen coordinates, unlike the InClient drawing calls below, and does nothing when there
// is no screen.
void Fill(PegThing* caller, const PegRect& rect, uint16_t colour) {
  if (PegScreen* screen = PegGetScreen()) screen->Rectangle(caller, rect, PegColor{colour, colour, 1}, 0);
}

}  // namespace

int QWXListView::ColumnWidth(int column) {
  // Measured once for the kit's font (the samples do not change).
  static const PegFont* measured = nullptr;
  static int widths[4] = {};
  const PegFont* font = PegGetDefaultFont();
  // The width test forces the first measurement even when the default font is null and so equals
  // the initial value of measured. Later calls measure again only when the font pointer changes.
  if (font != measured || widths[0] == 0) {
    measured = font;
    widths[0] = 3 * WidgetTextWidth("@APLWORK", font);
    widths[1] = static_cast<int>(1.25 * WidgetTextWidth("Virtual Veltrane", font));
    widths[2] = WidgetTextWidth("XXXXXXX bytes", font);
    widths[3] = static_cast<int>(1.5 * WidgetTextWidth("Read-only", font));
  }
  // The mask keeps the index inside the table: column 4 gives the width of column 0 rather than
  // reading past the end.
  return widths[column & 3];
}

// The document is kept as a plain pointer and may be null; the methods test it before use. The
// view has no rows until ShowFolder runs.
QWXListView::QWXListView(const PegRect& rect, QWExchangeDocument* document) : PegThing(rect, 0, 0), document_(document) {
  status |= kStatusAcceptsFocus;
}

QWXListView::~QWXListView() { Forget(); }

// Also run by the destructor, so it must bear being called twice: the second time the containers
// are empty and document_ is null. The menu is closed first because closing can redraw, which
// still needs consistent rows.
void QWXListView::Forget() {
  CloseContextMenu();
  dragPackage_.reset();
  dropPackage_.reset();
  dropTarget_ = QWXObjectRef();
  // The document was given the address of selection_, so it must be withdrawn before this view
  // goes. The comparison leaves another selection alone if that one has been installed since.
  if (document_ != nullptr && document_->ViewSelection() == &selection_) document_->SetViewSelection(nullptr);
  selection_.Clear();
  selection_.SetContainer(QWXObjectRef());
  rows_.clear();
  cut_.clear();
  folder_ = QWXObjectRef();
  StopListening();
  document_ = nullptr;
}

// The subscription is made on a root, not on the folder shown, so handlers can hear about objects
// elsewhere in the tree. They compare the parent with folder_ or look for a row before changing
// the list.
void QWXListView::Listen(QWXObjectRef root) {
  ListenTo(root, kChildAdded, &QWXListView::OnAdded);
  ListenTo(root, kRemoved, &QWXListView::OnRemoved);
  ListenTo(root, kListed, &QWXListView::OnListed);
  ListenTo(root, kRenamed, &QWXListView::OnRenamed);
  ListenTo(root, kChildrenChanged, &QWXListView::OnChildrenChanged);
  ListenTo(root, kDocumentUpdate18, &QWXListView::OnMakeVisible);
  ListenTo(root, kDocumentUpdate19, &QWXListView::OnSelect);
  ListenTo(root, kCut, &QWXListView::OnCut);
  ListenTo(root, kUncut, &QWXListView::OnUncut);
}

void QWXListView::ShowFolder(QWXObjectRef folder) {
  CloseContextMenu();
  dragPackage_.reset();
  pressed_ = false;
  dropRow_ = -1;
  // The old root's subscriptions end before the lists are emptied and before Listen adds the new
  // ones; otherwise moving between folders of one root would leave handlers registered twice.
  StopListening();
  selection_.Clear();
  rows_.clear();
  focus_ = -1;
  top_ = 0;
  folder_ = folder;
  // With no row selected the commands work on the folder itself.
  selection_.SetContainer(folder);
  selection_.SetContext(folder);
  if (document_ != nullptr) document_->SetViewSelection(&selection_);
  if (!folder) {
    // The top: the document's roots.
    if (document_ != nullptr) {
      // Roots are pushed directly instead of through AddRow, and each is listened to separately
      // because no single root covers both. A null root is skipped.
      for (QWXObjectRef root : {document_->GetComputerRoot(), document_->GetVeltranesRoot()}) {
        if (!root) continue;
        rows_.push_back(root);
        Listen(root);
      }
    }
  } else {
    Listen(folder->GetRoot());
    // The listing's announcements add the rows; the view is drawn once, sorted.
    quiet_ = true;
    // Refresh can call OnListed for children while it runs. The loop afterwards catches children
    // that were not announced, and AddRow ignores the ones that already have a row, so both paths
    // together give one row per child.
    folder->Refresh();
    quiet_ = false;
    for (const QWXObjectRef& child : folder->Children()) AddRow(child);
  }
  // Objects of the pending cut show as cut.
  cut_.clear();
  if (document_ != nullptr && document_->PendingPackage() != nullptr &&
      document_->PendingPackage()->TransferType() == QWXPackage::kMove)
    for (const QWXObjectRef& object : document_->PendingPackage()->Objects()) cut_.insert(object.Get());
  // Besides ordering the rows this does the one repaint of the new folder, now that quiet_ is off
  // and cut_ is filled.
  Sort();
}

// The gate for new rows: null objects, dummies, objects of another parent and duplicates are
// dropped silently, so callers may offer the same child repeatedly. A new row goes at the end and
// stays there until the next Sort.
void QWXListView::AddRow(QWXObjectRef object) {
  if (!object || object->GetObjectType() == QWXObjectTypes::kDummy) return;
  if (object->GetParent() != folder_ || FindRow(object) >= 0) return;
  rows_.push_back(std::move(object));
}

// Linear search by object; -1 means no row, a value that MakeVisible and SelectRow both accept and
// ignore.
int QWXListView::FindRow(const QWXObjectRef& object) const {
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i] == object) return static_cast<int>(i);
  return -1;
}

void QWXListView::Sort() {
  // Holds the focused object itself, because its index means nothing once the rows have moved. The
  // selection needs no such step, as it is asked about objects and not indexes.
  const QWXObjectRef focused = focus_ >= 0 && focus_ < static_cast<int>(rows_.size()) ? rows_[focus_] : QWXObjectRef();
  std::stable_sort(rows_.begin(), rows_.end(),
                   [](const QWXObjectRef& a, const QWXObjectRef& b) { return CompareObjects(a, b) < 0; });
  focus_ = focused ? FindRow(focused) : -1;
  Changed();
}

// A row counts as shown only when it fits completely. With client.top 0, client.bottom 100 and
// top_ 0, row 4 covers y 79 to 94 and is returned, while row 5 would end at 110 and gives the
// empty rectangle. Callers recognise that one by right being less than left. The row is not
// checked against the number of rows.
PegRect QWXListView::RowRect(int row) const {
  const int shown = row - top_;
  const int y = client.top + kHeaderHeight + shown * kRowHeight;
  if (row < 0 || shown < 0 || y + kRowHeight - 1 > client.bottom) return PegRect::Make(0, 0, -1, -1);
  return PegRect::Make(client.left, y, client.right, y + kRowHeight - 1);
}

int QWXListView::RowAt(PegPoint point) const {
  if (point.x < client.left || point.x > client.right || point.y < client.top + kHeaderHeight || point.y > client.bottom)
    return -1;
  // With client.top 0 and top_ 3, a point at y 50 gives (50 - 15) / 16 = 2 and so row 5. Below the
  // last row the result is -1, which callers treat as the folder's empty area.
  const int row = top_ + (point.y - client.top - kHeaderHeight) / kRowHeight;
  return row < static_cast<int>(rows_.size()) ? row : -1;
}

void QWXListView::MakeVisible(int row) {
  if (row < 0) return;
  // Counts whole rows only, and at least one so that a very low window still scrolls. From 0 to
  // 100 there is room for (101 - 15) / 16 = 5 rows; asking for row 7 with top_ 0 then sets top_ to
  // 3, showing rows 3 to 7. Nothing is drawn here; callers follow with Changed.
  const int visible = std::max(1, (client.bottom - client.top + 1 - kHeaderHeight) / kRowHeight);
  if (row < top_) top_ = row;
  if (row >= top_ + visible) top_ = row - visible + 1;
}

void QWXListView::SelectRow(int row, bool extend) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  if (!extend) {
    selection_.Clear();
    // The context was the folder while no row was selected. It is cleared here so that commands
    // apply to the row and not to the folder.
    selection_.SetContext(QWXObjectRef());
  }
  selection_.Select(rows_[row]);
  focus_ = row;
  MakeVisible(row);
  // Makes this view's selection the one the document's commands use, whichever was installed
  // before.
  if (document_ != nullptr) document_->SetViewSelection(&selection_);
  Changed();
}

void QWXListView::SelectAll() {
  for (size_t i = 0; i < rows_.size(); ++i) selection_.Select(rows_[i]);
  // An existing focus is kept, and the list does not scroll; the first row gets the focus only if
  // none had it.
  if (focus_ < 0 && !rows_.empty()) focus_ = 0;
  Changed();
}

QWXObjectRef QWXListView::FocusedObject() {
  // The focused row counts only while it is also selected. Otherwise the folder is returned, which
  // is null at the top level, so callers must expect a null object.
  if (focus_ >= 0 && focus_ < static_cast<int>(rows_.size()) && selection_.Contains(rows_[focus_])) return rows_[focus_];
  return folder_;
}

// ---- updates ----

void QWXListView::OnAdded(QWXObjectRef object) {
  // At the top level folder_ is null and would equal the null parent of a parentless object, so
  // the last test is needed to keep such objects out of the list of roots.
  if (!object || object->GetParent() != folder_ || !folder_) return;
  AddRow(object);
  Changed();
}

void QWXListView::OnRemoved(QWXObjectRef object) {
  const int row = FindRow(object);
  if (row < 0) return;
  // Done while the row still exists, because closing the menu repaints, and because the menu's
  // commands would otherwise act on a removed object.
  if (menuSelection_ != nullptr && menuSelection_->GetFocusObject() == object) CloseContextMenu();
  rows_.erase(rows_.begin() + row);
  // cut_ stores plain pointers that keep nothing alive. An entry left behind could make a later
  // object at the same address show as cut.
  cut_.erase(object.Get());
  if (focus_ == row) focus_ = -1;
  // Rows below the removed one move up: with the focus on row 5, removing row 2 leaves it on row
  // 4, the same object. If the focused row itself went, focus_ is already -1 and stays so.
  if (focus_ > row) --focus_;
  if (selection_.Contains(object)) selection_.Deselect(object);
  Changed();
}

void QWXListView::OnListed(QWXObjectRef object) {
  // No parent test is needed here, since AddRow makes it.
  if (!folder_ || FindRow(object) >= 0) return;
  AddRow(object);
  Changed();
}

void QWXListView::OnRenamed(QWXObjectRef object) {
  if (!object || object->GetParent() != folder_) return;
  const int row = FindRow(object);
  if (row < 0) return;
  // Sort may move the row, so the index found above is out of date afterwards and the next line
  // looks the object up again. The final Changed shows the scrolled position.
  Sort();
  MakeVisible(FindRow(object));
  Changed();
}

// Only adds rows; children that have gone are taken out by OnRemoved.
void QWXListView::OnChildrenChanged(QWXObjectRef object) {
  if (object == folder_ && folder_) {
    // Children listed meanwhile (a paste, a new file) get their rows.
    for (const QWXObjectRef& child : folder_->Children()) AddRow(child);
    Sort();
  }
}

void QWXListView::OnMakeVisible(QWXObjectRef object) {
  // An object without a row gives -1, which leaves the scroll position as it is.
  MakeVisible(FindRow(object));
  Changed();
}

void QWXListView::OnSelect(QWXObjectRef object) {
  const int row = FindRow(object);
  // An update for an object not listed here leaves the current selection untouched.
  if (row >= 0) SelectRow(row, false);
}

void QWXListView::OnCut(QWXObjectRef object) {
  if (!object) return;
  // Recorded whether or not the object has a row, because only IsCut reads the set, when a row is
  // drawn.
  cut_.insert(object.Get());
  Changed();
}

void QWXListView::OnUncut(QWXObjectRef object) {
  if (!object) return;
  cut_.erase(object.Get());
  Changed();
}

// ---- the context menu ----

bool QWXListView::OpenContextMenu(QWXObjectRef target) {
  CloseContextMenu();
  // A null target means the folder's own menu. At the top level there is no folder either, so no
  // menu opens.
  if (!target) target = folder_;
  if (!target) return false;
  std::vector<QWXMenuItem> items;
  if (!target->GetContextMenu(items) || items.empty()) return false;
  const bool own = target == folder_;
  menu_.clear();
  for (const QWXMenuItem& item : items) {
    const int command = item.command;
    // The folder's own menu leaves out what only its rows offer.
    if (own && (command == qwx_commands::kCmdOpen || command == qwx_commands::kCmdActivate ||
                command == qwx_commands::kCmdCopy || command == qwx_commands::kCmdDelete ||
                command == qwx_commands::kCmdRename))
      continue;
    menu_.push_back(MenuEntry{item.text != nullptr ? item.text : "", command, item.enabled});
  }
  // No doubled, leading or trailing separators.
  std::vector<MenuEntry> tidy;
  for (const MenuEntry& entry : menu_) {
    // Runs after the filter above, since leaving items out can bring separators together. The
    // sequence separator, Open, separator, separator, Delete, separator ends as Open, separator,
    // Delete.
    if (entry.command == 0 && (tidy.empty() || tidy.back().command == 0)) continue;
    tidy.push_back(entry);
  }
  while (!tidy.empty() && tidy.back().command == 0) tidy.pop_back();
  menu_ = tidy;
  if (menu_.empty()) return false;
  // Must exist before the document is asked below, so that enabling and wording refer to the
  // menu's object and not to the selected rows. Creating it also makes ContextMenuOpen true, which
  // is why the empty menu returns earlier.
  menuSelection_ = std::make_unique<QWXContextSelection>(document_, target, selection_);
  // Items the rules forbid show grey.
  for (MenuEntry& entry : menu_)
    entry.enabled = entry.enabled && entry.command != 0 && document_ != nullptr &&
                    (entry.command == qwx_commands::kCmdOpen || document_->IsCommandEnabled(entry.command));
  for (MenuEntry& entry : menu_) {
    // The document may word a command for the object at hand; an empty answer keeps the text the
    // object supplied.
    const std::string named = document_ != nullptr ? document_->CommandTextForObject(entry.command) : std::string();
    if (!named.empty()) entry.text = named;
  }
  menuFocus_ = -1;
  Changed();
  return true;
}

void QWXListView::CloseContextMenu() {
  // A waiting drop is given up even when no menu is open. Callers that still need the package or
  // the target must take them out first, as ChooseContextEntry does.
  dropPackage_.reset();
  dropTarget_ = QWXObjectRef();
  if (menuSelection_ == nullptr) return;
  menuSelection_.reset();
  menu_.clear();
  menuFocus_ = -1;
  Changed();
}

void QWXListView::ChooseContextEntry(int index) {
  // Also covers Enter with no entry focused, where the index is -1. Separators are never enabled,
  // so choosing one, or a grey entry, leaves the menu open.
  if (index < 0 || index >= static_cast<int>(menu_.size()) || !menu_[index].enabled) return;
  const int command = menu_[index].command;
  if (dropPackage_ != nullptr) {
    // "Move To Here" or "Copy To Here" runs the transfer; "Cancel" nothing.
    std::unique_ptr<QWXPackage> package = std::move(dropPackage_);
    // Copied because CloseContextMenu clears dropTarget_ before the transfer runs.
    QWXObjectRef target = dropTarget_;
    CloseContextMenu();
    // An entry with id 2 carries command 1002 and runs effect 2. An entry with id 0 carries
    // exactly 1000, fails the test and transfers nothing.
    if (command > kDropEntryBase) RunDropTransfer(*package, target, command - kDropEntryBase);
    return;
  }
  // The command runs while the context selection stands for the menu's object.
  if (command == qwx_commands::kCmdOpen) {
    // The object is read before its holder is released. The menu is gone before Open runs, so
    // whatever opening sets off finds no menu in this view.
    QWXObjectRef target = menuSelection_->GetFocusObject();
    menu_.clear();
    menuSelection_.reset();
    if (target) target->Open();
    Changed();
    return;
  }
  // The order matters: closing first would destroy the context selection and the command would act
  // on the list's selection instead.
  if (document_ != nullptr) document_->RunCommand(command);
  CloseContextMenu();
}

int QWXListView::MenuEntryAt(PegPoint point) const {
  if (!ContextMenuOpen()) return -1;
  // The same origin and width as in DrawMenu; change them together, or presses will hit other
  // entries than those drawn. With client.top 0 the menu starts at y 19, so a press at y 40 gives
  // (40 - 19) / 16 = 1, the second entry.
  const int left = client.left + 20, top = client.top + kHeaderHeight + 4;
  if (point.x < left || point.x > left + kMenuWidth || point.y < top) return -1;
  const int index = (point.y - top) / kRowHeight;
  return index < static_cast<int>(menu_.size()) ? index : -1;
}

// ---- input ----

int32_t QWXListView::HandleMessage(const PegMessage& message) {
  // The desktop's Cut, Copy and Paste keys are the window's commands.
  if (message.type == PegSignalType(1026, kSignalClicked) || message.type == PegSignalType(1027, kSignalClicked) ||
      message.type == PegSignalType(1028, kSignalClicked))
    return parent != nullptr ? parent->HandleMessage(message) : 0;
  switch (message.type) {
    case kMsgKey: {
      const uint16_t key = message.iData;
      const bool shift = (message.KeyModifiers() & kShiftModifier) != 0;
      // An open menu takes all keys, including the ones it does not use, so the rows behind it
      // cannot change.
      if (ContextMenuOpen()) {
        const int count = static_cast<int>(menu_.size());
        if (key == kKeyDown || key == kKeyUp) {
          const int step = key == kKeyDown ? 1 : -1;
          int next = menuFocus_;
          for (int i = 0; i < count; ++i) {
            // Adding count keeps the remainder from going negative: with four entries, Up from 0
            // gives 3 and Down from 3 gives 0. Separators are stepped over, and the loop's limit
            // ends the search after one round. Grey entries can get the focus but not be chosen.
            next = (next + step + count) % count;
            if (menu_[next].command != 0) break;
          }
          menuFocus_ = next;
          Changed();
        } else if (key == kKeyEnter) {
          ChooseContextEntry(menuFocus_);
        } else if (key == kKeyEsc) {
          CloseContextMenu();
        }
        return 0;
      }
      if (key == kKeyRight) {
        // The LCD is narrower than the four columns: Right brings the next into view, then the first again.
        columnsHidden_ = (columnsHidden_ + 1) % 4;
        Changed();
        return 0;
      }
      const int count = static_cast<int>(rows_.size());
      // In an empty list these keys fall through to the base class.
      if ((key == kKeyDown || key == kKeyUp || key == kKeyHome || key == kKeyEnd) && count > 0) {
        int row = focus_;
        // Without a focus both arrows start at row 0. At the ends the row is held, not wrapped
        // round.
        if (key == kKeyDown) row = row < 0 ? 0 : std::min(count - 1, row + 1);
        if (key == kKeyUp) row = row < 0 ? 0 : std::max(0, row - 1);
        if (key == kKeyHome) row = 0;
        if (key == kKeyEnd) row = count - 1;
        SelectRow(row, shift);
        return 0;
      }
      break;
    }
    case kMsgPointerDown: {
      // The point is packed with x in the low and y in the high 16 bits: 0x0032000A is x 10, y 50.
      // The signed casts keep coordinates left of or above the origin negative.
      const PegPoint point{static_cast<int16_t>(message.Point() & 0xFFFF), static_cast<int16_t>(message.Point() >> 16)};
      if (ContextMenuOpen()) {
        // A press with the menu open is used up by the menu: on an entry it chooses, elsewhere it
        // closes the menu without selecting the row beneath.
        const int entry = MenuEntryAt(point);
        if (entry >= 0) {
          ChooseContextEntry(entry);
        } else {
          CloseContextMenu();
        }
        return 0;
      }
      const int row = RowAt(point);
      if (row >= 0) {
        // A press on a selected row keeps the selection: it may start a drag of all of it.
        if (!selection_.Contains(rows_[row]) || (message.Word(1) & kDropKeyRight) == 0) SelectRow(row, false);
        pressed_ = true;
        pressPoint_ = point;
        // Keeps move and up messages coming here when the pen leaves the view; the up message
        // releases it.
        CapturePointer();
      } else {
        selection_.Clear();
        selection_.SetContext(folder_);
        focus_ = -1;
        Changed();
      }
      return 0;
    }
    case kMsgPointerMove: {
      const PegPoint point{static_cast<int16_t>(message.Point() & 0xFFFF), static_cast<int16_t>(message.Point() >> 16)};
      // More than four pixels on one axis are needed: from (10, 20), a move to (14, 24) starts
      // nothing, one to (15, 20) does. If StartDrag finds nothing to drag, the next move tries
      // again.
      if (pressed_ && !Dragging() &&
          (std::abs(point.x - pressPoint_.x) > kDragDistance || std::abs(point.y - pressPoint_.y) > kDragDistance))
        StartDrag();
      // Not an else branch, so the move that starts the drag also marks its first drop row.
      if (Dragging()) TrackDrag(point);
      return 0;
    }
    case kMsgPointerUp: {
      const PegPoint point{static_cast<int16_t>(message.Point() & 0xFFFF), static_cast<int16_t>(message.Point() >> 16)};
      // The capture ends before Drop, which may open a menu that needs presses of its own.
      if (pressed_) ReleasePointer();
      pressed_ = false;
      if (Dragging()) Drop(point, message.Word(1));
      return 0;
    }
    default:
      break;
  }
  return PegThing::HandleMessage(message);
}

// ---- drags ----

void QWXListView::StartDrag() {
  auto package = std::make_unique<QWXPackage>();
  for (const QWXObjectRef& object : selection_.Selected())
    if (object->CanDrag() || object->CanCopy() || object->CanCut()) package->Add(object);
  // Nothing draggable selected: no drag.
  if (package->IsEmpty()) return;
  dragPackage_ = std::move(package);
  dropRow_ = -1;
}

void QWXListView::TrackDrag(PegPoint point) {
  const int row = RowAt(point);
  // -1 stands both for no row and for a row that refuses the package, so a refusing row is not
  // highlighted. Comparing with the old value avoids a repaint on each pen move within one row.
  const int shown = row >= 0 && CanTakePackage(*dragPackage_, rows_[row]) ? row : -1;
  if (shown != dropRow_) {
    dropRow_ = shown;
    Changed();
  }
}

void QWXListView::Drop(PegPoint point, uint32_t keys) {
  // Taking the package out ends the drag at once: Dragging is false for the repaint below, and
  // each early return frees the package.
  std::unique_ptr<QWXPackage> package = std::move(dragPackage_);
  dropRow_ = -1;
  const int row = RowAt(point);
  QWXObjectRef target = row >= 0 ? rows_[row] : folder_;
  Changed();
  // A row that cannot take the objects takes no drop; the empty area is the folder.
  if (!target || !CanTakePackage(*package, target)) return;
  // Objects dropped on themselves stay where they are.
  if (package->Contains(target)) return;
  // This update can come back through OnRenamed and re-sort the rows, so from here on only target
  // identifies the object, no longer row.
  if (row >= 0) target->RaiseUpdate(kRenamed);
  const int effect = DropEffect(*package, target, keys);
  if ((keys & kDropKeyRight) == 0) {
    RunDropTransfer(*package, target, effect);
    return;
  }
  // The right button: the menu chooses, its default the effect the keys give.
  CloseContextMenu();
  menu_.clear();
  // An id of 2 becomes command 1002; a negative id becomes 0, a disabled separator.
  for (const QWXDropMenuEntry& entry : DropMenuEntries(*package, target, AllowedEffects(*package)))
    menu_.push_back(MenuEntry{entry.text, entry.id < 0 ? 0 : kDropEntryBase + entry.id, entry.id >= 0});
  dropDefault_ = effect;
  menuFocus_ = -1;
  // Puts the key focus on the default entry, so Enter alone accepts it. If no entry has that
  // effect the focus stays at -1.
  for (size_t i = 0; i < menu_.size(); ++i)
    if (menu_[i].command == kDropEntryBase + effect) menuFocus_ = static_cast<int>(i);
  menuSelection_ = std::make_unique<QWXContextSelection>(document_, target, selection_);
  // Set only after CloseContextMenu above, which would have cleared it. Its presence is what makes
  // ChooseContextEntry treat the choice as a drop.
  dropPackage_ = std::move(package);
  dropTarget_ = target;
  Changed();
}

// ---- drawing ----

void QWXListView::Changed() {
  // Draws immediately and not at some later paint, so callers must have rows_ and the indexes in a
  // consistent state before calling.
  if (!quiet_ && IsVisible()) {
    Invalidate();
    Draw();
  }
}

void QWXListView::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || !IsVisible()) return;
  screen->BeginDraw(this);
  Fill(this, client, kWhite);
  // The column titles.
  const PegFont* font = PegGetDefaultFont();
  PegRect header = PegRect::Make(client.left, client.top, client.right, client.top + kHeaderHeight - 1);
  Fill(this, header, kHeaderFace);
  // Starting left of the view by the hidden columns' width brings the first visible title to x 0;
  // the rows use the same offset.
  int x = -HiddenWidth();
  for (int column = 0; column < 4; ++column) {
    DrawTextInClient(static_cast<int16_t>(x + 3), 1, kColumnTitles[column], PegColor{kBlack, kHeaderFace, 0}, font, -1,
                     0, 0);
    x += ColumnWidth(column);
    DrawLineInClient(static_cast<int16_t>(x - 1), 0, static_cast<int16_t>(x - 1),
                     static_cast<int16_t>(kHeaderHeight - 1), PegColor{kGrey, kGrey, 0}, 1, 0);
  }
  // The shown names' glyphs are loaded in one batch, then the rows drawn.
  QWXGlyphCache* cache = QWXGlyphCache::Current();
  std::vector<std::string> names;
  int last = top_;
  // Stops at the first row that does not fit completely, for which RowRect gives the empty
  // rectangle.
  for (; last < static_cast<int>(rows_.size()) && RowRect(last).right >= RowRect(last).left; ++last)
    names.push_back(rows_[last]->GetName());
  if (cache != nullptr) {
    // Each Acquire here is matched by a Release after the rows are drawn. The list of copied names
    // ensures that both see the same strings.
    for (const std::string& name : names) cache->Acquire(name);
    cache->LoadPending();
  }
  for (int row = top_; row < last; ++row) DrawRow(row);
  if (cache != nullptr)
    for (const std::string& name : names) cache->Release(name);
  if (ContextMenuOpen()) DrawMenu();
  screen->EndDraw();
}

void QWXListView::DrawRow(int row) {
  const QWXObjectRef& object = rows_[row];
  const PegRect rect = RowRect(row);
  const bool selected = selection_.Contains(object);
  const bool focused = IsCurrent();
  // The row under a drag is highlighted whether selected or not. A selected row is highlighted
  // only while the view has the focus and is grey otherwise.
  const uint16_t back = row == dropRow_ || (selected && focused) ? kHighlight : selected ? kButtonFace : kWhite;
  const uint16_t fore = kBlack;
  const int nameWidth = ColumnWidth(0);
  const int shift = HiddenWidth();
  // Once the Name column is scrolled out, neither icon nor name is drawn, and the remaining
  // columns move left.
  if (shift > 0) {
    DrawRowColumns(row, rect, -shift);
    return;
  }
  // The icon, with the alias mark under Computer; a cut object's is pale.
  DrawListIcon(this, object->GetIconIndex(), rect.left + 1, rect.top + 1, IsCut(object));
  if (object->IsProxy() && object->GetRoot() && object->GetRoot()->IsComputerRoot())
    DrawListIcon(this, kListIconAliasOverlay, rect.left + 1, rect.top + 1, false);
  // The name through the glyph cache, its background only as wide as it is.
  PegRect label = PegRect::Make(rect.left + kIconWidth, rect.top, rect.left + nameWidth - 2, rect.bottom);
  const std::string name = object->GetName();
  // Draw has loaded the glyphs of the shown names into the current cache.
  QWXGlyphCache* cache = QWXGlyphCache::Current();
  int width = 0, height = 0;
  if (cache != nullptr) {
    cache->MeasureText(name, width, height);
  } else {
    width = WidgetTextWidth(name.c_str(), PegGetDefaultFont());
  }
  // Shrinks the label to the name plus six pixels: a 40 pixel name starting at x 20 gets right
  // edge 20 + 46 - 1 = 65. A longer name keeps the column's limit.
  if (width + 6 < label.right - label.left + 1) label.right = static_cast<int16_t>(label.left + width + 6 - 1);
  Fill(this, label, back);
  PegRect text = label;
  text.left = static_cast<int16_t>(text.left + 2);
  // Counted up from the bottom edge: in a row from y 15 to 30 the text starts at 17.
  text.top = static_cast<int16_t>(text.bottom - 11 - 2);
  if (cache != nullptr) {
    cache->DrawText(name, this, text);
  } else {
    DrawTextInClient(static_cast<int16_t>(text.left - client.left), static_cast<int16_t>(text.top - client.top),
                     name.c_str(), PegColor{fore, back, 0}, PegGetDefaultFont(), -1, 0, 0);
  }
  DrawRowColumns(row, rect, 0);
}

int QWXListView::HiddenWidth() const {
  int width = 0;
  for (int column = 0; column < columnsHidden_; ++column) width += ColumnWidth(column);
  return width;
}

void QWXListView::DrawRowColumns(int row, const PegRect& rect, int offset) {
  const QWXObjectRef& object = rows_[row];
  const bool selected = selection_.Contains(object);
  // Scrolled to the right, the selection shows as a band along the row.
  if (offset < 0 && selected) Fill(this, PegRect::Make(rect.left, rect.top, rect.left + 2, rect.bottom), kHighlight);
  // The other columns in the kit font: type and attributes from the left, the size from the right.
  int x = ColumnWidth(0) + offset;
  for (int column = 1; column < 4; ++column) {
    const std::string value = object->GetColumnText(column);
    const int w = column == 1 || value.empty() ? 0 : WidgetTextWidth(value.c_str(), PegGetDefaultFont());
    const int columnWidth = ColumnWidth(column);
    // Type starts three pixels in, size ends four pixels before the column's edge, and attributes
    // are centred. A size 50 wide in an 80 wide column at x 300 starts at 326. The type's width is
    // not needed, so it is not measured.
    const int at = column == 2 ? x + columnWidth - w - 4 : column == 3 ? x + (columnWidth - w) / 2 : x + 3;
    DrawTextInClient(static_cast<int16_t>(at), static_cast<int16_t>(rect.top - client.top + 2), value.c_str(),
                     PegColor{kBlack, kWhite, 0}, PegGetDefaultFont(), -1, 0, 0);
    x += columnWidth;
  }
}

void QWXListView::DrawMenu() {
  const int left = client.left + 20, top = client.top + kHeaderHeight + 4;
  const PegRect box = PegRect::Make(left - 1, top - 1, left + kMenuWidth + 1,
                                    top + static_cast<int>(menu_.size()) * kRowHeight + 1);
  // The box is one pixel larger on each side than the entries painted over it, which leaves a
  // black frame.
  Fill(this, box, kBlack);
  for (size_t i = 0; i < menu_.size(); ++i) {
    const PegRect line = PegRect::Make(left, top + static_cast<int>(i) * kRowHeight, left + kMenuWidth,
                                       top + static_cast<int>(i + 1) * kRowHeight - 1);
    const bool focusedEntry = static_cast<int>(i) == menuFocus_;
    const uint16_t back = focusedEntry ? kHighlight : kButtonFace;
    Fill(this, line, back);
    const MenuEntry& entry = menu_[i];
    if (entry.command == 0) {
      DrawLineInClient(static_cast<int16_t>(line.left + 2 - client.left), static_cast<int16_t>(line.top + 7 - client.top),
                       static_cast<int16_t>(line.right - 2 - client.left), static_cast<int16_t>(line.top + 7 - client.top),
                       PegColor{kGrey, kGrey, 0}, 1, 0);
      continue;
    }
    const uint16_t fore = !entry.enabled ? kGrey : kBlack;
    // Cuts off what follows a tab, so "Copy\tCtrl+C" shows as "Copy". Without a tab, find returns
    // npos and the whole text is kept.
    const std::string text = entry.text.substr(0, entry.text.find('\t'));
    DrawTextInClient(static_cast<int16_t>(line.left + 6 - client.left), static_cast<int16_t>(line.top + 2 - client.top),
                     text.c_str(), PegColor{fore, back, 0}, PegGetDefaultFont(), -1, 0, 0);
  }
}
