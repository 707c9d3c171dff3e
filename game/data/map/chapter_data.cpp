#include "game/data/map/chapter_data.h"

#include "engine/types/type_builder.h"
#include "game/data/cards/cards_data.h"
#include "game/garage/card_storage.h"
#include "game/model/enumerations.h"

namespace game {

void ActData::UnlockCards(const CardsData& cards, PrefsService& prefs) const {
    for (const CardType card : unlockAbilities) {
        CardPrefsStorage& storage = CardsProgress::GetPrefsStorage(card, prefs);
        if (!storage.IsUnlocked()) storage.UnlockCard();
        if (storage.Quantity() == 0) storage.SetQuantity(1);
    }
}

void ChapterData::Describe(engine::TypeBuilder<ChapterData>& type) {
    type.Name("ChapterData").Constructor<>().Field("worldPosition", &ChapterData::worldPosition);
}

void ActData::Describe(engine::TypeBuilder<ActData>& type) {
    type.Name("ActData")
        .Constructor<>()
        .Field("startChapter", &ActData::startChapter)
        .Field("endChapter", &ActData::endChapter)
        .Field("unlockAbilities", &ActData::unlockAbilities);
    type.Rule([](const ActData& act, engine::RuleSink& sink) {
        if (act.startChapter < 1 || act.endChapter < act.startChapter) {
            sink.Fail("endChapter", "an act spans chapters from startChapter (at least 1) to endChapter");
        }
    });
}

}  // namespace game
