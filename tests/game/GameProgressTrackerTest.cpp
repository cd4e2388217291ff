// Saved progress: the stored JSON record, resuming a game, bad stored texts, saving after a
// rescue, and durability through the SQLite store across a reopen.
#include "EndlessFixture.h"
#include "data/ColourTags.h"
#include "level/Bomb.h"
#include "platform/SqliteStore.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>

#include <unistd.h>

namespace {

using namespace Orvane;
using endless_support::EndlessFixture;

// The text is compared as a whole, so the order of members, the absence of spaces and the form of
// numbers (90.0 for a rotation, 7 for a counter) are all part of the stored format.
TEST(ProgressRecord, WritesTheMembersInOrderAndReadsBack) {
    ProgressData p;
    p.gridData = {"True-E,False-b3", "False-b1,True-E"};
    // An empty name stands for a tray slot without a piece, which keeps the later slots at their
    // index.
    p.currentShapesInfo = {ShapeInfo(false, "Z", 90), ShapeInfo(false, "", 0)};
    p.allBombInfo = {BombInfo(1, 0, 7)};
    p.score = 1250;
    p.totalLinesCompleted = 3;
    p.rescueDone = true;
    p.remainingTimer = 37;
    p.totalShapesPlaced = 12;
    EXPECT_EQ(p.ToJson(),
              R"({"gridData":["True-E,False-b3","False-b1,True-E"],"currentShapesInfo":[)"
              R"({"isAdvanceShape":false,"shapeName":"Z","shapeRotation":90.0},)"
              R"({"isAdvanceShape":false,"shapeName":"","shapeRotation":0.0}],)"
              R"("allBombInfo":[{"rowId":1,"columnId":0,"remainCounter":7}],"score":1250,)"
              R"("totalLinesCompleted":3,"rescueDone":true,"remainingTimer":37,)"
              R"("totalShapesPlaced":12})");
    // The comparison covers the whole record, so a member that is written but not read back would
    // show here.
    EXPECT_EQ(ProgressData::FromJson(p.ToJson()), p);
}

TEST(ProgressRecord, ReadsOnlyWellFormedRecords) {
    // The bombs are the one member left out, and a record without them has to read as one with no
    // bombs.
    const std::string good =
        R"({"gridData":["True-E"],"currentShapesInfo":[],"score":5,"totalLinesCompleted":0,)"
        R"("rescueDone":false,"remainingTimer":0,"totalShapesPlaced":1})";
    const auto withoutBombs = ProgressData::FromJson(good);
    ASSERT_TRUE(withoutBombs.has_value());
    EXPECT_TRUE(withoutBombs->allBombInfo.empty());
    EXPECT_EQ(withoutBombs->score, 5);
    // The full records below each break one rule. Types are not converted: "5" is no score and 1
    // is no bool. 99999999999 is a valid JSON number but too large for a 32-bit int, and 1e300
    // fits a double but not a float; both are refused rather than cut down.
    const char* bad[] = {
        "",
        "not json",
        "[]",
        R"({"gridData":["True-E"]})",
        R"({"gridData":"True-E","currentShapesInfo":[],"score":5,"totalLinesCompleted":0,"rescueDone":false,"remainingTimer":0,"totalShapesPlaced":1})",
        R"({"gridData":[],"currentShapesInfo":[],"score":"5","totalLinesCompleted":0,"rescueDone":false,"remainingTimer":0,"totalShapesPlaced":1})",
        R"({"gridData":[],"currentShapesInfo":[{"shapeName":"Z"}],"score":5,"totalLinesCompleted":0,"rescueDone":false,"remainingTimer":0,"totalShapesPlaced":1})",
        R"({"gridData":[],"currentShapesInfo":[],"score":5,"totalLinesCompleted":0,"rescueDone":1,"remainingTimer":0,"totalShapesPlaced":1})",
        R"({"gridData":[],"currentShapesInfo":[],"score":99999999999,"totalLinesCompleted":0,"rescueDone":false,"remainingTimer":0,"totalShapesPlaced":1})",
        // An unsigned 64-bit counter must not wrap to -1, a number beyond double to anything.
        R"({"gridData":[],"currentShapesInfo":[],"score":18446744073709551615,"totalLinesCompleted":0,"rescueDone":false,"remainingTimer":0,"totalShapesPlaced":1})",
        R"({"gridData":[],"currentShapesInfo":[],"score":1e400,"totalLinesCompleted":0,"rescueDone":false,"remainingTimer":0,"totalShapesPlaced":1})",
        R"({"gridData":[],"currentShapesInfo":[{"isAdvanceShape":false,"shapeName":"Z","shapeRotation":1e300}],"score":5,"totalLinesCompleted":0,"rescueDone":false,"remainingTimer":0,"totalShapesPlaced":1})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // A refusal must also say why, so an empty reason fails the case.
        std::string why;
        EXPECT_FALSE(ProgressData::FromJson(text, &why).has_value());
        EXPECT_FALSE(why.empty());
    }
    // Nesting that would overflow the stack when the value is copied or printed.
    std::string deep =
        R"({"gridData":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    std::string why;
    EXPECT_FALSE(ProgressData::FromJson(deep, &why).has_value());
    // This text lacks the other members too and would be refused for that alone, so the reason is
    // searched to make sure that the depth stopped it.
    EXPECT_NE(why.find("nested"), std::string::npos) << why;
    // The word before the dash is read without regard to case here, and one that is not understood
    // counts as an occupied cell. The text after the dash is the colour tag.
    EXPECT_TRUE(ParseSavedCell("true-b3").isAvailable);
    EXPECT_FALSE(ParseSavedCell("False-b3").isAvailable);
    EXPECT_FALSE(ParseSavedCell("maybe-b3").isAvailable);
    EXPECT_EQ(ParseSavedCell("False-b3").spriteTag, "b3");
}

// The in-memory store outlives a reset of the screen, so a second Start within a test finds what
// the first game saved. A drop is saved one second later, which is why the tests let 1.1 s pass
// before they read the store.
class SavedProgress : public EndlessFixture {
protected:
    // Drops the tray piece of `slot` at its first fitting spot.
    void PlaceSomewhere(int slot) {
        BlockShape* s = Piece(slot);
        ASSERT_NE(s, nullptr);
        // The search runs on the board as it is at this moment and yields the cell for the piece's
        // first block, which is the cell DragTo expects.
        const auto spot =
            FirstFit(BlockShapePlacementChecker::BoardMaskOf(*gamePlay, false), s->CurrentMask());
        ASSERT_TRUE(spot.has_value());
        DragTo(slot, spot->row, spot->column);
    }
    std::vector<std::string> BoardRows() const {
        // One text per row, with '.' for a free cell and 'X' for a taken one. Colours are left
        // out, so equal rows mean equal occupancy only.
        std::vector<std::string> rows;
        for (const auto& row : gamePlay->allRows) {
            std::string line;
            for (const Block* b : row) line += b->isAvailable ? '.' : 'X';
            rows.push_back(line);
        }
        return rows;
    }
    // Leaving to the home screen keeps the saved game; the next start of the mode resumes it.
    void LeaveAndStartAgain(GameMode mode) {
        ui->ResetGame();
        Frame();
        Start(mode);
    }
};

TEST_F(SavedProgress, ClassicResumesBoardTrayScoreAndPlacementCount) {
    Start(GameMode::Classic);
    PlaceSomewhere(0);
    EXPECT_FALSE(store.HasKey("gameProgress_Classic"));  // written 1 s after the drop
    Seconds(1.1);
    ASSERT_TRUE(store.HasKey("gameProgress_Classic"));
    // The snapshot is taken after the save has run, so it shows the same state as the record.
    const auto rows = BoardRows();
    const auto shapes = tray->GetCurrentShapesInfo();
    const int savedScore = score->GetScore();
    ASSERT_GT(savedScore, 0);

    LeaveAndStartAgain(GameMode::Classic);
    // Without this a fresh game could be mistaken for a resumed one; the record is present only if
    // the stored game was read.
    ASSERT_TRUE(ui->progressData.has_value());
    EXPECT_EQ(BoardRows(), rows);
    EXPECT_EQ(tray->GetCurrentShapesInfo(), shapes);
    EXPECT_EQ(score->GetScore(), savedScore);
    EXPECT_EQ(score->txtScore->text(), ScoreManager::FormatN0(savedScore));
    EXPECT_EQ(tray->totalShapesPlaced, 1);
    // Restored pieces wear their templates' colours.
    for (int i = 0; i < 3; ++i) {
        if (!Piece(i)) continue;
        // The record keeps a piece's name and rotation but no colour, so the colour has to come
        // from the template again.
        EXPECT_EQ(Piece(i)->spriteTag, templates.Find(Piece(i)->TemplateName())->spriteTag);
    }
    // The game goes on from there and the score counts up from the saved one.
    PlaceSomewhere(Piece(0) ? 0 : (Piece(1) ? 1 : 2));
    // Strictly more is demanded, so a drop that completes no line must score as well.
    EXPECT_GT(score->GetScore(), savedScore);
}

TEST_F(SavedProgress, AGameSavedWithAnEmptyTrayComesBackWithFreshPieces) {
    Start(GameMode::Classic);
    PlaceSomewhere(0);
    Seconds(1.1);
    ASSERT_TRUE(store.HasKey("gameProgress_Classic"));
    // The save fired between the third drop and the refill: no piece in the stored tray.
    auto saved = nlohmann::json::parse(store.GetString("gameProgress_Classic"));
    // Editing the stored text gives the state between the last drop and the refill without having
    // to hit that moment. The board part is untouched, so the rows read below still hold.
    for (auto& shape : saved["currentShapesInfo"]) shape["shapeName"] = "";
    store.SetString("gameProgress_Classic", saved.dump());
    const auto rows = BoardRows();

    LeaveAndStartAgain(GameMode::Classic);
    ASSERT_TRUE(ui->progressData.has_value());
    EXPECT_EQ(BoardRows(), rows);
    // A tray restored as stored would leave nothing to play and nothing to trigger a refill, so
    // all three slots must be dealt anew.
    int pieces = 0;
    for (int i = 0; i < 3; ++i) pieces += Piece(i) ? 1 : 0;
    EXPECT_EQ(pieces, 3);
}

TEST_F(SavedProgress, TimedResumesItsSecondsClampedToTheInitialTime) {
    Start(GameMode::Timed);
    PlaceSomewhere(0);
    // The timer is stopped first, or the wait for the save would run the 37 seconds down before
    // they are written.
    bar->PauseTimer();
    bar->remainingTime = 37;
    Seconds(1.05);
    struct Case {
        // The smaller of the saved and the initial time wins: 37 stays under a limit of 60 but
        // becomes 30 under a limit of 30.
        int initialTime, expected;
    } cases[] = {{60, 37}, {30, 30}};
    const std::string saved = store.GetString("gameProgress_Timed");
    ASSERT_FALSE(saved.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.initialTime);
        // The same text is put back for each case, so the second does not depend on what the first
        // run left in the store.
        store.SetString("gameProgress_Timed", saved);
        settings.initialTime = c.initialTime;
        ui->ResetGame();
        // The mode is started directly because the fixture's Start lets a second pass, which would
        // already have taken time off the value under test.
        ui->StartGamePlay(GameMode::Timed);
        EXPECT_EQ(bar->GetRemainingTimer(), c.expected);
    }
}

