#include "laboratory/Formula.h"

#include <cmath>

namespace laboratory {

namespace {

struct Failure {
    QString message;
};

bool isFunction(const QString& name)
{
    return name == QLatin1String("sqrt") || name == QLatin1String("gamma") || name == QLatin1String("t")
        || name == QLatin1String("x") || name == QLatin1String("tau");
}

// A recursive descent over the text: expression = term { (+|-) term },
// term = factor { (*|/) factor }, factor = - factor | number | name |
// function ( arguments ) | ( expression ).
class Parser {
public:
    Parser(const QString& text, const Formula::Names& names)
        : m_text(text)
        , m_names(names)
    {
    }

    // Nothing: a value the experiment does not have.
    std::optional<double> run()
    {
        const std::optional<double> value = expression(0);
        skipSpaces();
        if (m_at < m_text.size())
            fail(Formula::tr("« %1 » inattendu").arg(m_text.mid(m_at, 1)));
        return value;
    }

private:
    [[noreturn]] void fail(const QString& message) const
    {
        throw Failure{Formula::tr("dans « %1 », caractère %2 : %3").arg(m_text).arg(m_at + 1).arg(message)};
    }

    void skipSpaces()
    {
        while (m_at < m_text.size() && m_text[m_at].isSpace())
            ++m_at;
    }

    bool take(QChar c)
    {
        skipSpaces();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }

    void expect(QChar c)
    {
        if (!take(c))
            fail(m_at < m_text.size() ? Formula::tr("« %1 » attendu, pas « %2 »").arg(c).arg(m_text[m_at])
                                      : Formula::tr("« %1 » attendu à la fin").arg(c));
    }

    void deeper(int depth) const
    {
        if (depth > Formula::maxDepth)
            fail(Formula::tr("plus de %1 parenthèses les unes dans les autres").arg(Formula::maxDepth));
    }

    static std::optional<double> apply(QChar op, std::optional<double> a, std::optional<double> b)
    {
        if (!a || !b)
            return std::nullopt;
        switch (op.unicode()) {
        case '+': return *a + *b;
        case '-': return *a - *b;
        case '*': return *a * *b;
        default: return *a / *b;
        }
    }

    std::optional<double> expression(int depth)
    {
        deeper(depth);
        std::optional<double> value = term(depth);
        for (;;) {
            if (take(QLatin1Char('+')))
                value = apply(QLatin1Char('+'), value, term(depth));
            else if (take(QLatin1Char('-')))
                value = apply(QLatin1Char('-'), value, term(depth));
            else
                return value;
        }
    }

    std::optional<double> term(int depth)
    {
        std::optional<double> value = factor(depth);
        for (;;) {
            if (take(QLatin1Char('*')))
                value = apply(QLatin1Char('*'), value, factor(depth));
            else if (take(QLatin1Char('/')))
                value = apply(QLatin1Char('/'), value, factor(depth));
            else
                return value;
        }
    }

    QString word()
    {
        skipSpaces();
        const int from = m_at;
        while (m_at < m_text.size() && (m_text[m_at].isLetterOrNumber() || m_text[m_at] == QLatin1Char('_')))
            ++m_at;
        return m_text.mid(from, m_at - from);
    }

    // An identifier of the scenario (a frame, an object): letters, digits,
    // "-" and "_".
    QString identifier()
    {
        skipSpaces();
        const int from = m_at;
        while (m_at < m_text.size()
               && (m_text[m_at].isLetterOrNumber() || m_text[m_at] == QLatin1Char('_')
                   || m_text[m_at] == QLatin1Char('-')))
            ++m_at;
        if (m_at == from)
            fail(Formula::tr("un identifiant est attendu"));
        return m_text.mid(from, m_at - from);
    }

    std::optional<double> factor(int depth)
    {
        deeper(depth);
        skipSpaces();
        if (m_at >= m_text.size())
            fail(Formula::tr("la formule s'arrête avant sa fin"));
        if (take(QLatin1Char('-'))) {
            const std::optional<double> value = factor(depth + 1);
            return value ? std::optional<double>(-*value) : std::nullopt;
        }
        if (take(QLatin1Char('('))) {
            const std::optional<double> value = expression(depth + 1);
            expect(QLatin1Char(')'));
            return value;
        }
        const QChar c = m_text[m_at];
        if (c.isDigit() || c == QLatin1Char('.'))
            return number();
        if (!c.isLetter())
            fail(Formula::tr("« %1 » inattendu").arg(c));
        const int start = m_at;
        const QString name = word();
        if (take(QLatin1Char('(')))
            return call(name, start, depth + 1);
        if (const std::optional<double> value = m_names.quantity ? m_names.quantity(name) : std::nullopt)
            return value;
        m_at = start;
        fail(m_names.known.isEmpty()
                 ? Formula::tr("« %1 » n'est pas une grandeur du scénario, qui n'en a pas").arg(name)
                 : Formula::tr("« %1 » n'est pas une grandeur du scénario (%2)")
                       .arg(name, m_names.known.join(QStringLiteral(", "))));
    }

