// Stands in for the graph window's picture View Window: the View Window (and
// its log flags) that a background picture file carries, which the graph
// window's picture routines will keep once they read it. Until then no
// picture carries one, so the View Window dialog's Picture preset answers
// as for a graph without a picture.
#include "plot/graphwindow/graph_window_access.h"

bool GraphWindowPictureViewWindow(const GraphWindow* /*window*/, ViewWindowRecord& /*out*/, bool& /*xLog*/,
                                  bool& /*yLog*/) {
  return false;
}
