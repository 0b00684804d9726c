/*
 * Builds, places, draws and closes message boxes. One constructor measures a single text that
 * Draw() paints directly; the other two go through InitBody(), which puts a header and a body into
 * child text boxes. Positions are written for a 320 by 528 portrait screen with the box's bottom
 * at 280, and PlaceRect() turns them into positions on the actual screen. After showing,
 * HandleMessage() runs the default buttons, keeps the soft keypad out of the way and, for a
 * modeless box, reports the closing click to the owner.
 */
#include "guikit/widgets/windows/peg_message_window.h"

#include <initializer_list>

#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/core/shell_hooks.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/windows/peg_decorated_window.h"
#include "guikit/widgets/text/text_box.h"
#include "guikit/widgets/windows/title_bar.h"
#include "platform/host_display.h"

namespace {

// The box keeps its own copy of the text: a box left open after its caller
// returned (no modal loop to run it) must not read the caller's freed text.
PegTextBox* OwnTextBox(PegTextBox* box) {
  box->MakeOwnCopy();
  return box;
}


// A shorter list than the dialog's: 1005, 1009, 1042 and 1043 do not close a box, and their clicks
// go to the base class.
bool IsBoxClosingId(uint16_t id) {
  return id == 1000 || id == 1002 || id == 1003 || id == 1006 || id == 1007 || id == 1008 ||
         (id >= 1020 && id <= 1024);
}

// Client inset of the frame style: thin 1, raised or recessed 2, thick 5.
int FrameClientInset(uint16_t style) {
  // The order decides when several frame bits are set: thin wins, and the constructors here add
  // the thin bit to the style they are given.
  if (style & kFrameThin) return 1;
  if (style & (kFrameRaised | kFrameRecessed)) return 2;
  if (style & kFrameThick) return 5;
  return 0;
}

}  // namespace

PegPoint PegCentringOffset() {
  if (platform::IsLandscapeScreen()) return PegPoint{};
  // Half the space beyond 320 by 528: a portrait screen of 400 by 640 gives an offset of 40 and
  // 56. Landscape gets no offset, its placing being left to PlaceForOrientation().
  return PegPoint{I16((platform::LcdWidth() - 320) / 2), I16((platform::LcdHeight() - 528) / 2)};
}

void PegMessageWindow::PlaceRect(PegRect& rect) const {
  const PegPoint offset = PegCentringOffset();
  rect.Shift(offset.x, offset.y);
  rect.PlaceForOrientation(true);
}

PegMessageWindow::PegMessageWindow(const char* title, const char* text, uint16_t style_value, uint16_t buttons,
                                   const PegBitmap* icon, PegThing* owner)
    : PegWindow(static_cast<uint16_t>(style_value | kFrameThin)), PegTextThing(text, style_value & 0x2000, 14) {
  type_code = kTypeMessageWindow;
  colors[0] = 0xFFFF;
  colors[2] = 0x5ACB;
  button_flags_ = buttons;
  PegScreen* screen = PegGetScreen();
  int b = 0;
  // Without any button bits b stays 0 and the box gets no extra height for a button row.
  if (((style_value & 0x07E0) != 0 || (buttons & 0x3F) != 0) && screen != nullptr) {
    const char* ok = kit_shell::GetMessageText(93);
    b = screen->TextHeight(ok != nullptr ? ok : "OK", PegGetFont(3));
  }
  const PegPoint offset = PegCentringOffset();
  outer.right = I16(outer.left + 160);
  // The height grows in steps. With button text 20 high, a title of 24 and text of 16, bottom is
  // top + 72 here, + 96 after AddTitle() and + 120 after the text. The width set above is
  // provisional and is replaced by 314 below.
  outer.bottom = I16(outer.top + b + 52);
  outer.Shift(offset.x, offset.y);
  UpdateClientRect();
  AddTitle(title);
  owner_ = owner;
  icon_ = icon;
  if (text_ != nullptr && screen != nullptr) {
    // The 16 extra pixels are margins, 8 on either side; Draw() adds 8 back to find where the text
    // starts.
    text_width_ = I16(screen->TextWidth(text_, font_) + 16);
    outer.bottom = I16(outer.bottom + screen->TextHeight(text_, font_) + 8);
  }
  outer.right = I16(outer.left + 314);
  // The right and bottom client edges were computed before the box had its final size, so they are
  // set again here. The top stays, as AddTitle() has already moved it below the title.
  const int inset = FrameClientInset(style);
  client.right = I16(outer.right - inset);
  client.bottom = I16(outer.bottom - inset);
  if (owner_ != nullptr) {
    owner_->CenterChild(this);
  } else {
    PegRect r = outer;
    // Puts the bottom edge at 280 whatever the height: a difference of 120 gives a top of 160.
    r.MoveTo(3, I16(280 - (outer.bottom - outer.top)));
    PlaceRect(r);
    Resize(r);
  }
  AddStandardButtons(style_value, buttons);
}

