// The analyses of variance of the statistics wizard: the chosen lists are
// gathered into the work lists AnovaA (the level of factor A of every
// value), AnovaB (two-way only: the level of factor B) and AnovaD (the
// values) of the folder "library", and the command runs on them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "statistics/commands/app_services.h"

// One list of an analysis: its variable and the levels of its values.
struct WizardAnovaList {
  std::string folder;
  std::string name;
  int levelA = 1;
  int levelB = 0;  // 0: one-way
};

// The folder and name of a list as its drop-down item shows it: list1 to
// list6 are the system lists, FOLDER\NAME a folder's variable, any other
// name one of the current folder. False for a malformed text.
bool WizardListFromText(const std::string& text, std::string* folder, std::string* name);

// Builds the work lists from the lists and runs "OneWayANOVA" (no list
// has a level B) or "TwoWayANOVA" on them: 0 or the error code (45 no
// list, 32 an element that is no real number, 53 the work lists cannot be
// made, else the command's).
int32_t RunWizardAnova(const std::vector<WizardAnovaList>& lists, bool twoWay, StatCalcSetup* out);