TEST_F(SavedProgress, BlastSavesItsBombsAndOtherModesWriteNone) {
    Start(GameMode::Blast);
    PlaceSomewhere(0);
    // Takes the first occupied cell in reading order; the test on cell inside the loops keeps
    // later ones from replacing it.
    Block* cell = nullptr;
    for (const auto& row : gamePlay->allRows)
        for (Block* b : row)
            if (!cell && !b->isAvailable) cell = b;
    ASSERT_NE(cell, nullptr);
    // The bomb is set after the drop but before its delayed save, so that save must contain it. No
    // further drop follows, so the counter is stored as 6.
    cell->PlaceBomb(6);
    Seconds(1.1);
    auto saved = ProgressData::FromJson(store.GetString("gameProgress_Blast"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->allBombInfo, std::vector<BombInfo>{BombInfo(cell->RowId, cell->ColumnId, 6)});
    // The position is kept instead of the pointer, since the cell is looked up afresh on the board
    // after the restart.
    const int row = cell->RowId, column = cell->ColumnId;
    LeaveAndStartAgain(GameMode::Blast);
    EXPECT_TRUE(Cell(row, column)->hasTimeBomb);
    ASSERT_TRUE(Cell(row, column)->thisTimeBomb);
    EXPECT_EQ(Cell(row, column)->thisTimeBomb->remainingCounter, 6);

    Start(GameMode::Classic);
    Cell(0, 0)->hasTimeBomb = true;  // even a bomb on the board is not written outside Blast
    PlaceSomewhere(0);
    Seconds(1.1);
    saved = ProgressData::FromJson(store.GetString("gameProgress_Classic"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->allBombInfo.empty());
}

TEST_F(SavedProgress, AModeThatDoesNotSaveNeverWrites) {
    settings.classicModeSettings.saveProgress = false;
    Start(GameMode::Classic);
    PlaceSomewhere(0);
    Seconds(1.1);
    EXPECT_FALSE(store.HasKey("gameProgress_Classic"));
    // Plays are counted even when the mode keeps no progress.
    EXPECT_EQ(store.GetInt("gameModePlayedCount_Classic"), 1);
}

// A flaw in one part of a stored game costs only that part: the rest of the game comes back.
TEST_F(SavedProgress, AFlawedStoredGameRestoresWhatItCan) {
    // Taken from the settings so that the name is one the game knows, whatever the content
    // defines.
    const std::string piece = settings.standardBlockShapesInfo.front().blockShape;
    // An 8 x 8 Classic board with blocks at (0, 0) and (2, 3), and one known piece in slot 0.
    auto base = [&] {
        // Each call builds a new record, so the flaw of one case cannot leak into the next.
        ProgressData p;
        for (int r = 0; r < 8; ++r) {
            std::string row;
            for (int c = 0; c < 8; ++c) {
                if (c > 0) row += ',';
                // The condition as a whole picks the text. Row 2 becomes three free entries,
                // "False-b3" for column 3, and four free entries.
                row += (r == 0 && c == 0) || (r == 2 && c == 3) ? "False-b3" : "True-E";
            }
            p.gridData.push_back(row);
        }
        p.currentShapesInfo = {ShapeInfo(false, piece, 0), ShapeInfo(false, "", 0),
                               ShapeInfo(false, "", 0)};
        p.score = 40;
        p.totalShapesPlaced = 2;
        return p;
    };
    const std::vector<std::string> board = {"X.......", "........", "...X....", "........",
                                            "........", "........", "........", "........"};
    // Each case changes one thing in the sound record and names the rows expected back. The score
    // defaults to the 40 stored in that record, so only the case that spoils the score has to
    // state another.
    struct Case {
        const char* name;
        std::function<void(ProgressData&)> flaw;
        std::vector<std::string> board;
        bool pieceInSlot0 = true;
        int score = 40;
    } cases[] = {
        {"unknown piece in slot 1",
         [](ProgressData& p) { p.currentShapesInfo[1].shapeName = "Hexagon"; }, board},
        {"the only piece unknown: a fresh tray",
         [](ProgressData& p) { p.currentShapesInfo[0].shapeName = "Hexagon"; }, board},
        {"a row beyond the board", [](ProgressData& p) { p.gridData.push_back(p.gridData[0]); },
         board},
        {"rows missing",
         [](ProgressData& p) { p.gridData.resize(1); },
         {"X.......", "........", "........", "........", "........", "........", "........",
          "........"}},
        {"an entry without a dash",
         [](ProgressData& p) {
             // The second entry has no dash and comes back as a free cell although it says False,
             // while the entries around it keep their columns.
             p.gridData[0] = "False-b3,False,True-E,True-E,True-E,True-E,True-E,True-E";
         },
         board},
        {"cells beyond the row", [](ProgressData& p) { p.gridData[2] += ",False-b1,False-b1"; },
         board},
        {"a block of unknown colour",
         [](ProgressData& p) {
             // The block itself must survive with an unknown tag; only its colour is replaced,
             // which the loop below checks on cell (2, 3).
             p.gridData[2] = "True-E,True-E,True-E,False-zz,True-E,True-E,True-E,True-E";
         },
         board},
        {"a skewed rotation", [](ProgressData& p) { p.currentShapesInfo[0].shapeRotation = 45; },
         board},
        {"a bomb off the board", [](ProgressData& p) { p.allBombInfo.emplace_back(9, 9, 3); },
         board},
        {"a negative bomb counter", [](ProgressData& p) { p.allBombInfo.emplace_back(0, 0, -1); },
         board},
        {"a negative score", [](ProgressData& p) { p.score = -5; }, board, true, 0},
    };
    Start(GameMode::Classic);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressData p = base();
        c.flaw(p);
        store.SetString("gameProgress_Classic", p.ToJson());
        LeaveAndStartAgain(GameMode::Classic);
        ASSERT_TRUE(ui->progressData.has_value());
        EXPECT_EQ(BoardRows(), c.board);
        EXPECT_EQ(score->GetScore(), c.score);
        // The count of placed pieces is sound in every case, so no flaw elsewhere may reset it.
        EXPECT_EQ(tray->totalShapesPlaced, 2);
        ASSERT_NE(Piece(0), nullptr);
        // The spoiled record tells which tray to expect. If slot 0 still names the known piece,
        // that piece returns and slot 1 stays empty, even where slot 1 named an unknown one. If
        // not, no usable piece is left and a new tray is dealt.
        const bool freshTray = p.currentShapesInfo[0].shapeName != piece;
        if (!freshTray) {
            EXPECT_EQ(Piece(0)->TemplateName(), piece);
            EXPECT_EQ(Piece(1), nullptr);
            // A rotation must be a whole number of quarter turns after loading: the stored 45
            // would give 0.5 here and fail.
            const float turns = Piece(0)->GetRotation() / 90.0f;
            EXPECT_FLOAT_EQ(turns, std::round(turns));
        }
        if (!Cell(2, 3)->isAvailable) {  // an unknown colour shows a known one
            EXPECT_TRUE(IsColourTag(Cell(2, 3)->assignedSpriteTag));
        }
        // Neither spoiled bomb may appear. Cell (0, 0) is on the board and holds a block, so there
        // the negative counter is the only thing wrong.
        EXPECT_TRUE(gamePlay->GetAllBombInfo().empty());
        // A record that can be read in part is not set aside; that is kept for values that cannot
        // be read at all.
        EXPECT_FALSE(store.HasKey("gameProgress_Classic_corrupt"));
    }
}

// Only a stored value that does not read as a record at all is given up, and it is kept as it
// was stored, whatever its kind.
TEST_F(SavedProgress, AnUnreadableStoredGameStartsFreshAndIsKeptForDiagnosis) {
    // Writing and checking are functions because the stored values differ in kind. Inside the
    // lambdas the name store means the fixture's key-value store, not this member.
    struct Case {
        const char* name;
        std::function<void()> store;
        std::function<void()> expectKept;
    } cases[] = {
        {"not JSON", [&] { store.SetString("gameProgress_Classic", "{\"gridData\": [\"True-E"); },
         [&] {
             EXPECT_EQ(store.GetString("gameProgress_Classic_corrupt"), "{\"gridData\": [\"True-E");
         }},
        {"not a record", [&] { store.SetString("gameProgress_Classic", "[1,2,3]"); },
         [&] { EXPECT_EQ(store.GetString("gameProgress_Classic_corrupt"), "[1,2,3]"); }},
        {"an int", [&] { store.SetInt("gameProgress_Classic", 42); },
         [&] { EXPECT_EQ(store.GetInt("gameProgress_Classic_corrupt"), 42); }},
    };
    Start(GameMode::Classic);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed first, so that the check at the end sees the value kept for this case and not
        // the one before it.
        store.DeleteKey("gameProgress_Classic_corrupt");
        c.store();
        LeaveAndStartAgain(GameMode::Classic);
        EXPECT_FALSE(ui->progressData.has_value());
        EXPECT_EQ(PlacedCount(), 0);
        EXPECT_EQ(score->GetScore(), 0);
        EXPECT_NE(Piece(0), nullptr);  // a fresh tray was dealt
        // The value has been moved, not copied, so the next start does not meet it again. No piece
        // has been dropped yet, so no new save has taken its place.
        EXPECT_FALSE(store.HasKey("gameProgress_Classic"));
        c.expectKept();
    }
}

