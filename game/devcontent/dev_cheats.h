#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/types/announcer_type.h"
#include "modules/framework/abstraction/module_records.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class CarEntity;
class Contexts;
class Services;

// What the developer's tools do to the running game, shared by the developer menu and the capture panel: progress,
// currencies, chests and stored cars given, shortcuts to races and chapters, and a few display tests. Each acts at
// once on the game's services and entities.
class DevCheats {
public:
    using SubscriptionType = modules::general::abstraction::SubscriptionType;

    DevCheats(Contexts& contexts, Services& services);

    // Every card unlocked, with one copy more.
    void UnlockEveryCard();
    // A reward screen of every currency, card and car at once.
    void GiveEveryReward();
    // The chest whose time runs is ready.
    void SkipChestTime();
    // The clock of the capture tools runs that many hours ahead, on top of what it was moved before.
    void AddHours(int hours);
    // The settings store is cleared, and the game starts again on it so that the running game writes none of its
    // state back.
    void ResetProgress();
    void AddChest(std::string_view giver);
    void AddRank(int points);
    void AddGears(int count);
    // Stored cars of the league's kinds, as a chest would give them.
    void AddShells(int count);
    // One stored car of every kind but the police's.
    void AddAllTypeShells();
    // The running lesson ends, its race's script with it, and no lesson of the main chain runs again.
    void SkipTutorial();
    void StartPursuit();
    // Every race of the chapter the player is in is won, so that the player stands in the next one. A chapter won
    // whose opening the map has still to show counts as shown, so that each use moves on one chapter more.
    void MoveToNextChapter();
    // The chapter after the one the player is in, within the chapters there are.
    int NextChapterNumber() const;
    // A rival still racing loses its health; nothing during the countdown.
    void KillAnyEnemy(engine::ecs::Group<CarEntity>& enemies);
    void ShowRandomAnnouncer();
    void PurchaseSubscription(SubscriptionType type);
    void ShowSubscriptionPopup();
    void ShowChangeName();

    // The kind's name, as the store calls it.
    static std::string SubscriptionName(SubscriptionType type);
    // The next kind in declaration order, round to None after the last.
    static SubscriptionType NextSubscription(SubscriptionType type);

private:
    Contexts& contexts_;
    Services& services_;
    std::vector<AnnouncerType> announcers_;
};

}  // namespace game
