// Golden pictures: a rectangle of the kit run's screen compared pixel for
// pixel with a PNG kept in the repository (a path from the repository
// root). With QV_UPDATE_GOLDEN=1 in the environment the PNG is written
// from the screen instead (and the comparison passes), to make or renew it
// after a change of the drawing that was meant.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "guikit/core/peg_rect.h"
#include "testing/kit_fixture.h"

namespace qvtest {

::testing::AssertionResult MatchesGolden(KitRun& run, const PegRect& area, const std::string& goldenPath);

}  // namespace qvtest
