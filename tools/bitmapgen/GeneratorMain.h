#pragma once
// The command line shared by the generators of both gauges:
//   PROGRAM [--fonts DIR] [--preview DIR] BITMAPS_DIR
// Each draws its gauge's pictures into BITMAPS_DIR/<gauge folder>.
#include <functional>
#include <string>
#include <vector>

#include "tools/bitmapgen/BitmapOutput.h"

// Parses the command line, loads the fonts, asks `plan` for the gauge's
// bitmaps and writes them. Returns the exit status.
int RunGenerator(int argc, char** argv, const char* gaugeFolderName,
                 const std::function<Result<std::vector<BitmapPlan>>()>& plan);
