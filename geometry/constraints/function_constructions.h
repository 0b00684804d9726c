// The meeting point of a line and a function graph: a root search on the
// signed distance of the graph's points from the line, started at the
// point's parameter of the previous run so that the point follows the
// curve continuously.
#pragma once

#include "geometry/constraints/construction_parts.h"
#include "plot/framework/functions/tz_function.h"

// The signed distance of the graph's point at t from the line. The graph
// is the function object's own unless the object was made by Clone, which
// copies the graph and frees its copy.
class TZDistanceFromLinearFunction : public TZFunction {
 public:
  TZDistanceFromLinearFunction(Graph* g, const OBCDLine& l) : graph(g), line(l) {}
  ~TZDistanceFromLinearFunction() override;
  OBCD Evaluate(OBCD t) override;
  TZFunction* Clone() const override;

  Graph* graph;
  OBCDLine line;
  bool ownsGraph = false;
};

class construct_p_on_line_on_function : public output_construction {
 public:
  construct_p_on_line_on_function(gobject* out, gobject* lineRelation, gobject* graphRelation);
  bool InputsDefined() override;
  void Bind() override;
  void Compute() override;
  void SetOutputDegrees() override;
  const char* Name() const override { return "construct_p_on_line_on_function"; }

  QVLinkableRef relation1;
  QVLinkableRef relation2;
  QVLinkableRef object1;
  QVLinkableRef object2;
};