PegMessageWindow::PegMessageWindow(const char* title, const char* header, const char* body, uint16_t style_value,
                                   uint16_t buttons, const PegBitmap* icon, void*, uint8_t layout)
    : PegWindow(static_cast<uint16_t>(style_value | kFrameThin)), PegTextThing(nullptr, 0, 14) {
  PegRect start;
  start.SetForOrientation(3, 150, 316, 280, true);
  Resize(start);
  InitBody(title, header, body, style_value, buttons, icon, layout);
}

PegMessageWindow::PegMessageWindow(const char* title, const char* header, const char* body, uint16_t style_value,
                                   uint16_t buttons, const PegBitmap* icon, void*, uint8_t layout,
                                   uint16_t body_style)
    : PegWindow(PegRect::Make(3, 150, 316, 280), static_cast<uint16_t>(style_value | kFrameThin)),
      PegTextThing(nullptr, 0, 14) {
  // Must be set before InitBody(), because LayoutBox() measures and builds the body with this
  // style.
  body_style_ = body_style;
  InitBody(title, header, body, style_value, buttons, icon, layout);
  // The whole box becomes the client area, so the show message stretches the title over the full
  // outer width.
  client = outer;
  clip = outer;
}

PegMessageWindow::~PegMessageWindow() = default;

void PegMessageWindow::AddTitle(const char* title) {
  if (title == nullptr) return;
  title_ = new PegTitle(title, 0x2880);
  title_->SetFont(PegGetTitleFont());
  AddChild(title_, false);
  const int height = title_->outer.bottom - title_->outer.top + 1;
  client.top = I16(client.top + height);
  // Here the title makes the box taller. InitBody() does not do this, as its layouts fix the outer
  // rectangle beforehand.
  outer.bottom = I16(outer.bottom + height);
}

void PegMessageWindow::InitBody(const char* title, const char* header, const char* body, uint16_t style_value,
                                uint16_t buttons, const PegBitmap* icon, uint8_t layout) {
  type_code = kTypeMessageWindow;
  colors[0] = 0xFFFF;
  colors[2] = 0x5ACB;
  button_flags_ = buttons;
  icon_ = icon;
  header_text_ = header;
  body_text_ = body;
  // The layout has to come before the title, since it sets the rectangle from which the title's
  // height is then taken.
  if (layout == 1) {
    LayoutBoxFixed();
  } else {
    LayoutBox();
  }
  if (title != nullptr) {
    title_ = new PegTitle(title, 0x2880);
    title_->SetFont(PegGetTitleFont());
    AddChild(title_, false);
    client.top = I16(client.top + title_->outer.bottom - title_->outer.top + 1);
  }
  AddStandardButtons(style_value, buttons);
}

