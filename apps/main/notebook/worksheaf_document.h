// WorksheafDocument: the data of one notebook — its strips in order, the
// file name and folder it was opened under, the setup block that travels
// with it and the hot-link objects (its linked objects). Its stored form is
// the notebook file format (type code 201, version 20), written into
// notebook files, the work file and the main-memory work copy alike.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apps/main/notebook/worksheaf_setup_block.h"
#include "framework/documents/qv_document.h"
#include "guikit/core/peg_rect.h"
#include "mathobjects/linear_math_object.h"

class MathWindowQV;
class PegThing;
class WorksheafModuleWindow;

// Strip kinds: the strip window's kind byte and the record tag.
constexpr uint8_t kStripMath = 82;
constexpr uint8_t kStripText = 91;
constexpr uint8_t kStripApplication = 92;
constexpr uint8_t kStripHotLink = 93;
constexpr uint8_t kStripRecordEnd = 0;

constexpr uint32_t kNotebookTypeCode = 201;
constexpr uint16_t kNotebookVersion = 20;
// The module window makes no strip past this count; a stream holding more
// is refused.
constexpr uint16_t kMaxStrips = 1000;
constexpr int32_t kErrorMemoryFullCode = 95;
// The heap a strip needs before it is made, and the block a read strip needs.
constexpr uint64_t kStripHeapReserve = 22528;
constexpr uint64_t kReadStripHeapBlock = 7168;

class WorksheafDocument : public QVDocument {
 public:
  WorksheafDocument();
  ~WorksheafDocument() override;

  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  uint32_t TypeId() const override { return kNotebookTypeCode; }
  uint16_t Version() const override { return kNotebookVersion; }
  // Before writing: the frame's undo record goes, then the link pass.
  void Reserved7() override;

  // Empties the list (the window tree owns shown strips).
  void ClearStrips();
  // As ClearStrips; strips the document owns are deleted.
  void DeleteStrips();
  void RemoveStrip(PegThing* strip);
  // Inserts at index (the end for an index past it) and counts it.
  void InsertStrip(size_t index, PegThing* strip);
  int IndexOf(const PegThing* strip) const;
  // Copies the other block in and applies it to the calculator.
  void SetSetupBlock(const WorksheafSetupBlock& other);

  // One strip record: the tag and the strip's body.
  void WriteStripRecord(QVWriteFile& file, PegThing* strip);

  // The inner math window of a math, text or hot-link strip, else null.
  static MathWindowQV* StripWindow(PegThing* strip);
  // A copy of a strip (null when the heap reserve is missing or the copy
  // fails, or without inner window when needWindow is set).
  static PegThing* CopyStrip(PegThing* strip, bool needWindow, uint64_t heapReserve);
  // A document that owns copies of the strips from first to last (null for
  // the ends); null when a copy fails.
  WorksheafDocument* CopyStrips(PegThing* first, PegThing* last, bool selectedOnly);
  // The linear texts of the strips, one a line.
  std::string TextOfStrips() const;
  // The content of the first strip (unset when it has no inner window).
  LMORef FirstStripContent() const;
  // Every strip's content in one math object, a line break between two.
  LMORef MathOfStrips() const;
  // Copies of every strip of source inserted after after (null: at the
  // head) through the window's insertion; false when the window is full
  // or a copy fails.
  bool InsertStripsOf(WorksheafModuleWindow* window, PegThing* after) const;
  // The strips' heights added up.
  int32_t StripsHeight() const;

  std::vector<PegThing*> strips;
  std::string fileName;
  std::string folderName;
  WorksheafSetupBlock setupBlock;
  uint16_t stripCount = 0;
  uint8_t formatFlag = 1;
  uint8_t ownsStrips = 0;
  uint8_t showProgress = 1;
  uint8_t unknownStripSeen = 0;
  uint8_t extraByte = 0;
  uint16_t progressTotal = 0;
  uint16_t progressCount = 0;

 private:
  // Advances the progress count and shows the percentage in steps of 2.
  void StepProgress(int& lastShown, uint16_t total);
  // The strip of one record, or null (error 95 unless the stream failed).
  PegThing* ReadStrip(QVReadFile& file, uint8_t tag, uint16_t version, const PegRect& rect);
};

// Makes a text strip's inner window the notebook's: id 2202, editable, and
// EXE signalled (it splits the strip).
void PrepareTextStripWindow(MathWindowQV* inner);

// The notebook window of the frame: the active window when it is one,
// else the other visible window when that is one; null otherwise.
WorksheafModuleWindow* FrameNotebookWindow();

// Adds the notebook's factory (the document, type code 201) to a reader.
void AddWorksheafFactory(QVReadFile& file);
