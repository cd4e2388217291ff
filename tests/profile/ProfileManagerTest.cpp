// Profile switches (stored inverted, surviving a restart), their events, best scores and the
// AppSettings record.
#include "ProfileFixture.h"

#include "data/RecordReader.h"
#include "platform/SqliteStore.h"
#include "profile/AppSettings.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

using Orvane::GameMode;
using Orvane::AppSettings;
using Orvane::ProfileManager;

namespace {

// A switch shows in three places that tests compare: the manager's field, the integer in the store
// and the event. The field and the event carry the real state, the store its inverse, so a stored
// 0 or a missing key means on and 1 means off.
class ProfileManagerTest : public profile_test::ProfileFixture {
protected:
    // Records every switch event as "sound:0", "music:1", ...
    void RecordEvents() {
        // Call this before the manager starts to catch what the start announces, or after it to
        // see only later changes. Restart clears the handlers.
        ProfileManager::OnSoundStatusChangedEvent.Add(this, [this](bool on) { Note("sound", on); });
        ProfileManager::OnMusicStatusChangedEvent.Add(this, [this](bool on) { Note("music", on); });
        ProfileManager::OnVibrationStatusChangedEvent.Add(
            this, [this](bool on) { Note("vibration", on); });
        ProfileManager::OnNotificationStatusChangedEvent.Add(
            this, [this](bool on) { Note("notification", on); });
    }
    void Note(const char* what, bool on) { events.push_back(std::string(what) + (on ? ":1" : ":0")); }
    // The single frame runs the manager's start. A test that supplies its own settings has to
    // spawn the manager itself and assign them before that frame.
    ProfileManager* StartProfile() {
        ProfileManager* p = Spawn<ProfileManager>("Profile");
        Frame();
        return p;
    }
    std::vector<std::string> events;
};

TEST_F(ProfileManagerTest, FreshInstallStartsWithEverythingOnAndRaisesNothing) {
    RecordEvents();
    ProfileManager* p = StartProfile();
    EXPECT_TRUE(p->hasInitialised);
    EXPECT_TRUE(p->IsSoundEnabled());
    EXPECT_TRUE(p->IsMusicEnabled());
    EXPECT_TRUE(p->IsVibrationEnabled());
    EXPECT_TRUE(p->IsNotificationEnabled());
    EXPECT_TRUE(events.empty());
    // Missing keys already read as on, so there is nothing to save until the player changes
    // something.
    EXPECT_EQ(store.size(), 0u) << "starting must not write switches";
}

TEST_F(ProfileManagerTest, StoredSwitchesAreReadInvertedAndOffOnesAnnouncedInOrder) {
    // The values must be in the store before the manager starts, because it reads them at that
    // point.
    store.SetInt("isSoundEnabled", 1);
    store.SetInt("isMusicEnabled", 7);  // any non-zero value means off
    store.SetInt("isVibrationEnabled", 0);
    store.SetInt("isNotificationEnabled", 1);
    RecordEvents();
    ProfileManager* p = StartProfile();
    EXPECT_FALSE(p->isSoundEnabled);
    EXPECT_FALSE(p->isMusicEnabled);
    EXPECT_TRUE(p->isVibrationEnabled);
    EXPECT_FALSE(p->isNotificationEnabled);
    // Vibration is stored as 0, which means on, and is therefore not announced. Only switches that
    // are off raise an event at the start.
    EXPECT_EQ(events, (std::vector<std::string>{"sound:0", "music:0", "notification:0"}));
}

TEST_F(ProfileManagerTest, TogglesStoreTheInvertedValueAndRaiseTheNewState) {
    struct Case {
        const char* key;
        void (ProfileManager::*toggle)();
        bool ProfileManager::*field;
        const char* event;
    };
    const Case cases[] = {
        {"isSoundEnabled", &ProfileManager::ToggleSoundStatus, &ProfileManager::isSoundEnabled,
         "sound"},
        {"isMusicEnabled", &ProfileManager::ToggleMusicStatus, &ProfileManager::isMusicEnabled,
         "music"},
        {"isVibrationEnabled", &ProfileManager::TogglVibrationStatus,
         &ProfileManager::isVibrationEnabled, "vibration"},
        {"isNotificationEnabled", &ProfileManager::ToggleNotificationStatus,
         &ProfileManager::isNotificationEnabled, "notification"},
    };
    // The store is empty, so every switch begins as on. The first toggle gives false, a stored 1
    // and ":0", the second gives true, a stored 0 and ":1".
    ProfileManager* p = StartProfile();
    RecordEvents();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Cleared for each switch, so that the comparison below sees just its own two events.
        events.clear();
        (p->*c.toggle)();
        EXPECT_FALSE(p->*c.field);
        // The fallback of -1 tells a key that was never written from a stored 0.
        EXPECT_EQ(store.GetInt(c.key, -1), 1);
        (p->*c.toggle)();
        EXPECT_TRUE(p->*c.field);
        EXPECT_EQ(store.GetInt(c.key, -1), 0);
        EXPECT_EQ(events, (std::vector<std::string>{std::string(c.event) + ":0",
                                                    std::string(c.event) + ":1"}));
    }
}

