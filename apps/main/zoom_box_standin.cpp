// Stands in for the framework's animated zoom box (AnimatedZoomBox with
// Animate: outlines stepping from one rectangle to another) until it is
// built; opening a window from the window drop-down then shows no zoom.
#include "guikit/core/peg_rect.h"

void RunWindowZoomBox(const PegRect&, const PegRect&, int) {}
