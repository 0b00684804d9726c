// `qvprobe math` `edit CODES...` (see math_edit.h): a focused math editor
// window without a parent; codes 3862 to 3918 arrive as template commands
// (signal 8 of that id), every other code as a key message.
#include "tools/qvprobe/math_edit.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "matheditor/math_window.h"
#include "tools/qvprobe/math_form.h"

void MathEditLine(const std::string& codes) {
  auto window = std::make_unique<MathWindowQV>(PegRect::Make(0, 0, 319, 40), 1, 1, 0, 0, 30720, 30720, 0);
  window->AddStatus(kStatusCurrent);
  window->HandleMessage(PegMessage(kMsgGainFocus, window.get()));
  // Without a parent the focus places no caret: it starts at the beginning.
  window->PlaceCursorAtStart();
  std::istringstream in(codes);
  std::string word;
  while (in >> word) {
    char* end = nullptr;
    const long code = std::strtol(word.c_str(), &end, 0);
    if (end == word.c_str() || *end != 0 || code < 0 || code > 65535) {
      std::printf("error: %s is no key code 0..65535\n", word.c_str());
      return;
    }
    if (code >= kCmdFirstTemplate && code <= kCmdLastTemplate) {
      PegMessage command(PegSignalType(static_cast<uint16_t>(code), 8), window.get());
      command.iData = static_cast<uint16_t>(code);
      window->HandleMessage(command);
    } else {
      PegMessage key(kMsgKey, window.get());
      key.SetKey(static_cast<uint16_t>(code));
      window->HandleMessage(key);
    }
    QVString text;
    window->GetLinearText(text, false);
    std::printf("%s caret=%d\n", MathEscape(text.Text(), "").c_str(), window->CaretTextIndex());
  }
}
