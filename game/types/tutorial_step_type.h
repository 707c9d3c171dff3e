/*
 * Numbers the kinds of step that TutorialStepInfo carries as its type. The entries don't stand in
 * numeric order, so each needs its number written out: one added without a number after
 * HighlightChestBuyButton would become 14, the same as UseCard.
 */
#pragma once

namespace game {

// The kinds of tutorial steps.
enum class TutorialStepType : int {
    None = 0,
    HighlightChest = 12,
    HighlightChestBuyButton = 13,
    EnterHangar = 1,
    HighlightScrollCards = 2,
    HighlightUseButton = 3,
    ReplaceSlotCard = 4,
    ExitHangar = 5,
    Play = 6,
    HighlightSlot = 7,
    HighlightUpgradeButton = 9,
    HighlightPopupUpgradeButton = 10,
    Announcer = 11,
    UseCard = 14,
    LockAllCards = 15,
    HighlightUpgradeCards = 16,
    HighlightUpgradeCarButton = 17,
    HighlightCarsButton = 18,
    HighlightCardsButton = 19,
    HighlightDustButton = 21,
    HighlightAllRaceModes = 22,
    HighlightBossRaceMode = 23,
    HighlightFirstRaceModeAndFuel = 24,
    EmptyStep = 25,
    HighlightRacePlay = 26,
    HighlightOnlineRaceMode = 27,
};

}  // namespace game
