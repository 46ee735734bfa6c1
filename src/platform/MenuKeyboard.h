#pragma once
// Makes a window's menu bar usable from the keyboard: Alt alone or F10
// highlights the first title, the arrow keys move along the titles and into
// their menus, Return chooses, Escape leaves; Alt and a title's underlined
// letter opens that menu. The widget style of some desktops leaves the first
// part off, so the menu bar gets a style that turns it on.

class QMenuBar;

namespace MenuKeyboard {

// Turns the keyboard navigation on for the bar; F10 on its window enters it.
void enable(QMenuBar* bar);

// Highlights the first title of the bar for keyboard use, as Alt alone does;
// when the bar is already in that state, leaves it.
void toggle(QMenuBar* bar);

} // namespace MenuKeyboard
