// The exchange window ("Veltrane Manager - Exchange"): a kit window over
// the LCD, modal over the running application, with the menus File, Edit,
// Handheld Assistant and Backup, a path line and one list view of the
// current folder. It opens on the document's two roots with no row
// selected; up and down select, Enter opens the focused container, left
// goes back to the parent (the folder just left selected), Escape closes.
// While open it owns the exchange dialogs and follows the home folder's
// changes made outside the program.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "exchange/objects/qwx_listeners.h"
#include "framework/dialogs/qv_dialog.h"

class QWExchangeDocument;
class QWXListView;
class QWXPathLine;
class PegMenuBar;

namespace platform {
class FolderWatch;
}

class QWXExchangeWindow : public QVDialog, public QWXUpdates, public MemberListenerOwner<QWXExchangeWindow> {
 public:
  explicit QWXExchangeWindow(QWExchangeDocument* document);
  ~QWXExchangeWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  // Lets go of the document's objects (the kit may destroy the window later).
  void Forget();

  // The window's commands: the document's, and Open and Select All of the view.
  void RunWindowCommand(int id);
  void OpenFocused();
  void GoUp();
  void ShowFolder(QWXObjectRef folder);
  // The display names from the top, joined by "\".
  std::string PathText() const;
  QWXListView* View() const { return view_; }
  QWExchangeDocument* Document() const { return document_; }
  // The context menu of the focused row (the folder's own with none).
  bool OpenContextMenu();
  // Asks the window to close (as Escape does).
  void RequestClose();
  void Dump(std::FILE* out) const;
  // Files dropped from the desktop: those the view takes are copied into
  // the folder shown (a move when they lie in its storage already).
  void DropFiles(const std::vector<std::string>& paths);

  // The open window, null when none.
  static QWXExchangeWindow* Current();

 private:
  void OnFolderOpened(QWXObjectRef folder);
  void UpdateMenus();
  void CheckWatchedFolder();
  void DrawPath();

  QWExchangeDocument* document_;
  QWXPathLine* path_ = nullptr;
  QWXListView* view_ = nullptr;
  PegMenuBar* menuBar_ = nullptr;
  std::unique_ptr<platform::FolderWatch> watch_;
};

// Runs the exchange window modally with a document of its own; returns
// when it closes. Nothing while one is open already.
void RunExchangeWindow();
// The first shown row whose name is text: its screen rectangle.
bool ExchangeRowRect(const std::string& text, PegRect& out);
