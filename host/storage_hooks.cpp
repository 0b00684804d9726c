/*
 * Gives the storage layer plain functions that reach the kernel heap, the text collation and the
 * kit's screen. The screen adapters look up the current screen on each call instead of keeping a
 * pointer, and without one they do nothing or return 0 or false.
 */
#include "host/storage_hooks.h"

#include "algebra/core/input/text_variables.h"
#include "algebra/core/runtime/heap.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/l16_screen.h"
#include "platform/host_display.h"
#include "storage/flash/formats/exchange_file.h"
#include "storage/flash/formats/picture_file.h"
#include "storage/flash/screens/storage_file_list.h"
#include "storage/hooks/cas_heap_hold.h"
#include "storage/hooks/draw_bracket.h"
#include "storage/objects/calc_text.h"

namespace {

// The kind word GetTextVarBody reports for a program item; 0xFF (not
// exported) for an item it cannot read.
uint32_t ProgramTextKind(const uint8_t* data, uint32_t size) {
  // Null or fewer than 12 bytes is refused here, before the data is read as 32-bit words.
  if (data == nullptr || size < 12) return 0xFF;
  const char* start = nullptr;
  const char* end = nullptr;
  uint8_t kind = 0xFF;
  if (GetTextVarBody(reinterpret_cast<const uint32_t*>(data), size, kProgramItemType, &start, &end, &kind) != 0)
    return 0xFF;
  return kind;
}

int DrawNesting() {
  PegScreen* screen = PegGetScreen();
  return screen != nullptr ? screen->DrawNesting() : 0;
}

void EndDraw() {
  if (PegScreen* screen = PegGetScreen()) screen->EndDraw();
}

// The argument is ignored: one call makes one BeginDraw, whatever its value.
void BeginDraw(int) {
  if (PegScreen* screen = PegGetScreen()) screen->BeginDraw(PegGetPresentationManager());
}

// The kit's 16-bit screen surface, rows of its width.
bool ScreenSurface(PictureScreenSurface* surface) {
  // The cast gives null both without a screen and for a screen of another class; surface is then
  // left untouched.
  auto* screen = dynamic_cast<L16Screen*>(PegGetScreen());
  if (screen == nullptr) return false;
  surface->pixels = screen->FrameBuffer();
  surface->width = screen->Width();
  surface->height = screen->Height();
  surface->pitch = screen->Width();
  // The skin's rotation counts only while drawing goes to the screen itself; during drawing to a
  // bitmap landscape is false.
  surface->landscape = !screen->IsDrawingToBitmap() && platform::IsScreenRotatedInSkin();
  return true;
}

}  // namespace

void InstallStorageHooks() {
  SetCasHeapHoldHooks({CasLockHeap, CasUnlockHeap});
  SetListCollateHook(TextCollate);
  SetProgramTextKindHook(ProgramTextKind);
  SetScreenDrawBracket({DrawNesting, EndDraw, BeginDraw});
  SetPictureScreenHook(ScreenSurface);
}
