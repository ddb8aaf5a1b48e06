#pragma once
#include <cstddef>
#include <string>

namespace platform {

// Columns a UTF-8 text takes on a terminal, counting every character beyond
// ASCII as two, so that a line of wide letters never wraps.
std::size_t TextColumns(const std::string& text);

// The text cut to at most `columns`, at a character's start.
std::string CutToColumns(const std::string& text, std::size_t columns);

// What rewrites a terminal line that shows `shown_columns` columns with
// `text`: a carriage return, the text, and blanks over what a longer line
// left behind.
std::string LineRewrite(const std::string& text, std::size_t shown_columns);

}  // namespace platform
