#pragma once
// The text of the introduction window: the two postulates and what follows
// from them. No state; every read builds the text anew. Line breaks are
// carriage returns (code 13) alone.

#include <QString>

class Introduction {
public:
    QString TextIntro() const;
};
