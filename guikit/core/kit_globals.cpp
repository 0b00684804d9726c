/*
 * Holds the pointers to the current manager, queue and screen, and gives widgets short calls that
 * go through them or ask the platform layer. The pointers are borrowed: nothing here creates or
 * deletes what they name. Text measurement and focus requests accept a missing screen or manager.
 */
#include "guikit/core/kit_globals.h"

#include "guikit/core/peg_message.h"
#include "guikit/core/peg_thing.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "platform/host_display.h"

namespace {

PegPresentationManager* g_manager = nullptr;
PegMessageQueue* g_queue = nullptr;
PegScreen* g_screen = nullptr;
char g_empty_text[4] = {};

}  // namespace

void PegSetPresentationManager(PegPresentationManager* manager) { g_manager = manager; }
PegPresentationManager* PegGetPresentationManager() { return g_manager; }
void PegSetMessageQueue(PegMessageQueue* queue) { g_queue = queue; }
PegMessageQueue* PegGetMessageQueue() { return g_queue; }
void PegSetScreen(PegScreen* screen) { g_screen = screen; }
PegScreen* PegGetScreen() { return g_screen; }

void PegGetLcdSize(int32_t& width, int32_t& height) {
  width = platform::LcdWidth();
  height = platform::LcdHeight();
}

bool PegIsLandscape() { return platform::IsLandscapeScreen(); }

const char* PegEmptyText() { return g_empty_text; }
void PegClearEmptyText() {
  // The array is writable and shared, so a stray write through a cast pointer would show for all
  // its readers until these zeros are restored.
  for (char& c : g_empty_text) c = 0;
}

int16_t PegFontHeight(uint8_t font) {
  return g_screen != nullptr ? g_screen->TextHeight("A", PegGetFont(font)) : 0;
}

int16_t PegTextWidth(const char* text, uint8_t font) {
  if (text == nullptr || g_screen == nullptr) return 0;
  return g_screen->TextWidth(text, PegGetFont(font), -1);
}

void PegSetFocus(PegThing* thing) {
  if (g_manager != nullptr) g_manager->SetFocus(thing);
}

void PegSendFocusLoss(PegThing* thing) {
  // Calls the handler directly, past the queue, so it has finished on return.
  if (thing != nullptr) thing->HandleMessage(PegMessage(kMsgLoseFocus, thing));
}
