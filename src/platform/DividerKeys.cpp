#include "platform/DividerKeys.h"

#include "platform/AccessibleRole.h"
#include "platform/Announcer.h"
#include "platform/FocusRing.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QSplitter>
#include <QSplitterHandle>

#include <algorithm>
#include <cmath>

namespace {

const char* const Enabled = "kestravoDividerKeys";

// Where the focus was before F8 took it to a divider, for Escape.
QPointer<QWidget>& focusBefore()
{
    static QPointer<QWidget> before;
    return before;
}

bool isDivider(const QWidget* widget)
{
    const auto* handle = qobject_cast<const QSplitterHandle*>(widget);
    return handle && handle->splitter() && handle->splitter()->property(Enabled).toBool();
}

int indexOf(const QSplitterHandle* handle)
{
    const QSplitter* splitter = handle->splitter();
    for (int i = 1; i < splitter->count(); ++i)
        if (splitter->handle(i) == handle)
            return i;
    return -1;
}

int leastLength(const QSplitter* splitter, const QWidget* pane)
{
    const QSize size = pane->minimumSizeHint().expandedTo(pane->minimumSize());
    return splitter->orientation() == Qt::Horizontal ? size.width() : size.height();
}

// F8 and Shift+F8, wherever the focus is, in a window that has dividers.
class F8 : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F8 || (key->modifiers() & ~Qt::ShiftModifier))
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        QWidget* focused = QApplication::focusWidget();
        if (focused ? widget != focused : !widget->isWindow())
            return false; // the same press again, on its way to the parents
        return DividerKeys::focusNext(widget->window(), !(key->modifiers() & Qt::ShiftModifier));
    }
};

} // namespace

DividerKeys::DividerKeys(QObject* parent)
    : QObject(parent)
{
}

void DividerKeys::enable(QSplitter* splitter)
{
    static const bool listening = [] {
        qApp->installEventFilter(new F8(qApp));
        return true;
    }();
    (void)listening;
    if (splitter->property(Enabled).toBool())
        return;
    splitter->setProperty(Enabled, true);
    auto* keys = new DividerKeys(splitter);
    for (int i = 1; i < splitter->count(); ++i) {
        QSplitterHandle* handle = splitter->handle(i);
        AccessibleRole::set(handle, QAccessible::Separator);
        handle->installEventFilter(keys);
    }
    // The description follows the panes however they change size.
    QObject::connect(splitter, &QSplitter::splitterMoved, keys, [splitter](int, int index) {
        if (QSplitterHandle* handle = splitter->handle(index))
            handle->setAccessibleDescription(position(splitter, index));
    });
}

void DividerKeys::name(QSplitter* splitter, int index, const QString& name)
{
    if (QSplitterHandle* handle = splitter->handle(index)) {
        handle->setAccessibleName(name);
        handle->setAccessibleDescription(position(splitter, index));
    }
}

int DividerKeys::percent(const QSplitter* splitter, int index)
{
    const QList<int> sizes = splitter->sizes();
    int before = 0, total = 0;
    for (int i = 0; i < sizes.size(); ++i) {
        total += sizes[i];
        if (i < index)
            before += sizes[i];
    }
    return total > 0 ? int(std::lround(100.0 * before / total)) : 0;
}

QString DividerKeys::position(const QSplitter* splitter, int index)
{
    return tr("%1 % avant le séparateur").arg(percent(splitter, index));
}

