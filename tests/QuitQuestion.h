#pragma once
// Answers the question QUIT asks during a lesson, with a key, once it is up
// and has the focus: waits on that state, polled from the event loop the
// question runs.
#include "platform/FocusStyle.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>

// `asked` learns the focused button's object name and the question's text,
// and whether the button shows its focus ring.
inline void answerQuitQuestion(Qt::Key key,
                               std::function<void(const QString&, const QString&, bool)> asked = nullptr)
{
    auto* watch = new QTimer(qApp); // freed with the application when no question comes
    watch->setInterval(5);
    QObject::connect(watch, &QTimer::timeout, [watch, key, asked] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QWidget* focused = QApplication::focusWidget();
        if (!box || box->objectName() != QLatin1String("quitDuringLesson") || !box->isVisible() || !focused ||
            focused->window() != box)
            return;
        watch->stop();
        watch->deleteLater();
        if (asked) {
            const QImage look = focused->grab().toImage();
            const QColor ring = FocusStyle::colour(focused->palette());
            const int middle = look.height() / 2;
            asked(focused->objectName(), box->text(),
                  look.pixelColor(0, middle) == ring && look.pixelColor(FocusStyle::Width - 1, middle) == ring);
        }
        QTest::keyClick(focused, key);
    });
    watch->start();
}
