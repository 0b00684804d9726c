/*
 * Draws one line of text inside a prompt and cuts it with an ellipsis at the right edge of the
 * client area. Both Draw methods choose their colours, paint the background, narrow the clip and
 * hand the text to DrawPromptText, which picks the start point and passes it to
 * DrawTextWithEllipsis for the fitting. The status bar creates its text fields as these prompts,
 * so they are cut the same way.
 */
#include "sheet/grid/ellipsis_prompts.h"

#include <string>

#include "guikit/core/peg_thing.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/text/widget_text.h"
#include "system/qv_strings.h"

namespace {

constexpr char kEllipsis[] = "\xee\x8f";
constexpr uint16_t kFieldStyle = 0x2041;  // text copied, left-justified, no frame
// The terminating zero is not counted, which leaves the 2 bytes that are cut off the fitted text
// below.
constexpr size_t kEllipsisBytes = sizeof(kEllipsis) - 1;

// Where the text goes inside the prompt: vertically centred, by its
// justification, never left of the client's left edge + 1.
void DrawPromptText(PegPrompt* prompt, const char* text, const PegColor& colours) {
  const PegFont* font = prompt->GetFont();
  const PegRect& c = prompt->client;
  const int tw = WidgetTextWidth(text, font);
  const int th = WidgetTextHeight(text, font);
  const int y = c.top + (c.Height() - th) / 2;
  int x;
  // Text wider than the client starts at the left whatever its justification, so that its
  // beginning stays readable and the cut falls at the right. Centred text 40 wide in a client 100
  // wide starts 30 from the left.
  if ((prompt->style & kPromptTextLeft) != 0 || tw < 0 || tw > c.Width()) {
    x = c.left + 1;
  } else if ((prompt->style & kPromptTextRight) != 0) {
    x = c.right - tw - 1;
  } else {
    x = c.left + (c.Width() - tw) / 2;
  }
  if (x < c.left + 1) x = c.left + 1;
  DrawTextWithEllipsis(prompt, static_cast<int16_t>(x), static_cast<int16_t>(y), text, colours, font);
}

}  // namespace

void DrawTextWithEllipsis(PegThing* thing, int16_t x, int16_t y, const char* text, const PegColor& colours,
                          const PegFont* font) {
  if (thing == nullptr || text == nullptr) return;
  // The right edge is itself a usable pixel, hence the + 1: with x at 10 and the edge at 99 there
  // is room for 90.
  const int32_t room = thing->client.right - x + 1;
  const std::string fitted = shell::QVStrings::FitToWidth(text, font, room);
  const int32_t ellipsisWidth = shell::QVStrings::TextWidth(kEllipsis, font);
  if (fitted == text || room < ellipsisWidth) {
    thing->DrawText(PegPackPoint(x, y), text, colours, font, -1);
    return;
  }
  // Text that was cut comes back with the ellipsis as its last bytes. They are taken off here
  // because the ellipsis is drawn separately, flush with the right edge, and not directly after
  // the prefix.
  const std::string prefix = fitted.substr(0, fitted.size() - kEllipsisBytes);
  if (!prefix.empty()) thing->DrawText(PegPackPoint(x, y), prefix.c_str(), colours, font, -1);
  const int16_t at = static_cast<int16_t>(thing->client.right + 1 - ellipsisWidth);
  thing->DrawText(PegPackPoint(at, y), kEllipsis, colours, font, -1);
}

void EllipsisPrompt::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || parent == nullptr) return;
  const bool transparent = (style & kPromptTransparent) != 0;
  // A transparent prompt takes its background from the parent's colours, but its own current state
  // still decides which of them is used.
  const PegThing* source = transparent ? parent : this;
  const uint16_t background = IsCurrent() ? source->colors[2] : source->colors[0];
  screen->BeginDraw(this);
  if (!(transparent && (style & kFrameMask) == kFramePlain)) DrawStandardFrame(background);
  const uint16_t text = IsCurrent() ? colors[3] : colors[2];
  if (const char* t = DataGet()) {
    // The clip is limited to the client while the text is drawn, so that an overlong text cannot
    // run over the frame, and is put back before the children draw.
    const PegRect saved = clip;
    clip.Intersect(client);
    SetTextShadow(0);
    DrawPromptText(this, t, PegColor{text, background, kColorFill});
    clip = saved;
  }
  DrawChildren();
  screen->EndDraw();
}

void EllipsisStatusBarPrompt::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || parent == nullptr) return;
  const uint16_t background = IsCurrent() ? colors[2] : colors[0];
  screen->BeginDraw(this);
  screen->DrawBarBackground(this, outer);
  const uint16_t text = IsCurrent() ? colors[3] : colors[2];
  if (const char* t = DataGet()) {
    const PegRect saved = clip;
    clip.Intersect(client);
    DrawPromptText(this, t, PegColor{text, background, 0});
    clip = saved;
  }
  DrawChildren();
  screen->EndDraw();
}

PegPrompt* EllipsisPegStatusBar::AddTextField(uint16_t width, uint16_t id, const char* text) {
  auto* field = new EllipsisStatusBarPrompt(NextFieldRect(width), text, id, kFieldStyle, PegPromptLook::Shadowed());
  AttachField(field);
  return field;
}
