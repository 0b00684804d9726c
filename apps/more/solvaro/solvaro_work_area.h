// The Solvaro work area: a vertical list of at most 100 rows inside the
// Solvaro module window. A row is an equation line (a one-line math editor
// with a mark field at its left) or a separator (a thin rule); separators
// cut the list into zones, each with its own check mode and its own number,
// complex and angle modes, which become the calculator's setup while a line
// of the zone has the focus. The work area is one per program.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "matheditor/math_line_containers.h"
#include "storage/objects/qv_string.h"

class PegPrompt;
class QVReadFile;
class QVWriteFile;

namespace solvaro {

class SolvaroModule;

constexpr int kMaxRows = 100;
constexpr uint32_t kRowEquation = 0;
constexpr uint32_t kRowSeparator = 1;
// Notices a line sends to the module window: EXE, the line container
// taking and losing the focus (signal 8 of ids 2071 and 2072).
constexpr uint16_t kMsgLineEntered = 2505;
constexpr uint16_t kMsgLineTookFocus = 33272;
constexpr uint16_t kMsgLineLostFocus = 33288;

// The line's editor: EXE (key 13) tells the module window.
class SolvaroMathWindow : public MathWindowQV {
 public:
  explicit SolvaroMathWindow(const PegRect& rect);
  int32_t HandleMessage(const PegMessage& message) override;
};

// The line container: reports taking the focus to the work area and
// swallows the content-change notices of its own insertions.
class SolvaroTabArrowMathWindow : public TabArrowMathWindowQV {
 public:
  SolvaroTabArrowMathWindow();
  int32_t HandleMessage(const PegMessage& message) override;
  uint32_t swallow = 0;
};

// A thin horizontal rule across the row.
class SolvaroSeparatorWindow : public PegWindow {
 public:
  SolvaroSeparatorWindow();
  void Draw() override;
};

struct Zone {
  uint32_t check = 3;    // 1 vs top, 2 vs previous, 3 no check
  uint32_t number = 1;   // 1 Standard, 2 Decimal
  uint32_t complex = 1;  // 1 Real, 2 Complex
  uint32_t angle = 2;    // 1 degree, 2 radian, 3 grad
};

class Row {
 public:
  Row(uint32_t type, PegThing* parent);
  ~Row();
  uint32_t Type() const { return type_; }
  void SetType(uint32_t type);
  uint32_t Mark() const { return mark_; }
  void SetMark(uint32_t mark);
  SolvaroTabArrowMathWindow* Container() const { return container_; }
  MathWindowQV* Editor() const { return container_ != nullptr ? container_->GetMathWindow() : nullptr; }
  PegPrompt* MarkField() const { return markField_; }
  PegThing* Separator() const;
  // The line's whole linear text (of the selection when selectionOnly).
  QVString LinearText(bool selectionOnly = false) const;
  // The linear text in the kernel's printed form (what the checks read);
  // a text the kernel does not parse stays as typed.
  std::string Text(bool selectionOnly = false) const;
  // Writes a text into the editor at the caret: pieces split at top-level
  // commas are joined by " or ".
  void SetContent(const QVString& text);

 private:
  void MakeWindows();
  void DestroyWindows();
  uint32_t type_;
  uint32_t mark_ = 0;
  PegThing* parent_;
  SolvaroTabArrowMathWindow* container_ = nullptr;
  PegPrompt* markField_ = nullptr;
  SolvaroSeparatorWindow* separator_ = nullptr;
};

class WorkArea {
 public:
  static WorkArea* Instance();
  static WorkArea* Existing();
  static void Destroy();
  void AttachModule(SolvaroModule* module) { module_ = module; }
  SolvaroModule* Module() const { return module_; }

  // Rows and zones.
  int RowCount() const { return static_cast<int>(rows_.size()); }
  Row* RowAt(int index) const;
  int FocusedIndex() const;
  Row* InsertRow(uint32_t type, int index);
  bool RemoveRow(int index);
  void RemoveAllRows();
  int ZoneCount() const { return static_cast<int>(zones_.size()); }
  Zone* ZoneAt(int index);
  void InsertZone(int index, const Zone& zone = Zone());
  void RemoveZone(int index);
  std::vector<Zone>& Zones() { return zones_; }

  bool ZoneOfRow(int row, int& zone) const;
  bool ZoneRows(int zone, int& first, int& last) const;
  bool CurrentZone(int& zone, int& first, int& last) const;
  bool AddLine(int index);
  void Layout();
  // The focused line and the margin Layout keeps round it scrolled into
  // view (what is typed into a line the user scrolled away).
  void ScrollFocusIntoView();
  void ApplyZoneModes(int zone);
  void ShowZone(int zone);
  void Focus(int row);

  // Commands.
  void ClearAll(bool ask, int lines);
  void NewZone();
  void ClearZone();
  void InsertZoneCommand();
  void DeleteZone();
  void DuplicateZone();
  void InsertLine();
  void DeleteLine();
  void LineEntered();
  void ToggleNumberMode();
  void ToggleComplexMode();
  void CycleAngleMode();
  void ClearZoneMarks();
  void ClearAllMarks();
  void LineTookFocus(PegThing* container);
  void LineLostFocus(PegThing* container);
  // A line's editor about to lose the focus: blanks alone are cleared.
  void EditorLeaving(PegThing* window);
  // The module window about to take the focus: the line left for another
  // line gets its multiplication dots.
  void ModuleTakingFocus();
  void InsertAtFocus(const QVString& text);
  void FocusFirstLine();

  // Checking (solvaro_checking.cpp): mode 1 against the zone's top line,
  // 2 against the line before.
  void CheckZone(int mode);
  void CheckAllZones(int mode);
  // Marks lines first..last of one zone; false when the work area went
  // away meanwhile.
  bool CheckRange(int mode, int first, int last);
  // Only the first non-empty line of first..last may hold a "|".
  bool CheckVerticalBars(int first, int last) const;
  // The line's text with its implicit products made explicit.
  void RewriteLine(int row);
  void ExtendZoneIfFilled();
  // The letter of the current zone that " in R" follows.
  uint16_t ZoneVariable() const;
  static void PlaceCaretAtEnd(MathWindowQV* editor);

  // Stored work (solvaro_stored_work.cpp). Save is false when nothing was
  // written: refused, cancelled, or a write that failed (its error shown for
  // a save the user asked for, left in *error for a named one).
  bool Save(const char* name, int32_t* error = nullptr);
  bool Load(const char* name);
  // The stored form; cutLong shortens a line over 255 bytes at a character
  // boundary (the close-time save) instead of refusing.
  void Write(QVWriteFile& file);
  // Reads either form into the work area; false (the work unchanged) when
  // the stored form does not read.
  bool Read(QVReadFile& file, int form);
  // Takes the rows and zones of another work area (a successful read).
  void TakeFrom(WorkArea& other);

 private:
  bool ReadCurrentForm(QVReadFile& file);
  bool ReadOldForm(QVReadFile& file);
  void ReadTexts(QVReadFile& file);
  void CopyRow(int to, int from);
  void ChangeMode(int which);

  std::vector<std::unique_ptr<Row>> rows_;
  std::vector<Zone> zones_;
  SolvaroModule* module_ = nullptr;
  PegThing* lastLost_ = nullptr;
  PegThing* lastTook_ = nullptr;
};

// The text a line shows for each mark 0 to 7.
const char* MarkText(uint32_t mark);
// A text shown in the "Error" box.
void ShowSolvaroError(const char* text);
// The setup flags a zone's modes stand for.
void ApplyModes(uint32_t number, uint32_t complex, uint32_t angle);

}  // namespace solvaro
