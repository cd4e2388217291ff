// Plays endless games in the real window with a scripted pointer: pieces are pressed, dragged
// and released through the same pointer samples the mouse produces, until the end-of-game panel
// shows. Prints the game's outcome and the frame pacing the window achieved.
//   orvane_window_autoplay [--mode Classic|Timed|Blast|Advance] [--seed N] [--shot FILE]
//                          [--steady 1]   (never idle: every frame is paced and drawn)
#include "data/SharedSettings.h"
#include "game/BlockShape.h"
#include "game/BlockShapePlacementChecker.h"
#include "game/BlockShapesController.h"
#include "game/BoardMask.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "game/ScoreManager.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/sdl/App.h"
#include "platform/sdl/Renderer.h"
#include "platform/GameObject.h"
#include "screens/GameOver.h"
#include "scene/GameScene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace Orvane;

// The player: one drag at a time, a pause between drops, frame intervals recorded.
class AutoplayPlayer : public engine::Behaviour {
public:
    // Must be filled in before the first frame runs: Update and its helpers dereference these
    // references, and only the end-of-game panel is tested for null.
    Scene::GameSceneRefs refs;
    // Unscaled seconds between frames, one entry per Update, including frames spent pausing, so an
    // index here is also a frame number in the report.
    std::vector<double> intervals;
    int placements = 0;
    bool finished = false;
    bool stuck = false;  // no drop and no end for a long while: the tray is reported and play ends

protected:
    // Each frame passes a chain of gates, and the first that applies ends the frame: a running
    // pause, the end panel, a queued pointer sample, then counting the last drop, the stuck test
    // and planning the next drag. Planning therefore starts only once the previous gesture is
    // fully played and its pause is over.
    void Update() override {
        intervals.push_back(scene().time().unscaledDeltaTime);
        if (m_wait > 0) {
            m_wait -= scene().time().unscaledDeltaTime;
            return;
        }
        if (refs.endOfGameScreens.gameOver &&
            refs.endOfGameScreens.gameOver->gameObject()->activeSelf()) {
            // Takes two visits: the first records the end and starts the pause, the second, after
            // that second has passed, asks the application to quit.
            if (!finished) {
                finished = true;
                m_wait = 1.0;  // let the panel settle before the window closes
                return;
            }
            engine::Application::Quit();
            return;
        }
        // One sample goes out per frame, so a drag of 21 samples lasts 21 frames. The pause after
        // the last one gives the game time to take the drop before its move count is read.
        if (!m_path.empty()) {
            scene().input().QueuePointer(m_path.front());
            m_path.erase(m_path.begin());
            if (m_path.empty()) {
                m_wait = 0.6;
            }
            return;
        }
        // A drop counts only if the game's own move counter rose; a gesture that left it unchanged
        // adds nothing and leaves the stuck timer running.
        if (refs.gamePlay->NumberOfMoves() > m_movesBefore) {
            ++placements;
            m_lastProgress = scene().time().realtimeSinceStartup;
        }
        m_movesBefore = refs.gamePlay->NumberOfMoves();
        if (scene().time().realtimeSinceStartup - m_lastProgress > kStuckSeconds) {
            ReportStuck();
            return;
        }
        PlanDrag();
    }

private:
    static constexpr double kStuckSeconds = 20;

    void ReportStuck() {
        stuck = true;
        const BoardMask mask = BlockShapePlacementChecker::BoardMaskOf(*refs.gamePlay, false);
        std::printf("stuck: no drop for %.0f s and no end of game\n", kStuckSeconds);
        for (int i = 0; i < 3; ++i) {
            BlockShape* s = refs.blockShapesController->ShapeInSlot(i);
            if (!s) continue;
            std::printf("  slot %d %s rotation %.0f grey %d fits at quarter turns:", i,
                        s->TemplateName().c_str(), s->GetRotation(), int(s->isGray));
            // Tries all four rotations, not just the current one, to show whether turning a piece
            // would have opened a place for it.
            for (int k = 0; k < 4; ++k)
                if (FirstFit(mask, s->shapeMasks.turns[static_cast<std::size_t>(k)]))
                    std::printf(" %d", k);
            std::printf("\n");
        }
        engine::Application::Quit();
    }

