#include "desktop/HelpWindow.h"

#include "platform/AccessibleRole.h"
#include "platform/ScrollBarLook.h"
#include "platform/WindowLossWatch.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_browser(new QTextBrowser(this))
{
    AccessibleRole::set(this, QAccessible::Window);
    m_browser->setOpenExternalLinks(false);
    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { emit linkActivated(url.toString()); });
    ScrollBarLook::distinctThumb(m_browser);
    WindowLossWatch::reopenAfterLoss(this); // closed from outside, it opens again
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    layout->addWidget(buttons);

    addCloseKeys(this);

    resize(620, 560);
}

void HelpWindow::addCloseKeys(QWidget* window)
{
    auto* close = new QAction(window);
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Close); // Ctrl+W, Ctrl+F4
    keys.prepend(QKeySequence(Qt::Key_Escape));
    if (!keys.contains(QKeySequence(Qt::CTRL | Qt::Key_W)))
        keys.append(QKeySequence(Qt::CTRL | Qt::Key_W));
    close->setShortcuts(keys);
    QObject::connect(close, &QAction::triggered, window, &QWidget::close);
    window->addAction(close);
}

void HelpWindow::setPage(const QString& title, const QString& html)
{
    setWindowTitle(title);
    m_browser->setAccessibleName(title);
    m_browser->setHtml(html);
}

void HelpWindow::showPage(const QString& title, const QString& html)
{
    setPage(title, html);
    show();
    raise();
    activateWindow();
}
