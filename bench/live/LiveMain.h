#pragma once
// `gaugebench live`: the panel in a window, clicked and flown by hand.
#include <string>
#include <vector>

namespace bench {

// Runs the live panel with the arguments that follow `live` until its window
// closes; returns the process's exit status (2 for a bad command line).
int RunLive(const std::vector<std::string>& arguments, const std::string& defaultGaugesFolder);

}  // namespace bench
