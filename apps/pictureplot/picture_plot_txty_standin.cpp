/*
 * Both arguments are ignored and no state changes.
 */
#include "apps/pictureplot/picture_plot_txty_standin.h"

void TransformAxesStandin(PicturePlotModuleWindow*, int32_t) {}
