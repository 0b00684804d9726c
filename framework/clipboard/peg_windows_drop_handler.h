// PegWindowsDropHandler: an invisible child of the application frame that
// holds the last text dropped on the calculator's window. SetText makes it
// the input focus; a widget that then asks the focus for its selection (the
// selection request, message 3854) receives the dropped text as a text
// clipboard.
#pragma once

#include <string>

#include "guikit/core/peg_thing.h"

class PegWindowsDropHandler : public PegThing {
 public:
  PegWindowsDropHandler();
  // Null does nothing. Otherwise keeps a copy without its trailing CR and LF
  // bytes (the first byte always stays), becomes visible and focusable and
  // takes the input focus.
  void SetText(const char* text);
  const char* Text() const { return hasText_ ? text_.c_str() : nullptr; }
  int32_t HandleMessage(const PegMessage& message) override;

 private:
  std::string text_;
  bool hasText_ = false;
};
