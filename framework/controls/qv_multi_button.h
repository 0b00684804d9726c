// Tool-bar bitmap buttons over a table of states (a bitmap and a command id
// each, the drop-down's item table). QVMultiButton steps to its next state on
// every click, or in momentary form shows its second state only while held.
// QVToggleButton latches on one click and unlatches on the next, signalling 9
// or 10, and steps through its states on every signal. In each state the
// button's id is the state's command id, so its signals name the command.
#pragma once

#include <cstdint>

#include "framework/controls/qv_drop_down_button.h"

class QVMultiButton : public PegBitmapButton {
 public:
  QVMultiButton(const PegRect& rect, const QVDropDownItem* states, uint16_t style, bool momentary);

  int32_t HandleMessage(const PegMessage& message) override;
  PegMessage* SendSignal(uint8_t signal) override;

  void SetIndex(int32_t index);
  void Next();
  void SelectById(uint16_t command_id);
  int32_t IndexOfId(uint16_t command_id) const { return QVItemIndexOfId(states_, command_id); }
  bool SetTable(const QVDropDownItem* states);
  int32_t Index() const { return index_; }

 private:
  const QVDropDownItem* states_ = nullptr;
  int32_t index_ = 0;
  uint8_t cycles_ = 1;
  uint8_t momentary_ = 0;
};

class QVToggleButton : public PegBitmapButton {
 public:
  QVToggleButton(const PegRect& rect, const QVDropDownItem* states, uint16_t style, bool always_latch);

  int32_t HandleMessage(const PegMessage& message) override;
  PegMessage* SendSignal(uint8_t signal) override;

  void SetIndex(int32_t index);
  void Next();
  int32_t Index() const { return index_; }

 private:
  const QVDropDownItem* states_ = nullptr;
  int32_t index_ = 0;
  uint8_t always_latch_ = 0;
};
