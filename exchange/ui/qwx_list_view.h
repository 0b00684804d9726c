// QWXListView: the rows of one exchange folder in the exchange window, or
// of the document's roots at the top: each row a child object (held by a
// counted reference while its row exists) with its four columns (name,
// type, size, attributes) and its icon; names are drawn through the glyph
// cache and end in the ellipsis glyph when too wide. The view follows the
// tree's updates (rows added, removed, listed, renamed and re-sorted, made
// visible, selected, cut), keeps the selection the document's commands run
// on and opens the objects' context menus.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "exchange/objects/qwx_listeners.h"
#include "exchange/objects/qwx_object.h"
#include "exchange/ui/qwx_selection.h"
#include "guikit/core/peg_thing.h"

class QWExchangeDocument;
class QWXPackage;

class QWXListView : public PegThing, public QWXUpdates, public MemberListenerOwner<QWXListView> {
 public:
  static constexpr int kRowHeight = 16;
  static constexpr int kHeaderHeight = 15;

  QWXListView(const PegRect& rect, QWExchangeDocument* document);
  ~QWXListView() override;
  QWXListView(const QWXListView&) = delete;
  QWXListView& operator=(const QWXListView&) = delete;

  // Shows the children of folder (null: the document's roots), no row selected.
  void ShowFolder(QWXObjectRef folder);
  QWXObjectRef Folder() const { return folder_; }
  // Lets go of every object and of the document.
  void Forget();
  const std::vector<QWXObjectRef>& Rows() const { return rows_; }
  QWXListSelection& Selection() { return selection_; }
  bool IsCut(const QWXObjectRef& object) const { return cut_.count(object.Get()) != 0; }
  int FocusRow() const { return focus_; }
  int FindRow(const QWXObjectRef& object) const;

  // Selects only the row (extend: adds it, keeping the others).
  void SelectRow(int row, bool extend);
  void SelectAll();
  // The row's object, else the folder (Enter's and Open's object).
  QWXObjectRef FocusedObject();
  void Sort();
  void MakeVisible(int row);
  // The screen rectangle of a row (empty when it is scrolled out of view).
  PegRect RowRect(int row) const;
  int RowAt(PegPoint point) const;
  // Column widths measured on their sample texts.
  static int ColumnWidth(int column);

  // ---- the context menu (drawn over the rows while open) ----
  struct MenuEntry {
    std::string text;
    int command;  // 0: a separator
    bool enabled;
  };
  // Opens the target's menu (the folder's own without the items of the
  // folder's own rows); false when the target has none.
  bool OpenContextMenu(QWXObjectRef target);
  void CloseContextMenu();
  bool ContextMenuOpen() const { return menuSelection_ != nullptr; }
  const std::vector<MenuEntry>& ContextMenu() const { return menu_; }
  // The chosen entry's command, run with the context selection installed.
  void ChooseContextEntry(int index);
  int MenuEntryAt(PegPoint point) const;
  // True while the menu shown is a right-button drop's; its default entry.
  bool DropMenuOpen() const { return dropPackage_ != nullptr && ContextMenuOpen(); }
  int DropMenuDefault() const { return dropDefault_; }
  // The entry the keys move through (the drop menu's default at first).
  int MenuFocus() const { return menuFocus_; }

  // ---- pen drags of rows ----
  bool Dragging() const { return dragPackage_ != nullptr; }
  // The row under the pen that a drag would drop on (-1: the folder).
  int DropRow() const { return dropRow_; }

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;

 private:
  void AddRow(QWXObjectRef object);
  void Listen(QWXObjectRef root);

  void OnAdded(QWXObjectRef object);
  void OnRemoved(QWXObjectRef object);
  void OnListed(QWXObjectRef object);
  void OnRenamed(QWXObjectRef object);
  void OnChildrenChanged(QWXObjectRef object);
  void OnMakeVisible(QWXObjectRef object);
  void OnSelect(QWXObjectRef object);
  void OnCut(QWXObjectRef object);
  void OnUncut(QWXObjectRef object);

  void StartDrag();
  void TrackDrag(PegPoint point);
  void Drop(PegPoint point, uint32_t keys);
  void CloseDropMenu();
  void DrawRow(int row);
  void DrawRowColumns(int row, const PegRect& rect, int offset);
  int HiddenWidth() const;
  void DrawMenu();
  void Changed();

  QWExchangeDocument* document_;
  QWXObjectRef folder_;
  std::vector<QWXObjectRef> rows_;
  std::set<const QWXObject*> cut_;
  QWXListSelection selection_;
  int focus_ = -1;
  int top_ = 0;      // the first row shown
  bool quiet_ = false;  // no drawing while a folder's rows are made
  int columnsHidden_ = 0;  // the leading columns scrolled out on the left (Right steps through them)
  std::vector<MenuEntry> menu_;
  int menuFocus_ = -1;
  std::unique_ptr<QWXContextSelection> menuSelection_;
  // A pen press on a row and the drag it may become.
  bool pressed_ = false;
  PegPoint pressPoint_{0, 0};
  std::unique_ptr<QWXPackage> dragPackage_;
  int dropRow_ = -1;
  // A right-button drop waiting for its menu: the package, the target, the default effect.
  std::unique_ptr<QWXPackage> dropPackage_;
  QWXObjectRef dropTarget_;
  int dropDefault_ = 0;
};
