#include "plot/sliders/install_slider_window_services.h"

#include "plot/graphwindow/graph_slider_window.h"
#include "plot/sliders/float_slider_window.h"

void InstallSliderWindowServices() { SetSliderWindowMaker(MakeFloatSliderWindow); }
