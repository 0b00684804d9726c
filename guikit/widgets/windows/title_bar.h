// The title bar at the top of a decorated window, a dialog or a message
// window: a shaded dark bar with the window's title and, by style, a
// system-menu button with its pop-up menu at the left and close, maximize and
// minimize buttons at the right. Presses on it and on its buttons become
// requests to the parent window: start moving (22), close (6), maximize (26),
// minimize (27), restore (28).
#pragma once

#include <cstdint>

#include "guikit/core/peg_thing.h"
#include "guikit/screen/peg_text_thing.h"

class PegSystemButton;
class PegDialogCloseButton;
class PegBitmapButton;
class PegMenu;

// Title style bits.
enum : uint16_t {
  kTitleSystemMenu = 0x0200,
  kTitleMinMax = 0x0400,
  kTitleCloseButton = 0x0800,
  kTitleCopyText = 0x2000,
};

constexpr uint8_t kTypeTitle = 2;

// Ids of the title's buttons and system-menu items.
enum : uint16_t {
  kTitleCloseId = 1000,
  kTitleSystemId = 1001,
  kTitleMaximizeId = 1008,
  kTitleMinimizeId = 1009,
  kTitleRestoreId = 1010,
};

class PegTitle : public PegThing, public PegTextThing {
 public:
  PegTitle(const char* text, uint16_t style);
  ~PegTitle() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  virtual void FitToParent();

  void RemoveCloseButton();
  void DrawBackground(const PegRect& rect);

  PegMenu* SystemMenu() const { return system_menu_; }
  PegDialogCloseButton* CloseButton() const { return close_button_; }
  PegBitmapButton* MaximizeButton() const { return maximize_button_; }
  PegBitmapButton* MinimizeButton() const { return minimize_button_; }
  PegSystemButton* SystemButton() const { return system_button_; }

 private:
  void AddButton(PegThing* button);
  void CloseSystemMenu();
  void PlaceButtons();
  // A request handed straight to the parent's handler; its answer.
  int32_t Request(uint16_t type, uint16_t data = 0, uint32_t point = 0);

  PegSystemButton* system_button_ = nullptr;
  PegDialogCloseButton* close_button_ = nullptr;
  PegBitmapButton* minimize_button_ = nullptr;
  PegBitmapButton* maximize_button_ = nullptr;
  PegMenu* system_menu_ = nullptr;
  uint16_t title_height_ = 31;
};
