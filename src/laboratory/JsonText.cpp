#include "laboratory/JsonText.h"

#include "spacetime/NumberText.h"

#include <cmath>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

namespace laboratory {

namespace {

void writeString(std::string& out, const std::string& s)
{
    out += '"';
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", unsigned(c));
                out += buffer;
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

void writeNumber(std::string& out, double d)
{
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    // Whole numbers that a double holds exactly are written as integers.
    if (d == std::floor(d) && std::abs(d) <= 9007199254740992.0) {
        out += std::to_string(static_cast<long long>(d));
        return;
    }
    out += spacetime::shortestText(d, 'g');
}

void write(std::string& out, const nlohmann::json& v, int indent)
{
    const std::string inner(std::size_t(4 * (indent + 1)), ' ');
    const std::string outer(std::size_t(4 * indent), ' ');
    switch (v.type()) {
    case nlohmann::json::value_t::object: {
        out += "{\n";
        std::size_t left = v.size();
        for (auto it = v.begin(); it != v.end(); ++it) {
            out += inner;
            writeString(out, it.key());
            out += ": ";
            write(out, it.value(), indent + 1);
            out += --left > 0 ? ",\n" : "\n";
        }
        out += outer + "}";
        break;
    }
    case nlohmann::json::value_t::array: {
        out += "[\n";
        std::size_t left = v.size();
        for (const nlohmann::json& item : v) {
            out += inner;
            write(out, item, indent + 1);
            out += --left > 0 ? ",\n" : "\n";
        }
        out += outer + "]";
        break;
    }
    case nlohmann::json::value_t::string: writeString(out, v.get_ref<const std::string&>()); break;
    case nlohmann::json::value_t::boolean: out += v.get<bool>() ? "true" : "false"; break;
    case nlohmann::json::value_t::number_integer: writeNumber(out, double(v.get<long long>())); break;
    case nlohmann::json::value_t::number_unsigned: writeNumber(out, double(v.get<unsigned long long>())); break;
    case nlohmann::json::value_t::number_float: writeNumber(out, v.get<double>()); break;
    default: out += "null"; break;
    }
}

// The parser's faults, as the program has always named them.
enum class Fault {
    IllegalValue,
    IllegalNumber,
    UnterminatedString,
    UnterminatedObject,
    UnterminatedArray,
    MissingNameSeparator,
    Deep,
    Garbage,
    Utf8
};

std::string faultText(Fault fault, Language language)
{
    const bool en = language == Language::English;
    switch (fault) {
    case Fault::IllegalNumber: return en ? "illegal number" : "le nombre n'est pas autorisé";
    case Fault::UnterminatedString: return en ? "unterminated string" : "la chaîne n'est pas terminée";
    case Fault::UnterminatedObject: return en ? "unterminated object" : "l'objet n'est pas terminé";
    case Fault::UnterminatedArray: return en ? "unterminated array" : "le tableau n'est pas terminé";
    case Fault::Deep: return en ? "too deeply nested document" : "le document est imbriqué trop profondément";
    case Fault::Garbage: return en ? "garbage at the end of the document" : "données invalides à la fin du document";
    case Fault::Utf8: return en ? "invalid UTF8 string" : "la chaîne UTF8 est invalide";
    case Fault::MissingNameSeparator: return en ? "missing name separator" : "le séparateur de nom est manquant";
    case Fault::IllegalValue: break;
    }
    return en ? "illegal value" : "la valeur n'est pas autorisée";
}

// Builds the document as nlohmann's own DOM parser does, refusing what is
// too deep and numbers that are no finite double.
class Builder : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit Builder(nlohmann::json& root)
        : m_dom(root, false)
    {
    }

    bool null() override { return m_dom.null(); }
    bool boolean(bool v) override { return m_dom.boolean(v); }
    bool number_integer(number_integer_t v) override { return m_dom.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) override { return m_dom.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) override
    {
        if (!std::isfinite(v)) {
            m_number = s;
            return refuse(Fault::IllegalNumber);
        }
        return m_dom.number_float(v, s);
    }
    bool string(string_t& v) override { return m_dom.string(v); }
    bool binary(binary_t& v) override { return m_dom.binary(v); }
    bool start_object(std::size_t n) override { return deeper('{') && m_dom.start_object(n); }
    bool key(string_t& v) override { return m_dom.key(v); }
    bool end_object() override
    {
        m_open.pop_back();
        return m_dom.end_object();
    }
    bool start_array(std::size_t n) override { return deeper('[') && m_dom.start_array(n); }
    bool end_array() override
    {
        m_open.pop_back();
        return m_dom.end_array();
    }
    bool parse_error(std::size_t position, const std::string& last, const nlohmann::detail::exception& e) override
    {
        m_offset = position;
        const std::string what = e.what();
        auto says = [&what](const char* words) { return what.find(words) != std::string::npos; };
        if (says("UTF-8") || says("ill-formed"))
            m_fault = Fault::Utf8;
        else if (says("missing closing quote"))
            m_fault = Fault::UnterminatedString;
        else if (says("; expected end of input"))
            m_fault = Fault::Garbage;
        else if (says("while parsing object separator"))
            m_fault = Fault::MissingNameSeparator;
        else if (says("while parsing object"))
            m_fault = Fault::UnterminatedObject;
        else if (says("while parsing array"))
            m_fault = Fault::UnterminatedArray;
        else if (says("end of input") && !m_open.empty())
            m_fault = m_open.back() == '{' ? Fault::UnterminatedObject : Fault::UnterminatedArray;
        else if (says("number"))
            m_fault = Fault::IllegalNumber;
        else
            m_fault = Fault::IllegalValue;
        (void)last;
        return false;
    }

    std::optional<Fault> fault() const { return m_fault; }
    std::size_t offset() const { return m_offset; }
    const std::string& number() const { return m_number; }

private:
    bool deeper(char open)
    {
        if (int(m_open.size()) >= JsonText::maxDepth)
            return refuse(Fault::Deep);
        m_open.push_back(open);
        return true;
    }
    bool refuse(Fault fault)
    {
        if (!m_fault)
            m_fault = fault;
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<nlohmann::json> m_dom;
    std::vector<char> m_open; // the arrays and objects open, innermost last
    std::optional<Fault> m_fault;
    std::size_t m_offset = 0;
    std::string m_number; // the text of a number refused
};

// Where the bytes open more arrays and objects than allowed.
std::size_t tooDeep(const std::string& bytes)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > JsonText::maxDepth)
                return i + 1;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return bytes.size();
}

// The files were always read by a parser that let some things pass that
// strict JSON does not: control characters inside a string (the reader then
// names the one it refuses), an escape of any other character standing for
// that character ("\\x" for "x"), and a number ending in its point ("1.").
// They are rewritten in strict JSON before parsing, with, for each byte
// written, the offset of the byte of the file it came from.
struct Lenient {
    std::string bytes;
    std::vector<std::size_t> from; // empty: nothing was rewritten
};

Lenient strict(const std::string& in)
{
    Lenient out;
    bool inString = false, changed = false;
    out.bytes.reserve(in.size());
    std::vector<std::size_t> from;
    from.reserve(in.size());
    auto put = [&](char c, std::size_t at) {
        out.bytes += c;
        from.push_back(at);
    };
    auto escape = [&](char c, std::size_t at) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(static_cast<unsigned char>(c)));
        for (const char* e = escaped; *e; ++e)
            put(*e, at);
    };
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char c = in[i];
        const auto u = static_cast<unsigned char>(c);
        if (inString) {
            if (c == '"') {
                inString = false;
                put(c, i);
            } else if (c == '\\' && i + 1 < in.size()) {
                const char e = in[i + 1];
                if (e != 0 && std::strchr("\"\\/bfnrtu", e)) {
                    put(c, i);
                    put(e, i + 1);
                } else {
                    // Any other character stands for itself.
                    changed = true;
                    if (static_cast<unsigned char>(e) < 0x20)
                        escape(e, i + 1);
                    else
                        put(e, i + 1);
                }
                ++i;
            } else if (u < 0x20) {
                escape(c, i);
                changed = true;
            } else {
                put(c, i);
            }
            continue;
        }
        if (c == '"')
            inString = true;
        put(c, i);
        // "1." reads as 1.
        if (c == '.' && i > 0 && std::isdigit(static_cast<unsigned char>(in[i - 1])) &&
            (i + 1 >= in.size() || !std::isdigit(static_cast<unsigned char>(in[i + 1])))) {
            put('0', i);
            changed = true;
        }
    }
    if (changed)
        out.from = std::move(from);
    return out;
}

} // namespace

