// The text lines of the shapes a chart's last drawing put on the screen,
// one a line, as the probe's dumps print them: `bar P S L T R B 0xCCCC`,
// `mark P S X Y SHAPE 0xCCCC`, `sector P FROM TO 0xCCCC`, `box S L T R B
// 0xCCCC` and `outlier S K X Y open|solid` (lines between marks are left
// out).
#pragma once

#include <cstdio>

class CalcGraph;

void PrintChartShapes(const CalcGraph& chart, std::FILE* out);
