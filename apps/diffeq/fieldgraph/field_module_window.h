// The Differential Equation Graph: its frame VFieldApp, its module window
// VFieldModuleWindow (window kind and id 239) with the graph window as its
// only child, the application's start (table index 11, "DIFFEQ"), its
// notebook strip (code 239) and the module window's dump for `qvprobe
// screen`. The document is read from its main-memory item when the window
// is made and written back when it closes (and when the notebook pauses it).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "apps/diffeq/fieldgraph/document/field_document.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"

class PegBitmapButton;
class PegPresentationManager;
class QVDropDownButton;
class VFieldGraphWindow;

inline constexpr int kFieldApplicationIndex = 11;
inline constexpr uint8_t kFieldModuleWindowKind = 239;

// The application's frame: its own frame menu; "Default Screen State"
// goes to the base window.
class VFieldApp : public QVMainFrame {
 public:
  explicit VFieldApp(const PegRect& rect) : QVMainFrame(rect) {}
  int32_t HandleMessage(const PegMessage& message) override;
  const PegMenuDescription* GetMenuBarDescription() override;
};

class VFieldModuleWindow : public QVModuleWindow {
 public:
  // Without a document a new one is made and, from the item its names give
  // ("VFSave" in "system" with the signature), loaded.
  VFieldModuleWindow(const PegRect& rect, QVMainFrame* frame, VFieldDocument* document, bool withSignature);
  // A notebook strip's window over the folder and item of its data
  // ("VFSave" in "system" when either is missing).
  VFieldModuleWindow(const PegRect& rect, QVMainFrame* frame, const char* folder, const char* item,
                     bool withSignature);
  ~VFieldModuleWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Refresh() override;
  void SetDocument(QVDocument* document) override;
  // Edit, Zoom and Analysis.
  const PegMenuDescription* GetMenuDescription() override;
  // The modes' drop-downs, the editor, View Window, Modify and axes
  // buttons.
  void FillToolbar() override;
  // The toolbar goes with the slot: the buttons kept from it are forgotten.
  void DetachFromFrame() override;

  // The graph shown in the graph window, with its saved view when it has
  // one; the view it shows becomes the original view.
  void AttachGraph(VFieldGraph* graph);
  // The graph window redrawn.
  void RefreshAll();
  // The document written into its item unless it was saved at a close
  // already; the writer's error code.
  int32_t SaveDocument();
  // A new empty document with the current one's item, folder and signature.
  void NewDocument();
  void SetDocumentItem(const char* folder, const char* item);
  // Makes the editor of the kind (0 equations, 1 initial conditions, 2
  // graph objects) for the document and places it: in the window's place
  // (an editor switching pages), else beside the window; a non-zero row
  // is focused (editors/editor_opening.cpp).
  static void OpenEditor(QVModuleWindow* window, VFieldDocument* document, int32_t kind, bool focus, bool inPlace,
                         int32_t row);
  // OpenEditor beside this window on its document, once at a time.
  void OpenEditorOnce(int32_t kind, bool focus, int32_t row);
  // When the frame's other window is an editor, the current editor is made
  // again in it.
  void RemakeEditor();
  // The graph window's mode fits what the graph can show.
  void UpdateControls();
  // Default Setup: a new document and the equation editor again.
  void DefaultSetup();
  // The frame's clipboard pasted into the graph.
  void PasteClipboard();
  void RedrawGraph();
  // A menu command's signal (clicked, checked, unchecked); −1 when the
  // window does not answer it.
  int32_t HandleCommand(uint16_t id, uint8_t signal);
  VFieldDocument* FieldDocument() const { return static_cast<VFieldDocument*>(Document()); }
  VFieldGraphWindow* GraphWindow() const { return graphWindow; }

  QVDropDownButton* modeButtonsA = nullptr;
  QVDropDownButton* modeButtonsB = nullptr;
  PegBitmapButton* modifyButton = nullptr;
  VFieldGraphWindow* graphWindow = nullptr;
  uint32_t dialogPage = 0;
  uint8_t saved = 0;
  uint8_t openingEditor = 0;
};

// The document of the frame's graph window (or else its equation editor)
// written to main memory, so that a new window reads the current state.
void SaveRunningDocument();
void LaunchFieldApplication(PegPresentationManager* manager);
void RegisterFieldApplication();
// The active module window's text form (tools/qvprobe/README.md); false
// when another window is active or a box or dialog is on top.
bool DumpFieldModuleWindow(std::FILE* out);
// `dump curves`: the same, then one `curve I POINTS` a condition.
bool DumpFieldModuleWindowWords(const std::vector<std::string>& words, std::FILE* out);
