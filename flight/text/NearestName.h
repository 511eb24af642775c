#pragma once
// The name a user most likely meant when the one written names nothing, as
// "did you mean qv737_Radio?" offers it: a name one or two letters from
// another is a slip of the keys.
#include <optional>
#include <string>
#include <vector>

namespace flight {

// The fewest letters added, dropped or changed that make one name the
// other, in any case, as names of the simulator's files compare.
size_t NameDistance(const std::string& a, const std::string& b);

// The candidate that `name` misspells: the nearest one that is one or two
// letters from it, and no more than a third of the candidate's letters, so
// that short names, which are all a few letters apart, are not offered for
// each other. Of equally near candidates the first is taken. None when no
// candidate is that near, or when one is `name` itself: a name found but not
// where it was looked for is no slip.
std::optional<std::string> NearestName(const std::string& name, const std::vector<std::string>& candidates);

}  // namespace flight
