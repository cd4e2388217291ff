// Notes produced by a musical player and their flight.
#include "level/MusicalPlayer.h"

#include "game/Block.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "level/LevelTemplates.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Transform.h"

#include <algorithm>

using Orvane::Block;
using Orvane::GamePlay;

void MusicalPlayer::ProduceMusicalNote() {
    Hit();
    StartCoroutine(Produce());
}

engine::Routine MusicalPlayer::Produce() {
    const Orvane::GamePlayUI* ui = Orvane::GamePlayUI::InstanceIfExists();
    const bool belts = ui && ui->currentLevel.ConveyorBelts.enabled;
    co_await engine::WaitForSeconds{belts ? kProduceWaitWithBelts : kProduceWait};
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (!gp || gp->musicNoteCount <= 0) co_return;
    Block* cell = gp->GetRandomIsFilledBlock();
    if (!cell) co_return;
    cell->BecomeMusicalNote();
    --gp->musicNoteCount;
    if (scene().HasTemplate(Orvane::LevelTemplates::kMusicalNote)) {
        engine::GameObject* go = scene().Instantiate(Orvane::LevelTemplates::kMusicalNote,
                                                     gp->instantiatedGameObjectsParent);
        if (go) {
            go->transform()->set_position(transform()->position());
            go->transform()->set_localScale({1, 1, 1});
            go->SetActive(true);
            gp->instantiatedGameObjects.emplace_back(go);
            if (auto* note = go->GetComponent<MusicalNote>()) note->MoveTowardsTarget(cell);
        }
    } else {
        cell->ShowMusicalNote();
    }
    if (gp->musicNoteCount == 0) gp->ClearAllBlockMusicDiscs();
}

void MusicalNote::MoveTowardsTarget(Block* cell) {
    target = cell;
    StartCoroutine(Fly());
}

engine::Routine MusicalNote::Fly() {
    // Each frame the note covers a growing share of the way left, so it speeds up as it comes.
    float t = 0;
    while (t < kFlightTime) {
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime();
        Block* cell = target.get();
        if (!cell) break;
        const engine::Vector3 at = transform()->position();
        const engine::Vector3 to = cell->transform()->position();
        transform()->set_position(t >= kFlightTime ? to : at + (to - at) * std::min(t, 1.0f));
    }
    // A line clear or a kite may have taken the cell while the note flew: only a cell still
    // waiting for its note is dressed.
    if (Block* cell = target.get(); cell && cell->spriteType == Orvane::SpriteType::MusicalNode)
        cell->ShowMusicalNote();
    if (GamePlay* gp = GamePlay::InstanceIfExists())
        std::erase_if(gp->instantiatedGameObjects, [this](const auto& r) { return r.get() == gameObject(); });
    scene().Destroy(gameObject());
}
