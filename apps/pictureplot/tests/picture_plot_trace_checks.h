// What the trace of both plotting windows (x-y and t-x/t-y) shows: the
// auxiliary trace window carries the trace graph over its own view and
// stands, outside the window tree, where the drawing area is.
#pragma once

#include <gtest/gtest.h>

#include "apps/pictureplot/window/picture_plot_geom_window.h"
#include "plot/fieldgraph/field_graph.h"
#include "plot/fieldgraph/field_graph_window.h"

namespace pptest {

inline void ExpectTraceWindowOver(const PicturePlotGeomWindow& area, const VFieldGraphWindow& trace,
                                  const VFieldGraph& field) {
  EXPECT_EQ(trace.FieldGraph(), &field);
  EXPECT_EQ(field.view, trace.World());
  EXPECT_EQ(trace.parent, nullptr);
  EXPECT_TRUE(trace.outer == area.client);
}

}  // namespace pptest
