// A math editor window in a kit run for the editor's tests: a recording
// parent window on the screen holding one focused MathWindowQV, with key,
// command and text helpers.
#pragma once

#include <cstdint>
#include <string>

#include "framework/qv_main_frame.h"
#include "matheditor/math_window.h"
#include "mathobjects/string_math_object.h"
#include "storage/memory/main_memory.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"
#include "testing/recording_thing.h"

namespace mathedit {

struct EditorRun {
  // lineMode 1: multi-line. Limits 30720 as in the containers.
  explicit EditorRun(int32_t lineMode = 0, int16_t limit = 30720, uint16_t id = 7) {
    McsInitArena();
    parent = qvtest::MakeThing(0, 0, 319, 100);
    run.manager().AddChild(parent, false);
    window = new MathWindowQV(PegRect::Make(2, 2, 300, 30), 1, id, 0, lineMode, limit, limit, 0);
    parent->AddChild(window, false);
    run.manager().SetFocus(window);
    run.Flush();
    parent->log.clear();
  }

  // A key message to the window (the focus), modifiers in the key word.
  void Key(uint16_t code, uint16_t modifiers = 0) {
    PegMessage key(kMsgKey);
    key.SetKey(modifiers, code);
    run.queue().Push(key);
    run.Flush();
  }
  void Type(const std::string& text) {
    for (unsigned char c : text) Key(c);
  }
  // Signal 8 of a command id, as the soft keys send it.
  void Command(uint16_t id) {
    PegMessage m(PegSignalType(id, 8), window, nullptr);
    m.iData = id;
    window->HandleMessage(m);
    run.Flush();
  }
  std::string Text() {
    QVString out;
    window->GetLinearText(out, false);
    return out.Text();
  }
  std::string Selected() {
    QVString out;
    window->GetLinearText(out, true);
    return out.Text();
  }
  int CaretIndex() { return window->CaretTextIndex(); }

  qvtest::KitRun run;
  qvtest::RecordingThing* parent = nullptr;
  MathWindowQV* window = nullptr;
};

}  // namespace mathedit