    std::optional<double> number()
    {
        const int from = m_at;
        while (m_at < m_text.size() && (m_text[m_at].isDigit() || m_text[m_at] == QLatin1Char('.')))
            ++m_at;
        // An exponent: 1e-3, 2.5E6.
        if (m_at < m_text.size() && (m_text[m_at] == QLatin1Char('e') || m_text[m_at] == QLatin1Char('E'))) {
            int at = m_at + 1;
            if (at < m_text.size() && (m_text[at] == QLatin1Char('+') || m_text[at] == QLatin1Char('-')))
                ++at;
            if (at < m_text.size() && m_text[at].isDigit()) {
                m_at = at;
                while (m_at < m_text.size() && m_text[m_at].isDigit())
                    ++m_at;
            }
        }
        bool ok = false;
        const double value = m_text.mid(from, m_at - from).toDouble(&ok);
        if (!ok) {
            const QString written = m_text.mid(from, m_at - from);
            m_at = from;
            fail(Formula::tr("« %1 » n'est pas un nombre").arg(written));
        }
        return value;
    }

    std::optional<double> call(const QString& name, int start, int depth)
    {
        deeper(depth);
        if (name == QLatin1String("sqrt") || name == QLatin1String("gamma")) {
            const std::optional<double> a = expression(depth);
            expect(QLatin1Char(')'));
            if (!a)
                return std::nullopt;
            return name == QLatin1String("sqrt") ? std::sqrt(*a) : 1 / std::sqrt(1 - *a * *a);
        }
        if (name == QLatin1String("t") || name == QLatin1String("x") || name == QLatin1String("tau")) {
            if (!m_names.lookup) {
                m_at = start;
                fail(Formula::tr("%1() n'a de sens que dans un commentaire, où l'expérience est calculée").arg(name));
            }
            const QString first = identifier();
            expect(QLatin1Char(','));
            const QString second = identifier();
            expect(QLatin1Char(')'));
            QString error;
            const std::optional<double> value = m_names.lookup(name, first, second, &error);
            if (!error.isEmpty()) {
                m_at = start;
                fail(error);
            }
            return value;
        }
        m_at = start;
        fail(Formula::tr("« %1 » n'est pas une fonction (sqrt, gamma, t, x, tau)").arg(name));
    }

    const QString& m_text;
    const Formula::Names& m_names;
    int m_at = 0;
};

} // namespace

FormulaResult Formula::evaluate(const QString& text, const Names& names)
{
    FormulaResult result;
    if (text.size() > maxCharacters) {
        result.error = tr("une formule de %1 caractères, plus que les %2 permis").arg(text.size()).arg(maxCharacters);
        return result;
    }
    if (text.trimmed().isEmpty()) {
        result.error = tr("la formule est vide");
        return result;
    }
    try {
        Parser parser(text, names);
        result.value = parser.run();
        if (result.value && !std::isfinite(*result.value)) {
            result.value.reset();
            result.error = tr("« %1 » ne donne pas un nombre fini (division par zéro, racine d'un nombre négatif ?)")
                               .arg(text);
        }
    } catch (const Failure& failure) {
        result.error = failure.message;
    }
    return result;
}

QString Formula::fill(const QString& text, const Names& names,
                      const std::function<QString(std::optional<double>)>& write, QString* error)
{
    QString out;
    int at = 0;
    while (at < text.size()) {
        const int open = text.indexOf(QLatin1Char('{'), at);
        if (open < 0) {
            out += text.mid(at);
            break;
        }
        out += text.mid(at, open - at);
        const int close = text.indexOf(QLatin1Char('}'), open + 1);
        if (close < 0) {
            if (error)
                *error = tr("l'accolade du caractère %1 n'est pas fermée : « {formule} » attendu").arg(open + 1);
            return {};
        }
        const FormulaResult value = evaluate(text.mid(open + 1, close - open - 1), names);
        if (!value.error.isEmpty()) {
            if (error)
                *error = value.error;
            return {};
        }
        out += write(value.value);
        at = close + 1;
    }
    return out;
}

bool Formula::validName(const QString& name)
{
    if (name.isEmpty() || name.size() > 32 || !name[0].isLetter() || isFunction(name))
        return false;
    for (QChar c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_'))
            return false;
    return true;
}

} // namespace laboratory
