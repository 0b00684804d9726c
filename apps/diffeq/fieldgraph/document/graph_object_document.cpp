// The graph-object view of the Differential Equation Graph's document.
#include "apps/diffeq/fieldgraph/document/graph_object_document.h"

#include <string>

#include "algebra/core/entries/expressions/qv_expression.h"
#include "geometry/graph_editing/graph_object_fields.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gobject.h"
#include "guikit/core/peg_rect.h"
#include "matheditor/rows/equation_line_control.h"
#include "system/messages.h"

namespace {

// Presents the list of function graphs held by a borrowed field graph as numbered editor rows,
// working on that list directly so that an edit is at once an edit of the graph. Text and type
// changes do not alter an object in place: a new object is built from the old one's texts and
// swapped in. Changes to the list or to the drawn flag mark the whole graph dirty. Whether an
// object is drawn and its line style live in its display flags.
constexpr int32_t kMostObjects = 10;

// The text a committed field holds: its expression's, or the string kept
// when the text did not parse.
std::string TextOf(const QVExpression& e) {
  QVString text;
  int32_t status = 0;
  e.GetText(&text, &status);
  if (text.IsEmpty()) e.GetStringText(&text);
  return text.Text();
}

}  // namespace

// The list belongs to the source's graph. Without a graph the pointer stays null, the row count is
// 0 and the edits return early.
GObListDocument::GObListDocument(VFieldDocument* source) : VFieldDocument(source) {
  objects = graph != nullptr ? &graph->graphObjects : nullptr;
}

QVEquationDocument* GObListDocument::GetOwnerDocument() { return static_cast<QVEquationDocument*>(owner.Get()); }

// Row 1 is entry 0 of the list. Row 0 and negative rows give null.
gobject* GObListDocument::ObjectOfRow(int32_t row) const {
  return graph != nullptr && row >= 1 ? graph->GraphObjectAt(row - 1) : nullptr;
}

int32_t GObListDocument::GetRowCount() { return objects != nullptr ? static_cast<int32_t>(objects->RawCount()) : 0; }

bool GObListDocument::CanAddRow() { return GetRowCount() < kMostObjects; }

bool GObListDocument::SetRowChecked(bool checked, int32_t row) {
  if (gobject* o = ObjectOfRow(row)) {
    const uint16_t flags = checked ? static_cast<uint16_t>(o->displayFlags | kGraphObjectDrawn)
                                   : static_cast<uint16_t>(o->displayFlags & ~kGraphObjectDrawn);
    // An unchanged flag leaves the graph as it is, so no redraw work is caused.
    if (flags != o->displayFlags) {
      o->displayFlags = flags;
      graph->MarkAllDirty();
    }
  }
  return checked;
}

bool GObListDocument::DeleteRow(int32_t row, int32_t) {
  if (objects == nullptr || row < 1 || row > GetRowCount()) return false;
  objects->Remove(objects->RawAt(static_cast<size_t>(row - 1)));
  graph->MarkAllDirty();
  return true;
}

bool GObListDocument::SetRowField(const QVExpression& e, int32_t row, int32_t field, bool) {
  StoreText(TextOf(e).c_str(), row, field);
  return true;
}

void GObListDocument::StoreText(const char* text, int32_t row, int32_t field) {
  if (objects == nullptr || row < 1) return;
  // A row past the end is appended whatever its number or field: with 3 objects, text for row 7
  // becomes object 4. It starts as an undrawn function.
  if (row > GetRowCount()) {
    if (!CanAddRow()) return;
    GraphObjectTexts texts;
    texts[0] = text != nullptr ? text : "";
    gobject* made = BuildGraphObject(kFieldObjectFunction, texts);
    made->displayFlags &= static_cast<uint16_t>(~kGraphObjectDrawn);
    objects->Append(made);
  } else if (gobject* old = ObjectOfRow(row)) {
    gobject* made = SetGraphObjectField(old, text, field);
    // When no object can be made from the text, the old one stays in the list.
    if (made == nullptr) return;
    // The drawn flag is carried over only from an object that could be drawn, so completing an
    // unfinished one does not switch it on.
    const bool drawn = (old->displayFlags & kGraphObjectDrawn) != 0 && VFieldGraph::IsDrawableGraphObject(old);
    if (drawn)
      made->displayFlags |= kGraphObjectDrawn;
    else
      made->displayFlags &= static_cast<uint16_t>(~kGraphObjectDrawn);
    objects->Replace(old, made);
  }
  graph->MarkAllDirty();
}

int32_t GObListDocument::GetRowType(int32_t row) {
  const gobject* o = ObjectOfRow(row);
  return o != nullptr ? static_cast<int32_t>(o->GetTypeCode()) : static_cast<int32_t>(kFieldObjectFunction);
}

bool GObListDocument::SetRowType(int32_t row, int32_t type) {
  if (objects == nullptr || row < 1) return false;
  // Stays null when the row already has this type, so the result is false and the editor does not
  // rebuild the row.
  gobject* made = nullptr;
  if (row > GetRowCount()) {
    if (!CanAddRow()) return false;
    made = BuildGraphObject(static_cast<uint32_t>(type), GraphObjectTexts());
    if (made != nullptr) objects->Append(made);
  } else if (gobject* old = ObjectOfRow(row); old != nullptr && static_cast<int32_t>(old->GetTypeCode()) != type) {
    made = BuildGraphObject(static_cast<uint32_t>(type), GetGraphObjectTexts(old));
    if (made != nullptr) objects->Replace(old, made);
  }
  graph->MarkAllDirty();
  return made != nullptr;
}

int32_t GObListDocument::GetRowStyle(int32_t row) {
  const gobject* o = ObjectOfRow(row);
  if (o == nullptr) return 1;
  // Stored styles 0 and 1 both read as 1, anything higher as 2.
  const int32_t style = (o->displayFlags & kGraphObjectStyleMask) >> kGraphObjectStyleShift;
  return style <= 1 ? 1 : 2;
}

void GObListDocument::SetRowStyle(int32_t row, int32_t style) {
  if (gobject* o = ObjectOfRow(row))
    o->displayFlags = static_cast<uint16_t>((o->displayFlags & ~kGraphObjectStyleMask) |
                                            ((style << kGraphObjectStyleShift) & kGraphObjectStyleMask));
}

bool GObListDocument::IsRowEmpty(int32_t row) {
  // Row 0 counts as filled, so that BuildRows still offers an empty row 1 when the list is empty.
  if (row == 0) return false;
  if (row < 0 || row > GetRowCount()) return true;
  const gobject* o = ObjectOfRow(row);
  return o == nullptr || GetGraphObjectTexts(o)[0].empty();
}

rows::QVEquationLineControl* GObListDocument::CreateRowControl(const PegRect& parent, int32_t row) {
  // There is no heading row here; the editor skips a null control.
  if (row <= 0) return nullptr;
  const gobject* o = ObjectOfRow(row);
  const uint32_t type = o != nullptr ? o->GetTypeCode() : kFieldObjectFunction;
  auto* control = new rows::QVEquationLineControl(parent, static_cast<uint16_t>(row));
  control->SetTitle(shell::MessageTextOr(GraphObjectTitleMessage(type), ""), true);
  FillGraphObjectRow(*control, type, GetGraphObjectTexts(o), o != nullptr && (o->displayFlags & kGraphObjectDrawn) != 0);
  return control;
}
