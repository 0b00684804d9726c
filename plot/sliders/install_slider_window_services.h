// Installs the slider layer's services into the graph window: the maker of
// Dynamic Graph's floating slider window; and the text forms of the slider
// dialogs for headless checks.
#pragma once

void InstallSliderWindowServices();