TEST_F(ProfileManagerTest, SwitchesSurviveARestartOnAReopenedDatabase) {
    const auto folder = testing_support::MakeTempDir("orvane_profile_");
    ASSERT_FALSE(folder.empty());
    {
        // The database is opened in a block of its own, so it is closed before the second block
        // opens it again and the values must come from disk.
        auto opened = engine::OpenSqliteStore(folder.string());
        ASSERT_TRUE(opened) << opened.error;
        engine::KeyValueStore::SetCurrent(opened.store.get());
        ProfileManager* p = StartProfile();
        p->ToggleSoundStatus();
        p->ToggleMusicStatus();
        p->ToggleMusicStatus();  // back on
        p->TogglVibrationStatus();
        p->SetBestScore(1234, GameMode::Classic);
        // Order matters: the scene with its manager goes first, then the current store is pointed
        // back at the in-memory one, and only then does the block's end destroy the database
        // store. Otherwise the manager or the global pointer could outlive the store they use.
        scene.reset();
        engine::KeyValueStore::SetCurrent(&store);
    }
    // The scene was already ended above, so this mainly opens a new one and clears the static
    // events.
    Restart();
    {
        auto reopened = engine::OpenSqliteStore(folder.string());
        ASSERT_TRUE(reopened) << reopened.error;
        engine::KeyValueStore::SetCurrent(reopened.store.get());
        ProfileManager* p = StartProfile();
        EXPECT_FALSE(p->isSoundEnabled);
        EXPECT_TRUE(p->isMusicEnabled);
        EXPECT_FALSE(p->isVibrationEnabled);
        EXPECT_TRUE(p->isNotificationEnabled);
        EXPECT_EQ(p->GetBestScore(GameMode::Classic), 1234);
        scene.reset();
        engine::KeyValueStore::SetCurrent(&store);
    }
    // Deleted only after both database stores have been closed.
    std::filesystem::remove_all(folder);
}

TEST_F(ProfileManagerTest, DisabledVibrationsForceTheSwitchOffEachStartUntilToggled) {
    AppSettings settings;
    settings.enableVibrations = false;
    RecordEvents();
    // Spawned by hand instead of through StartProfile, because the settings must be assigned
    // before the first frame applies them.
    ProfileManager* p = Spawn<ProfileManager>("Profile");
    p->appSettings = settings;
    Frame();
    EXPECT_FALSE(p->isVibrationEnabled);
    EXPECT_TRUE(events.empty()) << "forcing vibration off raises no event";
    p->TogglVibrationStatus();
    EXPECT_TRUE(p->isVibrationEnabled);
    // The toggle turns the forced-off switch on and stores 0, meaning on. The check after the
    // restart shows that the settings still override this stored value.
    EXPECT_EQ(store.GetInt("isVibrationEnabled", -1), 0);

    Restart();
    p = Spawn<ProfileManager>("Profile");
    // The settings belong to the manager object, which was replaced by the restart, so they have
    // to be assigned again.
    p->appSettings = settings;
    Frame();
    EXPECT_FALSE(p->isVibrationEnabled) << "the record wins again at the next start";
}

TEST_F(ProfileManagerTest, TurnOnMusicSwitchesBothOnMusicFirst) {
    store.SetInt("isSoundEnabled", 1);
    store.SetInt("isMusicEnabled", 1);
    ProfileManager* p = StartProfile();
    // Subscribed after the start, since the two stored off switches would otherwise add "sound:0"
    // and "music:0" to the list.
    RecordEvents();
    p->TurnOnMusic();
    EXPECT_TRUE(p->isSoundEnabled);
    EXPECT_TRUE(p->isMusicEnabled);
    EXPECT_EQ(store.GetInt("isSoundEnabled", -1), 0);
    EXPECT_EQ(store.GetInt("isMusicEnabled", -1), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"music:1", "sound:1"}));
}

TEST_F(ProfileManagerTest, BestScoresUseOneKeyPerModeName) {
    const std::pair<GameMode, const char*> modes[] = {
        {GameMode::Tutorial, "bestScore_Tutorial"}, {GameMode::Classic, "bestScore_Classic"},
        {GameMode::Timed, "bestScore_Timed"},       {GameMode::Blast, "bestScore_Blast"},
        {GameMode::Advance, "bestScore_Advance"},   {GameMode::Level, "bestScore_Level"},
    };
    ProfileManager* p = StartProfile();
    int score = 100;
    for (const auto& [mode, key] : modes) {
        SCOPED_TRACE(key);
        // Zero is the score of a mode without a key. It also shows that modes do not share one:
        // with a common key, Classic would read the 100 just saved for Tutorial.
        EXPECT_EQ(p->GetBestScore(mode), 0);
        p->SetBestScore(score, mode);
        EXPECT_EQ(store.GetInt(key, -1), score);
        EXPECT_EQ(p->GetBestScore(mode), score);
        score += 100;
    }
    p->SetBestScore(5, GameMode::Classic);  // unconditional: the caller decides what is a best
    EXPECT_EQ(p->GetBestScore(GameMode::Classic), 5);
}

