/*
 * Checks how script text becomes numbered lines of words. Blank and comment lines yield no entry
 * but still count, so that later errors can name the line the writer sees. Quotes keep blanks,
 * hashes and empty words together, and text that cannot be split is reported with its line number.
 */
#include "ScriptParser.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Words = std::vector<std::string>;

TEST(ScriptParserTest, SplitsCommandsAndSkipsBlankAndCommentLines) {
    // Mixes line endings, tabs and leading blanks, and leaves out the final newline: the last
    // command must still be found, and no "\r" may remain in a word.
    ParsedScript script = parseScript("# set up\n"
                                      "\n"
                                      "frames 10\r\n"
                                      "   tap  100\t200   # the play button\n"
                                      "expect scene == MenuScene#no blank before the comment\n"
                                      "   \n"
                                      "dump out.json");
    ASSERT_TRUE(script.ok()) << script.error;
    ASSERT_EQ(script.lines.size(), 4u);
    // The comment and the blank line above it have used up numbers 1 and 2.
    EXPECT_EQ(script.lines[0].number, 3);
    EXPECT_EQ(script.lines[0].words, (Words{"frames", "10"}));
    EXPECT_EQ(script.lines[1].number, 4);
    EXPECT_EQ(script.lines[1].words, (Words{"tap", "100", "200"}));
    // Outside quotes a hash begins a comment even when it touches the word before it.
    EXPECT_EQ(script.lines[2].words, (Words{"expect", "scene", "==", "MenuScene"}));
    EXPECT_EQ(script.lines[3].number, 7);
    EXPECT_EQ(script.lines[3].words, (Words{"dump", "out.json"}));
}

TEST(ScriptParserTest, QuotedWordsKeepBlanksHashesAndEscapes) {
    // Raw strings keep backslashes as they are, so the line breaks have to come from separate
    // ordinary literals.
    ParsedScript script = parseScript(R"(dump "my folder/state #1.json")" "\n"
                                      R"(expect title == "say \"hi\" \\ bye" # done)" "\n"
                                      R"(expect name == "")");
    ASSERT_TRUE(script.ok()) << script.error;
    ASSERT_EQ(script.lines.size(), 3u);
    EXPECT_EQ(script.lines[0].words, (Words{"dump", "my folder/state #1.json"}));
    EXPECT_EQ(script.lines[1].words, (Words{"expect", "title", "==", R"(say "hi" \ bye)"}));
    // An empty pair of quotes is still a word. Dropping it would leave expect with one argument
    // too few.
    EXPECT_EQ(script.lines[2].words, (Words{"expect", "name", "==", ""}));
}

TEST(ScriptParserTest, ReportsTheFirstLineThatCannotBeRead) {
    struct Case {
        const char* text;
        int line;
    };
    for (const Case& c : {Case{"frames 1\ndump \"unclosed\nframes 2", 2}, Case{"frames 1\n\n\"a\"b", 3},
                          Case{"\"", 1}}) {
        ParsedScript script = parseScript(c.text);
        EXPECT_FALSE(script.ok()) << c.text;
        EXPECT_EQ(script.errorLine, c.line) << c.text;
        EXPECT_FALSE(script.error.empty());
    }
}

TEST(ScriptParserTest, EmptyTextHasNoCommands) {
    for (const char* text : {"", "\n\n", "# only a comment"}) {
        ParsedScript script = parseScript(text);
        EXPECT_TRUE(script.ok());
        EXPECT_TRUE(script.lines.empty());
    }
}

TEST(ScriptParserTest, AByteOrderMarkAtTheStartIsSkipped) {
    // The literals are split so that the "f" of "frames" is not read as another digit of the hex
    // escape.
    ParsedScript script = parseScript("\xEF\xBB\xBF" "frames 10\n\xEF\xBB\xBF" "frames 2");
    ASSERT_TRUE(script.ok()) << script.error;
    ASSERT_EQ(script.lines.size(), 2u);
    EXPECT_EQ(script.lines[0].number, 1);
    EXPECT_EQ(script.lines[0].words, (Words{"frames", "10"}));
    // Only the file's first bytes can be a mark; elsewhere they are part of a word.
    EXPECT_EQ(script.lines[1].words, (Words{"\xEF\xBB\xBF" "frames", "2"}));
}
