// The text-and-font part of every text-bearing widget: it either refers to
// text owned by someone else or keeps its own copy (a buffer that only grows
// until an empty text releases it), and it carries the widget's font.
#pragma once

#include <cstdint>

struct PegFont;

class PegTextThing {
 public:
  PegTextThing(uint16_t copy, uint8_t font_id);
  PegTextThing(const char* text, uint16_t copy, uint8_t font_id);
  virtual ~PegTextThing();
  PegTextThing(const PegTextThing&) = delete;
  PegTextThing& operator=(const PegTextThing&) = delete;

  virtual void SetText(const char* text);
  virtual void SetFont(const PegFont* font) { font_ = font; }
  virtual const PegFont* GetFont() { return font_; }
  // strlen + 1, or 0 without text.
  virtual uint16_t GetTextSize() { return length_; }

  // A holder that refers to someone's text takes a copy of it and owns it from then on.
  void MakeOwnCopy();
  bool IsLeadByteAt(uint16_t index) const;

  const char* DataGet() const { return text_; }
  uint16_t Capacity() const { return capacity_; }
  bool OwnsCopy() const { return owns_copy_ != 0; }

 protected:
  const PegFont* font_ = nullptr;
  char* text_ = nullptr;
  uint16_t length_ = 0;
  uint16_t capacity_ = 0;
  uint8_t owns_copy_ = 0;
};
