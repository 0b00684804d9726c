// The graph window's side of the statistics wizard's distribution graphs:
// the density drawn as a graph of the graph window (204), its shaded
// regions, the point at x, the two "system" lists as points, the labelled
// values under the graph and the two messages the drawings send.
#pragma once

// Installs these into the statistics graph services' distribution hooks.
void InstallStatDistDrawing();
