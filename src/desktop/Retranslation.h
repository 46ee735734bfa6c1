#pragma once
// Rewrites the texts of every open or hidden window in the language just
// chosen: window titles, menu and action texts, labels, buttons, tool tips
// and the names screen readers hear. A text is found again through the
// translator that produced it (Language::retranslated), so windows need no
// list of what they wrote; a text that did not come from a translation
// (a lesson's number, a file name) stays as it is.

namespace Retranslation {

void applyToWindows();

} // namespace Retranslation
