// QWExchangeDocument: the document of the exchange window. It owns the
// roots of the exchange tree (the handhelds root "Veltranes", the
// "Computer" root, the hidden import root and, once asked for, the running
// calculator as a root of its own), the two glyph caches the objects draw
// their names with, the pending cut or copy package, and the listeners
// through which it follows the tree: a removed object or reset subtree
// leaves the package, a renamed home folder is stored as the setting. It
// answers the window's commands on the current selection (a context
// menu's while one is open, else the focused view's).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "exchange/objects/qwx_listeners.h"
#include "exchange/ui/qwx_glyph_cache.h"

class QWXPackage;
class QWXSelection;

class QWExchangeDocument : public QWXUpdates,
                           public QWXObjectTypes,
                           public MemberListenerOwner<QWExchangeDocument> {
 public:
  QWExchangeDocument();
  ~QWExchangeDocument();
  QWExchangeDocument(const QWExchangeDocument&) = delete;
  QWExchangeDocument& operator=(const QWExchangeDocument&) = delete;

  QWXObjectRef GetVeltranesRoot() const { return handhelds_; }
  QWXObjectRef GetComputerRoot() const { return computer_; }
  QWXObjectRef GetImportSystem() const { return importSystem_; }
  // The running calculator as a root, made at the first call.
  QWXObjectRef GetActiveDocumentAsRoot();
  QWXGlyphCache* GetGlyphCache() { return &cache1_; }
  QWXGlyphCache* GetSecondGlyphCache() { return &cache2_; }

  // Selections (never owned): a view that gains the focus sets the view
  // selection, a context menu the context selection for its time.
  void SetViewSelection(QWXSelection* selection) { viewSelection_ = selection; }
  QWXSelection* ViewSelection() const { return viewSelection_; }
  void SetContextSelection(QWXSelection* selection) { contextSelection_ = selection; }
  QWXSelection* CurrentSelection() const {
    return contextSelection_ != nullptr ? contextSelection_ : viewSelection_;
  }

  void KeepListener(std::unique_ptr<QWXObjectListener> listener) { kept_.push_back(std::move(listener)); }
  QWXPackage* PendingPackage() const { return pending_.get(); }

  // ---- commands ----
  bool IsCommandEnabled(int id);
  // Runs the command when its rule allows it; false when it did not run.
  bool RunCommand(int id);
  // The menu text of a command whose text names an object (Import to "%s"...,
  // Install Add-in to "%s"...); empty when it keeps its own.
  std::string CommandTextForObject(int id);

  QWXObjectRef GetFocusedObject();
  QWXObjectRef GetConnectionTarget();
  QWXObjectRef GetHandheldAssistant();
  // The object of a path: found under Computer, else made by the import root.
  QWXObjectRef ResolveObjectPath(const std::string& path);
  // A copy of source into target under the progress runner (which commits
  // the target); true when it finished.
  static bool TransferObject(QWXObjectRef source, QWXObjectRef target);
  static bool CanRenameObject(QWXObjectRef object);
  // The rename dialog; on OK the object's Rename, updates 3 and 7.
  void RenameObject(QWXObjectRef object);
  void WarnVersionMismatch(QWXObjectRef object);

  // The folder whose changes outside the program the window follows.
  const std::string& WatchedFolder() const { return watched_; }
  void WatchFolder(const std::string& path) { watched_ = path; }

 private:
  void OnObjectRemoved(QWXObjectRef object);
  void OnSubtreeReset(QWXObjectRef object);
  void OnNameChanged(QWXObjectRef object);
  void DropPackageIfEmpty();

  void CutOrCopy(bool cut);
  void Paste();
  void DeleteSelection();
  void Import();
  void ActivateFocused(QWXObjectRef object);
  void ActivateStateFile();
  void AddVirtualVeltrane();
  void ChangeHomeFolder();
  void ShowPaths(bool properties);
  void BrowseBackups();

  QWXGlyphCache cache1_, cache2_;
  QWXGlyphCache* previousCache_ = nullptr;
  std::unique_ptr<QWXObjectListener> renameListener_, versionListener_;
  QWXObjectRef handhelds_, computer_, importSystem_, activeAsRoot_;
  std::vector<std::unique_ptr<QWXObjectListener>> kept_;
  QWXSelection* viewSelection_ = nullptr;
  QWXSelection* contextSelection_ = nullptr;
  std::unique_ptr<QWXPackage> pending_;
  std::string watched_;
};
