// Installs the graph window layer's services into the layers below it: the
// shell's View Window reset (fresh calculators and the graph data reset) and
// storage's reader of the View Window variables for picture files, and the
// statistics wizard's distribution drawings.
#pragma once

void InstallGraphWindowServices();
