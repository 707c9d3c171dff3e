/*
 * Creates call-out entities and ends those already there. An immediate call-out gets its picture
 * at once and restarts the shared block, while a delayed one starts with only a type and a delay
 * and leaves the block alone. Ending works by giving an entity a remaining time of 0, so other
 * code that counts that time does the actual destroying.
 */
#include "game/race/flow/announcer_service.h"

#include <vector>

#include "game/core/views/asset_paths_data.h"
#include "game/data/data.h"
#include "game/data/other/announcers_data.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/ui.h"
#include "game/types/game_state.h"

namespace game {

// Both groups hold call-outs; the second is the part of the first that also carries a card.
AnnouncerService::AnnouncerService(Contexts& contexts)
    : Service(contexts),
      announcers_(contexts.ui->GetGroup(UiMatcher::AllOf({UiMatcher::Announcer()}))),
      cardAnnouncers_(contexts.ui->GetGroup(UiMatcher::AllOf({UiMatcher::Announcer(), UiMatcher::Card()}))) {}

bool AnnouncerService::IsRaceResult() const {
    GameContext& game = *contexts_.game;
    return game.hasGameState() && game.gameState().state == GameState::Result;
}

UiEntity* AnnouncerService::CreateAnnouncer(AnnouncerType type, bool isIgnoreBlock, bool isDestroyExistAnnouncers) {
    UiContext& ui = *contexts_.ui;
    // Tested before anything is ended, so a refused call leaves the screen as it was. The result
    // screen refuses even callers that ignore the block.
    if (IsRaceResult() || (!isIgnoreBlock && ui.isAnnouncersBlock())) return nullptr;
    if (isDestroyExistAnnouncers) DestroyAllExistAnnouncers();
    UiEntity& announcer = ui.CreateEntity();
    announcer.AddAnnouncer(type);
    announcer.AddAsset(GetAssetPath(type));
    // Every call-out restarts the block, also one that ignored it.
    ui.isAnnouncersBlock(true);
    ui.announcersBlockEntity()->ReplaceTimeRemaining(Data::Announcers()->blockTime);
    return &announcer;
}

void AnnouncerService::CreateDelayedAnnouncer(AnnouncerType type, float delay) {
    // Waiting delayed call-outs carry the Announcer component too, so a new one also ends those
    // that have not appeared yet.
    DestroyAllExistAnnouncers();
    UiEntity& announcer = contexts_.ui->CreateEntity();
    announcer.AddAnnouncer(type);
    announcer.AddDelayTime(delay);
}

AnnouncerType AnnouncerService::GetAnnouncerByRacePlace(int place) {
    if (place < 1 || place > 4) return AnnouncerType::None;
    // Needs the four place values to be consecutive in the enum: place 1 gives FirstPlace + 0,
    // place 3 gives FirstPlace + 2.
    return static_cast<AnnouncerType>(place + static_cast<int>(AnnouncerType::FirstPlace) - 1);
}

UiEntity* AnnouncerService::GetAbilityAnnouncer(CardType abilityType) const {
    UiEntity* found = nullptr;
    cardAnnouncers_.ForEach([&](UiEntity& announcer) {
        // The null check keeps the first match, since ForEach goes on through the rest of the
        // group.
        if (found == nullptr && announcer.card().type == abilityType) found = &announcer;
    });
    return found;
}

// An announcer already going keeps its hide; the others are destroyed on the next count of their time.
void AnnouncerService::DestroyAllExistAnnouncers() {
    // Collected first and changed afterwards, so that no entity is altered while the group is
    // being walked.
    std::vector<UiEntity*> shown;
    announcers_.ForEach([&](UiEntity& announcer) {
        if (!announcer.hasTimeRemaining()) shown.push_back(&announcer);
    });
    for (UiEntity* announcer : shown) announcer->AddTimeRemaining(0);
}

std::string AnnouncerService::GetAssetPath(AnnouncerType type) {
    const AssetPaths& paths = *Data::Assets();
    switch (type) {
        case AnnouncerType::Wanted: return paths.announcerWantedPath;
        // The four places share one picture path, so the path alone does not tell which place is
        // meant.
        case AnnouncerType::FirstPlace:
        case AnnouncerType::SecondPlace:
        case AnnouncerType::ThirdPlace:
        case AnnouncerType::FourthPlace: return paths.announcerPlacePath;
        case AnnouncerType::Victory: return paths.announcerVictoryPath;
        case AnnouncerType::Defeat: return paths.announcerDefeatPath;
        default: return paths.announcerDefaultPath;
    }
}

}  // namespace game
