// QVModuleWindow: the base of every application view, shown by the
// application frame in one of its slots. It holds a counted reference to
// its document and to the window that opened it, creates the tool bar, the
// merged menu bar and the status bar the frame shows while it is active,
// remembers which child had the focus, and passes clipboard commands to the
// focused editor. QVWindowRef is the counted reference the frame keeps.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/documents/qv_document.h"
#include "framework/qv_window.h"
#include "guikit/widgets/menus/menu_description.h"

class PegMenuBar;
class PegStatusBar;
class QVMainFrame;

struct QVRichCopyWriter;

// What the frame asks a module window about turning the screen and about
// closing. A window's class answers for its own kinds (FrameTraits); the
// frame knows no application's windows.
enum FrameTrait : uint8_t {
  // It may stay shown when the screen turns to landscape.
  kFrameTurns = 0x01,
  // As the frame's base window, it lets the screen turn.
  kFrameTurnsAsBase = 0x02,
  // It draws while it is asked whether it may close: the question runs
  // inside a drawing bracket.
  kFrameDrawsWhileAsked = 0x04,
  // As the base window: the windows over it that draw while they close
  // (kFrameDrawsWhileClosing) get their close request inside a bracket.
  kFrameBaseOfDrawnClosing = 0x08,
  kFrameDrawsWhileClosing = 0x10,
};

class QVModuleWindow : public QVWindow {
 public:
  enum : uint16_t { kFlagActive = 0x1, kFlagDependent = 0x2 };

  QVModuleWindow(const PegRect& rect, QVModuleWindow* opener, QVDocument* document, QVMainFrame* frame);
  ~QVModuleWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void OnDescendantRemoved(PegThing* thing) override;
  int RedirectsFocus() override { return 1; }
  PegThing* GetFocusTarget() override;
  void SetFocusTarget(PegThing* thing) override { focusChild_ = thing; }
  // The descendant that held the focus when it last left the window (null
  // when none, or once it is gone).
  PegThing* RememberedFocus() const { return focusChild_; }
  void DrawFrame(bool fill) override;

  virtual void OnActivate() { flags_ |= kFlagActive; }
  virtual void OnActivationLost() { flags_ &= static_cast<uint16_t>(~kFlagActive); }
  virtual int Reserved50() { return 0; }
  virtual PegThing* CreateToolbar();
  virtual PegStatusBar* CreateStatusBar();
  virtual void FillToolbar() {}
  virtual void Refresh() {}
  virtual void DetachFromFrame();
  virtual void SetupToolbar();
  virtual void SetDocument(QVDocument* document) { document_.Assign(document); }
  virtual const PegPlainMenuDescription* Reserved58() { return nullptr; }
  virtual const PegMenuDescription* GetMenuDescription() { return nullptr; }
  virtual void FillStatusBar(PegStatusBar* bar);
  virtual bool RenderRichCopy(QVRichCopyWriter*) { return false; }
  // The window's frame traits as it is now (FrameTrait bits; none by
  // default).
  virtual uint8_t FrameTraits() const { return 0; }

  void SetOpener(QVModuleWindow* window);
  void ShowToolbar();
  void HideToolbar();
  void ResetToolbarDropDowns();
  void SetMenuItemText(uint16_t id, const char* text);
  void SetMenuItemDotted(uint16_t id, bool on);
  void SetMenuItemChecked(uint16_t id, bool on);
  void SetMenuItemEnabled(uint16_t id, bool on);
  int MarkMenuItem(uint16_t id, bool on);
  int ClickMenuCommand(uint16_t command);
  // The clipboard messages (cut, copy, paste, the input target) and the
  // Cut, Copy, Paste and Select All commands go to a focused text field
  // (passed on unless it sent them itself): true then, and the window
  // leaves the message alone; false when no text field has the focus.
  bool RouteEditCommand(const PegMessage& message);
  // Delivers message to each of the frame's active, other and base windows
  // (once each, skipping except) that shows document.
  void SendToViewsOfDocument(QVModuleWindow* except, QVDocument* document, PegMessage& message, bool post);

  QVDocument* Document() const { return document_.Get(); }
  QVModuleWindow* Opener() const { return opener_; }
  PegThing* Toolbar() const { return toolbar_; }
  PegMenuBar* MenuBar() const { return menuBar_; }
  PegStatusBar* StatusBar() const { return statusBar_; }
  QVMainFrame* Frame() const { return frame_; }
  uint16_t Flags() const { return flags_; }
  void SetDependent(bool on) {
    flags_ = on ? (flags_ | kFlagDependent) : (flags_ & static_cast<uint16_t>(~kFlagDependent));
  }

  // Counted by QVWindowRef and by the windows this one opened.
  uint16_t RefCount = 0;

 private:
  // The merged description: close entry, own entries, the frame's entries.
  const PegMenuDescription* MergeMenuDescription();
  const PegMenuDescription* Convert(const PegPlainMenuDescription* table);
  void DestroyBar(PegThing*& bar);

  QVDocumentRef document_;
  QVModuleWindow* opener_ = nullptr;
  PegThing* toolbar_ = nullptr;
  PegMenuBar* menuBar_ = nullptr;
  PegStatusBar* statusBar_ = nullptr;
  QVMainFrame* frame_ = nullptr;
  PegThing* focusChild_ = nullptr;
  uint16_t flags_ = 0;
  // Tables the menu bar was built from; kept while the window lives, as
  // menu items may build their submenus from them later.
  std::vector<std::unique_ptr<PegMenuDescription[]>> tables_;
};

// Takes a count on window (null allowed).
void AddWindowReference(QVModuleWindow* window);
// Drops a count: a count above 1 is decremented; otherwise the window is
// destroyed through the kit's destroy (deferred while a handler runs).
void DropWindowReference(QVModuleWindow* window);

class QVWindowRef {
 public:
  QVWindowRef() = default;
  explicit QVWindowRef(QVModuleWindow* window) { Init(window); }
  QVWindowRef(const QVWindowRef& other) { Init(other.window_); }
  QVWindowRef& operator=(const QVWindowRef& other) {
    Assign(other.window_);
    return *this;
  }
  ~QVWindowRef() { Release(); }

  void Init(QVModuleWindow* window) {
    window_ = window;
    AddWindowReference(window);
  }
  void Assign(QVModuleWindow* window);
  void Release();
  // The window is being deleted: the reference lets go of it without
  // dropping a count.
  void Forget(const QVModuleWindow* window) {
    if (window_ == window) window_ = nullptr;
  }
  QVModuleWindow* Get() const { return window_; }
  QVModuleWindow* operator->() const { return window_; }
  bool operator==(const QVModuleWindow* window) const { return window_ == window; }

 private:
  QVModuleWindow* window_ = nullptr;
};
