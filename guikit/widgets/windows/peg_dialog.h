// Folder guikit/widgets/windows: windows that hold other widgets — title
// bars, status bars and their fields, decorated windows and dialogs, message
// windows and notebooks. They may call every other widget folder.
//
// PegDialog: a decorated window with a title, the five-pixel dialog frame,
// Enter and ESC as default buttons, a remembered focus child, re-centring when
// the LCD window changes size, and the closing protocol of the standard
// buttons: run modally it answers the button's id; modeless it reports the id
// to its owner with message 38 and destroys itself.
#pragma once

#include <cstdint>

#include "guikit/core/default_buttons.h"
#include "guikit/widgets/windows/peg_decorated_window.h"

// Sent to a modeless dialog's owner with the id of the button that closed it.
constexpr uint16_t kMsgDialogClosed = 38;

// The title bar style of a dialog's own title.
constexpr uint16_t kDialogTitleStyle = 0x2880;

class PegDialog : public PegDecoratedWindow {
 public:
  PegDialog(const PegRect& rect, const char* title, PegThing* owner, uint16_t style);
  PegDialog(const char* title, PegThing* owner, uint16_t style);
  PegDialog(const char* title, PegThing* owner, uint16_t style, uint16_t title_style);
  ~PegDialog() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void DrawFrame(bool fill) override;
  int RedirectsFocus() override;
  PegThing* GetFocusTarget() override;
  void SetFocusTarget(PegThing* child) override { focus_child_ = child; }
  uint16_t ExecuteModal(bool flush_first, bool destroy_when_done) override;

  // Gives the input focus to the dialog itself (not handed on to a child),
  // so that the next Enter or ESC is its default button's.
  void FocusItself();
  // A press of the default button that was refused (the dialog stays
  // open): the next Enter or ESC presses it again.
  void ResetDefaultButtons() { default_buttons_.Reset(); }

  PegThing* Owner() const { return owner_; }
  void SetOwner(PegThing* owner) { owner_ = owner; }

 protected:
  PegThing* owner_ = nullptr;
  PegDefaultButtons default_buttons_;
  PegThing* focus_child_ = nullptr;

 private:
  void Init(const char* title, PegThing* owner, uint16_t title_style);
  void OnParentResized(const PegMessage& message);
};

// Moves a window by half the change of the presentation manager's client
// size since it was saved, keeping its left and top at 0 or more (used when
// the LCD window is resized).
void PegRecentreOnLcdResize(PegThing* window);
