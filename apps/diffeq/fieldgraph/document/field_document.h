// VFieldDocument: the Differential Equation Graph's document. It owns the
// graph (equations, initial conditions, function graphs, ranges and field
// settings) and names the main-memory item it is kept in; its rows are the
// equations of the current list. VFieldICDocument shows the same graph's
// initial conditions as rows (row 0 the independent variable's start and
// range); it holds a counted reference to the document it was made from.
//
// Stored form (type code 239, version 20): the sized block's head, the
// document's own head and children, then the graph's body
// (plot/fieldgraph/field_graph_stream.cpp).
#pragma once

#include <cstdint>
#include <string>

#include "apps/diffeq/fieldgraph/document/equation_document.h"
#include "plot/fieldgraph/field_graph.h"

inline constexpr uint32_t kFieldDocumentTypeId = 33007;
inline constexpr uint16_t kFieldDocumentVersion = kFieldStoredVersion;

class VFieldDocument : public QVEquationDocument {
 public:
  // A new graph.
  explicit VFieldDocument(QVMainFrame* frame = nullptr);
  // Deletes the graph it owns (a view only borrows its owner's).
  ~VFieldDocument() override;

  uint32_t TypeId() const override { return kFieldDocumentTypeId; }
  uint16_t Version() const override { return kFieldDocumentVersion; }
  // The document's head and children, then the graph's body read in the
  // stored version (nothing of it after an error, a newer version among
  // them).
  int Read(QVReadFile& file) override;
  void WriteBody(QVWriteFile& file) override;

  rows::QVEquationLineControl* CreateRowControl(const PegRect& parent, int32_t row) override;
  bool SetRowChecked(bool checked, int32_t row) override;
  bool DeleteRow(int32_t row, int32_t column) override;
  bool SetRowField(const QVExpression& e, int32_t row, int32_t field, bool flag) override;
  int32_t GetRowType(int32_t row) override;
  bool SetRowType(int32_t row, int32_t type) override;
  bool IsRowEmpty(int32_t row) override;
  int32_t GetRowCount() override;
  bool CanAddRow() override;

  VFieldGraph* GetGraph() const { return graph; }
  // Deletes the current graph and takes this one.
  void SetGraph(VFieldGraph* g);

  std::string itemName;
  std::string folderName;
  uint8_t withSignature = 1;
  // The item it names holds a kept document that main memory had no room
  // to read: it stays, and this document is never saved over it.
  bool keptUnread = false;
  VFieldGraph* graph = nullptr;
  QVDocumentRef owner;

 protected:
  // A view over the source's graph.
  explicit VFieldDocument(VFieldDocument* source);
};

class VFieldICDocument : public VFieldDocument {
 public:
  explicit VFieldICDocument(VFieldDocument* source);

  rows::QVEquationLineControl* CreateRowControl(const PegRect& parent, int32_t row) override;
  bool SetRowChecked(bool checked, int32_t row) override;
  bool DeleteRow(int32_t row, int32_t column) override;
  bool SetRowField(const QVExpression& e, int32_t row, int32_t field, bool flag) override;
  int32_t GetRowStyle(int32_t row) override;
  void SetRowStyle(int32_t row, int32_t style) override;
  bool IsRowEmpty(int32_t row) override;
  int32_t GetRowCount() override;
  bool CanAddRow() override { return true; }
  QVEquationDocument* GetOwnerDocument() override;

  // A value typed into a field of a row (the column is the field's id).
  void StoreValue(int32_t row, int32_t column, const OBCD& value);
};
