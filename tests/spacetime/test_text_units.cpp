// The models' own text tools: UTF-8 measured in UTF-16 units and sorted into
// letters, controls and spaces as Unicode says, and numbered messages filled
// in the way the program's texts always were.
#include "spacetime/Message.h"
#include "spacetime/Utf8.h"

#include <gtest/gtest.h>

using namespace spacetime;

TEST(Utf8, MeasuresCutsAndTrimsLikeTheProgramsTexts)
{
    EXPECT_EQ(utf8::length("Référentiel"), 11);
    EXPECT_EQ(utf8::length("a😀b"), 4); // beyond U+FFFF: two units
    EXPECT_EQ(utf8::left("é😀é", 2), "é");      // never half a character
    EXPECT_EQ(utf8::left("é😀é", 3), "é😀");
    EXPECT_EQ(utf8::left("abc", 64), "abc");
    EXPECT_EQ(utf8::trimmed(" \t\u00a0x y\u3000\n"), "x y");
    EXPECT_EQ(utf8::simplified("  Le \t train\u2003 roule "), "Le train roule");
    EXPECT_EQ(utf8::decode("a\xff" "b"), (std::vector<char32_t>{'a', 0xFFFD, 'b'})); // not UTF-8
    EXPECT_EQ(utf8::decode("\xc0\xaf"), (std::vector<char32_t>{0xFFFD, 0xFFFD}));   // overlong
    EXPECT_EQ(utf8::encode(utf8::decode("τ ≈ 1,5 s 😀")), "τ ≈ 1,5 s 😀");
}

TEST(Utf8, SortsCharactersAsUnicodeDoes)
{
    const struct {
        char32_t c;
        bool letterOrNumber, control, space;
    } cases[] = {
        {'a', true, false, false},     {U'é', true, false, false},   {U'τ', true, false, false},
        {U'٣', true, false, false},    {U'Ⅻ', true, false, false},   {U'中', true, false, false},
        {'_', false, false, false},    {'-', false, false, false},   {U'😀', false, false, false},
        {0, false, true, false},       {'\n', false, true, true},    {0x7F, false, true, false},
        {0x9F, false, true, false},    {0xA0, false, false, true},   {0x202F, false, false, true},
        {0x2028, false, false, true},  {0x200B, false, false, false}, {0x10FFFF, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8::isLetterOrNumber(c.c), c.letterOrNumber) << std::hex << unsigned(c.c);
        EXPECT_EQ(utf8::isControl(c.c), c.control) << std::hex << unsigned(c.c);
        EXPECT_EQ(utf8::isSpace(c.c), c.space) << std::hex << unsigned(c.c);
    }
}

TEST(Message, FillsItsPlacesInTurn)
{
    // One at a time, the lowest place first, every place of that number;
    // a value holding a place is filled in turn.
    EXPECT_EQ(Message("%2 puis %1 et %1").arg("A").arg("B").text(), "B puis A et A");
    EXPECT_EQ(Message("%1 : %2").arg("x%2y").arg("z").text(), "xzy : z");
    // All at once: what the values hold is left alone.
    EXPECT_EQ(Message("%1 : %2").arg(std::string("x%2y"), std::string("z")).text(), "x%2y : z");
    EXPECT_EQ(Message("%10 %9 %1").arg(std::string("a"), std::string("b"), std::string("c")).text(), "c b a");
    EXPECT_EQ(Message("100 % sûr : %1").arg(3).text(), "100 % sûr : 3");
    EXPECT_EQ(Message("%1 octets").arg(1048576LL).text(), "1048576 octets");
    EXPECT_EQ(Message("U+%1").argHex(0x1f, 4).text(), "U+001f");
    EXPECT_EQ(Message("sans place").arg("x").text(), "sans place");
}
