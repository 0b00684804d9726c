// GObListDocument: the function graphs over the field (a function, a polar
// graph, a parametric curve) as rows of the graph-object editor, a view of
// the graph of the VFieldDocument it was made from. Row n is entry n − 1 of
// the graph's object list; at most ten rows.
#pragma once

#include <cstdint>

#include "apps/diffeq/fieldgraph/document/field_document.h"

class gob_list;
class gobject;

class GObListDocument : public VFieldDocument {
 public:
  explicit GObListDocument(VFieldDocument* source);

  rows::QVEquationLineControl* CreateRowControl(const PegRect& parent, int32_t row) override;
  bool SetRowChecked(bool checked, int32_t row) override;
  bool DeleteRow(int32_t row, int32_t column) override;
  bool SetRowField(const QVExpression& e, int32_t row, int32_t field, bool flag) override;
  int32_t GetRowType(int32_t row) override;
  bool SetRowType(int32_t row, int32_t type) override;
  int32_t GetRowStyle(int32_t row) override;
  void SetRowStyle(int32_t row, int32_t style) override;
  bool IsRowEmpty(int32_t row) override;
  int32_t GetRowCount() override;
  bool CanAddRow() override;
  QVEquationDocument* GetOwnerDocument() override;

  // A text typed into a field of a row (the field's id as the type's table
  // gives it): a new function after the last row, else the row's object
  // made again with the text.
  void StoreText(const char* text, int32_t row, int32_t field);

  gob_list* objects = nullptr;

 private:
  // The object of the row when it is a function graph.
  gobject* ObjectOfRow(int32_t row) const;
};
