// The math editor window's interaction modes: selecting with the pen,
// extending a selection, dragging a selected sub-expression and waiting, in
// a window without the focus, for one dragged from elsewhere. The key and
// character events of the select and extend modes go to the window's key
// tables (MathWindowQV::SelectModeKey, ExtendModeKey).
#pragma once

#include <cstdint>

#include "framework/canvas/tz_window_modes.h"

class MathWindowQV;
class QVClipboard;

class MathSelectModeQV : public TZWMode {
 public:
  MathSelectModeQV(MathWindowQV* window, uint8_t pressed);
  MathSelectModeQV(const MathSelectModeQV& other) = default;
  ~MathSelectModeQV() override;
  int32_t Kind() override { return 0; }
  void OnPointerDown(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  void OnPointerMove(TZEvent* event) override;
  void OnPointerEnter(TZEvent* event) override;
  void OnPointerLeave(TZEvent* event) override;
  int32_t OnChar(TZEvent* event) override;
  int32_t OnKey(TZEvent* event) override;
  TZWMode* Clone() override { return new MathSelectModeQV(*this); }

  MathWindowQV* Window();

  uint8_t Pressed = 0;
  uint8_t Dragging = 0;
};

class MathExtendSelectionModeQV : public MathSelectModeQV {
 public:
  explicit MathExtendSelectionModeQV(MathWindowQV* window);
  MathExtendSelectionModeQV(const MathExtendSelectionModeQV& other) = default;
  int32_t Kind() override { return 1; }
  void OnPointerDown(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  void OnPointerMove(TZEvent* event) override;
  int32_t OnChar(TZEvent* event) override;
  int32_t OnKey(TZEvent* event) override;
  TZWMode* Clone() override { return new MathExtendSelectionModeQV(*this); }

 private:
  // A new select mode pending when no selection is left.
  void FallBack(uint8_t pressed);
};

// Installed by a press inside the selection: the pen carries a copy of the
// selected part to where it is released (this window or another).
class MathDragAndDropModeQV : public TZWMode {
 public:
  explicit MathDragAndDropModeQV(MathWindowQV* window);
  MathDragAndDropModeQV(const MathDragAndDropModeQV& other) = default;
  ~MathDragAndDropModeQV() override;
  int32_t Kind() override { return 2; }
  void OnPointerDown(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  void OnPointerMove(TZEvent* event) override;
  void OnPointerEnter(TZEvent* event) override;
  void OnPointerLeave(TZEvent* event) override;
  TZWMode* Clone() override { return new MathDragAndDropModeQV(*this); }
  // The query of another window: a clipboard holding a private copy of the
  // selection replaces the one in *slot (which is deleted).
  void Query(QVClipboard** slot);

  MathWindowQV* Window();
};

// The mode of a window without the focus: it takes a sub-expression that is
// dragged over it from elsewhere when it can.
class MathWaitForDropModeQV : public TZWMode {
 public:
  MathWaitForDropModeQV(MathWindowQV* window, uint8_t flag);
  MathWaitForDropModeQV(const MathWaitForDropModeQV& other) = default;
  ~MathWaitForDropModeQV() override;
  int32_t Kind() override { return 3; }
  void OnPointerUp(TZEvent* event) override;
  void OnPointerMove(TZEvent* event) override;
  void OnPointerEnter(TZEvent* event) override;
  void OnPointerLeave(TZEvent* event) override;
  TZWMode* Clone() override { return new MathWaitForDropModeQV(*this); }

  MathWindowQV* Window();

  uint8_t Flag = 0;
  uint8_t Dropping = 0;
};

struct PegMessage;

// Kit message 51: a MathInputStateQV of the window replaces the state the
// message's payload points to.
void SaveMathInputState(MathWindowQV* window, const PegMessage& message);
// Kit message 3854 to the window that took the last pointer press: the
// current mode (a drag mode) answers with the dragged object.
void AnswerDragQuery(TZWMode* mode, const PegMessage& message);