TEST_F(ProfileManagerTest, ShippedAppSettingsLoadWithTheirReviewLists) {
    ProfileManager* p = Spawn<ProfileManager>("Profile");
    // No frame has been stepped, so the request itself has to trigger the initialisation that also
    // fills the two review lists.
    const AppSettings& s = p->GetAppSettings();  // lazily initialises before Start
    EXPECT_TRUE(p->hasInitialised);
    EXPECT_FALSE(s.supportEmailAddress.empty());
    EXPECT_FALSE(s.storeURL.empty());
    EXPECT_EQ(p->appLaunchReviewSessions, (std::vector<int>{3, 8, 15, 30}));
    EXPECT_EQ(p->gameOverReviewSessions, (std::vector<int>{5, 12, 25}));
    EXPECT_EQ(s.dailyRewardsSettings.allDayRewards.size(), 7u);
}

TEST_F(ProfileManagerTest, MissingAppSettingsFallBackToDefaultsAndStillReadTheSwitches) {
    const auto empty = std::filesystem::temp_directory_path() / "orvane_profile_no_content";
    std::filesystem::create_directories(empty);
    // The folder holds no settings file. It has to be in place before the manager starts, as the
    // settings are loaded then. TearDown restores the usual root.
    engine::Resources::SetContentRoot(empty.string());
    store.SetInt("isSoundEnabled", 1);
    ProfileManager* p = StartProfile();
    ASSERT_TRUE(p->appSettings.has_value());
    EXPECT_EQ(p->appSettings->defaultCoinAmount, 240);
    // The stored 1 still means off, so missing settings do not cut the start short before the
    // switches are read.
    EXPECT_FALSE(p->isSoundEnabled);
}

TEST(AppSettingsRecord, ReviewCountListsAllowBlanksAndSkipWhatIsNotANumber) {
    struct Case {
        const char* text;
        std::vector<int> values;
        std::vector<std::string> skipped;
    };
    // Blanks around a number are ignored, but the rest must be a whole number that fits in an int.
    // "4.5" is skipped, not cut to 4, and 99999999999 is skipped because it exceeds 2147483647.
    // Skipped pieces are returned as text, an empty one between two commas included.
    const Case cases[] = {
        {"3,8,15", {3, 8, 15}, {}},
        {" 3 , 8 ,\t15 ", {3, 8, 15}, {}},
        {"3,x,15", {3, 15}, {"x"}},
        {"3,,15", {3, 15}, {""}},
        {"4.5,7", {7}, {"4.5"}},
        {"99999999999,2", {2}, {"99999999999"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> skipped;
        EXPECT_EQ(Orvane::ParseSessionList(c.text, &skipped), c.values);
        EXPECT_EQ(skipped, c.skipped);
    }
}

TEST(AppSettingsRecord, ReadingIsStrictAndNamesTheFileAndField) {
    // The record is thrown away, since these checks only ask whether reading throws.
    const auto read = [](const char* text) {
        Orvane::ReadAppSettings(nlohmann::json::parse(text), "settings/AppSettings.json");
    };
    EXPECT_NO_THROW(read(R"({"lifeCost": 60})"));
    // Caught by hand because the message matters as well as the type: it must name both the file
    // and the field.
    try {
        read(R"({"lifeCost": "sixty"})");
        ADD_FAILURE() << "a string cost must be refused";
    } catch (const Orvane::RecordError& e) {
        EXPECT_NE(std::string(e.what()).find("settings/AppSettings.json: lifeCost"), std::string::npos)
            << e.what();
    }
    // An unknown field is an error, so a misspelt "lifeCosts" is refused instead of silently
    // leaving lifeCost at its default.
    EXPECT_THROW(read(R"({"lifeCosts": 60})"), Orvane::RecordError);
    const auto s = Orvane::ReadAppSettings(nlohmann::json::parse(R"({"rescueGameCoinsCost": 40})"),
                                           "x.json");
    // Only this field is given. The rating of 4.5 and the 6 moves below are the defaults that
    // absent fields keep.
    EXPECT_EQ(s.rescueGameCoinsCost, 40);
    EXPECT_FLOAT_EQ(s.minRatingToNavigateToStore, 4.5f);
    EXPECT_EQ(s.watchAdsRewardMoves, 6);
}

}  // namespace
