#pragma once
// The window that states the two postulates. Not modal; one window, opened
// afresh after the user closed it. The text scrolls when it does not fit,
// grows and shrinks with Ctrl + and Ctrl − (and Ctrl with the mouse wheel),
// and the window closes with Esc or Ctrl+W.

#include "platform/Form.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>

class QTextBrowser;

class IntroductionForm : public QObject {
    Q_DECLARE_TR_FUNCTIONS(IntroductionForm)

public:
    IntroductionForm();
    ~IntroductionForm() override;

    // Writes the introduction text and shows the window.
    void Open();

    // The text shown, with its line breaks as carriage returns.
    QString Text() const;

    // Text size as a factor of the design size.
    double textZoom() const { return m_zoom; }
    void zoomIn();
    void zoomOut();
    void resetZoom();

    Form form;
    QTextBrowser* txtIntro;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void setTextZoom(double zoom);

    double m_zoom = 1.0;
};
