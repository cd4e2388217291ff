// A day panel of the daily rewards.
#include "screens/DailyRewardPanel.h"

#include "economy/DailyRewardManager.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "profile/ThemeManager.h"
#include "screens/EndOfGameFlow.h"
#include "screens/UIController.h"

namespace Orvane {

namespace {
// Fills one day's panel from its reward and, on the current day, starts the collection after a
// delay. SetReward picks the single kind of reward to show, and ShowRewardPart writes its count or
// hides the picture. The same choice fills animationSprite, which AnimateAndProcessRewards later
// passes to the fly-in. What is credited is decided by DailyRewardManager, not by the amounts kept
// here.
void ShowRewardPart(engine::GameObject* part, int amount) {
    if (!part) return;
    part->SetActive(amount > 0);
    if (amount <= 0) return;
    if (engine::Transform* count = part->transform()->Find("Count"))
        if (auto* text = count->gameObject()->GetComponent<engine::Text>())
            text->set_text("x" + std::to_string(amount));
}
}  // namespace

void DailyRewardPanel::SetReward(int day, int currentRewardDay, const AllDayRewards& reward) {
    animationSprite.clear();
    if (txtDay) txtDay->set_text(EndOfGameFlow::Text("txtDay_FR", "Day {0}", std::to_string(day)));
    // A day shows coins, or lives, or its power-ups.
    ShowRewardPart(coinSprite, reward.allCoinRewards);
    // Coins win over lives, and lives over power-ups; a kind that loses is passed 0, which hides
    // its picture. With 50 coins and 2 bombs the panel shows only "x50" and flies in "Coin", while
    // bombAmount still keeps the 2.
    const bool coins = reward.allCoinRewards > 0;
    ShowRewardPart(lifeSprite, coins ? 0 : reward.allLifeRewards);
    const bool lives = !coins && reward.allLifeRewards > 0;
    const bool powerUps = !coins && !lives;
    ShowRewardPart(bombSprite, powerUps ? reward.allBombRewards : 0);
    ShowRewardPart(singleBlockSprite, powerUps ? reward.allSingleBlockRewards : 0);
    ShowRewardPart(rotateSprite, powerUps ? reward.allRotateRewards : 0);
    if (coins) animationSprite.push_back("Coin");
    else if (lives) animationSprite.push_back("Heart");
    else {
        if (reward.allBombRewards > 0) animationSprite.push_back("PowerUpBomb");
        if (reward.allSingleBlockRewards > 0) animationSprite.push_back("PowerUpSingleBlock");
        if (reward.allRotateRewards > 0) animationSprite.push_back("PowerUpRotate");
    }
    // With current day 3, days 1 to 3 get the collected picture and day 4 onward the other one.
    // The current day has that look before its delayed collection has run.
    if (imgBackground)
        if (ThemeManager* theme = ThemeManager::InstanceIfExists())
            imgBackground->sprite = theme->GetThemeSpriteWithTag(
                day > currentRewardDay ? "DailyRewardNotCollected" : "DailyRewardCollected");
    coinAmount = reward.allCoinRewards;
    lifeAmount = reward.allLifeRewards;
    rotateAmount = reward.allRotateRewards;
    singleBlockAmount = reward.allSingleBlockRewards;
    bombAmount = reward.allBombRewards;
    isCurrentDay = day == currentRewardDay;
    // SetReward can run again within the delay. Dropping the pending call keeps one collection
    // scheduled at most, and none for a panel that is no longer the current day.
    CancelInvoke("AnimateAndProcessRewards");
    // The panel may not have woken yet when its screen opens: the call carries its own body.
    if (isCurrentDay)
        Invoke("AnimateAndProcessRewards", kCollectDelay, [this] { AnimateAndProcessRewards(); });
}

void DailyRewardPanel::AnimateAndProcessRewards() {
    DailyRewardManager* manager = DailyRewardManager::InstanceIfExists();
    // Tested when the delay ends, so a reward that was collected in the meantime is neither
    // animated nor asked for again.
    if (!manager || !manager->isDailyRewardAvailable) return;
    // Only the fly-in depends on these objects; if one is missing, the reward is still collected
    // below.
    if (UIController* ui = EndOfGameFlow::Controller(); ui && ui->MenuCoinsIcon && CoinsRewardPlacement) {
        const engine::Vector3 from = CoinsRewardPlacement->position();
        const engine::Vector3 to = ui->MenuCoinsIcon->position();
        ui->PlayAddCoinsAnimationAtPosition({from.x, from.y}, {to.x, to.y}, 0, animationSprite);
    }
    // Recorded and credited together: a reward is never lost once recorded, nor given twice.
    manager->CollectCurrentReward();
}

}  // namespace Orvane
