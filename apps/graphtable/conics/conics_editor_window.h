// ConicsEditorWindow (window 211): the prompt "Conics Equation:" over one
// math line whose equation lives in "ConicsEq". EXE stores it; the toolbar
// and menus graph it (3098), open Dynamic Graph (3226), insert one of the
// ten forms (3099) or rewrite the equation into one through conicsForm
// (3100), and open the View Window.
#pragma once

#include <cstdint>
#include <string>

#include "framework/qv_module_window.h"
#include "matheditor/math_line_containers.h"

class PegPrompt;

namespace graphtable {

inline constexpr uint8_t kConicsEditorWindowKind = 211;
inline constexpr uint16_t kConicsLineId = 2500;

// The equation line: EXE reaches the editor through the queue.
class ConicsEquationLine : public TabArrowMathWindowQV {
 public:
  explicit ConicsEquationLine(const PegRect& rect);
  int32_t HandleMessage(const PegMessage& message) override;
  std::string LinearText() const;
  // Scrolls the editor so that the caret, where the keys go, is in its
  // view (a tall equation scrolls the editor, not only the line).
  void ShowCaretInEditor();
};

class ConicsEditorWindow : public QVModuleWindow {
 public:
  ConicsEditorWindow(const PegRect& rect, QVMainFrame* frame);
  // The equation stored whatever happened (a failure is silent).
  ~ConicsEditorWindow() override;
  int32_t HandleMessage(const PegMessage& message) override;
  uint8_t FrameTraits() const override;
  void Resize(const PegRect& rect) override;
  void OnActivate() override;
  void OnActivationLost() override;
  PegStatusBar* CreateStatusBar() override;
  // Graph, Dynamic Graph, Insert Conics Form, Fit into Conics Form, View
  // Window.
  void FillToolbar() override;
  const PegMenuDescription* GetMenuDescription() override;

  ConicsEquationLine* Line() const { return line_; }
  std::string LineText() const { return line_ != nullptr ? line_->LinearText() : std::string(); }
  bool SaveOnLeave() const { return saveOnLeave_ != 0; }

 private:
  // The line's text read back as a math object, the caret at its end.
  void Normalise();
  void SetLineText(const std::string& text);
  void Redraw();
  // Insert (3099) and Fit (3100): the dialog, then with a Dynamic Graph
  // shown the equation stored and the focus kept here.
  void RunFormCommand(bool fit);
  void GraphEquation();
  void OpenDynamicGraph(const PegMessage& message);
  // Stores after Insert, Fit or Dynamic Graph: false after the error shown
  // (the stored equation and the line's text kept).
  bool StoreOrSay();

  PegPrompt* prompt_ = nullptr;
  ConicsEquationLine* line_ = nullptr;
  uint32_t saveOnLeave_ = 1;
  uint8_t rotating_ = 0;
};

}  // namespace graphtable
