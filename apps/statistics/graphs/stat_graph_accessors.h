// The graph window's readers of a prepared statistics graph record.
#pragma once

// Installs them into the graph window's point layer.
void InstallStatGraphAccessors();
