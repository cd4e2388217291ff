// Kill -9 during play: the real program plays on a real save folder and is killed with SIGKILL at
// random moments, then started again. After every kill the store must open undamaged, every
// stored value must parse, the saved game must be the last save the program reported as done
// (or the one it was finishing), and the game the next start resumes must be that save.
// ORVANE_KILLS sets the number of kills (default 25; scripts/killtest runs the long form).
#include "game/ProgressData.h"
#include "platform/Fnv1a.h"
#include "platform/SqliteStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
constexpr const char* kKey = "gameProgress_Classic";

// When to kill a run: `ms` milliseconds after the program reported `saves` committed saves of
// the game (0: after its start); ms < 0 lets it run to its end.
struct KillAt {
    int saves = 0;
    int ms = -1;
};

// Counts the committed saves (and deletes) of the game a growing log reports, reading each
// part of it once.
class SaveCounter {
public:
    int Count(const std::string& log) {
        for (const std::string& line : {std::string("store: save \"") + kKey + '"',
                                         std::string("store: delete \"") + kKey + '"'}) {
            std::size_t& at = line[7] == 's' ? m_saveAt : m_deleteAt;
            while ((at = log.find(line, at)) != std::string::npos) {
                ++m_count;
                at += line.size();
            }
            // Not found: go on later from where a line cut short may begin.
            at = log.size() >= line.size() ? log.size() - line.size() + 1 : 0;
        }
        return m_count;
    }

private:
    std::size_t m_saveAt = 0, m_deleteAt = 0;
    int m_count = 0;
};

