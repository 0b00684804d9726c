// EditorNotebookBase: what the notebooks that fill the graph applications'
// editors share. Every page shows one scrolling client window (owned by
// the notebook once given) that holds the line controls; the client fills
// the page area after a resize; the left and right page keys do not turn
// pages. A notebook with a rename command renames the current page when its
// tab is pressed again: the derived tab selection marks the press, the
// lift over the same tab queues the command to the notebook.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "guikit/widgets/windows/resizable_notebook.h"

namespace graphtable {

class LineField;

class EditorNotebookBase : public PegResizableNotebook {
 public:
  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;

  // The client shared by every page (owned by the notebook from then on).
  void SetSharedClient(PegThing* client);
  PegThing* SharedClient() const { return client_; }
  // Scrolls the focused field into view (see ScrollFocusedFieldIntoView).
  void ScrollFocusIntoView(bool alignTop);
  // After the focused field took a key (see ShowTypedFocusedField).
  void ShowTypedField();

 protected:
  // pages tabs; renameCommand 0 for a notebook whose pages are not renamed.
  EditorNotebookBase(const PegRect& rect, uint8_t pages, uint16_t renameCommand);

  // The shared client's children of the Line class, in child order.
  template <class Line>
  std::vector<Line*> ClientLines() const {
    std::vector<Line*> lines;
    if (client_ == nullptr) return lines;
    for (PegThing* c = client_->first_child; c != nullptr; c = c->next)
      if (auto* line = dynamic_cast<Line*>(c)) lines.push_back(line);
    return lines;
  }
  // The lines below from (all when null) are placed one pixel apart and
  // the notebook is redrawn.
  template <class Line>
  void RestackClientLines(const std::vector<Line*>& lines, const PegThing* from) {
    RestackClient(std::vector<PegThing*>(lines.begin(), lines.end()), from);
  }
  // After the lines were built: the client's scroll bar follows, and the
  // first field of a shown notebook in the current window gets the focus.
  void LinesBuilt();

  // The shown lines' fields top to bottom (the focus and caret a page keeps
  // are told by them).
  virtual std::vector<LineField*> FocusFields() const { return {}; }
  // Notes the field that holds, takes or leaves the focus (when it is one
  // of the shown lines') as the one the user is on or left on the page the
  // lines show; a field taking it keeps its caret at the end.
  void KeepFocusOf(PegThing* focus, bool taking = false);
  // The field the user left on the current page, or null (a page never
  // focused, or its lines no longer there).
  LineField* KeptField() const;
  // Once the lines of the current page are built: the kept field gets its
  // caret back when it takes the focus; on a page never focused the first
  // field's caret goes after its text, never before it.
  void KeepCaretsOfBuiltLines();
  // The press on the tab strip fell on the current page's tab.
  void MarkTabRepress() { repressMark_ = 1; }
  // The "Sheet" name dialog; true when the user answered OK, with the typed
  // name in name (empty for the default name).
  static bool AskSheetName(char* name);
  // The name is written as the sheet's element of the record and the tab
  // shows it as stored.
  void WriteSheetName(const char* record, uint8_t sheet, const char* name);

  PegThing* client_ = nullptr;

 private:
  void RestackClient(const std::vector<PegThing*>& lines, const PegThing* from);

  uint16_t renameCommand_ = 0;
  uint8_t repressMark_ = 0;
  // Per page: the index among FocusFields of the field left (-1 for none)
  // and its caret's byte index (-1 at the end) in the text it held; the
  // page the lines show.
  struct KeptFocus {
    int32_t field = -1;
    int32_t caret = -1;
    std::string text;
  };
  KeptFocus kept_[8];
  uint8_t linesPage_ = 0;
};

}  // namespace graphtable
