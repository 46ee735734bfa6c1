#pragma once
// The built-in scenarios' files, compiled into the program (their bytes are
// generated from resources/scenarios/ by cmake/EmbedFiles.cmake).

#include <optional>
#include <string_view>

namespace laboratory {

// The bytes of the built-in file of that name ("jumeaux.kestravo"), or nothing.
std::optional<std::string_view> scenarioFile(std::string_view fileName);

} // namespace laboratory
