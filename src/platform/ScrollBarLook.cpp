#include "platform/ScrollBarLook.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace ScrollBarLook {

void distinctThumb(QAbstractScrollArea* area)
{
    // A light groove, a mid-grey thumb; no arrows (the wheel, the keys and
    // a click in the groove page through the text).
    area->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background: #ececec; width: 14px; margin: 0; border: none; }"
        "QScrollBar:horizontal { background: #ececec; height: 14px; margin: 0; border: none; }"
        "QScrollBar::handle { background: #8e8e8e; border-radius: 4px; margin: 2px; }"
        "QScrollBar::handle:vertical { min-height: 28px; }"
        "QScrollBar::handle:horizontal { min-width: 28px; }"
        "QScrollBar::handle:hover { background: #6e6e6e; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"));
}

} // namespace ScrollBarLook
