// Folder apps/main: the Main application, its work area of entry and result
// lines and their evaluation. It calls the framework, the shell, the 2D
// math objects and the algebra kernel.
//
// RUNCASModuleWindow: the algebra work area, a column of lines, each a math
// strip; entry lines and their result lines follow each other in pairs, and
// the last line is the empty entry line the user types into.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apps/main/worksheaf_math_window.h"
#include "framework/qv_module_window.h"
#include "mathobjects/linear_math_object.h"

constexpr uint8_t kWorkAreaWindowKind = 203;
// At most this many lines before the oldest pair goes (30 pairs + the
// empty entry line).
constexpr int32_t kMaxWorkAreaLines = 60;
// Relayout repeats while the scroll bars change, at most this often.
constexpr int kRelayoutRepeatLimit = 10;

class QVReadFile;
class QVWriteFile;

class RUNCASModuleWindow : public QVModuleWindow {
 public:
  RUNCASModuleWindow(const PegRect& rect, QVMainFrame* frame, const char* folder, const char* item);
  ~RUNCASModuleWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;

  // Executing entries.
  virtual bool ExecuteEntry(WorksheafMathWindowQV* line);
  virtual void RefreshStatusBar();
  void ExecuteFromLine(PegThing* innerWindow);
  WorksheafMathWindowQV* PrepareAnswerFor(PegThing* innerWindow);
  bool AppendResult(WorksheafMathWindowQV* lineAfter, const LMORef& result, uint8_t decimalOverride);
  void ReplaceLineContent(WorksheafMathWindowQV* line, const LMORef& content, uint8_t decimalOverride);
  bool CheckHistoryMemory(uint32_t entryLength, uint32_t resultLength, WorksheafMathWindowQV* lineAfter,
                          const LMORef& result);

  // Lines.
  void AddLine(const LMORef& content, uint8_t tabArrowMode, uint8_t decimalOverride);
  void DeleteOldestPair();
  void Relayout();
  bool SaveHistory();
  bool LoadHistory();
  WorksheafMathWindowQV* FocusedLine();
  WorksheafMathWindowQV* LineBefore(PegThing* line) const;
  WorksheafMathWindowQV* LineAfter(PegThing* line) const;
  WorksheafMathWindowQV* LineAtY(int16_t y) const;
  WorksheafMathWindowQV* LineOfWindow(PegThing* inner) const;
  static MathWindowQV* InnerWindowOf(PegThing* thing);
  static bool IsResultLine(PegThing* thing);
  void SetFocusLine(PegThing* thing);
  void ScrollFocusedLineIntoView();

  const std::vector<WorksheafMathWindowQV*>& Lines() const { return lines_; }
  int32_t LineCount() const { return lineCount_; }
  const char* HistoryFolder() const { return historyFolder_; }
  const char* HistoryItem() const { return historyItem_; }
  // 0 idle; 1 a turn to landscape is under way; 2 the same with a graph
  // window beside the work area drawing quietly.
  uint16_t RotationState() const { return rotationState_; }

 private:
  void RelayoutOnce(int depth);
  void MoveFocus(bool down);
  void RedrawAll();
  int IndexOf(const PegThing* line) const;
  bool ReadHistory(QVReadFile& reader);
  bool WriteHistory(QVWriteFile& writer);
  // The turn to landscape (message 66) and its end at the next redraw.
  int32_t BeginRotation(const PegMessage& message);
  void EndRotation();

  std::vector<WorksheafMathWindowQV*> lines_;
  int32_t lineCount_ = 0;
  int32_t focusIndex_ = 0;
  uint32_t repeatGuard_ = 1;
  const char* historyFolder_ = nullptr;
  const char* historyItem_ = nullptr;
  // The history item's names, owned: the pending pair and the redirect
  // buffer they may come from change after construction.
  std::string historyFolderName_;
  std::string historyItemName_;
  uint16_t rotationState_ = 0;
};

// The process-wide Base-N mode: 0 off, else the radix 2, 8, 10 or 16.
int32_t& MainBaseNMode();
// Removes the "select(" ... ")" marks of a selection from a linear text.
void StripSelectWrappers(std::string& text);
// The empty content of a new entry line.
LMORef EmptyLineContent();
