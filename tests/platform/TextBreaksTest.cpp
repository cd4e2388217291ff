// Where a wrapped line may start, the rule the desktop and the browser wrap by: spaces,
// ideographs and kana, and the Japanese/Chinese punctuation that must stay on its neighbour's
// line. Each case's `marked` shows the line starts as '|'.
#include "platform/TextBreaks.h"

#include <gtest/gtest.h>

namespace {

struct BreakCase {
    const char* what;
    const char* text;
    const char* marked;
};

TEST(TextBreaksTest, LineStartsFollowTheRuleOfEachScript) {
    const BreakCase cases[] = {
        {"empty", "", ""},
        {"after each run of spaces", "one  two three", "one  |two |three"},
        {"leading and trailing spaces", " a ", " |a "},
        {"newlines kept, each paragraph on its own", "ab cd\nef\n\ngh ij", "ab |cd\nef\n\ngh |ij"},
        {"Hangul only at spaces", "안녕 세계", "안녕 |세계"},
        {"ideographs anywhere, a Latin word kept whole", "使用Bomb道具", "使|用|Bomb|道|具"},
        {"a full stop never starts a line", "あいう。えお", "あ|い|う。|え|お"},
        {"Chinese commas and stops stay behind", "你好，世界。再见", "你|好，|世|界。|再|见"},
        {"brackets hold their contents", "他说「好」吧", "他|说|「好」|吧"},
        {"fullwidth brackets too", "（一）二", "（一）|二"},
        {"katakana and the prolonged-sound mark", "カード", "カー|ド"},
        {"small kana never start a line", "ちょっと", "ちょっ|と"},
        {"no-break spaces never break", "63\u00A0600 et 5\u202F!", "63\u00A0600 |et |5\u202F!"},
        {"ideographic space", "日本\u3000語", "日|本\u3000|語"},
        {"ASCII stop after an ideograph", "好.好", "好.|好"},
        {"a combining mark stays on its letter", "あe\u0301", "あ|e\u0301"},
        {"malformed bytes become one replacement each", "a \xFF", "a |\uFFFD"},
    };
    for (const BreakCase& c : cases)
        EXPECT_EQ(engine::MarkLineStarts(c.text, '|'), c.marked) << c.what;
}

}  // namespace
