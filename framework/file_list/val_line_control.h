// ValLineControl: one line of the Variable Manager's lists (a folder with
// its variable count, or a variable with its type and size): a check box,
// a lock mark, a search mark "!" on folder lines, the name and the texts on
// the right. A press in the check-box zone toggles the check (signal 9
// checked, 10 unchecked); elsewhere it makes the line current (signal 11),
// or, on the current line, activates it again (signal 8). Leaving the
// current mark sends 12; losing the focus sends 2.
#pragma once

#include <cstdint>
#include <string>

#include "guikit/screen/peg_text_thing.h"
#include "guikit/widgets/buttons/peg_button.h"

enum : uint8_t {
  kSignalLineActivated = 8,
  kSignalLineChecked = 9,
  kSignalLineUnchecked = 10,
  kSignalLineCurrent = 11,
  kSignalLineNotCurrent = 12,
};

enum : uint32_t {
  kValLineFolder = 0,
  kValLineVariable = 1,
};

class ValLineControl : public PegButton, public PegTextThing {
 public:
  ValLineControl(const PegRect& rect, const void* record, uint16_t id, uint16_t style, uint32_t variant = kValLineFolder);

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;

  virtual void SetCurrent(bool on, int notify);
  virtual bool IsCurrent() const { return current_ != 0; }
  virtual void SetChecked(bool on) { checked = on ? 1 : 0; }
  virtual void SetLocked(bool on) { locked = on ? 1 : 0; }
  virtual void SetSearchHit(bool on) { searchHit = on ? 1 : 0; }
  virtual bool IsChecked() const { return checked != 0; }

  // The texts the line shows: the name, and on the right the count (folder
  // lines) or the type and the size (variable lines).
  void SetTexts(const char* name, const char* right, const char* type = "");
  const std::string& RightText() const { return right_; }
  const std::string& TypeText() const { return type_; }

  const void* record;
  uint32_t variant;
  uint32_t locked = 0;
  uint32_t searchHit = 0;
  uint32_t checked = 0;

 private:
  // The current mark (kept apart from the button's pressed style bit).
  uint8_t current_ = 0;
  std::string right_;
  std::string type_;
};
