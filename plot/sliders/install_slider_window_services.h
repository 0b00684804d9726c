// Installs the slider layer's services into the graph window: the maker of
// Dynamic Graph's floating slider window.
#pragma once

void InstallSliderWindowServices();
