// The text strip: a line of free text or natural-display math that is never
// evaluated, and the conversions that every strip applies to its content
// when it is stored and read back.
#pragma once

#include <cstdint>

#include "matheditor/math_line_containers.h"
#include "mathobjects/linear_math_object.h"

class QVReadFile;
class QVWriteFile;

// The window type of a text strip ('[').
constexpr uint8_t kTypeTextStrip = 91;
// The inner window's widget id on text strips.
constexpr uint16_t kTextStripInnerId = 2202;

class WorksheafTextWindowQV : public TabArrowMathWindowQV {
 public:
  WorksheafTextWindowQV(const PegRect& rect, uint16_t id);
  WorksheafTextWindowQV(const PegRect& rect, uint16_t id, uint16_t frameStyle);

  // The base copy, then the inner window takes the text strip's id and lays
  // its content out again in the text style.
  void CopyStateFrom(MathWindowQV* other) override;
  // After the content changed: the strip's client area takes the inner
  // window's height again (the notify target hears 3848), and a content
  // scrolled left past its end is moved back right.
  void FitToContent();
  // A strip with the same rectangle, id and style and a copy of the
  // content; null when the copy is not valid.
  WorksheafTextWindowQV* CloneTextStrip() const;

  // The stored body: one math object, the result of TextContentForStore.
  void WriteBody(QVWriteFile& file);
  void ReadBody(QVReadFile& file);

  // Who hears of size changes (3848 with the inner window as data).
  void SetNotifyTarget(PegThing* target) { notifyTarget_ = target; }
  uint16_t FrameStyle() const { return frameStyle_; }

 private:
  void ApplyTextStyle();

  PegThing* notifyTarget_ = nullptr;
  uint16_t frameStyle_ = 0;
};

// What a strip stores of an inner window: its content, or, when the linear
// text (of the selection when there is one) holds "piecewise(", a one-line
// string object of that text.
LMORef TextContentForStore(MathWindowQV* inner);
// The inverse on reading: a string object whose text holds "piecewise(" is
// turned back into its 2D form; any other object is returned as it is.
LMORef ContentAfterLoad(const LMORef& object);
// The content shown for a stored line that could not be read: "ERROR:" and
// the message of error 4.
LMORef ReadErrorContent();
