// Stand-in for the Differential Equation Graph's document: a new graph.
#include "apps/diffeq/fieldgraph/document_standin.h"

VFieldDocument::VFieldDocument(QVMainFrame* frame) : QVDocument(frame), graph_(std::make_unique<VFieldGraph>()) {}
