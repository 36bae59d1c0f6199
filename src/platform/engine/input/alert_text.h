// The alert message as the lines it is drawn in: a paragraph at each line feed, words wrapped to
// the box, a word wider than the box broken where it has to be, controls and invisible marks left
// out, and no more lines than the screen has room for (the last one shown then ends in "…").
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace lm {

// width(text) is the drawn width of a line, in the units of textWidth. Blank lines inside the
// message are kept, blank lines at its end are not.
std::vector<std::string> alertMessageLines(const std::string& message, double textWidth, std::size_t maxLines,
                                           const std::function<double(const std::string&)>& width);

}  // namespace lm