TEST_F(SavedProgress, CountersResumedAtTheIntegerLimitStayThere) {
    Start(GameMode::Classic);
    PlaceSomewhere(0);
    Seconds(1.1);
    // A real save serves as the base, so board and tray are valid and only the counters are out of
    // the ordinary.
    auto atLimit = *ProgressData::FromJson(store.GetString("gameProgress_Classic"));
    atLimit.score = std::numeric_limits<int>::max();
    atLimit.totalShapesPlaced = std::numeric_limits<int>::max();
    atLimit.totalLinesCompleted = std::numeric_limits<int>::max();
    store.SetString("gameProgress_Classic", atLimit.ToJson());
    LeaveAndStartAgain(GameMode::Classic);
    ASSERT_TRUE(ui->progressData.has_value());
    // The first drop emptied a slot, so the first filled one is looked for. The search stops at 2
    // without testing it, and PlaceSomewhere fails the test if that slot is empty too.
    int slot = 0;
    while (slot < 2 && !Piece(slot)) ++slot;
    PlaceSomewhere(slot);
    Seconds(1.1);
    // The drop adds points to the largest int. A plain addition would overflow, which is undefined
    // for signed numbers, so the sum has to stop at the limit.
    EXPECT_EQ(score->GetScore(), std::numeric_limits<int>::max());
    const auto saved = ProgressData::FromJson(store.GetString("gameProgress_Classic"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->score, std::numeric_limits<int>::max());
    EXPECT_EQ(saved->totalShapesPlaced, std::numeric_limits<int>::max());
}

TEST_F(SavedProgress, ARescuedGameGoesOnBeingSavedAndResumesWithItsRescueUsed) {
    store.SetInt("firstFailClassicMode", 1);
    settings.classicModeSettings.boardSize = BoardSize::BoardSize_5X5;
    Start(GameMode::Classic);
    // A real drop first, so that a save exists and its removal during the rescue offer can be
    // seen.
    PlaceSomewhere(0);
    Seconds(1.1);
    // FillAllBut only fills and never frees a cell, so the board is emptied first; otherwise the
    // first piece might still cover one of the two corners meant to be free.
    for (const auto& row : gamePlay->allRows)
        for (Block* b : row)
            if (!b->isAvailable) b->Clear();
    FillAllBut({{0, 0}, {4, 4}});
    PutPiece(0, "Square_4_Block");
    EmptySlot(1);
    EmptySlot(2);
    tray->CheckAllShapesCanbePlaced();
    Seconds(1.6);
    ASSERT_TRUE(ui->links().IsShown("RescueGame"));
    EXPECT_FALSE(store.HasKey("gameProgress_Classic"));  // dropped while the offer stands
    ui->OnRescueSuccessful();
    // Long enough for the single blocks to be dealt and the game to be saved again. No piece is
    // dropped in between, so the rescue itself must lead to this save.
    Seconds(2.1);
    auto saved = ProgressData::FromJson(store.GetString("gameProgress_Classic"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->rescueDone);
    // Later placements keep saving.
    Seconds(1.0);
    DragTo(0, 0, 0);
    // The first drop and this one make 2; cells filled directly by the test are not moves.
    ASSERT_EQ(gamePlay->NumberOfMoves(), 2);
    Seconds(1.1);
    saved = ProgressData::FromJson(store.GetString("gameProgress_Classic"));
    ASSERT_TRUE(saved.has_value());
    // The pieces dealt by the rescue do not count as placed, only the two drops do.
    EXPECT_EQ(saved->totalShapesPlaced, 2);
    LeaveAndStartAgain(GameMode::Classic);
    // Were the flag lost on the way, leaving and coming back would earn a second rescue.
    EXPECT_TRUE(ui->rescueDone);
    EXPECT_FALSE(ui->CanRescueGame());
}

TEST_F(SavedProgress, GameOverDeletesTheSaveAndALateSaveWritesNothing) {
    Start(GameMode::Classic);
    PlaceSomewhere(0);
    ui->OnGameOver();  // before the save of that drop runs
    // Passes the moment at which the save of that drop was due. Written then, it would let a
    // finished game be resumed.
    Seconds(1.1);
    EXPECT_FALSE(store.HasKey("gameProgress_Classic"));
}

TEST_F(SavedProgress, CountersOfPlaysAndLevelAttempts) {
    Start(GameMode::Classic);
    Start(GameMode::Classic);
    // Two starts without a single drop count as two plays, so the counter moves at the start of a
    // game and not at its end.
    EXPECT_EQ(tracker->GetGameModePlayedCount(GameMode::Classic), 2);
    EXPECT_EQ(tracker->GetGameModePlayedCount(GameMode::Timed), 0);
    // The level number is part of the key, so each level has its own count.
    tracker->UpdateFreqToWinLevel(12);
    tracker->UpdateFreqToWinLevel(12);
    EXPECT_EQ(store.GetInt("freqToWinLevel12"), 2);
    tracker->ResetFreqToWinLevel(12);
    EXPECT_EQ(tracker->GetFreqToWinLevel(12), 0);
}

// A save is on disk when the write returns: reopening the folder with a fresh store (as the
// next run would) finds the game of the last completed save, so a kill right after a placement
// loses at most that placement.
class DurableProgress : public EndlessFixture {
protected:
    // Leftovers under the same process number are removed before anything is opened. The base
    // SetUp installs its in-memory store, so the store on disk has to take its place afterwards.
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("orvane-progress-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        EndlessFixture::SetUp();
        Reopen();
    }
    // The base goes first, because it destroys the scene and unsets the current store while the
    // disk store still exists. The store is then closed before its folder is deleted.
    void TearDown() override {
        EndlessFixture::TearDown();
        disk.reset();
        std::filesystem::remove_all(folder);
    }
    void Reopen() {
        // The current store is unset before the old one is destroyed, so it never points at a dead
        // object. The old one is closed before the folder is opened again, so whatever is found
        // afterwards was read from disk.
        engine::KeyValueStore::SetCurrent(nullptr);
        disk.reset();
        auto opened = engine::OpenSqliteStore(folder.string());
        ASSERT_TRUE(opened) << opened.error;
        disk = std::move(opened.store);
        engine::KeyValueStore::SetCurrent(disk.get());
    }
    // A new program run: a fresh scene on the same save folder.
    void Restart() {
        // The scene goes while its store is still open. BuildScreen then sets the fixture's
        // pointers to the new objects; pointers to pieces or cells taken earlier must not be used
        // after this.
        scene.reset();
        Reopen();
        scene = std::make_unique<engine::Scene>("LimitedMoves");
        BuildScreen();
    }
    std::filesystem::path folder;
    std::unique_ptr<engine::SqliteStore> disk;
};

TEST_F(DurableProgress, AKillRightAfterAPlacementLosesAtMostThatPlacement) {
    Start(GameMode::Classic);
    // Drops the first piece that fits, skipping empty slots, so it can be called again after slot
    // 0 has been used. The lambda returns nothing because FAIL leaves through a plain return.
    auto place = [&] {
        for (int slot = 0; slot < 3; ++slot) {
            BlockShape* s = Piece(slot);
            if (!s) continue;
            const auto spot = FirstFit(BlockShapePlacementChecker::BoardMaskOf(*gamePlay, false),
                                       s->CurrentMask());
            if (!spot) continue;
            DragTo(slot, spot->row, spot->column);
            return;
        }
        FAIL() << "nothing fits";
    };
    place();
    Seconds(1.1);  // saved
    // Taken between the two drops, so it holds the state the restart has to bring back.
    std::vector<std::string> afterFirst;
    for (const auto& row : gamePlay->allRows) {
        std::string line;
        for (const Block* b : row) line += b->isAvailable ? '.' : 'X';
        afterFirst.push_back(line);
    }
    place();
    // Two frames are far less than the one-second delay of a save, so the second drop exists only
    // in memory when the scene is destroyed.
    Frames(2);  // killed before that placement's save
    Restart();
    Start(GameMode::Classic);
    ASSERT_TRUE(ui->progressData.has_value());
    std::vector<std::string> resumed;
    for (const auto& row : gamePlay->allRows) {
        std::string line;
        for (const Block* b : row) line += b->isAvailable ? '.' : 'X';
        resumed.push_back(line);
    }
    EXPECT_EQ(resumed, afterFirst);
    // The lost drop must be missing from the counter as well as from the board, since both come
    // from the same save.
    EXPECT_EQ(tray->totalShapesPlaced, 1);
}

}  // namespace
