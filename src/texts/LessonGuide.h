#pragma once
// The lesson guide of the "Aide" menu: what each lesson shows and how to go
// through it, as HTML for a text browser. One translation unit per
// paragraph. The list of keys is added by the window that shows the guide.

#include <QCoreApplication>
#include <QString>

class LessonGuide {
    Q_DECLARE_TR_FUNCTIONS(LessonGuide)

public:
    // The guide, with the heading of the list of keys last; keysHtml is
    // placed under that heading.
    static QString html(const QString& keysHtml);
};
