// Stand-in for the Differential Equation Graph's document: until documents
// are kept between runs (in the main-memory item "VFSave") it holds a new
// graph, and nothing is loaded or saved.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/qv_document.h"
#include "plot/fieldgraph/field_graph.h"

class VFieldDocument : public QVDocument {
 public:
  explicit VFieldDocument(QVMainFrame* frame = nullptr);
  // The stored document's type id and version.
  uint32_t TypeId() const override { return 33007; }
  uint16_t Version() const override { return 20; }
  VFieldGraph* Graph() const { return graph_.get(); }

 private:
  std::unique_ptr<VFieldGraph> graph_;
};
