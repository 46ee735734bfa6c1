#pragma once
// The languages the model words its texts in.

namespace laboratory {

enum class Language { French, English };

} // namespace laboratory
