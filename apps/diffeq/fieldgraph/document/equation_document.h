// Folder apps/diffeq/fieldgraph/document: the Differential Equation Graph's
// documents. QVEquationDocument is the row interface the equation editors
// work through; VFieldDocument owns the graph and is the one stored (in the
// main-memory item "VFSave" of "system" between runs); VFieldICDocument is
// a view of the same graph's initial conditions. The stored form's reading
// and writing and the object factory live in field_document_store. They
// call the graph model (plot/fieldgraph), the row controls (matheditor/rows),
// the framework's documents and the object stream.
//
// QVEquationDocument: rows numbered from 1 (row 0 is a heading row only the
// initial-condition view fills), each with fields, a checked state, a type
// and a style. The base answers as an empty list that refuses nothing.
#pragma once

#include <cstdint>

#include "framework/documents/qv_sized_documents.h"

class QVExpression;
struct PegRect;

namespace rows {
class QVEquationLineControl;
}

class QVEquationDocument : public QVSizedDocument {
 public:
  explicit QVEquationDocument(QVMainFrame* frame = nullptr) : QVSizedDocument(frame) {}

  // A new row control for the row, or null.
  virtual rows::QVEquationLineControl* CreateRowControl(const PegRect& /*parent*/, int32_t /*row*/) { return nullptr; }
  // The resulting checked state.
  virtual bool SetRowChecked(bool checked, int32_t /*row*/) { return checked; }
  virtual bool Reserved11(int32_t, int32_t, int32_t) { return false; }
  virtual bool DeleteRow(int32_t /*row*/, int32_t /*column*/) { return false; }
  virtual bool SetRowField(const QVExpression& /*e*/, int32_t /*row*/, int32_t /*field*/, bool /*flag*/) { return true; }
  virtual bool Reserved14(int32_t, int32_t, int32_t) { return false; }
  virtual int32_t GetRowType(int32_t /*row*/) { return 0; }
  virtual bool SetRowType(int32_t /*row*/, int32_t /*type*/) { return false; }
  virtual int32_t GetRowStyle(int32_t /*row*/) { return 0; }
  virtual void SetRowStyle(int32_t /*row*/, int32_t /*style*/) {}
  virtual bool IsRowEmpty(int32_t /*row*/) { return true; }
  virtual int32_t GetRowCount() { return 0; }
  virtual bool CanAddRow() { return true; }
  virtual QVEquationDocument* GetOwnerDocument() { return this; }

  // The editor the module window opens by default (0 equations, 1 initial
  // conditions, 2 graph objects), kept in the owner document.
  void SetCurrentEditor(int32_t kind);
  int32_t GetCurrentEditor();

  int32_t currentEditor = 0;
  // The field the user left in each editor (0-2), kept in the owner
  // document while editors are built again over it: its row (-1 for none),
  // its place in the row, its caret's byte index (-1 after the text) and a
  // hash of the text it stood in (a text converted since takes the caret
  // after it).
  struct KeptFocus {
    int32_t row = -1;
    int32_t field = 0;
    int32_t caret = -1;
    uint32_t text = 0;
  };
  KeptFocus keptFocus[3];
};
