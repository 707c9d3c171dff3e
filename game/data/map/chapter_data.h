#pragma once

#include <vector>

#include "engine/math/math.h"
#include "game/types/card_type.h"

namespace engine {
class TypeRegistry;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// One chapter of the campaign map: where its marker stands. Its race groups lie beside it in the chapter's folder.
class ChapterData {
public:
    // The map scrolls a little below the marker, so that the chapter's markers fit under it.
    static constexpr float OffsetY = 150.0f;

    engine::Vec2 ScrollPosition() const { return {worldPosition.x, worldPosition.y + OffsetY}; }

    static void Describe(engine::TypeBuilder<ChapterData>& type);

    engine::Vec2 worldPosition{0, 0};
};

// A span of chapters that tells one part of the campaign, and the cards that reaching it opens
// (`CardsProgress::UnlockCards`).
class ActData {
public:
    int StartChapter() const { return startChapter; }
    int EndChapter() const { return endChapter; }
    const std::vector<CardType>& UnlockAbilities() const { return unlockAbilities; }

    static void Describe(engine::TypeBuilder<ActData>& type);

    int startChapter = 0;
    int endChapter = 0;
    std::vector<CardType> unlockAbilities;
};

}  // namespace game
