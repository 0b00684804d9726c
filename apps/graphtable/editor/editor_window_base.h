// EditorWindowBase: what the editors of the graph applications (the
// Graph & Table function list, the 3D Graph surface list and the Sequence
// editor) share. Each is a module window of its own kind filled by a
// notebook of line controls over one shared scrolling client, with the
// graph status bar; the notebook gets the client area after a resize and
// is rebuilt on a sheet or page change. The input focus goes to the
// notebook's field unless the window asked to keep it itself.
#pragma once

#include <cstdint>

#include "framework/qv_module_window.h"
#include "guikit/widgets/windows/notebook.h"

class MathWindowQV;

namespace graphtable {

class EditorWindowBase : public QVModuleWindow {
 public:
  // The window takes the kind as its type code and clears the kind's change
  // flag; the derived editor builds its notebook.
  EditorWindowBase(const PegRect& rect, QVModuleWindow* opener, QVDocument* document, QVMainFrame* frame,
                   uint8_t kind);

  void Resize(const PegRect& rect) override;
  PegStatusBar* CreateStatusBar() override;
  void FillStatusBar(PegStatusBar*) override {}
  PegThing* GetFocusTarget() override;
  // Gives the input focus to the window itself (not to its first field).
  void FocusItself();

 protected:
  // Builds the editor's notebook (and its lines) as the window's child.
  virtual void BuildNotebook() = 0;
  // The notebook is given a new shared client of that window style, added
  // as the window's child over its client area, and builds its lines.
  template <class Book>
  void AttachNotebook(Book* book, uint16_t clientStyle) {
    book->SetSharedClient(NewSharedClient(book->PageArea(), clientStyle));
    AddChild(book, false);
    book->Resize(client);
    book->BuildLines();
  }
  // The notebook is destroyed and built again, and the window redrawn (the
  // caller holds the draw bracket).
  void ReplaceNotebook();
  // The message goes on to the notebook, addressed to it.
  void ForwardToNotebook(const PegMessage& message);
  // The status bar's fields show the current settings.
  void UpdateStatusBarFields();
  // The Clear Sheet question; true when the user answered OK.
  static bool ConfirmClearSheet();
  // The focused math window (when there is one) gets the clear key.
  void ClearFocusedField(MathWindowQV* focus);

 private:
  static PegThing* NewSharedClient(const PegRect& area, uint16_t style);

  uint8_t focusItself_ = 0;
};

// Queues for the target the signal a widget of that id sends when clicked.
void PostCommandSignal(uint16_t id, PegThing* target, PegThing* source = nullptr);
// The focus goes to the frame's active module window: with editorItself an
// editor keeps it itself instead of passing it to its first field.
void FocusActiveModuleWindow(bool editorItself);

}  // namespace graphtable
