#pragma once
// The command line shared by the generators of both gauges:
//   PROGRAM [--fonts DIR] [--preview DIR] MANIFEST
// Each draws the bitmaps its gauge's manifest lists into the manifest's folder.
#include <functional>
#include <string>
#include <vector>

#include "bitmaps/BitmapManifest.h"
#include "tools/bitmapgen/BitmapOutput.h"

namespace bitmapgen {

// Parses the command line, loads the fonts and the manifest, asks `plan` for
// the gauge's bitmaps and writes them. Returns the exit status.
int RunGenerator(int argc, char** argv,
                 const std::function<Result<std::vector<BitmapPlan>>(const bitmaps::BitmapManifest&)>& plan);

}  // namespace bitmapgen
