// The `3d` lines of `qvprobe graph`: the 3D Graph application's surfaces in
// main memory, the view factors, the projection and the fixed-point frame,
// and a surface computed over the stored 3D View Window with its points and
// patches.
#pragma once

#include <string>
#include <vector>

// False when the line is not a `3d` line; else *problem is empty or says
// what was wrong with it.
bool Run3DSurfaceLine(const std::vector<std::string>& words, const std::string& line, std::string* problem);
