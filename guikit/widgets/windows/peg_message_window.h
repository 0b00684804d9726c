// PegMessageWindow: the kit's message box, 315 pixels wide near the bottom of
// the portrait screen, with an optional title bar, one line of text or a
// header and a body text (the body scrolls when long), an optional icon and
// up to three standard buttons. Run modally it answers the id of the button
// pressed; modeless it reports the button to its owner with message 37 and
// destroys itself. The presentation manager's "ERROR!" box is one.
#pragma once

#include <cstdint>

#include "guikit/core/default_buttons.h"
#include "guikit/core/peg_window.h"
#include "guikit/screen/peg_text_thing.h"

struct PegBitmap;
class PegTitle;

// Sent to a modeless message box's owner with the signal type of the button
// that closed it.
constexpr uint16_t kMsgMessageBoxClosed = 37;

class PegMessageWindow : public PegWindow, public PegTextThing {
 public:
  // One line of text.
  PegMessageWindow(const char* title, const char* text, uint16_t style, uint16_t buttons, const PegBitmap* icon,
                   PegThing* owner);
  // Header and body texts; layout 0 sizes the box to the texts, 1 is fixed.
  PegMessageWindow(const char* title, const char* header, const char* body, uint16_t style, uint16_t buttons,
                   const PegBitmap* icon, void* unused, uint8_t layout);
  // As above with the body's text-box style; the start rectangle is not
  // placed for the orientation and client and clip end equal to the outer
  // rectangle.
  PegMessageWindow(const char* title, const char* header, const char* body, uint16_t style, uint16_t buttons,
                   const PegBitmap* icon, void* unused, uint8_t layout, uint16_t body_style);
  ~PegMessageWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  uint16_t ExecuteModal(bool flush_first, bool destroy_when_done) override;
  void DrawFrame(bool fill) override;
  int32_t DispatchModalMessage(const PegMessage& message) override;
  virtual void SetButtonFlags(uint16_t flags) { button_flags_ = flags; }
  virtual uint16_t GetButtonFlags() { return button_flags_; }

  void RemoveCloseButton();

  PegTitle* TitleBar() const { return title_; }
  PegThing* HeaderBox() const { return header_box_; }
  PegThing* BodyBox() const { return body_box_; }
  int16_t BodyHeight() const { return body_height_; }
  int16_t HeaderHeight() const { return header_height_; }
  PegThing* Owner() const { return owner_; }

 private:
  void InitBody(const char* title, const char* header, const char* body, uint16_t style, uint16_t buttons,
                const PegBitmap* icon, uint8_t layout);
  void AddTitle(const char* title);
  void LayoutBox();
  void LayoutBoxFixed();
  void PlaceRect(PegRect& rect) const;

  PegTitle* title_ = nullptr;
  PegThing* owner_ = nullptr;
  const PegBitmap* icon_ = nullptr;
  int16_t text_width_ = 0;
  const char* header_text_ = nullptr;
  const char* body_text_ = nullptr;
  int16_t body_width_ = 0;
  int16_t header_height_ = 0;
  int16_t body_height_ = 0;
  uint16_t button_flags_ = 0;
  PegDefaultButtons default_buttons_;
  uint16_t body_style_ = 1089;
  PegThing* header_box_ = nullptr;
  PegThing* body_box_ = nullptr;
  // 1 while the soft keypad is off the screen for this box.
  uint8_t keypad_aside_ = 0;
};

// The shift that keeps a layout made for the 320 x 528 portrait screen
// centred on a larger portrait LCD (0 in landscape).
PegPoint PegCentringOffset();

// Runs the modal "ERROR!" box of the presentation manager: a message window
// with the title and text as header, style 0x22 (thin frame, OK) and layout 0.
uint32_t PegRunErrorBox(const char* title, const char* text);
// The error box of a paste refused whole because its text does not fit the
// field, box or editor: "ERROR!" and "Too Long String" (messages 340, 437).
void PegRunTooLongStringBox();