// Runs the program with `args`; returns its stderr. With a kill moment it is killed with
// SIGKILL then (if still running).
std::string RunProgram(const std::vector<std::string>& args, KillAt killAt, std::string* out = nullptr) {
    int errPipe[2], outPipe[2];
    if (pipe(errPipe) != 0 || pipe(outPipe) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(errPipe[1], 2);
        dup2(outPipe[1], 1);
        close(errPipe[0]);
        close(outPipe[0]);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(errPipe[1]);
    close(outPipe[1]);
    // Drain both pipes while the program runs, so it never blocks on a full pipe.
    std::string err, stdoutText;
    for (int fd : {errPipe[0], outPipe[0]}) fcntl(fd, F_SETFL, O_NONBLOCK);
    auto start = std::chrono::steady_clock::now();
    bool counting = killAt.saves > 0;
    SaveCounter saveCounter;
    bool killed = false;
    int status = 0;
    char buf[65536];
    while (true) {
        for (auto [fd, text] : {std::pair{errPipe[0], &err}, std::pair{outPipe[0], &stdoutText}}) {
            ssize_t n;
            while ((n = read(fd, buf, sizeof buf)) > 0) text->append(buf, static_cast<std::size_t>(n));
        }
        if (waitpid(pid, &status, WNOHANG) == pid) break;
        if (counting && saveCounter.Count(err) >= killAt.saves) {
            counting = false;
            start = std::chrono::steady_clock::now();
        }
        if (!killed && !counting && killAt.ms >= 0 &&
            std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(killAt.ms)) {
            kill(pid, SIGKILL);
            killed = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (auto [fd, text] : {std::pair{errPipe[0], &err}, std::pair{outPipe[0], &stdoutText}}) {
        ssize_t n;
        while ((n = read(fd, buf, sizeof buf)) > 0) text->append(buf, static_cast<std::size_t>(n));
        close(fd);
    }
    if (out) *out = stdoutText;
    return err;
}

// The saved-game writes the program reported as committed, in order: a hash, or 0 for a delete.
std::vector<std::uint32_t> ReportedSaves(const std::string& log) {
    std::vector<std::uint32_t> saves;
    static const std::regex line(R"re(store: (save|delete) "gameProgress_Classic"(?: \(\d+ bytes, fnv1a ([0-9a-f]{8})\))?)re");
    for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it)
        saves.push_back((*it)[1] == "save" ? static_cast<std::uint32_t>(std::stoul((*it)[2], nullptr, 16)) : 0);
    return saves;
}

// Every row of the store, each value checked to parse as what its key holds.
struct Stored {
    bool hasGame = false;
    std::string game;
};
Stored ReadAndCheckStore(const fs::path& dir) {
    Stored s;
    auto opened = engine::OpenSqliteStore(dir.string());
    EXPECT_TRUE(opened) << opened.error;
    EXPECT_TRUE(opened.notice.empty()) << opened.notice;  // never damaged
    if (!opened) return s;
    opened.store.reset();  // releases the folder lock for the raw read below
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2((dir / "orvane.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* all = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, typeof(value), value FROM prefs", -1, &all, nullptr);
    while (sqlite3_step(all) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
        EXPECT_TRUE(type == "integer" || type == "text") << key << " holds " << type;
        if (key.rfind("gameProgress_", 0) == 0) {
            const std::string text(reinterpret_cast<const char*>(sqlite3_column_text(all, 2)),
                                   static_cast<std::size_t>(sqlite3_column_bytes(all, 2)));
            std::string why;
            EXPECT_TRUE(Orvane::ProgressData::FromJson(text, &why)) << key << ": " << why;
            if (key == kKey) {
                s.hasGame = true;
                s.game = text;
            }
        }
        EXPECT_EQ(key.find("_corrupt"), std::string::npos) << "a saved game was refused: " << key;
    }
    sqlite3_finalize(all);
    sqlite3_close(db);
    return s;
}

// The board of a saved record as the state prints it ('.' empty, the colour digit otherwise).
std::vector<std::string> BoardOfRecord(const Orvane::ProgressData& p) {
    std::vector<std::string> rows;
    for (const auto& row : p.gridData) {
        std::string line;
        for (const auto& entry : Orvane::SplitSavedRow(row)) {
            const auto cell = Orvane::ParseSavedCell(entry);
            line += cell.isAvailable ? '.' : (cell.spriteTag.size() == 2 ? cell.spriteTag[1] : '#');
        }
        rows.push_back(line);
    }
    return rows;
}

TEST(KillTest, EveryKillLeavesTheLastCompletedSaveAndItResumes) {
    const char* env = std::getenv("ORVANE_KILLS");
    const int kills = env ? std::atoi(env) : 25;
    const fs::path dir = testing_support::MakeTempDir("orvane-kill-");
    ASSERT_FALSE(dir.empty());
    std::mt19937 rng(20261223);
    const fs::path script = dir / "play.scenario";
    int mid = 0;         // kills that hit after at least one save
    int runMs = 1000;    // how long one uninterrupted run takes here
    int runSaves = 1;    // and how many saves it reports
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        // Random drags with the save delay between them; "start" now and then leaves and resumes.
        {
            std::ofstream out(script);
            // Every third run starts a new game: random drags can leave a resumed board where
            // they never place the last piece, and a run without saves tests nothing.
            if (k % 3 == 2) out << "delete " << kKey << "\n";
            out << "start Classic\n";
            for (int i = 0; i < 300; ++i) {
                out << "drag " << rng() % 3 << ' ' << rng() % 8 << ' ' << rng() % 8 << "\nwait "
                    << (rng() % 2 ? "1.05" : "0.4") << "\n";
                if (i % 12 == 11) out << "start Classic\n";
            }
        }
        // Kill moments spread over a whole run, however fast or loaded this machine is at the
        // moment: one in four at a time from the start (start-up and the first save), the rest
        // at a time after a chosen save the program reported, before the next one is due.
        if (k == 0) {
            const auto t0 = std::chrono::steady_clock::now();
            const std::string log = RunProgram({ORVANE_BINARY, "--headless", "--verbose", "--seed", "0",
                                                "--save-dir", (dir / "timing").string(), "--script",
                                                script.string()},
                                               {});
            runMs = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now() - t0)
                                         .count());
            runSaves = std::max(1, static_cast<int>(ReportedSaves(log).size()));
        }
        KillAt at;
        if (rng() % 4 == 0) {
            at.ms = 20 + static_cast<int>(rng() % static_cast<unsigned>(std::max(runMs, 100)));
        } else {
            at.saves = 1 + static_cast<int>(rng() % static_cast<unsigned>(runSaves));
            at.ms = static_cast<int>(rng() % static_cast<unsigned>(std::max(runMs / runSaves, 20)));
        }
        const std::string log = RunProgram({ORVANE_BINARY, "--headless", "--verbose", "--seed", std::to_string(k),
                                     "--save-dir", (dir / "save").string(), "--script", script.string()},
                                    at);
        const auto saves = ReportedSaves(log);
        const Stored now = ReadAndCheckStore(dir / "save");
        const std::uint32_t stored = now.hasGame ? engine::Fnv1a32(now.game) : 0;
        if (!saves.empty()) {
            ++mid;
            const std::set<std::uint32_t> earlier(saves.begin(), saves.end() - 1);
            // The last reported save, or a newer one the kill interrupted before it was reported;
            // never an older one (a lost save).
            const bool last = stored == saves.back();
            const bool newer = !earlier.count(stored) || (stored == 0 && saves.back() != 0);
            EXPECT_TRUE(last || newer) << "stored " << stored << ", last reported " << saves.back();
        }

        // The next start resumes exactly the stored game.
        if (now.hasGame) {
            const auto record = Orvane::ProgressData::FromJson(now.game);
            ASSERT_TRUE(record);
            std::ofstream(script) << "start Classic\nstate\n";
            std::string stateText;
            RunProgram({ORVANE_BINARY, "--headless", "--seed", "1", "--save-dir", (dir / "save").string(),
                 "--script", script.string()},
                {}, &stateText);
            const auto state = nlohmann::json::parse(stateText, nullptr, false);
            ASSERT_TRUE(state.is_object()) << stateText;
            EXPECT_EQ(state["score"], record->score);
            EXPECT_EQ(state["board"].get<std::vector<std::string>>(), BoardOfRecord(*record));
        }
    }
    std::printf("kills: %d, after at least one save: %d\n", kills, mid);
    EXPECT_GT(mid, kills / 4);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
