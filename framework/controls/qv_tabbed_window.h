// The framework's tool bars: QVTabbedWindow keeps two panels of tool-bar
// buttons and a tab button at its right end that switches between them, so
// that a row longer than the screen continues on a second page.
// QVResizableTabbedWindow (every module window's default tool bar) hands
// each button to the panel that has room and redistributes them on resize;
// QVPanelGroupTabWindow shows both panels side by side when they fit.
// QVBitmapButton can be drawn pressed on demand; QVTwoStateBitmapButton
// switches between two (bitmap, id) entries.
#pragma once

#include <cstdint>

#include "framework/qv_window.h"
#include "guikit/widgets/buttons/bitmap_button.h"

class PegToolbarTabButton;

enum : uint8_t {
  kTypeTabbedPanel = 34,
  kTypeTabbedWindow = 35,
};

constexpr uint16_t kTabButtonId = 101;

// Our own pictures of the tab button: first panel shown, second panel
// shown, no panel.
PegBitmap* TabButtonBitmap(int which);

class QVTabbedPanel : public QVWindow {
 public:
  QVTabbedPanel(const PegRect& rect, uint16_t style);
  explicit QVTabbedPanel(uint16_t style);
  void DrawFrame(bool fill) override;
};

class QVTabbedWindow : public QVWindow {
 public:
  QVTabbedWindow(const PegRect& rect, uint16_t style = kFramePlain);
  ~QVTabbedWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void AddChild(PegThing* child, bool redraw = true) override;
  PegThing* RemoveChild(PegThing* child, bool redraw = true) override;
  void UpdateClientRect() override;
  void AppendButton(PegThing* button, bool redraw) override;
  void ResetDropDownButtons() override;

  void AppendButtonToPanel(PegThing* button, bool redraw, int index);
  virtual void ShowFirstPanel();
  virtual void ShowSecondPanel();
  void HidePanels();
  void TogglePanels();
  void EnableTabButton();
  void DisableTabButton();
  void UpdateTabButton(bool disable);
  void ShowSecondPanelAndDraw();
  void ForgetPanelChildren();

  int16_t ShownPanel() const { return shown_; }
  PegToolbarTabButton* TabButton() const { return tab_; }
  QVTabbedPanel* FirstPanel() const { return first_; }
  QVTabbedPanel* SecondPanel() const { return second_; }

 protected:
  void CreatePanels();
  // The rectangle panels get: the client area less the tab button's column.
  PegRect PanelRect() const;
  // Moves the tab button to the right end of the client area.
  void PlaceTabButton();
  // Whether button fits into the first panel beside its buttons.
  bool FitsFirstPanel(const PegThing* button) const;
  static void PrepareToolButton(PegThing* button);
  void SetTabLook(int picture, bool enabled);

  int16_t shown_ = -1;
  PegToolbarTabButton* tab_ = nullptr;
  QVTabbedPanel* first_ = nullptr;
  QVTabbedPanel* second_ = nullptr;
};

class QVResizableTabbedWindow : public QVTabbedWindow {
 public:
  using QVTabbedWindow::QVTabbedWindow;
  int32_t HandleMessage(const PegMessage& message) override;
  void AppendButton(PegThing* button, bool redraw) override { AppendButtonTo(button, redraw, 0); }
  // The panel by room while a first panel exists; else the named one.
  virtual void AppendButtonTo(PegThing* button, bool redraw, uint32_t panel);
  // Every button of panel, last to first, goes through AppendButtonTo (0).
  void MoveButtonsFrom(QVTabbedPanel* panel, bool redraw);

 protected:
  void RebuildPanels();
};

class QVPanelGroupTabWindow : public QVResizableTabbedWindow {
 public:
  using QVResizableTabbedWindow::QVResizableTabbedWindow;
  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;
  void AppendButtonTo(PegThing* button, bool redraw, uint32_t panel) override;
  void ShowFirstPanel() override;
  void ShowSecondPanel() override;
  void LayOut();
};

class QVBitmapButton : public PegBitmapButton {
 public:
  using PegBitmapButton::PegBitmapButton;
  void Draw() override;
  uint32_t drawPressed = 0;
};

struct QVButtonState {
  PegBitmap* bitmap;
  uint16_t id;
};

class QVTwoStateBitmapButton : public QVBitmapButton {
 public:
  QVTwoStateBitmapButton(const PegRect& rect, const QVButtonState* states, uint16_t style);
  void SelectButtonState(int index);
  int State() const { return state_; }

 private:
  const QVButtonState* states_;
  int state_ = 0;
};
