// VERIFYModuleWindow (window kind 230): a column of lines, the first (the
// input line) holding the starting expression and every further one (a step
// line) an expression claimed equal to it. EXE checks the lines against the
// first through the kernel; a line that holds gets the OK mark, the first
// that does not stops the check. The lines are kept in a Verify record
// (verify_record.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/qv_module_window.h"
#include "guikit/widgets/windows/status_bar.h"
#include "matheditor/math_line_containers.h"
#include "mathobjects/linear_math_object.h"
#include "storage/objects/qv_string.h"

class QVDropDownButton;
class QVReadFile;
class QVWriteFile;
class WorksheafTextWindowQV;

constexpr uint8_t kVerifyWindowKind = 230;
constexpr uint8_t kVerifyInputLineKind = 'R';
constexpr uint8_t kVerifyStepLineKind = ']';
// The main-memory type of a Verify record.
constexpr uint8_t kVerifyItemType = 78;

// A step line: the step icon at its left and a text strip beside it whose
// inner window is a math window; the line's inner window is that one.
class VerifyHotlinkWindow : public AbstractMathWindowQV {
 public:
  VerifyHotlinkWindow(const PegRect& rect, uint16_t a, uint16_t b);

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void Resize(const PegRect& rect) override;
  int RedirectsFocus() override { return GetInnerWindow() != nullptr ? 1 : 0; }
  PegThing* GetFocusTarget() override;

  MathWindowQV* GetInnerWindow() const;
  // The line takes the text strip's height.
  void FitToInner();
  void SetNotifyTarget(PegThing* target) { notifyTarget_ = target; }

 private:
  WorksheafTextWindowQV* text_ = nullptr;
  PegThing* notifyTarget_ = nullptr;
  int16_t iconOffsetX_ = 0;
  int16_t iconOffsetY_ = 0;
};

// The status bar: one field, "Math Expression" or "Exp:" and the reference.
class VerifyStatusBar : public PegStatusBar {
 public:
  ~VerifyStatusBar() override = default;
};

class VERIFYModuleWindow : public QVModuleWindow {
 public:
  VERIFYModuleWindow(const PegRect& rect, QVMainFrame* frame, const char* folder, const char* item);
  ~VERIFYModuleWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;
  PegStatusBar* CreateStatusBar() override;
  void FillStatusBar(PegStatusBar*) override {}
  void FillToolbar() override;
  void SetupToolbar() override;
  void DetachFromFrame() override;
  const PegMenuDescription* GetMenuDescription() override;

  // Lines.
  MathWindowQV* AddInputLine(const LMORef& content);
  MathWindowQV* AddStepLine(const LMORef& content);
  PegRect LinesBoundingRect() const;
  void LayoutLines();
  PegThing* CurrentLine() const;
  void FocusLine(PegThing* line);
  PegThing* NextLine(PegThing* line) const;
  PegThing* PreviousLine(PegThing* line) const;
  PegThing* LineAt(PegPoint point) const;
  void FocusFirstLine();
  void DeleteCurrentLine();
  // Delete of that line: the first line and the only step line are emptied,
  // any other line is removed.
  void DeleteLine(PegThing* line);
  void RemoveAllLines();
  void NewDocument();
  void ShowReference();
  static MathWindowQV* InnerOf(PegThing* line);
  static bool IsLine(const PegThing* thing);
  // The linear text of a line's inner window.
  static std::string LineText(PegThing* line);

  // The check (verify_check.cpp).
  PegThing* PrepareCheck(PegThing* focus, bool& isFirst);
  void CheckFrom(PegThing* focus);
  int CheckLine(PegThing* line, bool isFirst);
  void ShowOKPopup();

  // The record (verify_record.cpp).
  bool WriteLines(QVWriteFile& writer);
  int ReadLines(QVReadFile& reader);
  bool Save(const char* folder, const char* item);
  int32_t Load(const char* folder, const char* item);
  void RunFileDialog(int32_t kind);

  const std::vector<PegThing*>& Lines() const { return lines_; }
  const std::string& ReferenceText() const { return referenceText_; }
  uint8_t Mode() const { return mode_; }
  uint8_t Scope() const { return scope_; }
  void SetMode(uint8_t mode) { mode_ = mode; }
  void SetScope(uint8_t scope) { scope_ = scope; }
  int32_t LineCount() const { return lineCount_; }

 private:
  void RedrawAll();
  void MoveCaretToLine(bool down);
  void CaretToStartThenEnd(PegThing* line);
  void ForgetDropDowns();
  void RemoveLine(PegThing* line);

  std::vector<PegThing*> lines_;
  std::string referenceText_;
  std::string folderName_;
  std::string itemName_;
  QVDropDownButton* modeButton_ = nullptr;
  QVDropDownButton* scopeButton_ = nullptr;
  uint8_t mode_ = 1;
  uint8_t scope_ = 0;
  int32_t lineCount_ = 0;
  uint8_t keypadPage_ = 0;
};

// The factory of window 230 and the window's dump (verify_application.cpp).
void RegisterVerifyWindow();
VERIFYModuleWindow* ActiveVerifyWindow();
bool DumpVerifyWindow(std::FILE* out);
