/*
 * Describes the fields of the campaign map's chapters and acts to the type system, with a rule
 * that keeps an act's span of chapters in order.
 */
#include "game/data/map/chapter_data.h"

#include "engine/types/type_builder.h"
#include "game/model/enumerations.h"

namespace game {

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
        // Both ends belong to the span, so 3 to 3 is an act of one chapter, while 3 to 2 fails.
        // The defaults of 0 fail too, so content must set both.
        if (act.startChapter < 1 || act.endChapter < act.startChapter) {
            sink.Fail("endChapter", "an act spans chapters from startChapter (at least 1) to endChapter");
        }
    });
}

}  // namespace game
