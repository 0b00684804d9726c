#include "apps/pictureplot/picture_plot_graph_standin.h"

void OpenPicturePlotGraphWindow(PicturePlotModuleWindow*, int32_t, uint32_t) {}

void TransformAxesStandin(PicturePlotModuleWindow*, int32_t) {}