std::string JsonText::indented(const nlohmann::json& value)
{
    std::string out;
    write(out, value, 0);
    out += '\n';
    return out;
}

JsonText::Parsed JsonText::parse(const std::string& bytes, Language language)
{
    Parsed result;
    // A document is an object or an array.
    const std::size_t bom = bytes.compare(0, 3, "\xef\xbb\xbf") == 0 ? 3 : 0;
    const std::size_t first = bytes.find_first_not_of(" \t\n\r", bom);
    if (first == std::string::npos || (bytes[first] != '{' && bytes[first] != '[')) {
        result.offset = first == std::string::npos ? bytes.size() : first + 1;
        result.error = faultText(Fault::IllegalValue, language);
        return result;
    }
    const Lenient lenient = strict(bytes);
    nlohmann::json root;
    Builder builder(root);
    const bool ok =
        nlohmann::json::sax_parse(lenient.bytes, &builder, nlohmann::json::input_format_t::json, true, false);
    if (ok && !builder.fault()) {
        result.value = std::move(root);
        return result;
    }
    const Fault fault = builder.fault().value_or(Fault::IllegalValue);
    result.offset = builder.offset();
    if (!lenient.from.empty())
        result.offset = result.offset < lenient.from.size() ? lenient.from[result.offset] : bytes.size();
    if (fault == Fault::Deep)
        result.offset = tooDeep(bytes);
    else if (fault == Fault::IllegalNumber && !builder.number().empty()) {
        const std::size_t at = bytes.find(builder.number());
        result.offset = at == std::string::npos ? bytes.size() : at + builder.number().size();
    }
    result.error = faultText(fault, language);
    return result;
}

} // namespace laboratory
