#pragma once
// Answers the question QUIT asks during a lesson, with a key, once it is up
// and has the focus: waits on that state, polled from the event loop the
// question runs.
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>

// `asked` learns the focused button's object name and the question's text.
inline void answerQuitQuestion(Qt::Key key,
                               std::function<void(const QString&, const QString&)> asked = nullptr)
{
    auto* watch = new QTimer;
    watch->setInterval(5);
    QObject::connect(watch, &QTimer::timeout, [watch, key, asked] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QWidget* focused = QApplication::focusWidget();
        if (!box || box->objectName() != QLatin1String("quitDuringLesson") || !box->isVisible() || !focused ||
            focused->window() != box)
            return;
        watch->stop();
        watch->deleteLater();
        if (asked)
            asked(focused->objectName(), box->text());
        QTest::keyClick(focused, key);
    });
    watch->start();
}
