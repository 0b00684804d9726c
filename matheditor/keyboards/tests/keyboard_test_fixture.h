// A soft keyboard in a kit run for the keyboard tests: a ShiftKeyboard on the
// screen and a focused recording field that stands for the window being
// edited, with helpers that press, lift and flush.
#pragma once

#include <cstdint>
#include <string>

#include "framework/clipboard/qv_clipboard.h"
#include "guikit/core/presentation_manager.h"
#include "matheditor/keyboards/key_grid.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"
#include "testing/recording_thing.h"

namespace keystest {

// A field that also notes what the clipboard held when a paste arrived.
class PasteField : public qvtest::RecordingThing {
 public:
  using qvtest::RecordingThing::RecordingThing;
  int32_t HandleMessage(const PegMessage& message) override {
    if (message.type == kMsgPaste) {
      QVClipboard* clip = CurrentClipboard();
      pastedKeyboardText = clip != nullptr && clip->HasFormat(kClipKeyboardText);
      QVString text;
      if (clip != nullptr) clip->GetText(text);
      pasted = text.Text();
    }
    return qvtest::RecordingThing::HandleMessage(message);
  }
  std::string pasted;
  bool pastedKeyboardText = false;
};

struct KeyboardRun {
  KeyboardRun() {
    keyboard = new ShiftKeyboard(PegRect::Make(0, 300, 319, 500));
    run.manager().AddChild(keyboard, false);
    field = new PasteField(PegRect::Make(0, 0, 319, 40), 0, 0);
    run.manager().AddChild(field, false);
    run.manager().SetFocus(field);
    run.Flush();
    field->log.clear();
    LineModeFlag = 0;
  }
  ~KeyboardRun() { LineModeFlag = 0; }

  // Pen down then up at the point, each handed straight to the object.
  void Tap(PegThing* thing, int x, int y) {
    qvtest::Send(thing, kMsgPointerDown, x, y);
    qvtest::Send(thing, kMsgPointerUp, x, y);
  }
  // Types of the messages the field got since the last call.
  std::vector<PegMessage> TakeFieldLog() {
    std::vector<PegMessage> out = field->log;
    field->log.clear();
    return out;
  }

  qvtest::KitRun run;
  ShiftKeyboard* keyboard = nullptr;
  PasteField* field = nullptr;
};

}  // namespace keystest