void PegMessageWindow::LayoutBox() {
  int x_offset = 0;
  if (icon_ != nullptr) {
    x_offset = icon_->width + 5;
    text_width_ = 232;
    header_height_ = 35;
  } else if (header_text_ != nullptr) {
    text_width_ = 274;
    header_height_ = 18;
  }
  int n = 0;
  if (body_text_ != nullptr) {
    body_width_ = 274;
    // A throwaway text box of the body's width and style counts the wrapped lines. Up to five
    // lines take 18 pixels each, so three give 54; from six on the height stays at 97 and the text
    // scrolls.
    PegTextBox measure(PegRect::Make(9, 0, 288, 111), 0, body_style_, body_text_, 1000);
    n = measure.TotalLines();
    body_height_ = I16(n < 6 ? 18 * n : 97);
  }
  int h = 112;
  if (header_text_ != nullptr) {
    // Header without icon and three body lines: h is 18 + 112 + 54 + 12 = 196, so top is 84. The
    // header box then runs from 129 to 151 and the body box from 161 to 218, before PlaceRect().
    h = header_height_ + 112 + (body_text_ != nullptr ? body_height_ + 12 : 0);
  } else if (body_text_ != nullptr) {
    h = body_height_ + 112;
  }
  const int top = 280 - h;
  if (header_text_ != nullptr) {
    const int x0 = icon_ != nullptr ? 32 : 11;
    PegRect r = PegRect::Make(x_offset + x0 - 2, top + 45, x0 + 235, top + header_height_ + 49);
    PlaceRect(r);
    header_box_ = OwnTextBox(new PegTextBox(r, 0, 1089, header_text_, 1000));
  }
  if (body_text_ != nullptr) {
    const int y = icon_ != nullptr ? top + 115 : (header_text_ != nullptr ? top + header_height_ + 65 : top + 45);
    PegRect r;
    PegTextBox* box = nullptr;
    if (n < 6) {
      r = PegRect::Make(9, y - 6, 288, y - 6 + body_height_ + 3);
      PlaceRect(r);
      box = OwnTextBox(new PegTextBox(r, 0, body_style_, body_text_, 1000));
    } else {
      // The scrolling body uses its own fixed style in place of body_style_.
      r = PegRect::Make(8, y, 287, y + body_height_ - 2);
      PlaceRect(r);
      box = OwnTextBox(new PegTextBox(r, 0, 0x8442, body_text_, 1000));
      box->SetScrollMode(kScrollVAlways);
      box->Resize(r);
    }
    body_box_ = box;
  }
  PegRect box = PegRect::Make(3, 280 - h, 316, 280);
  const PegPoint offset = PegCentringOffset();
  box.Shift(offset.x, offset.y);
  // Where the box's top would stand on this screen were it not clamped to
  // the screen's top (the text boxes were placed for it).
  const int16_t unclamped_top = I16(box.top - (platform::IsLandscapeScreen() ? 104 : 0));
  const bool unclamped = box.PlaceForOrientation(true);
  Resize(box);
  if (!unclamped && outer.top == 0) {
    // The box moved down to the screen's top: its text boxes move with it,
    // so that the text starts below the title as on the portrait screen
    // (moved by the client's top alone, a tall text began under the title
    // bar, its first line and its bar's up arrow hidden there).
    const int16_t dy = I16(outer.top - unclamped_top);
    // On a landscape screen a box 239 high has its top at 41, which is -63 after the 104 are taken
    // off. Held at 0, it sits 63 lower than planned, and both text boxes follow by 63.
    for (PegThing* t : {header_box_, body_box_}) {
      if (t == nullptr) continue;
      PegRect moved = t->outer;
      moved.Shift(0, dy);
      t->Resize(moved);
    }
  }
  if (header_box_ != nullptr) AddChild(header_box_, true);
  if (body_box_ != nullptr) AddChild(body_box_, true);
}

// Fixed rectangles, with no measuring: the box keeps its size however long the texts are, and
// body_style_ plays no part.
void PegMessageWindow::LayoutBoxFixed() {
  header_height_ = 18;
  text_width_ = 274;
  body_width_ = 274;
  body_height_ = 36;
  PegRect header = PegRect::Make(13, 167, 287, 192);
  PegRect body = PegRect::Make(13, 193, 287, 235);
  PegRect box = PegRect::Make(3, 130, 316, 280);
  PlaceRect(header);
  PlaceRect(body);
  PlaceRect(box);
  Resize(box);
  if (header_text_ != nullptr) {
    header_box_ = OwnTextBox(new PegTextBox(header, 0, 1089, header_text_, 1000));
    AddChild(header_box_, true);
  }
  if (body_text_ != nullptr) {
    body_box_ = OwnTextBox(new PegTextBox(body, 0, 1089, body_text_, 1000));
    AddChild(body_box_, true);
  }
}

void PegMessageWindow::RemoveCloseButton() {
  if (title_ == nullptr) return;
  title_->RemoveCloseButton();
  // The title is redrawn at once, since otherwise the removed button would stay on the screen.
  title_->InvalidateClientArea(title_->client);
  title_->Draw();
}

uint16_t PegMessageWindow::ExecuteModal(bool flush_first, bool destroy_when_done) {
  // A box run again starts with its default buttons ready for a new Enter or ESC.
  default_buttons_.Reset();
  return PegWindow::ExecuteModal(flush_first, destroy_when_done);
}

int32_t PegMessageWindow::DispatchModalMessage(const PegMessage& message) {
  switch (message.type) {
    // While the box runs modally these two messages stop here and do not reach the base class.
    case 42:
    case 43: return 0;
    case kMsgRotationError:
      kit_shell::ShowRotationError(1);
      return 0;
    default: return PegWindow::DispatchModalMessage(message);
  }
}

void PegMessageWindow::DrawFrame(bool) {
  PegRect frame = outer;
  if (title_ != nullptr) frame.top = I16(frame.top + title_->outer.Height());
  PegDrawDialogFrame(this, outer, frame);
}

