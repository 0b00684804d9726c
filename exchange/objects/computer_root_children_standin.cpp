// Stand-in for the Computer root's two children, the active-document root
// ("Active Document") and the root system folder over the exchange home
// folder, whose classes come with the exchange tree's roots: until they
// exist the root lists no children.
#include "exchange/objects/computer_root.h"

void CreateComputerRootChildren(ComputerRootQWXObject&) {}
