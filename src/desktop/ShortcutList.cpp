#include "desktop/ShortcutList.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>

namespace {

using Row = ShortcutList::Row;

// A menu text as read aloud: no accelerator marks, no trailing ellipsis.
QString plain(const QString& text)
{
    // "&Lire…" becomes "Lire", and "Son && &image" becomes "Son & image": the expression matches a
    // mark not followed by another, so it takes one of a doubled pair. Only the single ellipsis
    // character is cut, not three dots.
    QString t = text;
    t.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    t.replace(QStringLiteral("&&"), QStringLiteral("&"));
    if (t.endsWith(QChar(0x2026)))
        t.chop(1);
    return t.trimmed();
}

QString keysOf(const QAction* action, QKeySequence::SequenceFormat format)
{
    // An action with several shortcuts gives one text: P and Pause become "P ou Pause", with the
    // joining word translated.
    QStringList keys;
    for (const QKeySequence& key : action->shortcuts())
        keys << key.toString(format);
    return keys.join(ShortcutList::tr(" ou "));
}

void collect(const QMenu* menu, const QString& path, QList<Row>& rows, QSet<const QAction*>& seen,
             QKeySequence::SequenceFormat format)
{
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        // The path grows with each level: "Animation" and an action "&Pause" give "Animation ›
        // Pause". An action that opens a submenu passes its path down and gets no row itself.
        const QString here = path + QStringLiteral(" › ") + plain(action->text());
        if (action->menu())
            collect(action->menu(), here, rows, seen, format);
        else if (!action->shortcuts().isEmpty() && !action->text().isEmpty()) {
            rows.append({keysOf(action, format), here});
            seen.insert(action);
        }
    }
}

} // namespace

QList<ShortcutList::Row> ShortcutList::rows(const QMenuBar* bar, const QWidget* window,
                                            QKeySequence::SequenceFormat format)
{
    const auto key = [format](const QKeySequence& k) { return k.toString(format); };
    QList<Row> rows;
    QSet<const QAction*> seen;
    for (QAction* top : bar->actions()) {
        if (top->menu())
            collect(top->menu(), plain(top->text()), rows, seen, format);
        else if (!top->shortcuts().isEmpty() && !top->text().isEmpty())
            rows.append({keysOf(top, format), plain(top->text())});
    }
    // Keys of the window that are not in a menu.
    for (QAction* action : window->actions()) {
        if (!seen.contains(action) && !action->text().isEmpty() && !action->shortcuts().isEmpty())
            rows.append({keysOf(action, format), plain(action->text())});
    }
    rows.append({key(QKeySequence(Qt::Key_F10)), tr("Ouvrir la barre de menus, puis la parcourir avec les flèches")});
    rows.append({tr("%1 + lettre soulignée").arg(key(QKeySequence(Qt::Key_Alt))), tr("Ouvrir le menu de cette lettre")});
    rows.append({key(QKeySequence(Qt::Key_Tab)) + tr(" ou ") + key(QKeySequence(Qt::SHIFT | Qt::Key_Tab)),
                 tr("Passer au bouton suivant ou précédent")});
    rows.append({key(QKeySequence(Qt::Key_Return)), tr("Appuyer sur le bouton qui a le focus")});
    rows.append({key(QKeySequence(Qt::Key_F8)) + tr(" ou ") + key(QKeySequence(Qt::SHIFT | Qt::Key_F8)),
                 tr("Passer au séparateur de panneaux suivant ou précédent, puis le déplacer avec les flèches")});
    return rows;
}

QString ShortcutList::html(const QMenuBar* bar, const QWidget* window)
{
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"4\">");
    // Both texts are escaped because either may hold "&" or "<". The two-argument arg() fills both
    // places in one pass, so a "%2" inside the keys is not replaced in turn.
    for (const Row& row : rows(bar, window))
        html += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                    .arg(row.keys.toHtmlEscaped(), row.what.toHtmlEscaped());
    html += QStringLiteral("</table>");
    return html;
}
