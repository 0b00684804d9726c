// PegDecoratedWindow: a window that recognises its title bar, menu bar, tool
// bar and status bar among its children and keeps its client rectangle free
// of them (the first three off the top, the status bar off the bottom). The
// base of dialogs and of the application frame.
#pragma once

#include <cstdint>

#include "guikit/core/peg_window.h"

constexpr uint8_t kTypeToolBar = 28;
// The key a decorated window hands to its menu bar.
constexpr uint16_t kKeyMenuBar = 650;

// The dialog frame's fixed palette (RGB565), shared by dialogs and message
// windows.
extern const uint16_t kDialogFramePalette[12];

// Draws the five-pixel dialog frame of `frame` (the outer rectangle below the
// title bar) after filling `outer` white.
void PegDrawDialogFrame(PegThing* thing, const PegRect& outer, const PegRect& frame);

class PegDecoratedWindow : public PegWindow {
 public:
  PegDecoratedWindow(const PegRect& rect, uint16_t style);
  explicit PegDecoratedWindow(uint16_t style);
  ~PegDecoratedWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void AddChild(PegThing* child, bool redraw = true) override;
  PegThing* RemoveChild(PegThing* child, bool redraw = true) override;
  void UpdateClientRect() override;

  PegThing* TitleBar() const { return title_bar_; }
  PegThing* MenuBar() const { return menu_bar_; }
  PegThing* StatusBar() const { return status_bar_; }
  PegThing* ToolBar() const { return tool_bar_; }

 protected:
  PegThing* title_bar_ = nullptr;
  PegThing* menu_bar_ = nullptr;
  PegThing* status_bar_ = nullptr;
  PegThing* tool_bar_ = nullptr;

 private:
  // The slot a child of that type code fills, or null.
  PegThing** SlotFor(uint8_t code);
};
