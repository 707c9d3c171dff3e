/*
 * Works out which event runs at a Unix time by arithmetic alone: the time since a fixed start is
 * divided into slots, the slot number picks a place in the configured sequence, and a walk from
 * there skips events the league or the A/B list rules out. No schedule state is kept, so equal
 * inputs give equal answers. Only the last claim is stored, in the preferences. The race's bot
 * factory is built separately, from the event's description, the league's generators and the
 * player's unlocked cars and cards.
 */
#include "game/progression/mini_events/mini_events_service.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/resources/resources.h"
#include "game/chance/game_random.h"
#include "game/core/game_controller.h"
#include "game/core/in_game_ab_test_data.h"
#include "game/core/prefs/prefs_service.h"
#include "game/data/bot/bot_data.h"
#include "game/data/bot/bot_shell_generator.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/shells_storage_data.h"
#include "game/data/garage/slot_abilities.h"
#include "game/data/races/mini_events_data.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/meta.h"
#include "game/storage/car_prefs_storage.h"
#include "game/storage/card_storage.h"
#include "game/storage/rank_service.h"
#include "game/storage/shells_storage.h"
#include "modules/framework/utilities/collection_extensions.h"

namespace game {
namespace {

// The A/B list of switched-off events: names or numbers separated by commas; pieces that name no event are ignored.
std::set<MiniEventType> DisabledEvents() {
    // With no controller running, a default-built set of A/B data supplies the list, so the
    // parsing below has one source format either way.
    const auto* controller = GameController::InstanceIfExist();
    const std::string list = controller != nullptr ? controller->inGameAbTestData().disabledMiniEvents()
                                                   : InGameAbTestData().disabledMiniEvents();
    std::set<MiniEventType> disabled;
    std::string_view rest = list;
    while (true) {
        const auto comma = rest.find(',');
        const std::string_view piece = rest.substr(0, comma);
        if (const auto named = EnumFromName<MiniEventType>(piece)) {
            disabled.insert(*named);
        } else {
            // A number must fill the whole piece: "12" counts, while "12x", " 12" and an empty
            // piece are ignored. The value isn't checked against the known events.
            int number = 0;
            const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
            if (error == std::errc() && end == piece.data() + piece.size() && !piece.empty()) {
                disabled.insert(static_cast<MiniEventType>(number));
            }
        }
        // The last piece must leave the loop here: npos + 1 wraps to 0, so nothing would be
        // removed and the same piece would be read forever.
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return disabled;
}

// The configuration, when it can drive a schedule at all: slots of positive length and at least one event.
const MiniEventsData* Schedule() {
    const MiniEventsData* data = Data::MiniEventsData();
    if (data == nullptr || data->reloadTime <= 0 || data->miniEvents.empty()) return nullptr;
    return data;
}

// Counted from the schedule's start; a time before it still falls into a slot of its own rather than before the
// first, so the remainder is never negative.
std::int64_t PositiveRemainder(std::int64_t value, std::int64_t divisor) {
    // In C++ the remainder takes the sign of the dividend: -1 % 4 is -1, which becomes 3 once the
    // divisor is added.
    const std::int64_t remainder = value % divisor;
    return remainder < 0 ? remainder + divisor : remainder;
}

}  // namespace

MiniEventsService::MiniEventsService(Contexts& contexts, RankService& rankService, PrefsService& prefsService)
    : Service(contexts), rankService_(rankService), prefsService_(prefsService) {}

MiniEventType MiniEventsService::GetMiniEventFromTime(std::int64_t now) const {
    const MiniEventsData* data = Schedule();
    if (data == nullptr) return MiniEventType::None;
    const std::set<MiniEventType> disabled = DisabledEvents();
    // With slots of 100 seconds and three events, 750 seconds after the start is slot 7, and 7 % 3
    // starts the search at index 1.
    const std::int64_t slot = (now - EventsStartTimestamp) / data->reloadTime;
    const auto count = static_cast<std::int64_t>(data->miniEvents.size());
    const std::int64_t start = PositiveRemainder(slot, count);
    const int league = rankService_.GetCurrentLeague();
    // One full turn at most, wrapping past the end: from index 2 of three the order is 2, 0, 1.
    // When all are refused the loop ends and None is returned.
    for (std::int64_t step = 0; step < count; ++step) {
        const MiniEventType type = data->miniEvents[static_cast<std::size_t>((start + step) % count)];
        const auto description = data->miniEventsDescription.find(type);
        // An event without a description gets a minimum league of 0 rather than being dropped from
        // the rotation.
        const int minLeague = description != data->miniEventsDescription.end() ? description->second.minLeague : 0;
        if (league >= minLeague && !disabled.contains(type)) return type;
    }
    return MiniEventType::None;
}

float MiniEventsService::GetTimeRemaining(std::int64_t now) const {
    const MiniEventsData* data = Schedule();
    if (data == nullptr) return 0.0f;
    // With slots of 100 seconds, 250 seconds after the start leaves 100 - 50 = 50. Exactly on a
    // boundary the remainder is 0 and the full 100 comes back, so a usable schedule never yields
    // zero.
    return static_cast<float>(data->reloadTime - PositiveRemainder(now - EventsStartTimestamp, data->reloadTime));
}

void MiniEventsService::ClaimEvent(MiniEventType type) {
    if (IsEventClaimed(type)) return;
    // One key holds the claim, so claiming a second event overwrites the first, which then reads
    // as unclaimed.
    prefsService_.SetString(CurrentClaimedMiniEvent, ToString(type));
}

bool MiniEventsService::IsEventClaimed(MiniEventType type) const {
    const auto claimed = prefsService_.GetString(CurrentClaimedMiniEvent, std::nullopt);
    return claimed && *claimed == ToString(type);
}

std::unique_ptr<IBotShellFactory> MiniEventsService::GetEventBotShellFactory(MiniEventType type) const {
    const BotData* bots = Data::Bot();
    const game::MiniEventsData* events = Data::MiniEventsData();
    const game::MiniEventsData::MiniEvent* event = nullptr;
    if (events) {
        const auto found = events->miniEventsDescription.find(type);
        if (found != events->miniEventsDescription.end()) event = &found->second;
    }
    // The empty name for an unknown event never reaches the matching, since the loop below runs
    // only with an event; that case ends in the throw.
    const std::string subName = event ? event->leagueGeneratorName : "";
    const MetaEntity* rank = contexts().meta->rankEntity();
    const int league = RankService::GetLeagueForRank(rank && rank->hasLong() ? rank->longValue().value : 0);

    std::vector<const BotShellGeneratorData*> generators;
    if (bots && event) {
        const engine::Resources* resources = engine::Resources::Current();
        // The league is held within those that have bots: if the highest is 5, league 7 draws from
        // 5, and league 0 draws from 1.
        for (const BotShellGeneratorData* generator :
             bots->GetShellGeneratorDatas(std::clamp(league, 1, bots->GetOnlineMaxBotLeague()))) {
            const std::string address = resources->AddressOf(generator).value_or("");
            // Only the last path segment is searched, so a folder's name can't produce a match.
            // Without a slash, npos + 1 is 0 and the whole address is searched.
            if (address.substr(address.find_last_of('/') + 1).find(subName) != std::string::npos) {
                generators.push_back(generator);
            }
        }
    }
    // Must come before the random pick, which needs at least one candidate.
    if (generators.empty()) throw std::logic_error("generator with sub-name " + subName + " not found");
    engine::Random& random = GameRandom::Get();
    const BotShellGeneratorData* generator = modules::general::ArrayExtension::RandomObject(generators, random);

    const Slot* slot = Data::ShellsStorage() ? ShellsStorage::Player(prefsService_).ActiveSlot() : nullptr;
    // Abilities built into the shell's list and the additional ones are summed, so 2 and 1 give
    // bots 3 cards. Without an active slot the count is 0.
    const int cardsCount =
        slot ? SlotAbilities::AdditionalAbilitiesCount(slot->shell) + static_cast<int>(slot->shell.abilities.size())
             : 0;
    // The filters capture the preferences service itself instead of this object. It must therefore
    // outlive the returned factory, which takes the filters with it.
    PrefsService& prefs = prefsService_;
    CarFilter unlockedCars = [&prefs](CarType car) { return CarsProgress::GetPrefsStorage(car, prefs).IsUnlocked(); };
    CardFilter unlockedCards = [&prefs, type](CardType card) {
        return CardsProgress::GetPrefsStorage(card, prefs).IsUnlocked() ||
               (type == MiniEventType::DangerSpace && card == CardType::SelfDestruction);
    };
    return std::make_unique<BotShellGeneratorFactory>(*generator, cardsCount, std::move(unlockedCars),
                                                      std::move(unlockedCards), random);
}

}  // namespace game
