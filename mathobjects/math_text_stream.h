// Sinks of linear text: the string stream that collects a tree's text and
// the index stream that maps a character index of the text back to the
// cursor position that wrote it; the selection mark "select(...)".
#pragma once

#include <cstdint>

#include "mathobjects/linear_math_object.h"

class MathTextStream {
 public:
  virtual ~MathTextStream() = default;
  // Text that stands for the single position source.
  virtual void Write(const MathPosition& source, const char* text) = 0;
  // Text whose characters stand one by one for the positions of source's
  // object from source on.
  virtual void WriteChars(const MathPosition& source, const char* text) { Write(source, text); }
  // Takes back as many trailing characters as text has.
  virtual void Unwrite(const char* text) = 0;
};

class MathTextStringStream : public MathTextStream {
 public:
  void Write(const MathPosition& source, const char* text) override;
  void Unwrite(const char* text) override;
  QVString text;
};

class MathTextIndexStream : public MathTextStream {
 public:
  MathTextIndexStream(int16_t t, bool bytes) : target(t), countBytes(bytes ? 1 : 0) {}
  void Write(const MathPosition& source, const char* text) override { Put(source, text, false); }
  void WriteChars(const MathPosition& source, const char* text) override { Put(source, text, true); }
  void Unwrite(const char* text) override;

  int32_t written = 0;
  int32_t target;
  uint8_t countBytes;
  MathPosition found;
  bool foundSet = false;

 private:
  void Put(const MathPosition& source, const char* text, bool divisible);
};

// As LinearMathObject::GetLinearText, but an empty text becomes "0".
void GetLinearTextOrZero(LinearMathObject* object, QVString& out, const MathRange* selection);
// The position whose text covers textIndex (bytes or characters); (root,
// root's Length) when the text is shorter. Text written for a grid's own
// position stands for a cell beside it: the position is always one that
// takes typing.
void PositionOfTextIndex(const LMORef& root, MathPosition& out, int16_t textIndex, bool countBytes);
// Positions 0..from, then "select(" from..to ")" when to > from, then to..Length.
void WriteSelectedText(LinearMathObject* object, MathTextStream& stream, int16_t from, int16_t to);
