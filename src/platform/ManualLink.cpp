#include "platform/ManualLink.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

namespace {

ManualLink::Opener& opener()
{
    static ManualLink::Opener theOpener;
    return theOpener;
}

} // namespace

void ManualLink::setOpener(Opener o)
{
    opener() = std::move(o);
}

bool ManualLink::hasOpener()
{
    return bool(opener());
}

void ManualLink::open(const QString& page)
{
    if (opener())
        opener()(page);
}

void ManualLink::addHelpKey(QWidget* window, const QString& page)
{
    auto* action = new QAction(window);
    action->setShortcut(QKeySequence::HelpContents);
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, window, [page] { open(page); });
    window->addAction(action);
}