    // Takes the first slot with a piece that fits as it lies, at the first spot found, with no
    // attempt at good play. It only fills m_path; Update sends the samples over the following
    // frames.
    void PlanDrag() {
        const BoardMask mask = BlockShapePlacementChecker::BoardMaskOf(*refs.gamePlay, false);
        for (int i = 0; i < 3; ++i) {
            BlockShape* s = refs.blockShapesController->ShapeInSlot(i);
            if (!s || s->isGray) continue;
            const auto spot = FirstFit(mask, s->CurrentMask());
            if (!spot) continue;
            // Where the finger goes: the first block over the cell once lifted at full size.
            const engine::Vector2 from = s->transform()->position();
            const float scale = refs.shapeTray->transform()->lossyScale().x;
            // Zero translation leaves just the turn and the scale, so the next step yields the
            // first block's offset from the piece's centre as it will be on the board.
            const engine::Matrix2D turn =
                engine::Matrix2D::TRS({0, 0}, s->GetRotation(), {scale, scale});
            const engine::Vector2 first =
                turn.MultiplyVector(s->activeBlocks.front()->transform()->localPosition());
            const engine::Vector2 cell =
                refs.gamePlay->GetBlock(spot->row, spot->column)->transform()->position();
            // Works back from the cell to the finger, counting on the dragged piece riding
            // dragOffset units above it. With the cell at (2, 3), a block offset of (-0.5, 0.5)
            // and a lift of 1, the finger goes to (2.5, 1.5): the centre is then at (2.5, 2.5) and
            // the block at (2, 3).
            const engine::Vector2 to = {cell.x - first.x,
                                        cell.y - first.y - s->dragOffset * BlockShape::kWorldUnit};
            using Kind = engine::PointerSample::Kind;
            m_path.push_back({Kind::Down, scene().WorldToScreenPoint(from)});
            // Holds the finger still for four frames after the press, before the drag sets off.
            for (int k = 0; k < 4; ++k)
                m_path.push_back({Kind::Move, scene().WorldToScreenPoint(from)});
            constexpr int kSteps = 14;
            // Starts at 1 because the press already covers the starting point: k = 7 is halfway,
            // and k = 14 gives t = 1, the target itself.
            for (int k = 1; k <= kSteps; ++k) {
                const float t = static_cast<float>(k) / kSteps;
                m_path.push_back({Kind::Move, scene().WorldToScreenPoint(from + (to - from) * t)});
            }
            m_path.push_back({Kind::Move, scene().WorldToScreenPoint(to)});
            m_path.push_back({Kind::Up, scene().WorldToScreenPoint(to)});
            return;
        }
        // Nothing fits as the pieces lie: where turning is allowed, a tap turns a piece whose
        // next quarter turn fits (a turn into a rotation that fits nowhere greys the piece).
        if (refs.gamePlayUI->currentModeSettings.allowRotation) {
            for (int i = 0; i < 3; ++i) {
                BlockShape* s = refs.blockShapesController->ShapeInSlot(i);
                if (!s || s->isGray) continue;
                // A tap is taken to turn the piece by minus 90 degrees, so that rotation's mask is
                // the one tested. Once it has turned, the next plan finds it in the drop search
                // above.
                const int next = QuarterTurnsOf(s->GetRotation() - 90);
                if (!FirstFit(mask, s->shapeMasks.turns[static_cast<std::size_t>(next)])) continue;
                const auto at = scene().WorldToScreenPoint(s->transform()->position());
                m_path.push_back({engine::PointerSample::Kind::Down, at});
                m_path.push_back({engine::PointerSample::Kind::Up, at});
                return;
            }
        }
        // No move for now: look again shortly, until the end panel shows or the stuck limit runs
        // out.
        m_wait = 0.3;
    }

    std::vector<engine::PointerSample> m_path;
    double m_wait = 1.0;
    double m_lastProgress = 0;
    int m_movesBefore = 0;
};

