#include "guikit/screen/peg_text_thing.h"

#include <cstring>
#include <new>

#include "guikit/screen/peg_font.h"
#include "storage/objects/calc_chars.h"

PegTextThing::PegTextThing(uint16_t copy, uint8_t font_id) : font_(PegGetFont(font_id)), owns_copy_(copy != 0) {}

PegTextThing::PegTextThing(const char* text, uint16_t copy, uint8_t font_id)
    : font_(PegGetFont(font_id)), owns_copy_(copy != 0) {
  if (text == nullptr || text[0] == 0) return;
  const size_t n = std::strlen(text) + 1;
  if (n > 0xFFFF - 32) return;  // the size fields are 16 bits wide
  length_ = static_cast<uint16_t>(n);
  if (!owns_copy_) {
    text_ = const_cast<char*>(text);
    return;
  }
  text_ = new (std::nothrow) char[n + 16];
  if (text_ == nullptr) return;
  capacity_ = static_cast<uint16_t>(n + 16);
  std::memcpy(text_, text, n);
}

PegTextThing::~PegTextThing() {
  if (owns_copy_) delete[] text_;
}

void PegTextThing::SetText(const char* text) {
  const bool empty = text == nullptr || text[0] == 0;
  const size_t n = empty ? 0 : std::strlen(text) + 1;
  if (!owns_copy_) {
    text_ = empty ? nullptr : const_cast<char*>(text);
    length_ = static_cast<uint16_t>(empty || n > 0xFFFF ? 0 : n);
    if (n > 0xFFFF) text_ = nullptr;
    return;
  }
  if (empty || n > 0xFFFF - 32) {
    delete[] text_;
    text_ = nullptr;
    length_ = capacity_ = 0;
    return;
  }
  length_ = static_cast<uint16_t>(n);
  if (length_ <= capacity_ && text_ != nullptr) {
    std::memmove(text_, text, n);  // the text may lie in the buffer itself
  } else {
    char* old = text_;
    capacity_ = static_cast<uint16_t>(n + 32);
    text_ = new (std::nothrow) char[capacity_];
    if (text_ != nullptr) {
      std::memcpy(text_, text, n);
    } else {
      capacity_ = 0;  // no buffer; the length keeps the attempted size
    }
    delete[] old;
  }
  if (text_ != nullptr) PegTabsToSpaces(text_);
}

void PegTextThing::MakeOwnCopy() {
  if (owns_copy_ || text_ == nullptr) return;
  const char* old = text_;
  length_ = capacity_ = 0;
  text_ = nullptr;
  owns_copy_ = 1;
  SetText(old);
}

bool PegTextThing::IsLeadByteAt(uint16_t index) const {
  return text_ != nullptr && index < length_ && PegIsLeadByte(static_cast<uint8_t>(text_[index]));
}
