/*
 * Fills BotShell values from fixed car descriptions and turns a finished shell into the Slot that
 * car creation takes. BotShellDefaultFactory copies the car from its data and looks the health up
 * in the cars asset, while BossShellFactory takes health and boosts from the boss's own data and
 * sets a larger view scale. CreateSlot then splits the shell's card list into cards and their
 * levels. The Describe methods register the fields of the two data types by name.
 */
#include "game/data/bot/bot_shell.h"

#include <fmt/format.h>

#include "engine/types/type_builder.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/slot_abilities.h"
#include "game/model/enumerations.h"

namespace game {

Slot BotShell::CreateSlot() const {
    Slot slot;
    slot.shell = Shell{.id = {}, .carType = carType, .rarityType = rarityType, .level = level, .abilities = {}};
    // SetAbilitiesLevel is given the slot and a level lookup but no card list, so the cards must
    // be in the slot before that call.
    for (const auto& [card, cardLevel] : abilitiesWithLevel) slot.abilities.push_back(card);
    SlotAbilities::SetAbilitiesLevel(slot, [this](CardType card) {
        for (const auto& [entry, cardLevel] : abilitiesWithLevel) {
            // The first matching entry wins if a card is listed twice; a card the shell does not
            // hold gets level 0.
            if (entry == card) return cardLevel;
        }
        return 0;
    });
    return slot;
}

std::string BotShell::ToString() const {
    std::string cards;
    for (const auto& [card, cardLevel] : abilitiesWithLevel) {
        if (!cards.empty()) cards += ", ";
        cards += fmt::format("{}:{}", game::ToString(card), cardLevel);
    }
    constexpr const char* lineBreak = "\n            ";
    return fmt::format(
        "[BotShell] type = {}, rarity = {}, level = {},{}health = {}, abilities = [{}],{}"
        "cooldownBoost = {}, energyBoost = {},{}viewScale = ({}, {}, {})",
        game::ToString(carType), game::ToString(rarityType), level, lineBreak, health, cards, lineBreak, cooldownBoost,
        energyBoost, lineBreak, viewScale.x, viewScale.y, viewScale.z);
}

float CarModelHealth(CarType carType, RarityType rarityType, int level) {
    const CarsData* cars = Data::Cars();
    const CarData* car = cars ? cars->GetCarData(carType) : nullptr;
    // A missing asset and an unknown model both end in 0, so callers get a number in either case.
    return car ? car->Health.GetHealth(rarityType, level) : 0.0f;
}

BotShell BotShellDefaultFactory::Create() {
    BotShell shell;
    shell.carType = shellData_.carType;
    shell.rarityType = shellData_.shellRarityType;
    shell.level = shellData_.level;
    // The lookup reads the three fields set just above, so it must come after them.
    shell.health = CarModelHealth(shell.carType, shell.rarityType, shell.level);
    shell.abilitiesWithLevel = shellData_.GetAbilities();
    return shell;
}

BotShell BossShellFactory::Create() {
    BotShell shell;
    shell.carType = shellData_.carType;
    shell.rarityType = shellData_.shellRarityType;
    shell.level = shellData_.level;
    // The boss's health is its own number, so a change of its rarity or level leaves it as it is.
    shell.health = static_cast<float>(shellData_.health);
    shell.abilitiesWithLevel = shellData_.GetAbilities();
    shell.cooldownBoost = shellData_.cooldownBoost;
    shell.energyBoost = shellData_.energyBoost;
    shell.viewScale = engine::Vec3(BossShellData::BossViewScale);
    return shell;
}

void BotShellData::Describe(engine::TypeBuilder<BotShellData>& type) {
    type.Name("BotShellData")
        .Constructor<>()
        .Field("carType", &BotShellData::carType)
        .Field("shellRarityType", &BotShellData::shellRarityType)
        .Field("level", &BotShellData::level)
        .Field("abilitiesWithLevel", &BotShellData::abilitiesWithLevel);
}

void BossShellData::Describe(engine::TypeBuilder<BossShellData>& type) {
    // The car, rarity, level and cards are registered by the BotShellData description.
    type.Name("BossShellData")
        .Base<BotShellData>()
        .Constructor<>()
        .Field("health", &BossShellData::health)
        .Field("cooldownBoost", &BossShellData::cooldownBoost)
        .Field("energyBoost", &BossShellData::energyBoost);
}

}  // namespace game
