// PegGroup: a labelled frame around a group of controls (radio buttons and
// check boxes). Its one-pixel frame is interrupted at the top by the label,
// over a light inset background; it passes the focus on to its first
// control and enables or disables its buttons together.
#pragma once

#include <cstdint>

#include "guikit/core/peg_thing.h"
#include "guikit/screen/peg_text_thing.h"

constexpr uint8_t kTypeGroup = 25;

class PegGroup : public PegThing, public PegTextThing {
 public:
  // Style bit 0x2000 keeps a copy of the label, 0x8000 enables the group.
  PegGroup(const PegRect& rect, const char* label, uint16_t style);
  ~PegGroup() override = default;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void AddChild(PegThing* child, bool redraw = true) override;
  PegThing* RemoveChild(PegThing* child, bool redraw = true) override;
  // Sets or clears the enabled bit and enables or disables every button,
  // radio button and check box in the group; nothing when already so.
  virtual void Enable(bool enable);

  bool IsEnabled() const { return (style & 0x8000) != 0; }

 private:
  void DrawField(const PegRect& rect);
};
