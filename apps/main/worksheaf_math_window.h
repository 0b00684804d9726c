// The math strip: an input line evaluated with EXE, or an answer line that
// shows a result. The Main work area builds its lines from it.
#pragma once

#include <cstdint>

#include "guikit/core/peg_thing.h"
#include "matheditor/math_line_containers.h"
#include "storage/objects/qv_string.h"

class QVReadFile;
class QVWriteFile;
class WorkAreaGuest;

// Window types: a line of the work area ('R'), its inner editing window ('X').
constexpr uint8_t kTypeLineWindow = kTypeMathContainer;
constexpr uint8_t kTypeInnerMathWindow = kTypeMathWindow;
// The signal an inner window sends for EXE.
constexpr uint8_t kSignalExecute = 8;
// The height of one line.
constexpr int16_t kMathLineHeight = 20;

// The inner window's widget id on math strips.
constexpr uint16_t kMathStripInnerId = 2201;
// The size of the input and display buffers of a strip.
constexpr uint32_t kMathStripBufferSize = 30720;

class WorksheafMathWindowQV : public TabArrowMathWindowQV {
 public:
  WorksheafMathWindowQV(const PegRect& rect, uint8_t tabArrowMode, uint16_t id, uint32_t inputSize);

  // The work area's line: it keeps the height it is given (at least one
  // text line, taller with a taller content), its inner window one pixel
  // in from the left (right-aligned on a result line) and centred
  // vertically. EXE and the keys the inner window hands up go on to the
  // work area.
  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void Resize(const PegRect& rect) override;
  void Relayout() override;

  MathWindowQV* GetInnerWindow() const { return Inner; }
  uint8_t TabArrowMode() const { return tabArrowMode_; }
  // A result line: read-only, its content right-aligned.
  void SetResultMode(bool on);
  bool IsResultMode() const { return resultMode_; }
  // A line that stands for a stored line it cannot show (too long or
  // damaged): read-only, never run and never written.
  void MarkPlaceholder();
  bool IsPlaceholder() const { return placeholder_; }

  // 0 follow the setup, 1 Standard, 2 Decimal; from 3 up values the work
  // area keeps (unevaluated entry, Base-N radix codes).
  uint8_t DecimalOverride() const { return decimalOverride_; }
  void SetDecimalOverrideByte(uint8_t value) { decimalOverride_ = value; }
  // 1 and 2 become 0.
  void ResetDecimalOverride();
  // Flips the mode in which the line evaluates.
  void ToggleDecimalOverride();

  // Evaluates the line (of its selection when selectionOnly): result is
  // the display text of the result, or the error text for errors 4, 15 and
  // 17; empty for an answer line, an empty line and other failures. The 52
  // setup bytes are the same afterwards as before.
  // A guest of a hosted work area rewrites the entry text before it is
  // evaluated.
  void ExecuteStrip(QVString& result, bool selectionOnly, WorkAreaGuest* guest = nullptr);

  // A copy with the same rectangle, mode, id, override and content; null
  // when the content does not fit.
  WorksheafMathWindowQV* CloneStrip() const;

  // The base copy, then the inner window takes the math strip's id.
  void CopyStateFrom(MathWindowQV* other) override;
  // The stored body: tab-arrow mode (16 bits), answer flag, decimal
  // override (absent from older notebooks: hasOverride false reads 0), the
  // content as a stored math object. (strip_bodies.cpp)
  void WriteBody(QVWriteFile& file);
  void ReadBody(QVReadFile& file, bool hasOverride);

 private:
  void PlaceInner();
  void PaintUncoveredStrips();

  uint8_t decimalOverride_ = 0;
  uint8_t tabArrowMode_;
  bool resultMode_ = false;
  bool placeholder_ = false;
  bool placing_ = false;
};

// Runs a box for ExecuteStrip's messages: title and text message ids
// (WARNING!/More solutions, ERROR!/Change to vertical view). Defaults to the
// shell's box runner.
void RunStripMessage(int32_t titleId, int32_t textId);
