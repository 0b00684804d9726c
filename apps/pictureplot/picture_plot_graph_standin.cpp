/*
 * Empty graph hooks: opening, transforming and posting do nothing, and both questions answer
 * false, so a caller acts as with no graph.
 */
#include "apps/pictureplot/picture_plot_graph_standin.h"

void OpenPicturePlotGraphWindow(PicturePlotModuleWindow*, int32_t, uint32_t) {}

void TransformAxesStandin(PicturePlotModuleWindow*, int32_t) {}

bool PicturePlotGraphOpen(const PicturePlotModuleWindow*) { return false; }

bool PicturePlotGraphHoldsPoints(const PicturePlotModuleWindow*) { return false; }

void PostPicturePlotGraphCommand(PicturePlotModuleWindow*, uint16_t, int32_t) {}
