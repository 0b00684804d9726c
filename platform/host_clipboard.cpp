/*
 * Provides a clipboard in memory and one over SDL, and picks which is current. The memory one
 * holds text and a picture side by side and needs a successful Open before reads and writes; the
 * SDL one handles text here and depends on SDL's video subsystem being up.
 */
#include "platform/host_clipboard.h"

#include <SDL2/SDL.h>

namespace platform {

namespace {

HostClipboard* g_installed = nullptr;

}  // namespace

bool MemoryClipboard::Open() {
  // Opening twice in a row fails, so a second user cannot share an open clipboard.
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
  hasText_ = hasPicture_ = false;
  text_.clear();
  picture_ = HostPicture{};
}

bool MemoryClipboard::WriteText(const std::string& text) {
  if (!open_) return false;
  text_ = text;
  hasText_ = true;
  return true;
}

bool MemoryClipboard::WritePicture(const HostPicture& picture) {
  // Rows are padded to whole bytes: a width of 37 takes 5 bytes a row, so 11 rows must hold
  // exactly 55.
  if (!open_ || picture.rows.size() != static_cast<size_t>((picture.width + 7) / 8) * picture.height) return false;
  picture_ = picture;
  hasPicture_ = true;
  return true;
}

bool DesktopClipboard::Open() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

bool DesktopClipboard::HasText() const { return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_HasClipboardText() == SDL_TRUE; }

bool DesktopClipboard::ReadText(std::string* out) {
  if (!HasText()) return false;
  char* text = SDL_GetClipboardText();
  if (text == nullptr) return false;
  *out = text;
  // SDL allocated this text, so it goes back through SDL_free once copied.
  SDL_free(text);
  return true;
}

void DesktopClipboard::Empty() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_SetClipboardText("");
}

bool DesktopClipboard::WriteText(const std::string& text) {
  return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) == 0;
}

HostClipboard& CurrentHostClipboard() {
  static MemoryClipboard memory;
  return g_installed != nullptr ? *g_installed : memory;
}

// Only the pointer is kept, so the clipboard must outlive its installation; null brings back the
// memory clipboard.
void SetHostClipboard(HostClipboard* clipboard) { g_installed = clipboard; }

}  // namespace platform
