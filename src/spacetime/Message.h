#pragma once
// A message with numbered places, "%1 : %2", filled in as the program's
// texts always were: arg() fills every "%n" of the lowest number left (so a
// value holding "%2" is filled in turn by the next arg()), arg(a, b, ...)
// fills the lowest numbers with a, b, ... at once and leaves what they hold
// alone. UTF-8.

#include <initializer_list>
#include <string>

namespace spacetime {

class Message {
public:
    Message(std::string text)
        : m_text(std::move(text))
    {
    }
    Message(const char* text)
        : m_text(text)
    {
    }

    Message arg(const std::string& value) const;
    Message arg(const char* value) const { return arg(std::string(value)); }
    Message arg(long long value) const { return arg(std::to_string(value)); }
    Message arg(int value) const { return arg(std::to_string(value)); }
    // In base 16 (lower case), padded with zeros to `width` digits.
    Message argHex(unsigned long value, int width) const;
    template <class... More>
    Message arg(const std::string& a, const std::string& b, const More&... more) const
    {
        return args({a, b, std::string(more)...});
    }
    Message args(std::initializer_list<std::string> values) const;

    const std::string& text() const { return m_text; }
    operator const std::string&() const { return m_text; }

private:
    std::string m_text;
};

} // namespace spacetime