bool DividerKeys::focusNext(QWidget* window, bool forward)
{
    QList<QSplitterHandle*> dividers;
    const QList<QSplitterHandle*> handles = window->findChildren<QSplitterHandle*>();
    for (QSplitterHandle* handle : handles)
        if (isDivider(handle) && handle->isVisible() && handle->window() == window && indexOf(handle) > 0)
            dividers.append(handle);
    if (dividers.isEmpty())
        return false;
    // In reading order: from the top, then from the left.
    std::stable_sort(dividers.begin(), dividers.end(), [window](const QWidget* a, const QWidget* b) {
        const QPoint pa = a->mapTo(window, QPoint(0, 0)), pb = b->mapTo(window, QPoint(0, 0));
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    QWidget* focused = QApplication::focusWidget();
    const qsizetype at = dividers.indexOf(qobject_cast<QSplitterHandle*>(focused));
    if (at < 0)
        focusBefore() = focused;
    const qsizetype count = dividers.size();
    const qsizetype next = at < 0 ? (forward ? 0 : count - 1) : (at + (forward ? 1 : count - 1)) % count;
    dividers[next]->setFocus(Qt::ShortcutFocusReason);
    return true;
}

bool DividerKeys::moveKey(QSplitterHandle* handle, int key)
{
    QSplitter* splitter = handle->splitter();
    const int index = indexOf(handle);
    if (index <= 0)
        return false;
    QList<int> sizes = splitter->sizes();
    const int pair = sizes[index - 1] + sizes[index];
    const int least = leastLength(splitter, splitter->widget(index - 1));
    const int most = pair - leastLength(splitter, splitter->widget(index));
    int first = sizes[index - 1];
    switch (key) {
    case Qt::Key_Left: case Qt::Key_Up: first -= Step; break;
    case Qt::Key_Right: case Qt::Key_Down: first += Step; break;
    case Qt::Key_PageUp: first -= std::max(Step, pair / 10); break;
    case Qt::Key_PageDown: first += std::max(Step, pair / 10); break;
    case Qt::Key_Home: first = least; break;
    case Qt::Key_End: first = most; break;
    default: return false;
    }
    first = std::clamp(first, least, std::max(least, most));
    sizes[index - 1] = first;
    sizes[index] = pair - first;
    splitter->setSizes(sizes);
    const QString said = position(splitter, index);
    handle->setAccessibleDescription(said);
    if (auto* announcer = handle->window()->findChild<Announcer*>())
        announcer->sayInTurn(said);
    emit splitter->splitterMoved(splitter->orientation() == Qt::Horizontal ? handle->x() : handle->y(), index);
    return true;
}

bool DividerKeys::eventFilter(QObject* watched, QEvent* event)
{
    auto* handle = qobject_cast<QSplitterHandle*>(watched);
    if (!handle)
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const int k = key->key();
        const bool ours = key->modifiers() == Qt::NoModifier &&
                          (k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down ||
                           k == Qt::Key_PageUp || k == Qt::Key_PageDown || k == Qt::Key_Home ||
                           k == Qt::Key_End || k == Qt::Key_Escape);
        if (!ours)
            return false;
        // Taken before the window's shortcuts (the lesson's time keys).
        event->accept();
        if (event->type() == QEvent::ShortcutOverride)
            return true;
        if (k == Qt::Key_Escape) {
            QWidget* before = focusBefore();
            if (before && before->window() == handle->window() && before->isVisible())
                before->setFocus(Qt::OtherFocusReason);
            else
                for (QWidget* next = handle->nextInFocusChain(); next && next != handle; next = next->nextInFocusChain())
                    if (next->window() == handle->window() && next->isVisible() && next->isEnabled() &&
                        (next->focusPolicy() & Qt::TabFocus)) {
                        next->setFocus(Qt::TabFocusReason);
                        break;
                    }
            return true;
        }
        moveKey(handle, k);
        return true;
    }
    case QEvent::FocusIn:
        handle->setAccessibleDescription(position(handle->splitter(), indexOf(handle)));
        handle->update();
        break;
    case QEvent::FocusOut:
        handle->update();
        break;
    case QEvent::Paint:
        if (handle->hasFocus()) {
            QPainter painter(handle);
            painter.fillRect(handle->rect(), FocusRing::Colour);
            return true;
        }
        break;
    default: break;
    }
    return false;
}
