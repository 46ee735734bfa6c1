#pragma once
// UTF-8 texts measured and cut as the program always did: lengths in UTF-16
// units (a character beyond U+FFFF counts two), the characters Unicode calls
// letters and numbers, control characters and white space. Free of any
// toolkit; bytes that are no UTF-8 read as U+FFFD.

#include <string>
#include <vector>

namespace spacetime::utf8 {

// The characters of `text`, one code point each.
std::vector<char32_t> decode(const std::string& text);
std::string encode(char32_t c);
std::string encode(const std::vector<char32_t>& text);

// Its length in UTF-16 units.
int length(const std::string& text);
// At most its first `units` UTF-16 units, never half a character.
std::string left(const std::string& text, int units);

// Unicode 14's categories L* and N*.
bool isLetterOrNumber(char32_t c);
// Category Cc: U+0000 to U+001F and U+007F to U+009F.
bool isControl(char32_t c);
// Tab to carriage return, the spaces and the line and paragraph separators.
bool isSpace(char32_t c);
// Without the white space at either end.
std::string trimmed(const std::string& text);
// Trimmed, every run of white space inside made one space.
std::string simplified(const std::string& text);

} // namespace spacetime::utf8
