// The kit's three globals (one of each per run of the calculator, registered
// by the host when a run starts) and small free functions every widget uses.
#pragma once

#include <cstdint>

class PegPresentationManager;
class PegMessageQueue;
class PegScreen;
class PegThing;

void PegSetPresentationManager(PegPresentationManager* manager);
PegPresentationManager* PegGetPresentationManager();
void PegSetMessageQueue(PegMessageQueue* queue);
PegMessageQueue* PegGetMessageQueue();
void PegSetScreen(PegScreen* screen);
PegScreen* PegGetScreen();

// The LCD width and height kept by the host (320 and 528 in portrait).
void PegGetLcdSize(int32_t& width, int32_t& height);
// The host's landscape test.
bool PegIsLandscape();
// The kit's shared empty text.
const char* PegEmptyText();
void PegClearEmptyText();
// Height of "A" and width of a whole text in a font, from the screen's text
// measurement; 0 without a screen or for a null text.
int16_t PegFontHeight(uint8_t font);
int16_t PegTextWidth(const char* text, uint8_t font);

// Focus request forwarded to the presentation manager.
void PegSetFocus(PegThing* thing);
// Sends message 17 (lose focus) to thing synchronously; nothing for null.
void PegSendFocusLoss(PegThing* thing);
