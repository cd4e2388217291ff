// The attached item's picture and counter.
#include "level/LevelItem.h"

#include "game/Block.h"
#include "platform/Image.h"
#include "platform/Text.h"

// Shows an attached item's theme picture and its remaining count, skipping the picture or label
// the item was built without.
void LevelItem::ShowTag(std::string_view tag) {
    if (image) image->sprite = Orvane::Block::ThemeSprite(tag);
}

void LevelItem::SetCounter(int remainCounter) {
    remainingCounter = remainCounter;
    if (txtCounter) txtCounter->set_text(std::to_string(remainCounter));
}
