// Magnets: two magnets in one row or column clear that line even when it is not full. The check
// runs when a magnet arrives (a piece's magnet block, a magnet freed from ice, a belt carrying
// one); a magnet line breaks the blocker stick crossing it.
#pragma once

#include "platform/Singleton.h"

#include <string>

namespace Orvane {
class Block;
class GamePlay;
}  // namespace Orvane

class Magnet : public engine::Singleton<Magnet> {
public:
    static constexpr float kLightningLifetime = 0.5f;
    std::string lightningBoltPrefab = "LightningBolt";
    bool isBlockerStickEnabled = false;

    // The current clear was started by magnets (gift boxes in it open whatever their colour);
    // the line clear resets it when it ends.
    bool isRowCompletedByPlacingMagnet() const;
    void SetIsRowCompletedByPlacingMagnet(bool status);

    // A magnet now stands on (rowId, coloumId): clears its row and/or column when it holds two.
    void CheckForRowOrColoumClear(int rowId, int coloumId);
    // True when the line is not full and holds two magnets. A full line with two magnets is
    // left to the ordinary clear, with the magnets' lightning and stick break.
    bool CanRowClear(int rowID);
    bool CanColoumClear(int coloumID);
    void PlayRowBreakingEffectByMagnet(int rowId);
    void PlayColoumBreakingEffectByMagnet(int coloumId);
    void InstantiateLightning(Orvane::Block* startPosition, Orvane::Block* endPosition);

    // Magnets (free or in a bubble) in a row or column.
    static int MagnetsInRow(const Orvane::GamePlay& gp, int rowId);
    static int MagnetsInColumn(const Orvane::GamePlay& gp, int columnId);

private:
    bool CanLineClear(bool row, int id);
    void BreakStick(bool row, int id);
};
