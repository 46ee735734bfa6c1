#pragma once
// Makes a window's menu bar usable from the keyboard: F10 highlights the
// first title, the arrow keys move along the titles and into their menus,
// Return chooses, Escape leaves and the focus goes back where it was; Alt and
// a title's underlined letter opens that menu.

class QMenuBar;

namespace MenuKeyboard {

// Turns the keyboard navigation on for the bar; F10 on its window enters it
// with the first title highlighted, Escape or F10 leaves it.
void enable(QMenuBar* bar);

} // namespace MenuKeyboard
