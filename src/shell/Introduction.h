#pragma once
// The text of the introduction window: the two postulates and what follows
// from them, one translation unit per paragraph. No state; every read builds the text anew. Line breaks are
// carriage returns (code 13) alone.

#include <QCoreApplication>
#include <QString>

class Introduction {
    Q_DECLARE_TR_FUNCTIONS(Introduction)

public:
    QString TextIntro() const;
};