// Takes a copy because it sorts, leaving the caller's frames in order. The rank is rounded down:
// for ten values, p = 0.95 gives index 8 (from 8.55), and p = 1 gives the maximum. p must lie
// between 0 and 1.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = "Classic", shot;
    std::uint64_t seed = 1;
    bool steady = false;
    // Reads flags in pairs; an unknown flag is skipped with its value, and a last flag without a
    // value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--mode")
            mode = argv[i + 1];
        else if (flag == "--seed")
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (flag == "--shot")
            shot = argv[i + 1];
        else if (flag == "--steady")
            steady = std::string(argv[i + 1]) == "1";
    }
    const auto gameMode = EnumFromName<GameMode>(mode);
    if (!gameMode) {
        std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
        return 2;
    }
    const char* content = std::getenv("ORVANE_CONTENT");
    engine::Resources::SetContentRoot(
        content
            ? content
            : (std::filesystem::path(__FILE__).parent_path().parent_path() / "content").string());
    engine::Random::SetSeed(seed);
    // Keeps this run's saved values in memory. Declared outside the scene's block so it outlives
    // the scene that uses it.
    engine::MemoryStore store;
    engine::KeyValueStore::SetCurrent(&store);
    if (const auto errors = SharedSettings::LoadAll(); !errors.empty()) {
        for (const auto& e : errors) std::cerr << "orvane_window_autoplay: " << e << "\n";
        return 1;
    }

    engine::sdl::AppConfig config;
    // A frame budget keeps the loop from idling, so every interval is a paced frame.
    if (steady) config.frames = 1000000;
    std::string error;
    auto app = engine::sdl::App::Create(config, error);
    if (!app) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    int code = 0;
    {
        engine::Scene scene("LimitedMoves");
        // The store starts empty on each run, so this has to be written again, before the scene is
        // built.
        Scene::StoreFirstStartDone(store);
        const auto refs = Scene::BuildGameScene(scene);
        auto* player = scene.CreateGameObject("Autoplay")->AddComponent<AutoplayPlayer>();
        player->refs = refs;
        if (auto e = Scene::StartGame(refs, *gameMode)) return 2;
        code = app->Run(scene);
        // Run has returned by now, so the final state of the scene is drawn once more and then
        // saved.
        if (!shot.empty()) {
            engine::sdl::Window& w = app->window();
            app->renderer().Build(scene, w.viewport(), {0, 0, w.outputWidth(), w.outputHeight()});
            app->renderer().Execute();
            w.SaveScreenshot(shot);
        }
        const auto& iv = player->intervals;
        // Leaves out the first ten frames, with min keeping the start in range on shorter runs.
        // The list printed below covers every frame, so slow frames at #3 and #40 are both listed
        // but count here as one.
        const auto slow = std::count_if(iv.begin() + std::min<long>(10, long(iv.size())), iv.end(),
                                        [](double d) { return d > 1.0 / 50; });
        std::printf("frames over 20 ms:");
        for (std::size_t i = 0; i < iv.size(); ++i)
            if (iv[i] > 1.0 / 50) std::printf(" #%zu (%.0f ms)", i, iv[i] * 1000);
        std::printf("\n");
        std::printf("mode %s: %s after %d placements, score %d, reason %s\n", mode.c_str(),
                    player->finished ? "game over"
                    : player->stuck  ? "stuck"
                                     : "stopped",
                    player->placements, refs.scoreManager->GetScore(),
                    ToString(refs.gamePlayUI->currentGameOverReason).c_str());
        // Intervals over 20 ms are expected only where the loop waited idle on a still screen.
        std::printf(
            "frames %zu, drawn %llu, idle waits %llu, interval ms p50 %.2f p95 %.2f "
            "p99 %.2f max %.2f, over 20 ms: %ld\n",
            iv.size(), static_cast<unsigned long long>(app->stats().drawn),
            static_cast<unsigned long long>(app->stats().idleWaits), Percentile(iv, 0.5) * 1000,
            Percentile(iv, 0.95) * 1000, Percentile(iv, 0.99) * 1000, Percentile(iv, 1.0) * 1000,
            long(slow));
    }
    engine::KeyValueStore::SetCurrent(nullptr);
    return code;
}
