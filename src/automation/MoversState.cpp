// Reads the flying movers off the board's registries.
#include "automation/MoversState.h"

#include "game/Block.h"
#include "game/GamePlay.h"
#include "level/Kite.h"
#include "level/MusicalPlayer.h"
#include "level/Rocket.h"
#include "level/TargetController.h"
#include "platform/GameObject.h"

namespace Orvane {

namespace {

// Gives [row, column], or null for a mover that has no target block at the moment.
nlohmann::json Aim(const Block* b) {
    if (!b) return nullptr;
    return nlohmann::json::array({b->RowId, b->ColumnId});
}

}  // namespace

// Without a game the result has only the three empty lists; the counters and flags set further
// down are then absent, so readers must not expect those keys.
nlohmann::json MoversState() {
    nlohmann::json kites = nlohmann::json::array(), rockets = nlohmann::json::array(),
                   notes = nlohmann::json::array();
    // The object takes copies of the still empty arrays. Entries pushed later reach it only
    // through the assignments after the loops.
    nlohmann::json s = {{"kites", kites}, {"rockets", rockets}, {"notes", notes}};
    const GamePlay* gp = GamePlay::InstanceIfExists();
    if (!gp) return s;
    // Entries whose object is gone or carries no Kite are skipped. The time parameter is rounded
    // to hundredths by adding a half and truncating, which suits values from zero up: 0.376 gives
    // 38.1, then 38, then 0.38.
    for (const auto& ref : gp->movingKitesList)
        if (const engine::GameObject* go = ref.get())
            if (const auto* kite = go->GetComponent<::Kite>())
                kites.push_back({{"target", Aim(kite->targetTransform.get())},
                                 {"t", static_cast<int>(kite->timeParameter * 100 + 0.5f) / 100.0}});
    for (const auto& ref : gp->movingRocketsList)
        if (const engine::GameObject* go = ref.get())
            if (const auto* rocket = go->GetComponent<::Rocket>())
                rockets.push_back({{"target", Aim(rocket->targetTransform.get())}});
    // This list is not limited to notes, so the component lookup picks them out. Each note is
    // stored as its bare target, not as an object like the kites and rockets.
    for (const auto& ref : gp->instantiatedGameObjects)
        if (const engine::GameObject* go = ref.get())
            if (const auto* note = go->GetComponent<::MusicalNote>()) notes.push_back(Aim(note->target.get()));
    s["kites"] = kites;
    s["rockets"] = rockets;
    s["notes"] = notes;
    s["birds"] = gp->birdCount;
    s["musicNotes"] = gp->musicNoteCount;
    s["clearAllPending"] = gp->canHatOrMusicDiscClear;
    const TargetController* goals = TargetController::InstanceIfExists();
    s["boomerang"] = goals && goals->boomerangHud && goals->boomerangHud->activeSelf();
    return s;
}

}  // namespace Orvane
