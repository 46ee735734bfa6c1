#include "spacetime/Message.h"

#include <cstdio>
#include <map>
#include <vector>

namespace spacetime {

namespace {

struct Place {
    std::size_t at, length;
    int number;
};

// The places "%0" to "%99" of a text.
std::vector<Place> places(const std::string& text)
{
    std::vector<Place> out;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        const auto digit = [&text](std::size_t j) { return j < text.size() && text[j] >= '0' && text[j] <= '9'; };
        if (!digit(i + 1))
            continue;
        int number = text[i + 1] - '0';
        std::size_t length = 2;
        if (digit(i + 2)) {
            number = number * 10 + (text[i + 2] - '0');
            length = 3;
        }
        out.push_back({i, length, number});
        i += length - 1;
    }
    return out;
}

std::string filled(const std::string& text, const std::map<int, std::string>& values)
{
    std::string out;
    std::size_t from = 0;
    for (const Place& p : places(text)) {
        const auto found = values.find(p.number);
        if (found == values.end())
            continue;
        out.append(text, from, p.at - from);
        out += found->second;
        from = p.at + p.length;
    }
    out.append(text, from, std::string::npos);
    return out;
}

} // namespace

Message Message::arg(const std::string& value) const
{
    return args({value});
}

Message Message::argHex(unsigned long value, int width) const
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*lx", width, value);
    return arg(std::string(buffer));
}

Message Message::args(std::initializer_list<std::string> values) const
{
    std::map<int, std::string> numbers; // the lowest numbers, in order
    for (const Place& p : places(m_text))
        numbers.emplace(p.number, std::string());
    auto value = values.begin();
    for (auto it = numbers.begin(); it != numbers.end();) {
        if (value == values.end()) {
            it = numbers.erase(it);
            continue;
        }
        it->second = *value++;
        ++it;
    }
    return Message(filled(m_text, numbers));
}

} // namespace spacetime
