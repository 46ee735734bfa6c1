#pragma once
// A number of a scenario written as a formula over its quantities: "v",
// "-v", "d/v", "2*d/v", "5*sqrt(1-v*v)". Numbers, names, + - * /, unary
// minus, parentheses and a few functions: sqrt(a), gamma(b) = 1/sqrt(1-b*b),
// and, in a commentary, the experiment's values t(frame, event),
// x(frame, event) and tau(clock, event). No assignment, no loop: a formula is
// read once from left to right, within the caps below, whatever its text.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace laboratory {

struct FormulaResult {
    std::optional<double> value;
    QString error; // empty when the formula gave a value

    bool ok() const { return value.has_value(); }
};

class Formula {
    Q_DECLARE_TR_FUNCTIONS(laboratory::Formula)

public:
    static constexpr int maxCharacters = 200;
    static constexpr int maxDepth = 16; // parentheses and calls inside one another

    // What the names of a formula stand for. `quantity` gives a quantity's
    // value, or nothing for a name that is none; `known` lists the quantities
    // for the message that refuses an unknown name. `lookup`, when set,
    // answers t(), x() and tau(): the function, its two identifiers, and a
    // message in `error` for identifiers it does not know; a value of nothing
    // with no error stands for a value the experiment does not have (a clock
    // that is not at the event).
    struct Names {
        std::function<std::optional<double>(const QString&)> quantity;
        QStringList known;
        std::function<std::optional<double>(const QString& function, const QString& first, const QString& second,
                                            QString* error)>
            lookup;
    };

    // The value of `text`, or a message that says what is wrong and where.
    static FormulaResult evaluate(const QString& text, const Names& names);

    // `text` with each formula between braces, "{d/v}", replaced by what
    // `write` makes of its value; on a formula's fault, an empty text and
    // the message in `error`. A "{" without its "}" is a fault; a "}" alone
    // is kept.
    static QString fill(const QString& text, const Names& names,
                        const std::function<QString(std::optional<double>)>& write, QString* error);

    // Whether `name` may name a quantity: a letter, then letters, digits or
    // "_", at most 32 characters, and none of the functions' names.
    static bool validName(const QString& name);
};

} // namespace laboratory
