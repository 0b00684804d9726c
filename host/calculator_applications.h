// The applications of the calculator program in their places of the
// launcher's table, as the desktop program and the headless screen register
// them at start.
#pragma once

void RegisterCalculatorApplications();
