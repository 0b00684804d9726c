// Folder framework: the application framework's frame and windows — the
// application frame with its slots and clipboards' side, module windows,
// the window base, the framework services and the hooks of the shell, the
// status-bar progress, the animated zoom box, window dumps, the framework's
// 16-bit geometry and the string operations that need the kernel. Its rooms
// lie beside it: documents/, clipboard/, dialogs/, controls/, canvas/ and
// file_list/. It calls them, the GUI kit, storage and the kernel's text.
//
// QVMainFrame: the full-screen frame of every calculator application. It
// divides the LCD into the menu bar, the tool-bar row and the module area,
// which shows one module window, two one above the other (split view) or one
// above the soft keypad; it knows the active window, shows its bars, closes
// and replaces windows, runs the frame commands (close, split, swap, undo,
// keypad) and forwards every other message once to the active window. The
// slot and layout operations are in qv_frame_slots.cpp.
#pragma once

#include <cstdint>

#include "framework/clipboard/peg_windows_drop_handler.h"
#include "framework/qv_module_window.h"
#include "guikit/widgets/windows/peg_decorated_window.h"

class PegClipboard;
class PegMenuBar;
class PegStatusBar;
class QVKeypad;
class QVUndoThing;

class QVMainFrame : public PegDecoratedWindow {
 public:
  enum : uint32_t { kFlagShown = 0x1, kFlagForwarding = 0x2, kFlagClosing = 0x4 };

  QVMainFrame(const PegRect& rect, int16_t toolbarLeft = 0);
  ~QVMainFrame() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  int RedirectsFocus() override { return 1; }
  PegThing* GetFocusTarget() override;
  void PasteText(PegThing* target, const char* text) override;

  virtual void RefreshViewsOfDocument(QVDocument* document);
  virtual void RefreshOtherView(QVModuleWindow* window);
  virtual const PegPlainMenuDescription* Reserved44() { return nullptr; }
  virtual const PegMenuDescription* GetMenuBarDescription();
  virtual void Reserved46() {}

  // Screen areas (inclusive rectangles) of the present LCD size.
  static PegRect ModuleArea();
  static PegRect UpperHalf();
  static PegRect LowerHalf();
  static PegRect SplitArea();
  PegRect ToolbarRect() const;
  PegRect GetModuleArea() const { return ModuleArea(); }

  // Slots and layouts.
  void ShowPrimaryWindow(QVModuleWindow* window, bool draw);
  void SetPrimaryWindow(QVModuleWindow* window, bool draw, bool show);
  void SetSecondaryWindow(QVModuleWindow* window, bool draw, bool show);
  void ShowSecondaryWindow(QVModuleWindow* window, bool draw);
  void ReplaceWindow(QVModuleWindow* window, QVModuleWindow* newWindow, bool activate);
  QVModuleWindow* OpenUniqueWindow(QVModuleWindow* window, QVModuleWindow* newWindow, bool activate);
  int ReplaceInSlot(QVModuleWindow* oldWindow, QVModuleWindow* newWindow, bool activate, bool show);
  int ReplaceInSlotAndActivate(QVModuleWindow* oldWindow, QVModuleWindow* newWindow, bool show) {
    return ReplaceInSlot(oldWindow, newWindow, true, show);
  }
  int CloseModuleWindow(QVModuleWindow* window);
  // The window the user's Close is closing while the frame puts another in
  // its place, else null.
  QVModuleWindow* ClosingWindow() const { return closing_; }
  int ClosePartner(QVModuleWindow* window);
  int RemoveWindow(QVModuleWindow* window);
  int ActivateWindow(QVModuleWindow* window, bool giveFocus);
  void ActivateAndShow(QVModuleWindow* window, bool keepSlots);
  QVModuleWindow* GetOtherWindow(const QVModuleWindow* window) const;
  QVModuleWindow* GetOtherVisibleWindow() const { return GetOtherWindow(active_.Get()); }
  QVModuleWindow* FindWindowByKind(uint8_t typeCode) const;
  int HasWindowKind(uint8_t typeCode) const { return FindWindowByKind(typeCode) != nullptr ? 1 : 0; }
  // 1 when the screen may turn: the base window (if any) lets it, and the
  // active window and the one beside it may stay shown (their traits).
  int SupportsLandscape() const;
  int CanCloseWindow(const QVModuleWindow* window) const;
  int EnterSplit();
  int LeaveSplit();
  int ToggleSplit();
  int SwapWindows();
  void SwapAndFocus();
  int FillEmptySlots();
  void MakeRoomForKeypad();
  void RestoreAfterKeypad();
  void AttachWindow(QVModuleWindow* window);
  void NotifyWindowHidden(QVModuleWindow* window);
  PegRect GetSplitRect(const QVModuleWindow* window) const;
  PegRect GetFirstWindowRect() const;
  PegRect GetSecondWindowRect() const;

