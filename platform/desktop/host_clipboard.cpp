/*
 * Puts an in-memory clipboard and the desktop's behind one interface, with CurrentHostClipboard
 * choosing the installed object or a shared in-memory fallback. MemoryClipboard reads and writes
 * its two slots only while open, but takes foreign offers at any time. DesktopClipboard keeps no
 * state of its own: its calls look up the X11 clipboard afresh and otherwise use SDL's text.
 */
#include "platform/desktop/host_clipboard.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "platform/desktop/picture_png.h"
#include "platform/desktop/x11_clipboard.h"

namespace platform {

namespace {

HostClipboard* g_installed = nullptr;

}  // namespace

bool MemoryClipboard::Open() {
  // Opening does not nest: a second Open before Close fails.
  if (!openable_ || open_) return false;
  open_ = true;
  return true;
}

bool MemoryClipboard::ReadText(std::string* out) {
  if (!open_ || !hasText_) return false;
  *out = text_;
  return true;
}

bool MemoryClipboard::ReadPicture(HostPicture* out) {
  if (!open_ || !hasPicture_) return false;
  *out = picture_;
  return true;
}

void MemoryClipboard::Empty() {
  if (!open_) return;
  refusal_ = OfferRefusal::kNone;
  hasText_ = hasPicture_ = false;
  text_.clear();
  picture_ = HostPicture{};
}

bool MemoryClipboard::WriteText(const std::string& text) {
  if (!open_) return false;
  // The picture slot stays as it was, so text and picture can be held together; a caller replacing
  // everything calls Empty first.
  refusal_ = OfferRefusal::kNone;
  text_ = text;
  hasText_ = true;
  return true;
}

bool MemoryClipboard::WritePicture(const HostPicture& picture) {
  // Rows are padded to whole bytes: width 10 and height 3 need 2 * 3 = 6 bytes. A mismatch leaves
  // the old contents in place.
  if (!open_ || picture.rows.size() != static_cast<size_t>((picture.width + 7) / 8) * picture.height) return false;
  refusal_ = OfferRefusal::kNone;
  picture_ = picture;
  hasPicture_ = true;
  return true;
}

void MemoryClipboard::OfferForeignText(const std::string& text) {
  refusal_ = OfferRefusal::kNone;
  // Both slots go before the size check, so even a refused offer displaces what was held.
  hasText_ = hasPicture_ = false;
  text_.clear();
  picture_ = HostPicture{};
  if (text.size() > kMaxHostTransferBytes) {
    refusal_ = OfferRefusal::kTooLarge;
    return;
  }
  text_ = text;
  hasText_ = true;
}

void MemoryClipboard::OfferForeignPng(const std::string& png) {
  refusal_ = OfferRefusal::kNone;
  hasText_ = hasPicture_ = false;
  text_.clear();
  picture_ = HostPicture{};
  // The size test comes first, so oversized bytes never reach the decoder. Either failure reports
  // kPicture, unlike the kTooLarge of text.
  if (png.size() > kMaxHostTransferBytes || !DecodePngAsPicture(png, &picture_)) {
    picture_ = HostPicture{};
    refusal_ = OfferRefusal::kPicture;
    return;
  }
  hasPicture_ = true;
}

namespace {

bool SdlVideoIsUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

// The X11 clipboard while the window runs on X11 (SDL's x11 driver); null
// on another desktop, where SDL's clipboard carries the text.
X11Clipboard* X11() {
  if (!SdlVideoIsUp()) return nullptr;
  const char* driver = SDL_GetCurrentVideoDriver();
  // Instance can give null too, when no X connection could be made; callers then take the SDL
  // path.
  return driver != nullptr && std::strcmp(driver, "x11") == 0 ? X11Clipboard::Instance() : nullptr;
}

}  // namespace

bool DesktopClipboard::Open() { return SdlVideoIsUp(); }

bool DesktopClipboard::HasText() const {
  if (X11Clipboard* x11 = X11()) return x11->HasText();
  return SdlVideoIsUp() && SDL_HasClipboardText() == SDL_TRUE;
}

bool DesktopClipboard::HasPicture() const {
  X11Clipboard* x11 = X11();
  return x11 != nullptr && x11->HasPicture();
}

bool DesktopClipboard::ReadText(std::string* out) {
  if (X11Clipboard* x11 = X11()) return x11->ReadText(out);
  if (!HasText()) return false;
  char* text = SDL_GetClipboardText();
  if (text == nullptr) return false;
  *out = text;
  // SDL allocated this string, so it is released with SDL_free once copied.
  SDL_free(text);
  return true;
}

bool DesktopClipboard::ReadPicture(HostPicture* out) {
  X11Clipboard* x11 = X11();
  return x11 != nullptr && x11->ReadPicture(out);
}

OfferRefusal DesktopClipboard::RefusedOffer() const {
  X11Clipboard* x11 = X11();
  return x11 != nullptr ? x11->RefusedOffer() : OfferRefusal::kNone;
}

void DesktopClipboard::Empty() {
  if (X11Clipboard* x11 = X11()) {
    x11->Empty();
  } else if (SdlVideoIsUp()) {
    SDL_SetClipboardText("");
  }
}

bool DesktopClipboard::WriteText(const std::string& text) {
  if (X11Clipboard* x11 = X11()) return x11->WriteText(text);
  return SdlVideoIsUp() && SDL_SetClipboardText(text.c_str()) == 0;
}

bool DesktopClipboard::WritePicture(const HostPicture& picture) {
  X11Clipboard* x11 = X11();
  return x11 != nullptr && x11->WritePicture(picture);
}

HostClipboard& CurrentHostClipboard() {
  static MemoryClipboard memory;
  return g_installed != nullptr ? *g_installed : memory;
}

// Only the pointer is kept: the caller owns the clipboard and must keep it alive while it is
// installed.
void SetHostClipboard(HostClipboard* clipboard) { g_installed = clipboard; }

}  // namespace platform
