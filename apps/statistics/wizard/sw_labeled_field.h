// The labelled rows the statistics wizard's panels are made of: a label at
// the panel's left and a control (a one-line text field, a drop-down of
// texts or of lists) at a given x. A row owns its label and control
// whether they are attached to a panel or not; attaching adds them to the
// panel's window tree, detaching takes them out again (hidden, kept).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/core/peg_window.h"

class CalcTextComboBox;
class ListSelectComboBox;
class PegRadioButton;
class PegString;

class SWLabeledThing {
 public:
  // A row of only a label (a title or hypothesis line), the label at
  // (left + 10, y + 4).
  SWLabeledThing(PegWindow* panel, const char* label, int16_t y, uint16_t id);
  virtual ~SWLabeledThing();
  SWLabeledThing(const SWLabeledThing&) = delete;
  SWLabeledThing& operator=(const SWLabeledThing&) = delete;

  // Fits the control to the panel's client area, then adds label and
  // control to the panel.
  void Attach();
  void Detach();
  virtual void FitToClient(const PegRect& /*client*/) {}
  bool Attached() const;
  // The text of the value: the typed text or the chosen item's; null for
  // a row without a value field.
  virtual const char* GetText();
  virtual bool IsDropDown() const { return false; }
  // The selected item of a drop-down; -1 for none or for a text field.
  virtual int SelectedIndex() { return -1; }
  void Focus();
  void MoveToY(int16_t y);
  void SetLabel(const std::string& label);
  virtual int16_t Top() const;
  virtual int16_t Height() const;
  uint16_t Id() const { return id_; }
  const std::string& LabelText() const { return labelText_; }
  PegThing* Control() const { return control_; }

 protected:
  PegWindow* panel_;
  PegPrompt* label_ = nullptr;
  PegThing* control_ = nullptr;
  std::string labelText_;
  uint16_t id_;
};

// A one-line text field (x, y) to (x + width - 1, y + 25).
class SWLabeledTextbox : public SWLabeledThing {
 public:
  SWLabeledTextbox(PegWindow* panel, const char* label, int16_t x, int16_t y, int16_t width, uint16_t id,
                   const std::string& text, bool readOnly);
  const char* GetText() override;
  PegString* Field() const;
  void SetText(const std::string& text);
};

// A matrix or list shown as a formula: the label at the rectangle's top
// left, a read-only math line from 4 pixels below it to the rectangle's
// bottom, ending 29 pixels left of the rectangle's right edge. Its text is
// the linear text it was made from.
class SWLabeledTwoD : public SWLabeledThing {
 public:
  SWLabeledTwoD(PegWindow* panel, const char* label, const PegRect& rect, uint16_t id, const std::string& text);
  const char* GetText() override { return text_.c_str(); }
  void SetText(const std::string& text);
  // The math line ends 29 pixels left of the client's right edge.
  void FitToClient(const PegRect& client) override;
  int16_t Top() const override;
  int16_t Height() const override;

 private:
  std::string text_;
};

// A drop-down of texts.
class SWLabeledCombo : public SWLabeledThing {
 public:
  SWLabeledCombo(PegWindow* panel, const char* label, const PegRect& rect, uint16_t id,
                 const std::vector<std::string>& items, int selected);
  const char* GetText() override;
  bool IsDropDown() const override { return true; }
  int SelectedIndex() override;
  void Select(int index);
  // Limits the open list to height pixels.
  void FitToHeight(int16_t height);
  CalcTextComboBox* Combo() const;

 protected:
  SWLabeledCombo(PegWindow* panel, const char* label, PegThing* combo, uint16_t id);

 private:
  std::string chosen_;
};

// A drop-down of the list variables (list1 to list6 and the list editor's
// other lists), optionally with "1" for a frequency.
class SWLabeledListCombo : public SWLabeledCombo {
 public:
  SWLabeledListCombo(PegWindow* panel, const char* label, const PegRect& rect, uint16_t id, int position,
                     bool withOne);
};

// A drop-down of "Off", then the lists.
class SWLabeledListOffCombo : public SWLabeledCombo {
 public:
  SWLabeledListOffCombo(PegWindow* panel, const char* label, const PegRect& rect, uint16_t id);
};

// A row of radio buttons without a label: a plain window over the
// rectangle holding one button per wizard text index (id = index + 500),
// each 6 pixels right of the one before. Their selection signals (11) go
// on to the panel.
class SWRadioButtonGroup : public SWLabeledThing {
 public:
  SWRadioButtonGroup(PegWindow* panel, const PegRect& rect, const std::vector<int>& indexes);
  void Select(uint16_t id);
  const std::vector<PegRadioButton*>& Buttons() const { return buttons_; }
  int16_t Height() const override;

 private:
  std::vector<PegRadioButton*> buttons_;
};
