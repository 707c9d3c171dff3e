/*
 * Answers questions about cards from the shared CardsData asset, loads each card's own assets when
 * first asked for, and registers the card types and their content checks. Plain look-ups go
 * through EntryOf, which throws when a card has no entry; per-card assets go through Cached, which
 * remembers them in the mutable maps of CardsData. The rule in Describe demands the entries that
 * EntryOf relies on, and HasCardAbility checks the ability assets that the table only reaches
 * through a card's id.
 */
#include "game/data/cards/cards_data.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>

#include <mutex>

#include "engine/resources/content_requests.h"
#include "engine/resources/resources.h"
#include "engine/types/type_registry.h"
#include "game/data/cards/card_ability_data.h"
#include "game/data/data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/garage/shells_storage_data.h"
#include "game/model/enumerations.h"

namespace game {

namespace {

Data::CacheSlot cardsData;

// Scans entry by entry, so it serves both the maps and the vectors of pairs; in a vector that
// lists a card twice, the first entry wins. The result refers into the container and is valid only
// as long as that entry is.
template <class Map>
const auto& EntryOf(const Map& map, CardType card, const char* field) {
    const auto found = std::ranges::find_if(map, [card](const auto& entry) { return entry.first == card; });
    if (found == map.end())
        throw std::out_of_range(std::string("CardsData: ") + field + ": no entry for " + std::string(ToString(card)));
    return found->second;
}

// Runs load only when the card is not in the cache yet. A null result is not stored, so a failed
// load is tried again on the next request; an exception from load also leaves the cache unchanged.
template <class Asset, class Cache>
const Asset* Cached(Cache& cache, CardType card, const std::function<const Asset*()>& load) {
    const auto found = cache.find(card);
    if (found != cache.end()) return found->second;
    const Asset* asset = load();
    if (asset) cache.emplace(card, asset);
    return asset;
}

// How long before a card's in-race delay ends its ability shows the warning of a blast; the warning must fit in the
// delay, or it would start before the card was used.
float BlastWarning(const AbilityInfo& info) {
    if (const auto* blast = dynamic_cast<const SelfDestructionAbilityInfo*>(&info)) {
        return blast->timeForPreparationExplosion;
    }
    if (const auto* pulse = dynamic_cast<const EmpAbilityInfo*>(&info)) return pulse->timeForPreparationExplosion;
    // Abilities of other kinds have no warning to fit in, and 0 passes with any delay of 0 or
    // more.
    return 0;
}

// Whether a card's ability and the tuning of each of its levels are in the content, as the race reads them.
bool HasCardAbility(engine::Resources& resources, std::string_view cardName, std::string& reason) {
    // The key is the card's enumeration name, as RegisterCardsDataTypes writes it with ToString;
    // here it is turned back into a value.
    const auto type = engine::TypeOf<CardType>().EnumValue(cardName);
    // Everything is read through the resources passed in, not through Data::Cards and its caches.
    const Data* root = resources.Load<Data>("Data");
    const CardsData* cards = root ? resources.Load<CardsData>(Data::WithoutExtension(root->cards)) : nullptr;
    if (!type || !cards) {
        reason = "the cards cannot be read";
        return false;
    }
    const auto cardType = static_cast<CardType>(*type);
    const auto id = std::ranges::find(cards->cardIdsByType, cardType, &std::pair<CardType, std::string>::first);
    const auto path = cards->cardDataPathsByType.find(cardType);
    // Missing entries are reported as a reason here, where EntryOf would throw.
    if (id == cards->cardIdsByType.end() || path == cards->cardDataPathsByType.end()) {
        reason = "the card has no id or no card data";
        return false;
    }
    const std::string abilityPath = CardAbilityData::GetAbilityResourcesPath(id->second);
    const auto* ability =
        static_cast<const CardAbilityData*>(resources.Find(abilityPath, engine::TypeOf<CardAbilityData>(), reason));
    const auto* card = resources.Load<CardData>(Data::WithoutExtension(path->second));
    if (!ability || !card) return false;
    // The path comes from the card's id, but the asset also names its card, so an ability filed
    // under the wrong id is caught here.
    if (ability->type != cardType) {
        reason = "its ability asset belongs to another card";
        return false;
    }
    const auto* inGame =
        resources.Load<CardInGameData>(CardData::GetCustomSetupResourcesPath(id->second, CardInGameData::FileSuffix));
    // A card without in-race data counts as having no delay, so any blast warning above 0 then
    // fails.
    const float delay = inGame ? inGame->delay : 0;
    // Levels start at 1 and the highest is included: a maxLevel of 3 asks for the tuning of levels
    // 1, 2 and 3, and the first one missing ends the check.
    for (int level = 1; level <= card->maxLevel; ++level) {
        const void* found =
            resources.Find(CardAbilityData::GetInfoResourcesPath(id->second, level), ability->InfoType(), reason);
        if (!found) return false;
        // Find gives an untyped pointer to the ability's own info type. The registry's Cast takes
        // it to the AbilityInfo base, which need not lie at the same address, so a plain
        // static_cast from void would not do. The const_cast only suits Cast's parameter; the
        // object is just read.
        const void* info = ability->InfoType().Cast(const_cast<void*>(found), engine::TypeOf<AbilityInfo>());
        // A warning as long as the delay still passes: 1.0 with a delay of 1.0 is accepted, 1.5 is
        // not.
        if (BlastWarning(*static_cast<const AbilityInfo*>(info)) > delay) {
            reason = "level " + std::to_string(level) + " warns of its blast for longer than the card's delay";
            return false;
        }
    }
    return true;
}

}  // namespace

const CardsData* Data::Cards() { return Cached<CardsData>(&Data::cards, cardsData); }

const CardData* CardsData::GetCardData(CardType type) const {
    // The card data path is listed in the asset itself, while the other per-card assets are found
    // through the card's id.
    return Cached<CardData>(cardDataCache_, type, [&] {
        return Data::Load<CardData>(EntryOf(cardDataPathsByType, type, "cardDataPathsByType"));
    });
}

const CardInGameData* CardsData::GetInGameData(CardType type) const {
    return Cached<CardInGameData>(inGameDataCache_, type, [&] { return CardInGameData::Load(GetCardId(type)); });
}

const CardUiData* CardsData::GetUiData(CardType type) const {
    return Cached<CardUiData>(uiDataCache_, type, [&] { return CardUiData::Load(GetCardId(type)); });
}

const CardAbilityData* CardsData::GetCardAbilityData(CardType type) const {
    return Cached<CardAbilityData>(cardAbilitiesCache_, type, [&] {
        return Data::Load<CardAbilityData>(CardAbilityData::GetAbilityResourcesPath(GetCardId(type)));
    });
}

// Reads the table in CardsData, not the maxLevel field of the card's own CardData, which
// HasCardAbility goes by.
int CardsData::GetMaxLevel(CardType type) const { return EntryOf(maxLevelsByType, type, "maxLevelsByType"); }

// Shell level 4 shares out 5 levels: ceil(2.5) gives 3 to position 0 and the remaining 2 to
// position 1. Shell level 0 gives 1 and 0. Only the parity of the position matters, so position 2
// gets the same as position 0.
int BuiltInCardLevel(int shellLevel, int position, int maxLevel) {
    const int larger = static_cast<int>(std::ceil(static_cast<float>(shellLevel + 1) * 0.5f));
    const int level = position % 2 == 0 ? larger : shellLevel + 1 - larger;
    // A negative maxLevel is raised to 0 first, because std::clamp needs its upper bound not to be
    // below its lower one.
    return std::clamp(level, 0, std::max(maxLevel, 0));
}

bool CardsData::InDefaultLoadout(CardType card) {
    const ShellsStorageData* shells = Data::ShellsStorage();
    if (!shells) return false;
    const Slot& slot = shells->defaultSlot;
    // Looks both at the slot's own abilities and at those of the shell in it.
    return std::ranges::count(slot.abilities, card) > 0 || std::ranges::count(slot.shell.abilities, card) > 0;
}

// Unlike the look-ups by card, a feature without an entry gives null instead of an exception.
const CardFeatureData* CardsData::GetCardFeatureData(CardFeatureType type) const {
    const auto found = cardFeatures.find(type);
    return found == cardFeatures.end() ? nullptr : found->second;
}

std::vector<CardType> CardsData::GetCardsByRarity(RarityType rarity) const {
    std::vector<CardType> cards;
    // The order matters to ChestData, whose candidates and their weights follow it. A rarity
    // without cards gives an empty list.
    for (const auto& [card, cardRarity] : raritiesByType) {
        if (cardRarity == rarity) cards.push_back(card);
    }
    return cards;
}

RarityType CardsData::GetCardRarityByType(CardType card) const {
    return EntryOf(raritiesByType, card, "raritiesByType");
}

CarClassType CardsData::GetCardClass(CardType card) const {
    return EntryOf(cardClassDictionary, card, "cardClassDictionary");
}

const std::string& CardsData::GetCardId(CardType card) const { return EntryOf(cardIdsByType, card, "cardIdsByType"); }

const std::vector<CardType>& CardsDataExtension::AllCardTypes() {
    // Built on the first call and kept for the whole run, so callers may hold on to the reference.
    // Initialization of a local static is thread-safe.
    static const std::vector<CardType> cards = [] {
        std::vector<CardType> all;
        for (const CardType card : EnumMembers<CardType>()) {
            if (card != CardType::None) all.push_back(card);
        }
        return all;
    }();
    return cards;
}

// The count comes from the enumeration, so the asset passed in does not affect it.
int CardsDataExtension::GetAllCardsCount(const CardsData&) { return static_cast<int>(AllCardTypes().size()); }

std::set<EmitterType> CardsDataExtension::GetCardEmitters(const CardsData& cardsData, CardType card) {
    // The card data must load, as it is used without a check; in-race data may be absent. The set
    // merges repeats: Gun as the main mount point and again among the additional ones is listed
    // once.
    std::set<EmitterType> emitters{cardsData.GetCardData(card)->emitterType};
    if (const CardInGameData* inGame = cardsData.GetInGameData(card)) {
        emitters.insert(inGame->additionalEmitters.begin(), inGame->additionalEmitters.end());
    }
    return emitters;
}

void CardsData::Describe(engine::TypeBuilder<CardsData>& type) {
    type.Name("CardsData")
        .Constructor<>()
        .Field("cardIdsByType", &CardsData::cardIdsByType)
        .Field("cardDataPathsByType", &CardsData::cardDataPathsByType)
        .Field("cardClassDictionary", &CardsData::cardClassDictionary)
        .Field("maxLevelsByType", &CardsData::maxLevelsByType)
        .Field("raritiesByType", &CardsData::raritiesByType)
        .Field("unlockedByDefaultTypes", &CardsData::unlockedByDefaultTypes)
        .Field("unlockedAfterTutorialTypes", &CardsData::unlockedAfterTutorialTypes)
        .Field("cardFeatures", &CardsData::cardFeatures)
        .Field("energyReducedBySlotColor", &CardsData::energyReducedBySlotColor)
        .Field("rarityShirts", &CardsData::rarityShirts);
    // Every gap is reported, not just the first, so one pass over the content shows all cards and
    // fields to fill in. The id and rarity lists are vectors of pairs and need a scan; the others
    // are maps.
    type.Rule([](const CardsData& data, engine::RuleSink& sink) {
        for (CardType card : CardsDataExtension::AllCardTypes()) {
            const std::string name(ToString(card));
            if (std::ranges::none_of(data.cardIdsByType, [card](const auto& entry) { return entry.first == card; })) {
                sink.Fail("cardIdsByType", "no id for " + name);
            }
            if (!data.cardDataPathsByType.contains(card)) sink.Fail("cardDataPathsByType", "no path for " + name);
            if (!data.cardClassDictionary.contains(card)) sink.Fail("cardClassDictionary", "no class for " + name);
            if (!data.maxLevelsByType.contains(card)) sink.Fail("maxLevelsByType", "no highest level for " + name);
            if (std::ranges::none_of(data.raritiesByType, [card](const auto& entry) { return entry.first == card; })) {
                sink.Fail("raritiesByType", "no rarity for " + name);
            }
        }
    });
}

void RegisterCardsDataTypes(engine::TypeRegistry& types) {
    RegisterModelEnumerations(types);
    RegisterGarageDataTypes(types);  // the easings that level assets name
    types.Add<CardData>();
    types.Add<CardInGameData>();
    types.Add<CardUiData>();
    types.Add<CardUpgradeInfo>();
    types.Add<CardUpgradeData>();
    types.Add<CardFeatureData>();
    types.Add<CardsData>();
    Data::RequestSubAsset<CardsData>("cards", &Data::cards);
    RegisterCardAbilityTypes(types);
    // The race asks each card for its ability by the card's id, so the content check asks for every card's.
    engine::ContentRequests::SetKeyCheck("card ability", HasCardAbility);
    // Types are added to whichever registry is passed in, but the ability requests do not depend
    // on it, so the flag keeps further calls from making them again.
    static std::once_flag requested;
    std::call_once(requested, [] {
        for (CardType card : CardsDataExtension::AllCardTypes()) {
            engine::ContentRequests::Key("card ability", std::string(ToString(card)), "CardsData");
        }
    });
}

}  // namespace game
