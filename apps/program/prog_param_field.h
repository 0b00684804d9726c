// The loader's parameter field: a one-line field that keeps what the user
// typed and where the caret stood when the focus comes back to it. The
// loader hands the focus to the field before its commands, after a list
// refill and when a window or dialog it opened closes; a plain field's
// focus gain selects its whole text, so the next key would type over the
// parameters not yet run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "guikit/widgets/text/peg_string.h"

class PegStringInputState;

class ProgParamField : public PegString {
 public:
  ProgParamField(const PegRect& rect, uint16_t style, uint16_t max_length);
  ~ProgParamField() override;

  int32_t HandleMessage(const PegMessage& message) override;

 private:
  // The caret, selection and text the field had while it held the focus.
  void Keep();
  // Puts them back when the field still holds that text.
  void PutBack();

  std::unique_ptr<PegStringInputState> kept_;
  std::string kept_text_;
};