  void SetActiveWindow(QVModuleWindow* window);
  PegStatusBar* GetActiveStatusBar() const;
  void AddToFrame(PegThing* thing) { AddChild(thing, false); }
  int ClickMenuCommand(uint16_t command);
  void SaveClipboard(bool clear);
  // Installs the kit's clipboard object and exports it to the host.
  void SetClipboardContents(PegClipboard* clipboard);
  // Newer host text first becomes the clipboard; then the kit's clipboard.
  PegClipboard* GetClipboardContents();
  // Text dropped on the calculator's window goes to the drop handler
  // (made on first use and kept as the frame's last child).
  void HandleDroppedFiles(const char* text);
  void RemoveDropHandler();
  PegWindowsDropHandler* DropHandler() const { return dropHandler_; }
  void ShowHeapErrorPopup();
  // The soft keypad's services (qv_keyboard_owner.h), offered on the frame.
  static int IsSoftKeyboardShown();
  static void ShowSoftKeyboard();
  static void HideSoftKeyboard();
  static void ToggleSoftKeyboard();
  static QVKeypad* GetCurrentKeypad();
  static PegRect GetKeypadArea();
  static PegRect GetAreaAboveKeypad();
  static void OnKeypadDestroyed(QVKeypad* keypad);
  static void UseSingleKeypad(QVKeypad* keypad);
  int IsKeypadLayout() const { return layout_ == 2 || layout_ == 4 || layout_ == 5 ? 1 : 0; }
  void InvalidateSplitArea();
  void DrawActiveMarker();
  void RestoreDefaultMenuBar();
  // Invalidates the client area and draws inside a drawing bracket.
  void Redraw();

  // The application's one undo record.
  void SetUndoRecord(QVUndoThing* record);
  void DiscardUndoRecord(QVUndoThing* record);
  QVUndoThing* TakeUndoRecord();
  void SetUndoOwner(QVModuleWindow* window) { undoOwner_ = window; }
  void ForgetUndoOwner(const QVModuleWindow* window) {
    if (undoOwner_ == window) undoOwner_ = nullptr;
  }

  void SetBaseWindow(QVModuleWindow* window) { base_.Assign(window); }
  QVModuleWindow* BaseWindow() const { return base_.Get(); }
  QVModuleWindow* FirstWindow() const { return first_.Get(); }
  // A window of the frame deleted while the frame still held it (the kit
  // destroys a window that a closing button's signal reaches): the frame's
  // slots let go of it.
  void ForgetDeletedWindow(const QVModuleWindow* window);
  QVModuleWindow* SecondWindow() const { return second_.Get(); }
  QVModuleWindow* ActiveWindow() const { return active_.Get(); }
  QVModuleWindow* UndoOwner() const { return undoOwner_; }
  QVUndoThing* UndoRecord() const { return undo_; }
  // Undo/Redo asked of window when the record belongs to the window
  // beside it: when that window is shown and offers Undo/Redo (3846) in its
  // menus it gets the focus and undoes; false, nothing done, otherwise.
  bool UndoBeside(QVModuleWindow* window);
  int32_t LayoutState() const { return layout_; }
  int16_t ToolbarLeft() const { return toolbarLeft_; }

 private:
  void BroadcastToWindows(const PegMessage& message);
  void SendLayoutNotice();
  void ToggleKeypad();
  void RunUndo();
  void OnParentResized();
  void DetachSlot(QVModuleWindow* window);
  void ResizeWindow(QVModuleWindow* window, const PegRect& rect);
  void AddWindowToFrame(QVModuleWindow* window);
  void RemoveFromScreen(QVModuleWindow* window);
  void FocusWindow(QVModuleWindow* window);
  // Whether a window shown in old's slot takes the focus old leaves with.
  bool TakesFocusFrom(const QVModuleWindow* window, const QVModuleWindow* old) const;
  // The focus to a window shown in the frame that became the active one.
  void FocusShownActive(QVModuleWindow* window);
  void DispatchPending();
  int32_t ForwardOrBase(const PegMessage& message);

  QVWindowRef base_;
  QVWindowRef first_;
  QVWindowRef second_;
  QVWindowRef active_;
  int32_t layout_ = 0;
  PegMenuBar* menuBar_ = nullptr;
  QVUndoThing* undo_ = nullptr;
  QVModuleWindow* undoOwner_ = nullptr;
  QVModuleWindow* closing_ = nullptr;
  PegWindowsDropHandler* dropHandler_ = nullptr;
  uint32_t flags_ = 0;
  int16_t toolbarLeft_ = 0;
};

// The application frame, or null (GetMainFrameThing with the frame's class).
QVMainFrame* GetMainFrame();
// The frame's undo record set to none and the clipboard contents to none.
void ClearUndoAndClipboard();
// The frame's menu description (the default one).
const PegMenuDescription* DefaultFrameMenuDescription();
