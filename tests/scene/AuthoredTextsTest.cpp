// The English a screen is built with is the English file's wording: a player who never changes
// the language reads the authored texts, one who picks English from the list reads the file's,
// and the two must not differ ("Next level" on one, "Next Level" on the other).
#include "GameSceneFixture.h"

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "profile/LanguageFile.h"
#include "profile/LocalizedText.h"

#include <string>
#include <unordered_map>

namespace scene_test {
namespace {

using namespace Orvane;

class AuthoredTexts : public GameSceneFixture<1> {};

TEST_F(AuthoredTexts, MatchTheEnglishFile) {
    const Localization::LanguageFile file = Localization::LoadLanguageFile("lang/English.xml");
    ASSERT_TRUE(file.parsed);
    const std::unordered_map<std::string, std::string> table = file.Table();
    int compared = 0;
    for (Localization::LocalizedText* tagged : scene->FindObjectsOfType<Localization::LocalizedText>(true)) {
        const engine::Text* text = tagged->thisText;
        if (!text || tagged->txtTag.empty()) continue;
        const auto found = table.find(tagged->txtTag);
        if (found == table.end()) continue;  // the language check reports missing tags
        ++compared;
        EXPECT_EQ(text->text(), found->second)
            << tagged->gameObject()->name << " (" << tagged->txtTag << ")";
    }
    EXPECT_GT(compared, 50);
}

}  // namespace
}  // namespace scene_test
