// Stand-in for the application frame's refresh of the views showing a
// document (RefreshViewsOfDocument, RefreshOtherView), which the frame
// provides once it is built. Without a frame nothing is refreshed.
#include "framework/qv_document.h"

void RefreshFrameViewsOfDocument(QVDocument*) {}

void RefreshFrameOtherView(QVModuleWindow*) {}
