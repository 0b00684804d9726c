// Snapshots of a text widget's editing state (caret, selection, scrolling,
// flags and, optionally, its texts), handed out for the input-state query
// (message 51) and applied back to the same widget later by Restore.
#pragma once

#include <cstdint>

#include "guikit/core/destroy_processing.h"

class PegString;

// A snapshot is also what a text widget leaves in a modal loop's owner slot:
// the end of the modal puts the widget's state back.
class PegInputState : public PegModalOwner {
 public:
  PegInputState() = default;
  ~PegInputState() override = default;
  PegInputState(const PegInputState&) = delete;
  PegInputState& operator=(const PegInputState&) = delete;
  virtual void Restore() = 0;
  virtual PegInputState* Clone() = 0;
  void EndOfModal() override { Restore(); }
};

// Deletes what a modal loop's owner slot (message kMsgModalStart) holds (when
// it holds something), then stores the state's clone there. The math editor
// uses it too.
void SetHeldInputState(PegModalOwner** holder, PegInputState& state);

class PegStringInputState : public PegInputState {
 public:
  explicit PegStringInputState(PegString* field);
  ~PegStringInputState() override;
  void Restore() override;
  PegInputState* Clone() override;

  bool CarriesTexts() const { return (flags_ & 0x0020) != 0; }
  const char* Text() const { return text_; }
  bool OwnsText() const { return owns_text_; }

 private:
  PegStringInputState() = default;

  PegString* field_ = nullptr;
  int16_t caret_ = 0;
  int16_t anchor_ = 0;
  int16_t sel_start_ = 0;
  int16_t sel_end_ = 0;
  int16_t first_visible_ = 0;
  int16_t last_pointer_x_ = 0;
  int16_t last_visible_ = 0;
  int16_t visible_end_x_ = 0;
  int16_t text_length_ = 0;
  uint16_t flags_ = 0;
  uint32_t drag_just_started_ = 0;
  char* focus_copy_ = nullptr;
  char* text_ = nullptr;
  bool owns_text_ = false;
};
