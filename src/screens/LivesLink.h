// The screens' one seam to the player's lives (the level buttons, the lives panel, the back key on
// a lost level): the lives manager when the scene has one, else the stored "currentEnergy". A
// test or a later lives screen may install its own with UIController::SetLivesLink.
#pragma once

namespace Orvane {

class LivesLink {
public:
    virtual ~LivesLink() = default;
    static constexpr int kMaxLives = 5;

    // Current lives; a player with no stored value has all of them.
    virtual int CurrentLives() const;
    // Spends one life (a lost or abandoned level).
    virtual void UseEnergy();
};

}  // namespace Orvane
