// RUNCASIntractiveModePopup: an Interactive dialog whose radio buttons
// switch between forms of its command. Each form shows some of the popup's
// prompt/field rows; the others are hidden (kept, with what was typed, but
// taken out of the field area, so MakeArgumentText, the focus ring and the
// drawing do not see them). The rows and buttons come from the popup table
// of the item id; the classes below add what differs: the field count of
// each form, the first form, the approximate-calculation flag and their own
// focus rings.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/main/interactive_dialog.h"

class PegPrompt;
class PegRadioButton;

class RUNCASIntractiveModePopup : public RUNCASIntractive {
 public:
  ~RUNCASIntractiveModePopup() override;
  int32_t HandleMessage(const PegMessage& message) override;

  // The form shown (the mode a radio button turns on).
  int Mode() const { return mode; }
  PegRadioButton* RadioById(uint16_t id) const;
  // Where Up (11), Down (12) or EXE (13) in a field moves the focus in the
  // form shown: a field id, kInteractiveRingDialog or kInteractiveRingStay.
  uint16_t RingTargetOf(uint16_t field, uint8_t signal) const;

 protected:
  // itemId selects the table rows; commandId is what the base is built
  // with (0 for the popups that only take the empty frame).
  RUNCASIntractiveModePopup(uint16_t itemId, uint16_t commandId, const char* title, char* selection,
                            std::vector<int8_t> extraCounts, int firstMode, bool writesApproxFlag);
  // A focus ring of its own: the target of Up, Down or EXE in a field
  // (a field id or kInteractiveRingDialog/Stay); false leaves the base's.
  virtual bool OwnRingTarget(uint16_t field, uint8_t signal, uint16_t& to) const;

 private:
  // A prompt and its field; a field standing in different rows in
  // different forms (Laplace's parameter) has a row for each.
  struct Row {
    uint16_t field;
    uint8_t modes;
    int16_t y;
    PegPrompt* prompt;
    PegString* string;
  };
  struct Radio {
    PegRadioButton* button;
    int mode;
  };
  bool Shown(const Row& row, int form) const { return (row.modes >> form & 1) != 0; }
  bool Switchable(const Row& row) const { return row.modes != allModes; }
  // Takes the fields and the switchable prompts out and adds the rows of
  // the form back, last row first and field 810 last.
  void ShowForm(int form);
  void SwitchTo(int form);

  std::vector<Row> rows;
  std::vector<PegString*> strings;  // each field once
  std::vector<Radio> radios;
  std::vector<int8_t> extraCounts;
  uint8_t allModes = 0;
  int mode = 0;
  bool writesApproxFlag = false;
};

class RUNCASIntractiveDiffPopup : public RUNCASIntractiveModePopup {
 public:
  RUNCASIntractiveDiffPopup(const char* title, char* selection);
};

class RUNCASIntractiveIntegratePopup : public RUNCASIntractiveModePopup {
 public:
  RUNCASIntractiveIntegratePopup(const char* title, char* selection);
};

class RUNCASIntractiveFMinFMaxPopup : public RUNCASIntractiveModePopup {
 public:
  RUNCASIntractiveFMinFMaxPopup(uint16_t commandId, const char* title, char* selection);
};

// One list or expression, and in the second form one more argument.
class RUNCASIntractiveList1Popup : public RUNCASIntractiveModePopup {
 public:
  RUNCASIntractiveList1Popup(uint16_t commandId, const char* title, char* selection);

 protected:
  bool OwnRingTarget(uint16_t field, uint8_t signal, uint16_t& to) const override;
};

// Two forms with different further arguments: 800 in mode 0, 801 and 802
// in mode 1.
class RUNCASIntractiveList2Popup : public RUNCASIntractiveModePopup {
 public:
  RUNCASIntractiveList2Popup(uint16_t commandId, const char* title, char* selection);

 protected:
  bool OwnRingTarget(uint16_t field, uint8_t signal, uint16_t& to) const override;
};

class RUNCASIntractiveSolvePopup : public RUNCASIntractiveModePopup {
 public:
  RUNCASIntractiveSolvePopup(const char* title, char* selection);
};

class RUNCASIntractiveDsolvePopup : public RUNCASIntractiveModePopup {
 public:
  RUNCASIntractiveDsolvePopup(const char* title, char* selection);
};

// An expression, or a differential equation with its dependent variable
// (the parameter moves one row down).
class RUNCASIntractiveLaplacePopup : public RUNCASIntractiveModePopup {
 public:
  RUNCASIntractiveLaplacePopup(const char* title, char* selection);

 protected:
  bool OwnRingTarget(uint16_t field, uint8_t signal, uint16_t& to) const override;
};
