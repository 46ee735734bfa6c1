// Scenario files as JSON: written indented as they always were, byte for
// byte, and parsed without exceptions, within a bounded depth, refusing what
// the files were always refused for and reading what they were read for.
#include "laboratory/JsonText.h"

#include <gtest/gtest.h>

using laboratory::JsonText;
using laboratory::Language;
using nlohmann::json;

TEST(JsonText, WritesIndentedWithKeysInOrderAndShortestNumbers)
{
    const json value = {{"s", "a\"b\\c/d\n\t\x01\x7f é"},
                        {"e", json::array()},
                        {"o", json::object()},
                        {"n", nullptr},
                        {"b", true},
                        {"numbers", {3, -0.0, 0.1, 1e-12, 1e21, 1e15, 1e16, 1e5, 0.00012345, 2.0 / 3, -2.5e-5}},
                        {"arr", {1, {{"k", 2}}, json::array()}}};
    EXPECT_EQ(JsonText::indented(value), "{\n"
                                         "    \"arr\": [\n"
                                         "        1,\n"
                                         "        {\n"
                                         "            \"k\": 2\n"
                                         "        },\n"
                                         "        [\n"
                                         "        ]\n"
                                         "    ],\n"
                                         "    \"b\": true,\n"
                                         "    \"e\": [\n"
                                         "    ],\n"
                                         "    \"n\": null,\n"
                                         "    \"numbers\": [\n"
                                         "        3,\n"
                                         "        0,\n"
                                         "        0.1,\n"
                                         "        1e-12,\n"
                                         "        1e+21,\n"
                                         "        1000000000000000,\n"
                                         "        1e+16,\n"
                                         "        100000,\n"
                                         "        0.00012345,\n"
                                         "        0.6666666666666666,\n"
                                         "        -2.5e-05\n"
                                         "    ],\n"
                                         "    \"o\": {\n"
                                         "    },\n"
                                         "    \"s\": \"a\\\"b\\\\c/d\\n\\t\\u0001\x7f é\"\n"
                                         "}\n");
}

TEST(JsonText, ReadsAndRefusesAsTheFilesAlwaysWere)
{
    const struct {
        const char* name;
        std::string bytes;
        const char* error; // empty: read
    } cases[] = {
        {"duplicate key, the last wins", R"({"a":1,"a":2})", ""},
        {"byte order mark", "\xef\xbb\xbf{\"a\":1}", ""},
        {"control character in a string", "{\"a\":\"x\ty\x01\"}", ""},
        {"escape of another character", R"({"a":"\x"})", ""},
        {"number ending in its point", R"({"a":1.})", ""},
        {"NaN", R"({"a":NaN})", "illegal value"},
        {"too large a number", R"({"a":1e999})", "illegal number"},
        {"invalid UTF-8", "{\"a\":\"\xff\"}", "invalid UTF8 string"},
        {"not a document", "null", "illegal value"},
        {"empty", "", "illegal value"},
        {"unterminated string", R"({"a":"abc)", "unterminated string"},
        {"unterminated array", "[[[[", "unterminated array"},
        {"garbage after", R"({"a":1}x)", "garbage at the end of the document"},
        {"too deep", std::string(100000, '['), "too deeply nested document"},
    };
    for (const auto& c : cases) {
        const JsonText::Parsed parsed = JsonText::parse(c.bytes, Language::English);
        EXPECT_EQ(parsed.error, c.error) << c.name;
        EXPECT_EQ(parsed.value.has_value(), std::string(c.error).empty()) << c.name;
    }
    const auto duplicate = JsonText::parse(R"({"a":1,"a":2})", Language::English);
    ASSERT_TRUE(duplicate.value);
    EXPECT_EQ((*duplicate.value)["a"], 2);
    const auto control = JsonText::parse("{\"a\":\"x\ty\x01\"}", Language::English);
    ASSERT_TRUE(control.value);
    EXPECT_EQ((*control.value)["a"], "x\ty\x01");
    // Depth: as deep as allowed reads, one more is refused, where it starts.
    const std::size_t most = JsonText::maxDepth;
    EXPECT_TRUE(JsonText::parse(std::string(most, '[') + std::string(most, ']'), Language::English).value);
    const auto deeper = JsonText::parse(std::string(most + 1, '[') + std::string(most + 1, ']'), Language::French);
    EXPECT_EQ(deeper.error, "le document est imbriqué trop profondément");
    EXPECT_EQ(deeper.offset, most + 1);
    EXPECT_EQ(JsonText::parse(R"({"a":1e999})", Language::English).offset, 10u);
}
