// ProbabilityEntry: one entry of the Probability window, a line container
// of the math editor holding a read-only math window. A text entry (kind
// byte '[', inner id 2202) shows a plain text: an experiment's description;
// a math entry (kind byte 'R', inner id 2201) a 2D result — the frequency
// table or the sample — or a container's contents table (entry flag 3).
#pragma once

#include <cstdint>
#include <string>

#include "matheditor/math_line_containers.h"

constexpr uint8_t kProbTextEntryKind = 0x5B;  // '['
constexpr uint8_t kProbMathEntryKind = 0x52;  // 'R'
constexpr uint16_t kProbMathInnerId = 2201;
constexpr uint16_t kProbTextInnerId = 2202;
constexpr uint8_t kProbResultFlag = 0;
constexpr uint8_t kProbContentsFlag = 3;

class ProbabilityEntry : public TabArrowMathWindowQV {
 public:
  ProbabilityEntry(const PegRect& rect, uint8_t kind);

  // Keys the math window hands up (Up and Down) go on to the window.
  int32_t HandleMessage(const PegMessage& message) override;

  bool IsText() const { return type_code == kProbTextEntryKind; }
  bool IsMath() const { return type_code == kProbMathEntryKind; }
  uint8_t Flag() const { return flag_; }
  void SetFlag(uint8_t flag) { flag_ = flag; }
  // The content's linear text (of the selection when selectionOnly and
  // there is one).
  std::string LinearText(bool selectionOnly) const;
  // Replaces the content and fits the entry's height to it.
  // False when the entry's window refused the object (too long for it):
  // the entry stays empty.
  bool SetContent(const LMORef& object);

 private:
  uint8_t flag_ = kProbResultFlag;
};

// True for an entry of the Probability window, and for a math entry.
bool IsProbabilityEntry(const PegThing* thing);
bool IsMathEntry(const PegThing* thing);
// The math window of an entry (null for anything else).
MathWindowQV* ProbabilityEntryMathWindow(PegThing* thing);
