// The strip of text fields at the bottom of a decorated window. It places
// itself along the parent's bottom edge, leaving the rightmost 51 pixels of
// the LCD to the screen's status area, lays its fields out from left to
// right, stretches the last field to its right end, draws a resize grip when
// the parent can be resized, and changes a field's text by id. The button
// status bar is the same bar with prompt-button fields.
#pragma once

#include <cstdint>

#include "guikit/core/peg_thing.h"
#include "guikit/widgets/windows/status_bar_fields.h"

constexpr uint8_t kTypeStatusBar = 16;

class PegStatusBar : public PegThing {
 public:
  PegStatusBar();
  ~PegStatusBar() override = default;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;

  virtual void SetFont(const PegFont* font);
  virtual PegPrompt* AddTextField(uint16_t width, uint16_t id, const char* text);
  virtual void SetFieldText(uint16_t id, const char* text);
  virtual void PlaceAtParentBottom();

  PegPrompt* FindField(uint16_t id);
  PegPrompt* LastField() const { return last_field_; }
  const PegFont* GetFont() const { return font_; }

 protected:
  // The rectangle of a new field of that width after the existing children.
  PegRect NextFieldRect(uint16_t width) const;
  // Gives the field the bar's font, adds it at the end and remembers it.
  void AttachField(PegPrompt* field);
  bool ParentSizeable() const { return parent != nullptr && (parent->status & kStatusSizeable) != 0; }
  void DrawGrip();

  const PegFont* font_ = nullptr;
  PegPrompt* last_field_ = nullptr;
  void* reserved_ = nullptr;
};

class PegButtonStatusBar : public PegStatusBar {
 public:
  PegButtonStatusBar() = default;
  ~PegButtonStatusBar() override = default;
  PegPrompt* AddTextField(uint16_t width, uint16_t id, const char* text) override;
};
