// PPGraphDialog ("Graph Editor"): the modal dialog of Picture Plot's graph
// window with five equation lines "py1" to "py5" in a scrolling list, an
// Edit menu (the function templates, the clipboard, Select All, Clear All)
// and the buttons "Draw", "Dynamic" and "Close". Every way of closing keeps
// the non-empty lines in their variables first; "Draw" and "Dynamic" hand
// the ticked lines' functions to the caller, "Dynamic" also with the
// variable sliders of the graph window.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "framework/dialogs/qv_auto_fit_dialog.h"
#include "geometry/objects/ggraph.h"

class PegMenuBar;
class PPQVEquationLineControl;
class QVModuleWindow;
namespace rows {
class ValidatingPositioningWindow;
}

inline constexpr uint16_t kPPDrawButtonId = 2050;
inline constexpr uint16_t kPPDynamicButtonId = 2051;
inline constexpr uint16_t kPPCloseButtonId = 1000;
inline constexpr uint16_t kPPFirstTemplateCommand = 3143;
inline constexpr uint16_t kPPLastTemplateCommand = 3153;
// The graph window's analysis state while its variable sliders are shown.
inline constexpr int32_t kPPSliderState = 38;

// One function object a line (index 0 to 4); an unticked line keeps the
// empty object the dialog made for it.
using PPGraphFunctions = std::array<std::unique_ptr<gfunction>, 5>;

class PPGraphDialog : public QVAutoFitDialog {
 public:
  PPGraphDialog();
  ~PPGraphDialog() override;

  int32_t HandleMessage(const PegMessage& message) override;
  int RedirectsFocus() override { return 1; }
  PegThing* GetFocusTarget() override;

  // The non-empty lines stored in their variables: the first failing
  // store's code (0 when every line stored or nothing was stored). A line
  // that fails leaves its old function stored.
  int32_t SaveLines();
  // SaveLines, and when a line had no room in main memory the warning
  // "Cannot save changes ... OK to exit without saving": whether to go on
  // (the warning answered OK).
  bool SaveLinesOrAsk();
  // A new function object for every ticked line, in its colour.
  void CollectFunctions();
  // The current dialog's functions, collected and handed over.
  static std::unique_ptr<PPGraphFunctions> TakeFunctions();
  // Runs the dialog modally: the functions after "Draw" or "Dynamic" (the
  // latter also sets *analysisState to 38), else null.
  static std::unique_ptr<PPGraphFunctions> Run(int32_t* analysisState);
  // The dialog being run, or null.
  static PPGraphDialog* Current();

  // The first line whose has-focus flag is set, or null.
  PPQVEquationLineControl* FocusedLine() const;
  // The line's index plus one, 0 for none.
  int32_t FocusedLineNumber() const;

  PPQVEquationLineControl* lines[5] = {};
  gfunction* functions[5] = {};
  rows::ValidatingPositioningWindow* listWindow = nullptr;
  PegMenuBar* menuBar = nullptr;

 private:
  // The five lines from their variables; stacked, one below the other, and
  // kept in `lines`.
  void MakeLines(bool stacked);
  void PrepareSliderWindow();
  int32_t EditCommand(uint16_t command, const PegMessage& message);
  bool focusGiven_ = false;
};

// The graph window's part of "Dynamic": the slider window made and shown
// over the graph window (kind 243) found in the main frame; the result is
// the slider window's error code (0 when made). Installed by the graph
// window; without one "Dynamic" only draws.
using PPDynamicSlidersHook = int32_t (*)(QVModuleWindow* graphWindow);
void SetPicturePlotDynamicSlidersHook(PPDynamicSlidersHook hook);

// The Graph Editor as the graph window's command 3015 runs it.
std::unique_ptr<PPGraphFunctions> RunPicturePlotGraphEditor(int32_t* analysisState);

// `grapheditor focus=K` (the focused line's number, 0 for none), then one
// `line K LABEL TICK 0xCCCC TEXT` a line; false for another dialog.
bool DumpPicturePlotGraphEditor(PegThing* dialog, std::FILE* out);