void PegMessageWindow::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  DrawFrame(true);
  DrawChildren();
  // Drawn after the children, so the icon lies on top where they overlap.
  if (icon_ != nullptr) Bitmap(PegPoint{I16(client.left + 3), I16(client.top + 4)}, icon_);
  if (header_text_ == nullptr && body_text_ == nullptr && text_ != nullptr) {
    // Centres the text with its margins: client 4 to 316 is 313 wide, and a text of 100 has
    // text_width_ 116, so x is 4 + 98 + 8 = 110.
    const int x = client.left + (client.right - client.left + 1 - text_width_) / 2 + 8;
    DrawText(PegPackPoint(I16(x), I16(client.top + 8)), text_, PegColor{colors[2], 0xFFFF, 0}, font_, -1);
  }
  screen->EndDraw();
}

int32_t PegMessageWindow::HandleMessage(const PegMessage& message) {
  if (default_buttons_.HandleKey(message)) return 0;
  switch (message.type) {
    case kMsgClose: return PegWindow::HandleMessage(message);
    case kMsgShow: {
      // The title is fitted to the client width at its old height before the base class handles
      // the show message.
      if (title_ != nullptr) {
        PegRect r = PegRect::Make(client.left, outer.top + 2, client.right,
                                  outer.top + 2 + (title_->outer.bottom - title_->outer.top));
        title_->SendResizeMessage(r);
      }
      PegWindow::HandleMessage(message);
      if (owner_ == nullptr) owner_ = parent;
      default_buttons_.FindButtons(this);
      // A box the user must answer stays clear of the shown soft keypad:
      // tall landscape boxes (0 to 209) had their buttons under it (from y
      // 177), out of the pen's reach.
      if (keypad_aside_ == 0) keypad_aside_ = kit_shell::KeepClearOfKeypad(this);
      return 0;
    }
    case kMsgHide:
      if (keypad_aside_ != 0) {
        keypad_aside_ = 0;
        kit_shell::ReturnKeypad();
      }
      return PegWindow::HandleMessage(message);
    case kMsgGainFocus:
      default_buttons_.Reset();
      [[fallthrough]];
    case kMsgLoseFocus:
      PegWindow::HandleMessage(message);
      if (title_ != nullptr) {
        title_->Invalidate();
        title_->Draw();
      }
      return 0;
    case kMsgParentResized:
      if (platform::IsLcdWindowMode()) {
        PegRect r = outer;
        int dx = 0, dy = 0;
        if (!platform::IsLandscapeScreen()) {
          const PegPoint offset = PegCentringOffset();
          dx = offset.x;
          dy = offset.y;
        }
        // Returns the box to its standard place: with a height difference of 120 and an offset of
        // 40 and 56, left becomes 43 and top 216. A position the box had through its owner is not
        // kept.
        r.MoveTo(I16(3 + dx), I16(280 + dy - (outer.bottom - outer.top)));
        Resize(r);
      }
      return PegWindow::HandleMessage(message);
    case kMsgMayGainFocus:
      default_buttons_.Reset();
      return PegWindow::HandleMessage(message);
    default: break;
  }
  uint16_t id = 0;
  uint8_t signal = 0;
  if (PegSignalSplit(static_cast<int16_t>(message.type), id, signal) != 0 && signal == kSignalClicked &&
      IsBoxClosingId(id) && modal_ == 0) {
    if (owner_ != nullptr) {
      PegMessage closed(kMsgMessageBoxClosed, owner_, this);
      // The owner receives the whole signal number here, not the bare id that PegDialog sends, and
      // must split it to learn the button. As there, the report goes out before Destroy().
      closed.iData = message.type;
      owner_->HandleMessage(closed);
    }
    Destroy(this);
    return 0;
  }
  return PegWindow::HandleMessage(message);
}

uint32_t PegRunErrorBox(const char* title, const char* text) {
  // The text goes in as the header with no body, so LayoutBox() gives a height of 130, from 150 to
  // 280.
  PegMessageWindow* box = new PegMessageWindow(title, text, nullptr, 0x22, 0, nullptr, nullptr, 0);
  return box->Execute();
}

void PegRunTooLongStringBox() {
  constexpr uint32_t kErrorTitle = 340;
  constexpr uint32_t kTooLongText = 437;
  const char* title = kit_shell::GetMessageText(kErrorTitle);
  const char* text = kit_shell::GetMessageText(kTooLongText);
  // The English words stand in when the message lookup returns null.
  PegRunErrorBox(title != nullptr ? title : "ERROR!", text != nullptr ? text : "Too Long String");
}
