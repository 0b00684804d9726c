// Installs the slider layer's services into the graph window: the maker of
// Dynamic Graph's floating slider window and the reader of the stored
// window record's shown flag; and the text forms of the slider
// dialogs for headless checks.
#pragma once

void InstallSliderWindowServices();
