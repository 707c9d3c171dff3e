#include "tools/drive/driver.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "desktop/host.h"
#include "desktop/standins/ads/ad_network_stand_in.h"
#include "desktop/standins/analytics/sdk_stand_ins.h"
#include "desktop/standins/platform/platform_stand_ins.h"
#include "desktop/standins/store/store_stand_in.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/audio/audio_system.h"
#include "engine/base/application.h"
#include "engine/base/clock.h"
#include "engine/base/game_time.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/ecs/entity_fields.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/camera_view.h"
#include "engine/render/canvas.h"
#include "engine/render/graphics.h"
#include "engine/render/pixel_image.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/content_value.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/storage/settings_store.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/core/game/game_service.h"
#include "game/core/services.h"
#include "game/core/utilities/context_extensions.h"
#include "game/core/views/view.h"
#include "game/data/bot/bot_shell.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/map/map_data.h"
#include "game/data/races/race_data.h"
#include "game/data/races/race_storages.h"
#include "game/model/ability.h"
#include "game/model/camera.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/entity_fields.h"
#include "game/model/enumerations.h"
#include "game/model/game.h"
#include "game/model/game_context_extension.h"
#include "game/model/ui.h"
#include "game/race/flow/card_service.h"
#include "game/race/views/announcer_views.h"
#include "game/race/views/car_rig.h"
#include "game/race/views/car_status_views.h"
#include "game/storage/card_storage.h"
#include "game/storage/shells_storage.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/mini_event_type.h"
#include "game/types/position_provider.h"
#include "game/types/reward_card_result.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/runtime/target_settings.h"
#include "modules/framework/utilities/object_pool.h"
#include "tools/drive/expectation.h"
#include "tools/drive/frame_times.h"
#include "tools/drive/script_line.h"

namespace drive {
namespace {

using Json = nlohmann::ordered_json;

Json Failure(std::string_view message) { return Json{{"ok", false}, {"error", message}}; }

// An answer is one line of valid JSON whatever it quotes: bytes that are no UTF-8 (from a broken content file that a
// message names) are replaced, not a reason to throw.
std::string AnswerLine(const Json& answer) { return answer.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Ends the process as a kill would: no shutdown, no last save, no answer.
[[noreturn]] void KillAsAKillWould() {
    ::kill(::getpid(), SIGKILL);
    std::_Exit(128 + SIGKILL);  // not reached: a process cannot refuse SIGKILL
}

// A drag takes a quarter of a second, as a quick swipe of a finger does.
constexpr int kDragFrames = 15;
// The longest that `press` waits for a control to show and stop moving: panels slide and scale in within a second.
constexpr int kSettleSeconds = 3;
// `collect` taps as a player reading each card would: a card lands and turns within this.
constexpr double kCollectTapSeconds = 0.6;
// The most game time one command may run: a day of frames already takes hours to play.
constexpr double kLongestRunSeconds = 24 * 60 * 60;

// One card of the rewards screen as `collect` answers it: what it gives and how many.
Json RewardAnswer(const game::BaseRewardCardResult& reward) {
    if (const auto* money = dynamic_cast<const game::MoneyRewardCardResult*>(&reward)) {
        return Json{{"kind", game::ToString(money->currencyType)}, {"amount", money->quantity}};
    }
    if (const auto* ability = dynamic_cast<const game::AbilityRewardCardResult*>(&reward)) {
        return Json{{"kind", "Card"}, {"card", game::ToString(ability->abilityType)}, {"amount", ability->quantity}};
    }
    if (const auto* shell = dynamic_cast<const game::ShellRewardCardResult*>(&reward)) {
        return Json{{"kind", "Car"}, {"car", game::ToString(shell->shell.carType)}, {"amount", 1}};
    }
    return Json{{"kind", nullptr}, {"amount", reward.quantity}};
}

// A mistake in the script itself: the command answers with it and the run fails.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game is not as the script expected: the command answers with what was found and the run ends there.
class ExpectationFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A number of seconds; a duration is never negative, but the device clock moves either way.
double Seconds(const std::string& text, bool negativeAllowed = false) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        (value < 0 && !negativeAllowed)) {
        throw CommandError("\"" + text + "\" is not a number of seconds");
    }
    return value;
}

// A number of seconds for the game to run, no more than a command may run.
double RunSeconds(const std::string& text) {
    const double seconds = Seconds(text);
    if (seconds > kLongestRunSeconds) {
        throw CommandError("\"" + text + "\" seconds is longer than a command may run (" +
                           std::to_string(static_cast<int>(kLongestRunSeconds)) + " s)");
    }
    return seconds;
}

int Count(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        throw CommandError("\"" + text + "\" is not a count");
    }
    return value;
}

float Pixel(const std::string& text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        throw CommandError("\"" + text + "\" is not a pixel position");
    }
    return value;
}

// How a rectangle of the frame looks: the mean luma (Rec. 601, 0 to 255) of its pixels, so that a script can tell a
// dimmed screen from a lit one without comparing pictures; how far their luma spreads about it (its standard
// deviation), which a blur lowers, so that it can tell sharp words on their ground from blurred ones; and how far they
// stand from grey, the mean of each pixel's largest less its smallest channel, which greying leaves near 0 where it
// keeps the luma, so that it can tell a greyed card from one in colour.
struct Luma {
    double mean = 0;
    double spread = 0;
    double colour = 0;
};

Luma LumaOf(const engine::PixelImage& frame, int x, int y, int width, int height) {
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + width, frame.width), bottom = std::min(y + height, frame.height);
    if (right <= left || bottom <= top) throw CommandError("the rectangle holds no pixel of the frame");
    double sum = 0, squares = 0, chroma = 0;
    for (int row = top; row < bottom; ++row) {
        const std::uint8_t* pixel = frame.Row(row) + left * 4;
        for (int column = left; column < right; ++column, pixel += 4) {
            const double luma = 0.299 * pixel[0] + 0.587 * pixel[1] + 0.114 * pixel[2];
            sum += luma;
            squares += luma * luma;
            const auto [least, most] = std::minmax({pixel[0], pixel[1], pixel[2]});
            chroma += most - least;
        }
    }
    const double count = double(right - left) * double(bottom - top), mean = sum / count;
    return {mean, std::sqrt(std::max(0.0, squares / count - mean * mean)), chroma / count};
}

void ExpectArguments(const std::vector<std::string>& words, std::size_t count, const char* usage) {
    if (words.size() != count + 1) throw CommandError(std::string("usage: ") + usage);
}

Json FieldJson(const engine::ecs::FieldValue& field);

Json RecordJson(const engine::ecs::FieldRecord& fields) {
    Json record = Json::object();
    for (const auto& [name, value] : fields) record[name] = FieldJson(value);
    return record;
}

Json FieldJson(const engine::ecs::FieldValue& field) {
    return std::visit(
        [](const auto& value) -> Json {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, engine::ecs::FieldList>) {
                Json items = Json::array();
                for (const auto& item : value) items.push_back(FieldJson(item));
                return items;
            } else if constexpr (std::is_same_v<T, engine::ecs::FieldRecord>) {
                return RecordJson(value);
            } else if constexpr (std::is_same_v<T, engine::ecs::DescribedValue>) {
                // A record that nothing describes has no fields to show, only its name.
                if (!value.type->described() && value.type->kind() == engine::TypeKind::Record) {
                    return std::string(value.name);
                }
                return engine::WriteContent(*value.type, value.object);
            } else {
                return value;
            }
        },
        field.value);
}

// Whether a control is the one a script names: by a handler bound to it ("Script.Handler", "Script" or "Handler"),
// its node's name or the text it shows. "A|B" names either, for a screen whose control depends on how a race went
// (a won race's "Claim", a lost one's "Continue").
bool IsControl(const engine::ui::UiItem& item, std::string_view what) {
    if (const auto bar = what.find('|'); bar != std::string_view::npos) {
        return IsControl(item, what.substr(0, bar)) || IsControl(item, what.substr(bar + 1));
    }
    if (item.kind == "text") return false;
    const bool byHandler = std::ranges::any_of(item.handlers, [&](const std::string& handler) {
        const auto dot = handler.find('.');
        return handler == what ||
               (dot != std::string::npos && (handler.substr(0, dot) == what || handler.substr(dot + 1) == what));
    });
    const auto slash = item.path.rfind('/');
    const std::string_view name =
        slash == std::string::npos ? item.path : std::string_view(item.path).substr(slash + 1);
    return byHandler || name == what || item.text == what;
}

// Whether a node's path is the one a script names, or ends with it from a node on ("Card/Chest").
bool IsPath(const std::string& path, std::string_view what) {
    return path == what ||
           (path.size() > what.size() && path.ends_with(what) && path[path.size() - what.size() - 1] == '/');
}

// Whether a visible text or control is the one a script names: by the text it shows, or by its path or a tail of it
// that starts at a node ("Missions/Caption").
bool IsItem(const engine::ui::UiItem& item, std::string_view what) {
    return item.text == what || IsPath(item.path, what);
}

// A picture of the interface as the window shows it: its node's path, its rectangle's box in pixels clipped to the
// window, whether the window cuts it, the size it is drawn at against its own, by the scales of its node and those
// above it on its canvas (a figure shown smaller where it has no room), and how opaque it is drawn, by its colour and
// the fades of its node and those above it (a picture fading in or blinking).
struct Picture {
    std::string path;
    engine::Rect pixels;
    bool whole = true;
    float scale = 1;
    float alpha = 1;
};

// The corners of a picture's rectangle in pixels, in order around it, turned as its node and those above it turn it.
using Outline = std::array<engine::Vec2, 4>;

// The outline of the picture drawn on a node (an image, particles, a cut-out figure such as the mechanic, ...);
// nothing when no picture is drawn there.
std::optional<Outline> OutlineOn(const engine::ui::UiSystem& ui, const engine::Node& node) {
    const auto* graphic = node.GetScript<engine::ui::Graphic>();
    const auto* figure = node.GetScript<engine::SkeletonAnimation>();
    const auto* rect = node.GetScript<engine::ui::RectTransform>();
    const bool drawn = (graphic && graphic->isActiveAndEnabled()) || (figure && figure->isActiveAndEnabled());
    if (!node.activeInHierarchy() || !drawn || !rect) return std::nullopt;
    engine::Vec2 corners[4];
    rect->CanvasCorners(corners);
    Outline outline;
    std::ranges::transform(corners, outline.begin(),
                           [&](engine::Vec2 corner) { return ui.CanvasToPixel(node, corner); });
    return outline;
}

// The picture drawn on a node, as the window shows it; nothing when it shows nowhere in the window.
std::optional<Picture> PictureOn(const engine::ui::UiSystem& ui, const engine::Node& node) {
    const std::optional<Outline> outline = OutlineOn(ui, node);
    if (!outline) return std::nullopt;
    const auto* rect = node.GetScript<engine::ui::RectTransform>();
    engine::Vec2 low = outline->front(), high = low;
    for (const engine::Vec2& corner : *outline) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    const engine::Vec2 window = ui.graphics().viewSize();
    const bool whole = low.x >= 0 && low.y >= 0 && high.x <= window.x && high.y <= window.y;
    low = glm::max(low, engine::Vec2{0, 0});
    high = glm::min(high, window);
    if (high.x <= low.x || high.y <= low.y) return std::nullopt;
    // By the area that its node's scales give a unit of its own on the canvas, so that a turned picture (the
    // tutorial's hand, reaching in from a side) reads its size, not its turned box's height against its own.
    const glm::mat4& toCanvas = rect->toCanvas();
    const float scale = std::sqrt(std::abs(toCanvas[0][0] * toCanvas[1][1] - toCanvas[0][1] * toCanvas[1][0]));
    const auto* graphic = node.GetScript<engine::ui::Graphic>();
    const float colour = graphic != nullptr && graphic->isActiveAndEnabled() ? graphic->color().a : 1;
    const float alpha = colour * engine::ShowingOf(node).alpha;
    return Picture{node.path(), {low.x, low.y, high.x - low.x, high.y - low.y}, whole, scale, alpha};
}

// The first picture of the interface, in tree order, drawn on an active node of that path. The `nth` picture on a node
// of that path, in the order of the scene's nodes; `nth` counts down the pictures passed.
std::optional<Picture> FindPicture(const engine::ui::UiSystem& ui, const engine::Node& node, std::string_view what,
                                   int& nth) {
    if (!node.activeInHierarchy()) return std::nullopt;
    if (IsPath(node.path(), what)) {
        if (auto picture = PictureOn(ui, node); picture && --nth == 0) return picture;
    }
    for (std::size_t index = 0; index < node.childCount(); ++index) {
        if (auto found = FindPicture(ui, node.child(index), what, nth)) return found;
    }
    return std::nullopt;
}

std::optional<Picture> FindPicture(desktop::Host& host, std::string_view what, int nth = 1) {
    for (const std::string& name : host.world().sceneNames()) {
        const engine::Node* scene = host.world().scene(name);
        if (auto found = scene ? FindPicture(host.ui(), *scene, what, nth) : std::nullopt) return found;
    }
    return std::nullopt;
}

// The node of the path that a script names that a path lies on or under, by its own path ("Marker_duel/Body" holds
// ".../Marker_duel/Body/Progress/Count" on ".../Marker_duel/Body"); none where it lies on or under no such node.
std::optional<std::string> NodeHolding(const std::string& path, std::string_view what) {
    for (std::size_t end = path.find('/'); end != std::string::npos; end = path.find('/', end + 1)) {
        if (IsPath(path.substr(0, end), what)) return path.substr(0, end);
    }
    return IsPath(path, what) ? std::optional<std::string>(path) : std::nullopt;
}

bool IsOnOrUnder(const std::string& path, std::string_view what) { return NodeHolding(path, what).has_value(); }

// Every picture drawn on or under a node of that path, in the window or beyond it, by its node's path and outline.
void OutlinesUnder(const engine::ui::UiSystem& ui, const engine::Node& node, std::string_view what,
                   std::vector<std::pair<std::string, Outline>>& outlines) {
    if (!node.activeInHierarchy()) return;
    if (auto outline = IsOnOrUnder(node.path(), what) ? OutlineOn(ui, node) : std::nullopt) {
        outlines.emplace_back(node.path(), *outline);
    }
    for (std::size_t index = 0; index < node.childCount(); ++index) {
        OutlinesUnder(ui, node.child(index), what, outlines);
    }
}

// How many controls on or under a node in play a script calls WHAT (see IsControl) while a canvas group on them or
// above them draws them clear, out of reach of taps until it shows them: a panel's buttons that show once it has grown
// in.
int HiddenControlsUnder(engine::Node& node, std::string_view what, bool hidden = false) {
    if (!node.activeInHierarchy()) return 0;
    const auto* group = node.GetScript<engine::ui::CanvasGroup>();
    hidden = hidden || (group && group->isActiveAndEnabled() && group->alpha() <= 0);
    int count = 0;
    if (hidden) {
        const engine::ui::UiItem item = engine::ui::ItemOf(node);
        if (!item.kind.empty() && IsControl(item, what)) ++count;
    }
    for (std::size_t index = 0; index < node.childCount(); ++index) {
        count += HiddenControlsUnder(node.child(index), what, hidden);
    }
    return count;
}

// Whether a box of the frame and a picture's outline cover a part of it together: no side of either, taken as an
// axis, parts their shadows on it (two that only touch stand apart).
bool MeetsOutline(const engine::Rect& box, const Outline& outline) {
    const Outline corners{engine::Vec2{box.x, box.y}, engine::Vec2{box.x + box.width, box.y},
                          engine::Vec2{box.x + box.width, box.y + box.height}, engine::Vec2{box.x, box.y + box.height}};
    const auto parted = [&](engine::Vec2 axis) {
        const auto shadow = [&](const Outline& points) {
            float low = glm::dot(points[0], axis), high = low;
            for (const engine::Vec2& point : points) {
                low = std::min(low, glm::dot(point, axis));
                high = std::max(high, glm::dot(point, axis));
            }
            return std::pair{low, high};
        };
        const auto [boxLow, boxHigh] = shadow(corners);
        const auto [low, high] = shadow(outline);
        return boxHigh <= low || high <= boxLow;
    };
    return !parted({1, 0}) && !parted({0, 1}) && !parted(outline[1] - outline[0]) && !parted(outline[2] - outline[1]);
}

// Where the first (or N-th, in draw order) visible text or control that a script names shows, in pixels; or, when
// none is named so, the first (or N-th) picture of the interface on a node of that path.
engine::Rect ItemPixels(desktop::Host& host, const std::vector<engine::ui::UiItem>& items, std::string_view what,
                        int nth = 1) {
    int seen = 0;
    const auto found =
        std::ranges::find_if(items, [&](const auto& item) { return IsItem(item, what) && ++seen == nth; });
    if (found != items.end()) return found->pixels;
    if (seen == 0) {
        if (auto picture = FindPicture(host, what, nth)) return picture->pixels;
    }
    throw CommandError("no visible \"" + std::string(what) + "\"");
}

// The race that the map's play button would start for a mode: the first of its mode in chapter order, or in the
// chapter named (held at the location, when one is named), or the map's own online race.
const game::RaceData* FirstRaceOf(game::GameMode mode, std::optional<game::LocationType> location,
                                  std::optional<int> onlyChapter) {
    if (mode == game::GameMode::Online) return game::Data::Load<game::RaceData>(game::RaceDataStorage::OnlineRacePath);
    const game::MapData* map = game::Data::Map();
    const int last = map ? map->ChaptersCount() : 0;
    for (int chapter = onlyChapter.value_or(1); chapter <= (onlyChapter ? std::min(*onlyChapter, last) : last);
         ++chapter) {
        for (const game::RaceGroupData* group : game::RaceDataStorage().LoadRaceGroupDatas(chapter)) {
            const std::vector<const game::RaceData*> races = group->LoadRaceDatas();
            for (std::size_t place = 0; place < races.size(); ++place) {
                if (!races[place] || races[place]->GameMode() != mode) continue;
                if (location && races[place]->GetLocationType() != *location) continue;
                races[place]->SetOrderInGroup(static_cast<int>(place) + 1);  // as the group hands it out
                return races[place];
            }
        }
    }
    return nullptr;
}

// The player's car of the active slot with these cards, each at the level the player has it (1 at least).
game::BotShell PlayerShellWith(const std::vector<game::CardType>& cards, game::PrefsService& prefs) {
    const game::Slot* slot = game::ShellsStorage::Player(prefs).ActiveSlot();
    if (!slot) throw CommandError("the player has no car to race with");
    game::BotShell shell;
    shell.carType = slot->shell.carType;
    shell.rarityType = slot->shell.rarityType;
    shell.level = slot->shell.level;
    shell.health = game::CarModelHealth(shell.carType, shell.rarityType, shell.level);
    for (const game::CardType card : cards) {
        shell.abilitiesWithLevel.emplace_back(card,
                                              std::max(1, game::CardsProgress::GetPrefsStorage(card, prefs).Level()));
    }
    return shell;
}

bool IsRaceState(const std::string& state) { return state == "Start" || state == "Game" || state == "Result"; }

// Folds the race's state into a 64-bit digest (FNV-1a), so that two runs can be told the same or not.
class RaceDigest {
public:
    void Fold(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 1099511628211ull;
    }
    template <class T>
    void Fold(T value) requires std::is_arithmetic_v<T> {
        Fold(&value, sizeof value);
    }
    // One step of the race: every race car's place in the world, health, energy and standing, the state, the
    // session's time and the number of abilities.
    void FoldStep(game::Contexts& contexts) {
        contexts.car->GetGroup(game::CarMatcher::AllOf({game::CarMatcher::Car()})).ForEach([&](game::CarEntity& car) {
            if (car.hasPosition()) {
                Fold(car.position().value.x);
                Fold(car.position().value.y);
            }
            if (car.hasCarHealth()) Fold(car.carHealth().amount);
            if (car.hasCarEnergy()) Fold(car.carEnergy().amount);
            if (car.hasPlace()) Fold(car.place().value);
            Fold(static_cast<int>(car.isFinished()) + 2 * static_cast<int>(car.isDestroyed()));
        });
        auto& game = *contexts.game;
        if (game.hasGameState()) Fold(static_cast<int>(game.gameState().state));
        if (const game::GameEntity* session = game.sessionEntity(); session && session->hasTimeRemaining()) {
            Fold(session->timeRemaining().value);
        }
        // The abilities on behalf of a car; the listener entities that views make as they are bound are no part of
        // the race.
        Fold(contexts.ability->GetGroup(game::AbilityMatcher::AllOf({game::AbilityMatcher::Handler()})).count());
    }
    std::string Text() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value_));
        return text;
    }

private:
    std::uint64_t value_ = 14695981039346656037ull;
};

// What the cars of a race did, the player's apart from the bots': the cards they used (each use that began an
// ability), the kinds of card whose abilities went off, the damage of every hit, and the cars destroyed. An ability
// goes off when its kind takes the use at the end of its delay, to make what the kind makes (elements, effects, a
// heal, a push); a use cancelled on the way (by an EMP, or with its car) never goes off.
class RaceTally {
public:
    explicit RaceTally(game::Contexts& contexts)
        : uses_(contexts.ability->GetGroup(game::AbilityMatcher::AllOf(
                    {game::AbilityMatcher::AbilityPreparation(), game::AbilityMatcher::Handler()})),
                [this](engine::ecs::Entity& entity) {
                    if (counting) ++sides_[Side(static_cast<game::AbilityEntity&>(entity))].uses;
                }),
          // A use is taken by its kind at the end of its delay: the preparation, its time gone, is flagged destroyed
          // while its car still races (a car's destruction takes its preparations with it, taken or not).
          fired_(contexts.ability->GetGroup(
                     game::AbilityMatcher::AllOf({game::AbilityMatcher::AbilityPreparation(),
                                                  game::AbilityMatcher::Handler(), game::AbilityMatcher::Destroyed()})
                         .NoneOf({game::AbilityMatcher::TimeRemaining()})),
                 [this](engine::ecs::Entity& entity) {
                     const auto& preparation = static_cast<game::AbilityEntity&>(entity);
                     const game::CarEntity* car = preparation.handler().value.get();
                     if (counting && car != nullptr && !car->isDestroyed())
                         sides_[Side(preparation)].fired.insert(preparation.abilityPreparation().card);
                 }),
          hits_(contexts.car->GetGroup(game::CarMatcher::AllOf({game::CarMatcher::DamageInstance()})),
                [this](engine::ecs::Entity& entity) {
                    if (counting) damage_ += static_cast<game::CarEntity&>(entity).damageInstance().amount;
                }),
          // A destroyed car soon leaves the race (a wreck takes its place), so it is counted as it goes.
          destroyed_(
              contexts.car->GetGroup(game::CarMatcher::AllOf({game::CarMatcher::Car(), game::CarMatcher::Destroyed()})),
              [this](engine::ecs::Entity&) {
                  if (counting) ++destroyedCars_;
              }) {}

    // Into a race's answer: `uses` and `fired`, each {player, bots}, `damage` and `destroyed`.
    void Answer(Json& answer) const {
        answer["uses"] = {{"player", sides_[0].uses}, {"bots", sides_[1].uses}};
        const auto kinds = [](const std::set<game::CardType>& fired) {
            Json names = Json::array();
            for (const game::CardType kind : fired) names.push_back(std::string(game::ToString(kind)));
            return names;
        };
        answer["fired"] = {{"player", kinds(sides_[0].fired)}, {"bots", kinds(sides_[1].fired)}};
        answer["damage"] = damage_;
        answer["destroyed"] = destroyedCars_;
    }

    bool counting = false;

private:
    struct Tally {
        int uses = 0;
        std::set<game::CardType> fired;
    };
    // Hears the entities that join a group, for as long as it lives.
    class Joins final : public engine::ecs::GroupObserver {
    public:
        Joins(engine::ecs::GroupBase& group, std::function<void(engine::ecs::Entity&)> joined)
            : group_(group), joined_(std::move(joined)) {
            group_.AddObserver(*this);
        }
        Joins(const Joins&) = delete;
        Joins& operator=(const Joins&) = delete;
        ~Joins() { group_.RemoveObserver(*this); }
        void OnEntityAdded(engine::ecs::Entity& entity, int, engine::ecs::Component*) override { joined_(entity); }
        void OnEntityRemoved(engine::ecs::Entity&, int, engine::ecs::Component*) override {}

    private:
        engine::ecs::GroupBase& group_;
        std::function<void(engine::ecs::Entity&)> joined_;
    };

    static int Side(const game::AbilityEntity& ability) {
        const game::CarEntity* car = ability.handler().value.get();
        return car != nullptr && car->isPlayer() ? 0 : 1;
    }

    std::array<Tally, 2> sides_;
    double damage_ = 0;
    int destroyedCars_ = 0;
    Joins uses_;
    Joins fired_;
    Joins hits_;
    Joins destroyed_;
};

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
    }
    return 0;
}

}  // namespace

struct Driver::State {
    using Command = std::function<Json(const std::vector<std::string>&)>;

    State(desktop::Host& host, ErrorWatch& errors, int frameRate) : host(host), errors(errors), frameRate(frameRate) {
        AddCommands();
        raceSteps = host.loop().Add(engine::FramePhase::Contacts, [this](const engine::GameTime&) { FoldRaceStep(); });
    }

    // Each fixed step of a race, from its set-up to the player's result, goes into the race's digest; while `play`
    // plays, the player's cards are played between the steps.
    void FoldRaceStep() {
        game::Contexts& contexts = game::Contexts::sharedInstance();
        const game::GameEntity* race = contexts.game->activeRaceEntity();
        if (race == nullptr || !race->hasGameMode()) {
            raceFolding = false;
            tally.reset();
            return;
        }
        if (!raceFolding) {
            raceFolding = true;
            digest = RaceDigest();
            steps = 0;
            playerUses.clear();
            tapDue.clear();
            // Made anew for each race, on the model of the game that runs it.
            tally = std::make_unique<RaceTally>(contexts);
        }
        tally->counting = game::GameContextExtension::PlayerFinishRecord(*contexts.game) == nullptr;
        if (!tally->counting) return;
        digest.FoldStep(contexts);
        ++steps;
        // A tap each 1/30 s of the race, after each second step: at either frame rate, and however the race's time
        // scale packs its steps into frames, the same input between the same two steps.
        if (playing != Playing::Not && steps % 2 == 0) {
            game::Services& services = game::Services::sharedInstance();
            if (playing == Playing::AsLit) {
                PlayLeastPlayedCard(*services.cardService(), *services.tutorialService());
            } else {
                PlayAtAPersonsPace(*services.cardService(), *services.tutorialService());
            }
        }
    }

    // The player's cards, in the order of their buttons.
    static std::vector<game::CardEntity*> PlayerHand() {
        std::vector<game::CardEntity*> hand;
        game::Contexts::sharedInstance()
            .card->GetGroup(game::CardMatcher::AllOf({game::CardMatcher::Card(), game::CardMatcher::Handler()}))
            .ForEach([&](game::CardEntity& card) {
                if (card.handler().value && card.handler().value->isPlayer()) hand.push_back(&card);
            });
        return hand;
    }

    // Plays the player's card that has been played least (the first of them), as soon as it can be played. While it
    // waits for energy, nothing else is played, so that an expensive card gets its turn as a cheap one does; a
    // card held back otherwise (its cooldown, a silence, the tutorial, no target for an attack) gives way to the next
    // least played.
    void PlayLeastPlayedCard(game::CardService& cards, game::TutorialService& tutorial) {
        std::vector<game::CardEntity*> hand = PlayerHand();
        std::ranges::stable_sort(hand, {}, [&](const game::CardEntity* card) { return playerUses[card->card().type]; });
        for (game::CardEntity* card : hand) {
            if (cards.CanUseCard(*card)) {
                if (!cards.TryUsePlayerCard(*card, &tutorial)) continue;
                ++playerUses[card->card().type];
                return;
            }
            if (WaitsForEnergy(*card)) return;
        }
    }

    // Plays the player's cards as a person does who reads them: a card that lights is tapped 1.5 to 3 s later, but one
    // time in three the player looks elsewhere then and comes back to it another 1.5 to 3 s on; a card that goes dark
    // before its tap is forgotten until it lights again. A card that carries the car forward waits while the car
    // leads, as a person turbos to pass, and a tap that the card refuses (an attack with no car in reach) is tried
    // again only at the player's next look. At most one tap each 1/30 s, the first due in button order.
    void PlayAtAPersonsPace(game::CardService& cards, game::TutorialService& tutorial) {
        const auto later = [&] {
            return steps + std::lround(personRandom.Range(1.5f, 3.0f) / engine::GameTime::kFixedDelta);
        };
        const game::CardsData& cardsData = *game::Data::Cards();
        bool tapped = false;
        for (game::CardEntity* card : PlayerHand()) {
            const game::CardType type = card->card().type;
            const game::CarEntity& car = *card->handler().value;
            const bool leads = car.hasPlace() && car.place().value == 1;
            if (!cards.CanUseCard(*card) || (leads && cardsData.GetCardClass(type) == game::CarClassType::Speed)) {
                tapDue.erase(type);
                continue;
            }
            const auto due = tapDue.try_emplace(type, later()).first;
            if (tapped || steps < due->second) continue;
            if (personRandom.Chance(1.0f / 3.0f) || !cards.TryUsePlayerCard(*card, &tutorial)) {
                due->second = later();
                continue;
            }
            tapped = true;
            tapDue.erase(due);
        }
    }

    // Whether the card waits for energy that its car will have: it costs more than the car has left this step, and
    // no more than the car can hold.
    static bool WaitsForEnergy(const game::CardEntity& card) {
        const game::CarEntity& car = *card.handler().value;
        if (!card.hasEnergy() || !car.hasCarEnergy() || !car.hasCar()) return false;
        const float pending = car.hasEnergyConsumption() ? car.energyConsumption().amount : 0.0f;
        const float cost = card.energy().value;
        return car.carEnergy().amount - pending < cost && cost <= static_cast<float>(car.car().data->Energy.max);
    }

    Json RaceAnswer() {
        game::Contexts& contexts = game::Contexts::sharedInstance();
        Json answer{{"hash", digest.Text()}, {"steps", steps}};
        if (tally) tally->Answer(answer);
        if (const game::GameEntity* race = contexts.game->activeRaceEntity(); race && race->hasCarsCount()) {
            answer["cars"] = race->carsCount().value;
        }
        if (const game::GameEntity* record = game::GameContextExtension::PlayerFinishRecord(*contexts.game)) {
            answer["place"] = record->place().value;
            answer["result"] = std::string(game::ToString(record->raceResult().type));
        }
        return answer;
    }

    // The frames that fill `seconds` of game at the driver's frame rate; at least one for a time above zero.
    long FramesIn(double seconds) const { return seconds > 0 ? std::max(1L, std::lround(seconds * frameRate)) : 0; }

    void StepFrame() {
        const auto start = std::chrono::steady_clock::now();
        host.StepFrame(1.0 / frameRate);
        ++framesStepped;
        frameTimes.Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }

    void StepFrames(double seconds) {
        for (long i = 0, frames = FramesIn(seconds); i < frames; ++i) {
            if (i + 1 == frames) NoteControls();
            StepFrame();
        }
    }

    // Where the controls stand before the frame that ends a command, so that a press right after can tell at once
    // whether its control still moves.
    void NoteControls() { controlsBefore = {framesStepped, host.ui().Items()}; }

    // The game state's enumerator name; none before the modules are up.
    static std::optional<std::string> GameState() {
        auto& game = *game::Contexts::sharedInstance().game;
        if (!game.hasGameState()) return std::nullopt;
        return std::string(game::ToString(game.gameState().state));
    }

    // The types of the open popups, oldest first; one on its way out is no longer open.
    static std::vector<std::string> OpenPopups() {
        std::vector<std::string> popups;
        game::Contexts::sharedInstance().ui->GetGroup(game::UiMatcher::Popup()).ForEach([&](game::UiEntity& entity) {
            if (!entity.isDestroyed()) popups.emplace_back(game::ToString(entity.popup().type));
        });
        return popups;
    }

    // The open popup that takes a tap at the window's middle, and so holds back the taps on the menu under it, its
    // play buttons among them; a counter's flying figures, or the curtain once it has opened there, let them through.
    std::optional<std::string> PopupTakingTaps() const {
        const engine::Node* hit = host.ui().HitTest(host.graphics().viewSize() / 2.0f);
        std::optional<std::string> taking;
        game::Contexts::sharedInstance().ui->GetGroup(game::UiMatcher::Popup()).ForEach([&](game::UiEntity& popup) {
            if (hit == nullptr || popup.isDestroyed() || !popup.hasView() || !popup.view().value) return;
            if (hit->IsSelfOrDescendantOf(popup.view().value->gameObject()))
                taking = game::ToString(popup.popup().type);
        });
        return taking;
    }

    // The race's cars as the main camera shows them, in the order the race made them: where each one's body shows, in
    // pixels, and from there, where the race keeps the car (a bump can roll the body away from that place), where its
    // name plate hangs and where the mines and spikes that it laid lie; and where its plate, risen as it stands, and
    // its numbers of damage and healing show against its picture. Empty outside a race.
    // A car's picture on the frame, from the top left of its art to the bottom right, as its body stands level and
    // at every scale that draws it; none when the camera cannot show it.
    template <class Pixel>
    static std::optional<std::pair<engine::Vec2, engine::Vec2>> Picture(const game::CarRigBehaviour& rig,
                                                                        const Pixel& pixel) {
        if (!rig.art) return std::nullopt;
        const engine::Vec2 size = rig.Entry().size * rig.rig->unit;
        const auto corner = [&](float x, float y) {
            return pixel(engine::Vec3(rig.art->localToWorld() * glm::vec4(x, y, 0, 1)));
        };
        const auto topLeft = corner(0, 0);
        const auto bottomRight = corner(size.x, -size.y);
        if (!topLeft || !bottomRight) return std::nullopt;
        return std::pair{*topLeft, *bottomRight};
    }
    // The corners of the picture that an online rival still joining shows where its car will be, by the sprite of its
    // waiting view; nothing for a car that has joined.
    template <class Pixel>
    static std::optional<std::pair<engine::Vec2, engine::Vec2>> JoiningPicture(const game::CarEntity& car,
                                                                               const Pixel& pixel) {
        const engine::Node& shown = car.view().value->gameObject();
        if (car.hasCar() || shown.GetScript<game::CarJoiningBehaviour>() == nullptr) return std::nullopt;
        const auto* sprite = shown.GetScriptInChildren<engine::SpriteRenderer>();
        if (sprite == nullptr) return std::nullopt;
        const engine::Vec2 size = sprite->size(), pivot = sprite->pivot();
        const auto corner = [&](float x, float y) {
            return pixel(engine::Vec3(sprite->node().localToWorld() * glm::vec4(x * size.x, y * size.y, 0, 1)));
        };
        const auto topLeft = corner(-pivot.x, 1 - pivot.y);
        const auto bottomRight = corner(1 - pivot.x, -pivot.y);
        if (!topLeft || !bottomRight) return std::nullopt;
        return std::pair{*topLeft, *bottomRight};
    }
    static Json BoxJson(const std::pair<engine::Vec2, engine::Vec2>& picture) {
        const auto& [topLeft, bottomRight] = picture;
        return Json::array({std::lround(topLeft.x), std::lround(topLeft.y), std::lround(bottomRight.x - topLeft.x),
                            std::lround(bottomRight.y - topLeft.y)});
    }
    // Whether two boxes of the frame cover a part of it together.
    static bool Meet(const engine::Rect& one, const engine::Rect& other) {
        const engine::Rect met = one.Intersection(other);
        return met.width > 0 && met.height > 0;
    }
    static bool Whole(const std::pair<engine::Vec2, engine::Vec2>& picture, engine::Vec2 view) {
        const auto& [topLeft, bottomRight] = picture;
        return topLeft.x >= 0 && topLeft.y >= 0 && bottomRight.x <= view.x && bottomRight.y <= view.y;
    }

    // What `apart` names: a car of the race or of the garage, or a rival still joining, by its name as `cars` tells it,
    // after "car:" (its picture's box), or else a text, control or picture of the interface.
    engine::Rect Pixels(const std::vector<engine::ui::UiItem>& items, std::string_view what, int nth = 1) const {
        constexpr std::string_view CarPrefix = "car:";
        if (!what.starts_with(CarPrefix)) return ItemPixels(host, items, what, nth);
        const std::string_view name = what.substr(CarPrefix.size());
        const Json shown = CarsOnTheFrame();
        int seen = 0;
        for (const char* kind : {"cars", "garage", "joining"}) {
            for (const Json& car : shown[kind]) {
                if (car["name"] != name || ++seen != nth) continue;
                const Json& box = car["box"];
                return {box[0].get<float>(), box[1].get<float>(), box[2].get<float>(), box[3].get<float>()};
            }
        }
        throw CommandError("no car named \"" + std::string(name) + "\" on the frame");
    }

    // The race's cars, as the `cars` command tells them, and the garage's cars that show, each with its car's
    // `name`, the pixels that its picture covers (`box`) and whether the window holds it `whole`.
    Json CarsOnTheFrame() const {
        game::Contexts& contexts = game::Contexts::sharedInstance();
        const game::CameraEntity* main = contexts.camera->mainEntity();
        Json cars = Json::array(), garage = Json::array(), joining = Json::array();
        if (main == nullptr || !main->hasCamera() || !main->camera().value) {
            return Json{{"cars", cars}, {"garage", garage}, {"joining", joining}};
        }
        const engine::Camera camera = main->camera().value->camera();
        const engine::Vec2 view = host.graphics().viewSize();
        const auto pixel = [&](engine::Vec3 world) -> std::optional<engine::Vec2> {
            const auto shown = camera.Project(world, view);
            if (!shown) return std::nullopt;
            return engine::Vec2(*shown);
        };
        const auto from = [](engine::Vec2 point, engine::Vec2 origin) {
            return Json::array({std::lround(point.x - origin.x), std::lround(point.y - origin.y)});
        };
        const std::vector<engine::ui::UiItem> items = host.ui().Items();
        // The pictures of the call-outs that stand shown, come in and not yet going, as they show.
        std::vector<engine::Rect> callouts;
        contexts.ui
            ->GetGroup(game::UiMatcher::AllOf({game::UiMatcher::Announcer(), game::UiMatcher::AnnouncerShowTime(),
                                               game::UiMatcher::View()})
                           .NoneOf({game::UiMatcher::Destroyed()}))
            .ForEach([&](game::UiEntity& callout) {
                const auto* sprite =
                    callout.view().value
                        ? callout.view().value->gameObject().GetScriptInChildren<game::AnnouncerSpriteBehaviour>()
                        : nullptr;
                if (sprite == nullptr || !sprite->announcer) return;
                if (const auto picture = PictureOn(host.ui(), sprite->announcer->node())) {
                    callouts.push_back(picture->pixels);
                }
            });
        std::vector<engine::ecs::Ref<game::CarEntity>> buffer;
        for (const auto& car : contexts.car->GetEntities(buffer)) {
            if (car->isDestroyed() || !car->hasView() || !car->view().value) continue;
            if (const auto ghost = JoiningPicture(*car, pixel)) {
                joining.push_back(
                    {{"name", car->name().value}, {"box", BoxJson(*ghost)}, {"whole", Whole(*ghost, view)}});
                continue;
            }
            const auto* rig = car->view().value->gameObject().GetScript<game::CarRigBehaviour>();
            if (car->hasSlotHandler()) {
                // Only the selected slot's car shows: the others stand out of sight.
                const auto picture =
                    rig && rig->art && rig->art->activeInHierarchy() ? Picture(*rig, pixel) : std::nullopt;
                if (!picture) continue;
                const game::CarData* data = car->hasCar() ? car->car().data : nullptr;
                garage.push_back({{"name", data ? data->name : std::string()},
                                  {"box", BoxJson(*picture)},
                                  {"whole", Whole(*picture, view)}});
                continue;
            }
            if (!car->hasBodyPosition() || !car->bodyPosition().value || !car->hasPosition()) continue;
            const auto body = pixel(car->bodyPosition().value->GetPosition());
            const auto place = pixel(car->position().value);
            const auto plate = rig && rig->namePlate ? pixel(rig->namePlate->position()) : std::nullopt;
            if (!body || !place || !plate || !rig->art) continue;  // behind the camera, or no car of the rig
            const auto picture = Picture(*rig, pixel);
            if (!picture) continue;
            const auto& [topLeft, bottomRight] = *picture;
            const Json box = BoxJson(*picture);
            const bool whole = Whole(*picture, view);
            Json traps = Json::array();
            contexts.ability
                ->GetGroup(
                    game::AbilityMatcher::AllOf({game::AbilityMatcher::Handler(), game::AbilityMatcher::Position()})
                        .WithAnyOf({game::AbilityMatcher::MineElement(), game::AbilityMatcher::SpikesElement()})
                        .NoneOf({game::AbilityMatcher::Destroyed()}))
                .ForEach([&](game::AbilityEntity& trap) {
                    if (trap.handler().value != car) return;
                    if (const auto lies = pixel(trap.position().value)) traps.push_back(from(*lies, *body));
                });
            // The words of each shown number (a damage number's amount, then the cards that dealt it), and how far the
            // middle of each stands above the top of the car's picture, in the picture's heights, and beside the
            // picture's middle, in its widths.
            Json numbers = Json::array();
            int numbersMeet = 0, numbersOnPlate = 0;
            const float top = topLeft.y, height = bottomRight.y - topLeft.y;
            const float middle = (topLeft.x + bottomRight.x) / 2, width = bottomRight.x - topLeft.x;
            const auto hundredths = [](float value) { return std::round(double{value} * 100) / 100; };
            // How far the foot of the name plate, risen as it stands, shows above the top of the car's picture.
            const auto* shownPlate = rig->namePlate->GetScriptInChildren<game::CarUiBehaviour>();
            const auto plateFoot = shownPlate ? pixel(shownPlate->node().position()) : std::nullopt;
            const Json plateOver = plateFoot ? Json(hundredths((top - plateFoot->y) / height)) : Json();
            // The box of the plate's words and bar, as they show.
            std::optional<engine::Rect> plateBox;
            for (const engine::ui::UiItem& item : items) {
                if (!shownPlate || !item.node || !item.node->IsSelfOrDescendantOf(shownPlate->node())) continue;
                if (!plateBox) {
                    plateBox = item.pixels;
                    continue;
                }
                const engine::Vec2 low = glm::min(plateBox->min(), item.pixels.min());
                const engine::Vec2 high = glm::max(plateBox->max(), item.pixels.max());
                plateBox = engine::Rect{low.x, low.y, high.x - low.x, high.y - low.y};
            }
            std::vector<std::vector<engine::Rect>> wordsOfNumbers;
            contexts.ui
                ->GetGroup(game::UiMatcher::AllOf({game::UiMatcher::Handler(), game::UiMatcher::View()})
                               .WithAnyOf({game::UiMatcher::CarIncomingDamage(), game::UiMatcher::CarHealing()})
                               .NoneOf({game::UiMatcher::Destroyed()}))
                .ForEach([&](game::UiEntity& number) {
                    if (number.handler().value != car || !number.view().value) return;
                    const engine::Node& shown = number.view().value->gameObject();
                    std::vector<engine::Rect>& words = wordsOfNumbers.emplace_back();
                    for (const engine::ui::UiItem& item : items) {
                        if (item.kind != "text" || !item.node || !item.node->IsSelfOrDescendantOf(shown)) continue;
                        const engine::Rect& at = item.pixels;
                        words.push_back(at);
                        numbers.push_back({{"text", item.text},
                                           {"over", hundredths((top - (at.y + at.height / 2)) / height)},
                                           {"across", hundredths((at.x + at.width / 2 - middle) / width)}});
                        if (plateBox && Meet(at, *plateBox)) ++numbersOnPlate;
                    }
                });
            for (std::size_t i = 0; i < wordsOfNumbers.size(); ++i) {
                for (std::size_t j = i + 1; j < wordsOfNumbers.size(); ++j) {
                    for (const engine::Rect& a : wordsOfNumbers[i]) {
                        for (const engine::Rect& b : wordsOfNumbers[j]) numbersMeet += Meet(a, b) ? 1 : 0;
                    }
                }
            }
            // The words of its numbers that meet a call-out's picture, as they show.
            int numbersUnderCallouts = 0;
            for (const engine::Rect& callout : callouts) {
                for (const auto& words : wordsOfNumbers) {
                    for (const engine::Rect& at : words) numbersUnderCallouts += Meet(at, callout) ? 1 : 0;
                }
            }
            // The interface's controls drawn over a part of the car's picture, by their paths.
            Json covered = Json::array();
            const engine::Rect pictured{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
            for (const engine::ui::UiItem& item : items) {
                if (item.kind != "text" && Meet(item.pixels, pictured)) covered.push_back(item.path);
            }
            cars.push_back({{"name", car->hasName() ? car->name().value : ""},
                            {"player", car->isPlayer()},
                            {"body", Json::array({std::lround(body->x), std::lround(body->y)})},
                            {"place", from(*place, *body)},
                            {"plate", from(*plate, *body)},
                            {"plateOver", plateOver},
                            {"box", box},
                            {"whole", whole},
                            {"ahead", (view.x - bottomRight.x) / view.x},
                            {"traps", std::move(traps)},
                            {"numbers", std::move(numbers)},
                            {"numbersMeet", numbersMeet},
                            {"numbersOnPlate", numbersOnPlate},
                            {"numbersUnderCallouts", numbersUnderCallouts},
                            {"covered", std::move(covered)}});
        }
        return Json{{"cars", std::move(cars)}, {"garage", std::move(garage)}, {"joining", std::move(joining)}};
    }

    // Plays injected input to its end, so that the next command sees its effect.
    void PlayInput() {
        while (host.input().pendingFrames() > 0) StepFrame();
        NoteControls();
        StepFrame();
    }

    // One random move of a player who pokes at whatever can be tapped: mostly taps, sometimes a drag from a control
    // in a random direction, then a random wait. With nothing tappable, it only waits.
    void Monkey() {
        std::vector<engine::Rect> targets;
        for (const auto& item : host.ui().Items()) {
            if (item.tappable) targets.push_back(item.pixels);
        }
        if (!targets.empty()) {
            const engine::Rect& target = targets[monkeyRandom.Range(0, static_cast<int>(targets.size()))];
            const engine::Vec2 at{target.x + monkeyRandom.Range(0.2f, 0.8f) * target.width,
                                  target.y + monkeyRandom.Range(0.2f, 0.8f) * target.height};
            if (monkeyRandom.Chance(0.8f)) {
                host.input().InjectTap(at);
            } else {
                const engine::Vec2 by{monkeyRandom.Range(-300.0f, 300.0f), monkeyRandom.Range(-300.0f, 300.0f)};
                host.input().InjectDrag(at, at + by, kDragFrames);
            }
            PlayInput();
        }
        StepFrames(monkeyRandom.Range(0.05f, 1.0f));
    }

    Json FrameStats() {
        const FrameTimes::Summary summary = frameTimes.Summarise();
        frameTimes.Clear();
        return Json{{"frames", summary.frames},
                    {"frame_ms_mean", summary.meanMs},
                    {"frame_ms_p99", summary.p99Ms},
                    {"frame_ms_max", summary.maxMs}};
    }

    void AddCommands() {
        commands["run"] = [this](const auto& words) {
            ExpectArguments(words, 1, "run SECONDS");
            StepFrames(RunSeconds(words[1]));
            return Json::object();
        };
        commands["state"] = [this](const auto& words) {
            ExpectArguments(words, 0, "state");
            auto& ui = *game::Contexts::sharedInstance().ui;
            const auto state = GameState();
            const Json screen = ui.hasScreen() ? Json(game::ToString(ui.screen().type)) : Json(nullptr);
            return Json{{"state", state ? Json(*state) : Json(nullptr)},
                        {"screen", screen},
                        {"popups", OpenPopups()},
                        {"frame", host.loop().time().frameCount}};
        };
        commands["race"] = [this](const auto& words) {
            constexpr const char* usage = "race Default|Online|Boss|Duel|Pursuit [CARD...] [LOCATION] [CHAPTER]";
            if (words.size() < 2) throw CommandError(std::string("usage: ") + usage);
            const auto mode = game::EnumFromName<game::GameMode>(words[1]);
            if (!mode || *mode == game::GameMode::None) {
                throw CommandError("no race mode \"" + words[1] + "\": Default, Online, Boss, Duel or Pursuit");
            }
            std::vector<game::CardType> cards;
            std::optional<game::LocationType> location;
            std::optional<int> chapter;
            std::size_t end = words.size();
            if (end > 2 && *mode != game::GameMode::Online && !words[end - 1].empty() &&
                std::isdigit(static_cast<unsigned char>(words[end - 1].front()))) {
                chapter = Count(words[--end]);
                if (*chapter < 1) throw CommandError("chapters are counted from 1");
            }
            for (std::size_t i = 2; i < end; ++i) {
                if (const auto place = game::EnumFromName<game::LocationType>(words[i]);
                    place && i + 1 == end && *mode != game::GameMode::Online) {
                    location = place;
                    continue;
                }
                const auto card = game::EnumFromName<game::CardType>(words[i]);
                if (!card || *card == game::CardType::None) throw CommandError("no card \"" + words[i] + "\"");
                cards.push_back(*card);
            }
            const auto state = GameState();
            if (!state || IsRaceState(*state)) {
                throw CommandError("a race starts from a menu, not " + (state ? "in " + *state : "before the start"));
            }
            game::Services& services = game::Services::sharedInstance();
            const game::RaceData* race = FirstRaceOf(*mode, location, chapter);
            if (!race) {
                throw CommandError("the map has no " + words[1] + " race" +
                                   (location ? " at " + std::string(game::ToString(*location)) : "") +
                                   (chapter ? " in chapter " + std::to_string(*chapter) : ""));
            }
            if (const auto popup = PopupTakingTaps()) {
                throw CommandError("a race starts from a menu, not under the " + *popup + " popup");
            }
            services.gameService()->StartGame(race, game::MiniEventType::None);
            auto& gameContext = *game::Contexts::sharedInstance().game;
            if (!cards.empty()) {
                gameContext.activeRaceEntity()->AddPlayerShell(
                    std::make_shared<game::BotShell>(PlayerShellWith(cards, *services.prefsService())));
            }
            // The curtain closes, the race's states begin and the race is set up.
            const auto configured = [&] {
                const game::GameEntity* active = gameContext.activeRaceEntity();
                return active && active->hasGameMode() && GameState() == "Start";
            };
            for (long frames = 0; !configured(); ++frames) {
                if (frames >= FramesIn(10) || (GameState() != state && GameState() != "Start")) {
                    throw CommandError("the " + words[1] + " race did not start");
                }
                StepFrame();
            }
            const game::GameEntity& active = *gameContext.activeRaceEntity();
            return Json{{"mode", std::string(game::ToString(active.gameMode().value))},
                        {"race", active.hasName() ? Json(active.name().value) : Json(nullptr)},
                        {"cars", active.carsCount().value}};
        };
        commands["play"] = [this](const auto& words) {
            if ((words.size() != 2 && words.size() != 3) || (words.size() == 3 && words[2] != "paced")) {
                throw CommandError("usage: play SECONDS [paced]");
            }
            const auto state = GameState();
            if (!state || (*state != "Start" && *state != "Game")) {
                throw CommandError("play needs a race under way, not " + (state ? "the state " + *state : "the start"));
            }
            const long limit = FramesIn(RunSeconds(words[1]));
            playing = words.size() == 3 ? Playing::Paced : Playing::AsLit;
            struct StopPlaying {
                Playing& playing;
                ~StopPlaying() { playing = Playing::Not; }
            } stopPlaying{playing};
            for (long frames = 0; GameState() != "Result"; ++frames) {
                if (frames >= limit)
                    throw CommandError("the race had no result for the player after " + words[1] + " s");
                StepFrame();
            }
            return RaceAnswer();
        };
        commands["collect"] = [this](const auto& words) {
            ExpectArguments(words, 1, "collect SECONDS");
            if (GameState() != "Reward") throw CommandError("collect needs the rewards screen");
            const long limit = FramesIn(RunSeconds(words[1]));
            const long betweenTaps = FramesIn(kCollectTapSeconds);
            Json rewards = Json::array();
            std::vector<engine::ecs::Ref<game::CardEntity>> listed;
            auto& cards = *game::Contexts::sharedInstance().card;
            for (long frames = 0; GameState() == "Reward"; ++frames) {
                if (frames >= limit) throw CommandError("the rewards screen was still on after " + words[1] + " s");
                cards
                    .GetGroup(game::CardMatcher::AllOf(
                        {game::CardMatcher::RewardCardBig(), game::CardMatcher::RewardCardResult()}))
                    .ForEach([&](game::CardEntity& card) {
                        if (std::ranges::any_of(listed, [&](const auto& seen) { return seen.get() == &card; })) return;
                        listed.emplace_back(&card);
                        rewards.push_back(RewardAnswer(*card.rewardCardResult().value));
                    });
                const auto tapArea = TappableControls("RewardScreenGetCardBehaviour.OnTap");
                if (frames % betweenTaps == betweenTaps - 1 && !tapArea.empty()) {
                    // Low on the screen, as a thumb would, clear of the cards and their buttons.
                    const engine::Rect& at = tapArea.front().pixels;
                    host.input().InjectTap({at.x + at.width / 2, at.y + at.height * 0.92f});
                    PlayInput();
                } else {
                    StepFrame();
                }
            }
            return Json{{"rewards", std::move(rewards)}};
        };
        commands["hash"] = [this](const auto& words) {
            ExpectArguments(words, 0, "hash");
            return Json{{"hash", digest.Text()}, {"steps", steps}};
        };
        commands["shot"] = [this](const auto& words) {
            ExpectArguments(words, 1, "shot FILE");
            const auto folder = std::filesystem::absolute(words[1]).parent_path();
            if (!std::filesystem::is_directory(folder)) throw CommandError("no folder " + folder.string());
            if (!engine::SavePng(host.Shot(), words[1])) throw CommandError("could not write " + words[1]);
            return Json{{"file", words[1]}};
        };
        commands["brightness"] = [this](const auto& words) {
            if (words.size() < 2 || words.size() > 5 || words.size() == 4)
                throw CommandError("usage: brightness X Y W H|WHAT [N]");
            Luma luma;
            if (words.size() == 5) {
                luma = LumaOf(host.Shot(), Count(words[1]), Count(words[2]), Count(words[3]), Count(words[4]));
            } else {
                // A named text, control or car, wherever the window's shape puts it, or the N-th of those named so:
                // the interface places it in the game's picture, which a window of another shape shows between bars.
                const int nth = words.size() == 3 ? Count(words[2]) : 1;
                if (nth < 1) throw CommandError("brightness counts texts and controls from 1");
                const engine::Rect at = Pixels(host.ui().Items(), words[1], nth);
                const engine::Vec2 origin = host.graphics().renderer().frameOrigin();
                luma = LumaOf(host.Shot(), int(std::lround(origin.x + at.x)), int(std::lround(origin.y + at.y)),
                              int(std::lround(at.width)), int(std::lround(at.height)));
            }
            return Json{{"brightness", std::round(luma.mean * 10) / 10},
                        {"contrast", std::round(luma.spread * 10) / 10},
                        {"colour", std::round(luma.colour * 10) / 10}};
        };
        commands["cars"] = [this](const auto& words) {
            ExpectArguments(words, 0, "cars");
            return CarsOnTheFrame();
        };
        commands["pref"] = [this](const auto& words) {
            constexpr const char* usage = "pref KEY [VALUE int|real|text]";
            if (words.size() == 4) {
                StorePreference(words[1], words[2], words[3]);
            } else {
                ExpectArguments(words, 1, usage);
            }
            return StoredPreference(words[1]);
        };
        commands["pref-version"] = [this](const auto& words) {
            ExpectArguments(words, 1, "pref-version KEY");
            modules::general::CustomPlayerPrefs::SetString(words[1], modules::general::TargetSettings::VersionName());
            return StoredPreference(words[1]);
        };
        commands["ads"] = [this](const auto& words) {
            ExpectArguments(words, 1, "ads watch|skip|fail|none");
            static const std::map<std::string, desktop::standins::AdAnswer> answers{
                {"watch", desktop::standins::AdAnswer::Watch},
                {"skip", desktop::standins::AdAnswer::Skip},
                {"fail", desktop::standins::AdAnswer::Fail},
                {"none", desktop::standins::AdAnswer::None}};
            const auto answer = answers.find(words[1]);
            if (answer == answers.end()) throw CommandError("ads watch|skip|fail|none");
            host.ads().SetAnswer(answer->second);
            return Json{{"ads", words[1]}};
        };
        commands["log"] = [this](const auto& words) {
            ExpectArguments(words, 0, "log");
            Json events = Json::array();
            for (const auto& event : host.TakeAnalyticsEvents()) {
                Json params;
                std::string unreadable;
                const bool read = engine::ParseContent(event.parametersJson, params, unreadable);
                events.push_back({{"name", event.name}, {"params", read ? params : Json::object()}});
            }
            Json notifications = Json::array();
            for (const auto& sent : host.TakeSentNotifications()) {
                notifications.push_back({{"title", sent.title}, {"text", sent.text}, {"fire", sent.fireTime}});
            }
            return Json{{"events", std::move(events)},
                        {"sounds", host.audio().TakeStartedKeys()},
                        {"notifications", std::move(notifications)},
                        {"errors", errors.TakeErrors()},
                        {"warnings", errors.TakeWarnings()}};
        };
        commands["stats"] = [this](const auto& words) {
            ExpectArguments(words, 0, "stats");
            std::size_t entities = 0;
            for (const auto* context : game::Contexts::sharedInstance().allContexts()) {
                entities += context->entityCount();
            }
            // The pools and the copies parked in them are kept for reuse: the nodes in play are the others.
            const auto* pools = modules::general::obsolete::PoolManager::Instance();
            const std::size_t pooled = pools ? pools->PoolNodeCount() : 0;
            Json stats{{"entities", entities},
                       {"nodes", host.world().nodeCount()},
                       {"pooled_nodes", pooled},
                       {"tweens", host.tweens().size()},
                       {"rss_kb", ResidentKilobytes()}};
            stats.update(FrameStats());
            return stats;
        };
        commands["background"] = [this](const auto& words) {
            ExpectArguments(words, 1, "background SECONDS");
            host.Background(Seconds(words[1]));
            return Json::object();
        };
        commands["clock"] = [this](const auto& words) {
            ExpectArguments(words, 1, "clock SECONDS");
            host.virtualClock()->MoveDeviceClock(Seconds(words[1], /*negativeAllowed=*/true));
            return Json::object();
        };
        commands["store"] = [](const auto& words) {
            ExpectArguments(words, 1, "store approve|cancel|fail|kill-after-payment|kill-after-grant|ledger");
            static const std::map<std::string, desktop::standins::StoreAnswer> answers = {
                {"approve", desktop::standins::StoreAnswer::Approve},
                {"cancel", desktop::standins::StoreAnswer::Cancel},
                {"fail", desktop::standins::StoreAnswer::Fail}};
            static const std::map<std::string, desktop::standins::StorePoint> kills = {
                {"kill-after-payment", desktop::standins::StorePoint::AfterPayment},
                {"kill-after-grant", desktop::standins::StorePoint::AfterGrant}};
            const auto store = desktop::standins::StoreStandIn::Installed();
            if (!store) throw CommandError("the game has no store");
            if (words[1] == "ledger") {
                // What the store took money for, and whether the game has confirmed each delivery.
                Json purchases = Json::array();
                for (const auto& purchase : store->ledger().purchases()) {
                    purchases.push_back({{"product", purchase.productId},
                                         {"confirmed", purchase.confirmed},
                                         {"expiry", store->ExpiryNow(purchase) / 1000},
                                         {"trial", purchase.freeTrial}});
                }
                return Json{{"purchases", std::move(purchases)}};
            }
            if (const auto kill = kills.find(words[1]); kill != kills.end()) {
                // The next purchase approves and the process ends at that point, as a kill would end it.
                store->SetAnswer(desktop::standins::StoreAnswer::Approve);
                store->InterruptAt(kill->second, [] { KillAsAKillWould(); });
                return Json::object();
            }
            const auto answer = answers.find(words[1]);
            if (answer == answers.end()) {
                throw CommandError(
                    "store answers approve, cancel, fail, kill-after-payment, kill-after-grant or ledger, not \"" +
                    words[1] + "\"");
            }
            store->SetAnswer(answer->second);
            return Json::object();
        };
        commands["tap"] = [this](const auto& words) {
            if (words.size() == 2) {
                if (auto error = host.ui().TapPath(words[1])) throw CommandError(*error);
            } else if (words.size() > 2 && words[1] == "at") {
                // Where a thing shows, whatever is drawn over it, as a finger finds it.
                if (words.size() > 4) throw CommandError("usage: tap at WHAT [N]");
                const int nth = words.size() == 4 ? Count(words[3]) : 1;
                if (nth < 1) throw CommandError("tap at counts from 1");
                host.input().InjectTap(Pixels(host.ui().Items(), words[2], nth).center());
            } else {
                ExpectArguments(words, 2, "tap PATH | tap X Y | tap at WHAT [N]");
                host.input().InjectTap({Pixel(words[1]), Pixel(words[2])});
            }
            PlayInput();
            return Json::object();
        };
        commands["until"] = [this](const auto& words) {
            constexpr const char* usage = "until state|popup|text|control|start WHAT SECONDS";
            ExpectArguments(words, 3, usage);
            const std::string& what = words[2];
            std::function<bool()> reached;
            std::string awaited;
            if (words[1] == "state") {
                reached = [&] { return GameState() == what; };
                awaited = "game state";
            } else if (words[1] == "popup") {
                reached = [&] { return std::ranges::count(OpenPopups(), what) > 0; };
                awaited = "open popup";
            } else if (words[1] == "text") {
                reached = [&] {
                    return std::ranges::any_of(host.ui().Items(), [&](const auto& item) { return item.text == what; });
                };
                awaited = "visible text";
            } else if (words[1] == "control") {
                reached = [&] { return !TappableControls(what).empty(); };
                awaited = "tappable control";
            } else if (words[1] == "start" && what == "ready") {
                // The start reports itself over: something on screen would take a tap.
                reached = [&] { return host.startTakesInput(); };
                awaited = "start";
            } else {
                throw CommandError(std::string("usage: ") + usage);
            }
            const long limit = FramesIn(RunSeconds(words[3]));
            long frames = 0;
            for (; !reached(); ++frames) {
                if (frames >= limit) throw CommandError("no " + awaited + " \"" + what + "\" after " + words[3] + " s");
                NoteControls();
                StepFrame();
            }
            return Json{{"waited", static_cast<double>(frames) / frameRate}};
        };
        commands["entities"] = [](const auto& words) {
            if (words.size() != 2 && words.size() != 3) throw CommandError("usage: entities CONTEXT [COMPONENT]");
            auto& context = game::ContextExtentions::GetContextByName(game::Contexts::sharedInstance(), words[1]);
            Json entities = Json::array();
            for (const auto& entity : game::LiveEntityFields(context, words.size() == 3 ? words[2] : "")) {
                Json components = Json::object();
                for (const auto& [component, fields] : entity) {
                    components[std::string(component)] = RecordJson(fields);
                }
                entities.push_back(std::move(components));
            }
            const std::size_t count = entities.size();
            return Json{{"entities", std::move(entities)}, {"count", count}};
        };
        commands["size"] = [this](const auto& words) {
            ExpectArguments(words, 1, "size WIDTHxHEIGHT");
            int width = 0, height = 0;
            char by = 0, rest = 0;
            if (std::sscanf(std::string(words[1]).c_str(), "%d%c%d%c", &width, &by, &height, &rest) != 3 || by != 'x' ||
                width < 16 || height < 16 || width > 8192 || height > 8192) {
                throw CommandError("usage: size WIDTHxHEIGHT, each from 16 to 8192 pixels");
            }
            host.Resize(width, height);
            return Json{{"size", {width, height}}};
        };
        commands["network"] = [this](const auto& words) {
            ExpectArguments(words, 1, "network on|off");
            if (words[1] != "on" && words[1] != "off") throw CommandError("usage: network on|off");
            host.SetNetworkCut(words[1] == "off");
            return Json{{"network", words[1]}};
        };
        commands["ui"] = [this](const auto& words) {
            if (words.size() > 2) throw CommandError("usage: ui [WHAT]");
            Json items = Json::array();
            const engine::Vec2 view = host.graphics().viewSize();
            // A share of the window, to the hundredth.
            const auto share = [](float pixels, float across) { return std::round(pixels / across * 100) / 100; };
            // The size and the opacity that a picture is drawn at, to the hundredth.
            const auto drawn = [](Json& entry, const auto& picture) {
                entry["scale"] = std::round(double(picture.scale) * 100) / 100;
                entry["alpha"] = std::round(double(picture.alpha) * 100) / 100;
            };
            // Where a thing shows: its rectangle, its middle as shares of the window, and the pixels between it and
            // the window's left, top, right and bottom edges.
            const auto place = [&](Json& entry, const engine::Rect& at, bool whole) {
                entry["rect"] = {std::lround(at.x), std::lround(at.y), std::lround(at.width), std::lround(at.height)};
                entry["middle"] = {share(at.x + at.width / 2, view.x), share(at.y + at.height / 2, view.y)};
                entry["edges"] = {std::lround(at.x), std::lround(at.y), std::lround(view.x - at.x - at.width),
                                  std::lround(view.y - at.y - at.height)};
                entry["whole"] = whole;
            };
            for (const auto& item : host.ui().Items()) {
                if (words.size() == 2 && !IsItem(item, words[1])) continue;
                Json entry{{"path", item.path}, {"kind", item.kind}};
                if (!item.text.empty()) entry["text"] = item.text;
                if (!item.handlers.empty()) entry["handlers"] = item.handlers;
                place(entry, item.pixels, item.whole);
                entry["tappable"] = item.tappable;
                if (item.kind == "picture" && words.size() == 2) {
                    if (auto picture = PictureOn(host.ui(), *item.node)) drawn(entry, *picture);
                }
                if (item.kind == "text") {
                    if (auto* text = item.node->GetScript<engine::ui::Text>()) {
                        entry["lines"] = text->shownLineCount();
                        // Its fitted size in pixels, through every scale that draws its box (the longer side of
                        // what shows, should the window or a scroll view cut the box), to the tenth.
                        const auto* box = item.node->GetScript<engine::ui::RectTransform>();
                        if (box != nullptr && box->size().x > 0 && box->size().y > 0) {
                            const double pixels =
                                std::max(item.pixels.width / box->size().x, item.pixels.height / box->size().y);
                            entry["size"] = std::round(text->shownFontSize() * pixels * 10) / 10;
                        }
                    }
                }
                items.push_back(std::move(entry));
            }
            // A name that no text or control bears may name a picture.
            if (words.size() == 2 && items.empty()) {
                if (auto picture = FindPicture(host, words[1])) {
                    Json entry{{"path", picture->path}, {"kind", "picture"}};
                    place(entry, picture->pixels, picture->whole);
                    drawn(entry, *picture);
                    items.push_back(std::move(entry));
                }
            }
            const std::size_t count = items.size();
            return Json{{"items", std::move(items)}, {"count", count}};
        };
        commands["apart"] = [this](const auto& words) {
            // WHAT WHAT [N]: the first of the first name and the N-th of the second; WHAT N WHAT N: the N-th of each.
            if (words.size() < 3 || words.size() > 5) throw CommandError("usage: apart WHAT WHAT [N] | WHAT N WHAT N");
            const bool eachCounted = words.size() == 5;
            const std::string& secondName = eachCounted ? words[3] : words[2];
            const int firstNth = eachCounted ? Count(words[2]) : 1;
            const int secondNth = eachCounted ? Count(words[4]) : words.size() == 4 ? Count(words[3]) : 1;
            if (firstNth < 1 || secondNth < 1) throw CommandError("apart counts from 1");
            const std::vector<engine::ui::UiItem> items = host.ui().Items();
            const engine::Rect first = Pixels(items, words[1], firstNth), second = Pixels(items, secondName, secondNth);
            const engine::Rect met = first.Intersection(second);
            const bool apart = met.width <= 0 || met.height <= 0;
            // The clear strip between two that do not meet, across or down, whichever is wider.
            const float gap =
                std::max({0.0f, std::max(first.x, second.x) - std::min(first.x + first.width, second.x + second.width),
                          std::max(first.y, second.y) - std::min(first.y + first.height, second.y + second.height)});
            // Half a pixel of rounding lets a box that shares an edge with the other stand within it.
            const auto inside = [&met](const engine::Rect& box) {
                return met.width >= box.width - 0.5f && met.height >= box.height - 0.5f;
            };
            // How far each edge of the first stands inside the same edge of the second.
            const Json inset = {std::lround(first.x - second.x), std::lround(first.y - second.y),
                                std::lround(second.x + second.width - first.x - first.width),
                                std::lround(second.y + second.height - first.y - first.height)};
            return Json{{"apart", apart},
                        {"overlap", {apart ? 0 : std::lround(met.width), apart ? 0 : std::lround(met.height)}},
                        {"gap", std::lround(gap)},
                        {"within", inside(first)},
                        {"holds", inside(second)},
                        {"inset", inset}};
        };
        commands["clear"] = [this](const auto& words) {
            const bool others = words.size() == 4 && words[3] == "others";
            if (words.size() != 3 && !others) throw CommandError("usage: clear WHAT WHAT [others]");
            std::vector<std::pair<std::string, Outline>> outlines;
            for (const std::string& name : host.world().sceneNames()) {
                if (const engine::Node* scene = host.world().scene(name)) {
                    OutlinesUnder(host.ui(), *scene, words[2], outlines);
                }
            }
            if (outlines.empty()) throw CommandError("no picture on or under \"" + std::string(words[2]) + "\"");
            // The texts of the first path or, where it holds none, its controls (a map's pins).
            std::vector<engine::ui::UiItem> taken;
            for (const bool texts : {true, false}) {
                for (auto& item : host.ui().Items()) {
                    if ((item.kind == "text") == texts && IsOnOrUnder(item.path, words[1])) taken.push_back(item);
                }
                if (!taken.empty()) break;
            }
            if (taken.empty()) {
                throw CommandError("no visible text or control on or under \"" + std::string(words[1]) + "\"");
            }
            Json met = Json::array();
            std::size_t cut = 0;
            for (const auto& item : taken) {
                if (!item.whole) ++cut;
                // With `others`, the node of the first path that holds it holds the pictures it is not taken against.
                const std::string own = others ? *NodeHolding(item.path, words[1]) + "/" : item.path;
                Json pictures = Json::array();
                for (const auto& [path, outline] : outlines) {
                    const bool itsOwn = others ? (path + "/").starts_with(own) : path == own;
                    if (!itsOwn && MeetsOutline(item.pixels, outline)) pictures.push_back(path);
                }
                if (!pictures.empty()) {
                    met.push_back(Json{{"path", item.path}, {"text", item.text}, {"pictures", std::move(pictures)}});
                }
            }
            const bool clear = met.empty();
            const char* counted = taken.front().kind == "text" ? "texts" : "controls";
            return Json{{"clear", clear}, {counted, taken.size()}, {"cut", cut}, {"met", std::move(met)}};
        };
        commands["drag"] = [this](const auto& words) {
            ExpectArguments(words, 4, "drag X1 Y1 X2 Y2");
            host.input().InjectDrag({Pixel(words[1]), Pixel(words[2])}, {Pixel(words[3]), Pixel(words[4])},
                                    kDragFrames);
            PlayInput();
            return Json::object();
        };
        commands["type"] = [this](const auto& words) {
            ExpectArguments(words, 1, "type TEXT");
            host.input().InjectText(words[1]);
            PlayInput();
            return Json::object();
        };
        commands["key"] = [this](const auto& words) {
            if (words.size() < 2) throw CommandError("usage: key NAME [NAME...]");
            host.input().InjectKeys(std::span(words).subspan(1));
            PlayInput();
            return Json::object();
        };
        commands["monkey"] = [this](const auto& words) {
            ExpectArguments(words, 1, "monkey COUNT");
            for (int i = 0, moves = Count(words[1]); i < moves; ++i) Monkey();
            return Json::object();
        };
        commands["press"] = [this](const auto& words) {
            if (words.size() != 2 && words.size() != 3) throw CommandError("usage: press WHAT [N]");
            const int nth = words.size() == 3 ? Count(words[2]) : 1;
            if (nth < 1) throw CommandError("press counts controls from 1");
            const engine::ui::UiItem control = SettledControl(words[1], nth);
            const engine::Rect& at = control.pixels;
            host.input().InjectTap({at.x + at.width / 2, at.y + at.height / 2});
            PlayInput();
            return Json{{"path", control.path}};
        };
        commands["expect"] = [this](const auto& words) {
            ExpectArguments(words, 3, "expect FIELD ==|!=|<|>|~ VALUE");
            try {
                if (auto failure = Expectation(words[1], words[2], words[3]).Check(lastAnswer)) {
                    throw ExpectationFailed(*failure);
                }
            } catch (const std::invalid_argument& error) {
                throw CommandError(error.what());
            }
            return Json::object();
        };
        commands["abort"] = [](const auto& words) -> Json {
            ExpectArguments(words, 0, "abort");
            KillAsAKillWould();
        };
        commands["expect-error"] = [this](const auto& words) {
            ExpectArguments(words, 1, "expect-error TEXT");
            errors.Expect(words[1]);
            return Json::object();
        };
    }

    // The visible controls that a script calls WHAT (see IsControl) and that a tap would reach, in draw order.
    std::vector<engine::ui::UiItem> TappableControls(const std::string& what) const {
        std::vector<engine::ui::UiItem> controls;
        for (auto& item : host.ui().Items()) {
            if (item.tappable && IsControl(item, what)) controls.push_back(std::move(item));
        }
        return controls;
    }

    // How many controls called WHAT stand in play but drawn clear by a canvas group, out of reach of taps until it
    // shows them.
    int HiddenControls(const std::string& what) const {
        int hidden = 0;
        for (const std::string& name : host.world().sceneNames()) {
            if (engine::Node* scene = host.world().scene(name)) hidden += HiddenControlsUnder(*scene, what);
        }
        return hidden;
    }

    // The N-th control called WHAT once it shows and stands still: a control of a panel that still slides or scales
    // in is waited for, since the tap lands a frame later, where the control may no longer be, and so is one that a
    // canvas group hides until its panel has grown in.
    engine::ui::UiItem SettledControl(const std::string& what, int nth) {
        std::optional<engine::Rect> before;
        if (controlsBefore.frame + 1 == framesStepped) {
            std::vector<engine::ui::UiItem> earlier;
            for (auto& item : controlsBefore.items) {
                if (item.tappable && IsControl(item, what)) earlier.push_back(std::move(item));
            }
            if (static_cast<int>(earlier.size()) >= nth) before = earlier[nth - 1].pixels;
        }
        for (long frames = FramesIn(kSettleSeconds);; --frames) {
            const auto controls = TappableControls(what);
            const int tappable = static_cast<int>(controls.size());
            if (tappable < nth) {
                if (tappable + HiddenControls(what) < nth) {
                    throw CommandError(tappable == 0 ? "no control \"" + what + "\" can be tapped"
                                                     : "only " + std::to_string(tappable) + " controls \"" + what +
                                                           "\" can be tapped");
                }
                if (frames <= 0) {
                    throw CommandError("the control \"" + what + "\" is still hidden after " +
                                       std::to_string(kSettleSeconds) + " s");
                }
                before.reset();
                StepFrame();
                continue;
            }
            const engine::ui::UiItem& control = controls[nth - 1];
            if (before && SameRect(*before, control.pixels)) return control;
            if (frames <= 0) {
                throw CommandError("the control \"" + what + "\" still moves after " + std::to_string(kSettleSeconds) +
                                   " s");
            }
            before = control.pixels;
            StepFrame();
        }
    }

    // Within a pixel in place and size: a control that pulses gently counts as still, one that flies in does not.
    static bool SameRect(const engine::Rect& a, const engine::Rect& b) {
        return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1 && std::abs(a.width - b.width) <= 1 &&
               std::abs(a.height - b.height) <= 1;
    }

    // The preference stored under the key, as the game's preferences hold it, or null where none is.
    Json StoredPreference(const std::string& key) const {
        Json value = nullptr;
        if (const auto* stored = host.settings().Find(key)) {
            std::visit([&](const auto& v) { value = v; }, *stored);
        }
        return Json{{"value", value}};
    }

    // Stores a preference with the type the script gives it, as the game's preferences store one.
    static void StorePreference(const std::string& key, const std::string& text, const std::string& type) {
        using Prefs = modules::general::CustomPlayerPrefs;
        const auto parse = [&](auto number) {
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
            if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(double(number))) {
                throw CommandError("\"" + text + "\" is not " + (type == "int" ? "an int" : "a real"));
            }
            return number;
        };
        if (type == "int") {
            Prefs::SetInt(key, parse(std::int32_t{}));
        } else if (type == "real") {
            Prefs::SetFloat(key, parse(float{}));
        } else if (type == "text") {
            Prefs::SetString(key, text);
        } else {
            throw CommandError("a preference is an int, a real or a text, not \"" + type + "\"");
        }
    }

    desktop::Host& host;
    ErrorWatch& errors;
    const int frameRate;
    // The race being played: its digest over its fixed steps, how many there were, and the player's card uses.
    engine::Connection raceSteps;
    bool raceFolding = false;
    RaceDigest digest;
    long steps = 0;
    // Whether `play` taps the player's cards as the race's steps go by, and how: as soon as each can be played, with
    // how often each kind was played, or at a person's pace, with the step at which each lit card is to be tapped.
    enum class Playing { Not, AsLit, Paced } playing = Playing::Not;
    std::map<game::CardType, int> playerUses;
    std::map<game::CardType, long> tapDue;
    engine::Random personRandom{host.application().seed};
    std::unique_ptr<RaceTally> tally;
    std::map<std::string, Command, std::less<>> commands;
    FrameTimes frameTimes;
    long framesStepped = 0;
    // The interface as it was at a frame (counted in framesStepped), for a press that comes a frame later.
    struct Controls {
        long frame = -1;
        std::vector<engine::ui::UiItem> items;
    } controlsBefore;
    engine::Random monkeyRandom{host.application().seed};
    // The answer of the last command other than expect, which expect looks at.
    Json lastAnswer = Json::object();
    bool commandFailed = false;
    bool stopped = false;
};

void ErrorWatch::Write(const engine::LogRecord& record) {
    if (record.level != engine::LogLevel::Error && record.level != engine::LogLevel::Warning) return;
    std::lock_guard lock(mutex_);
    const std::string line = record.source + ": " + record.message;
    if (record.level == engine::LogLevel::Warning) {
        warnings_.push_back(line);
        return;
    }
    errors_.push_back(line);
    const auto expected =
        std::ranges::find_if(expected_, [&](const std::string& text) { return line.find(text) != std::string::npos; });
    if (expected != expected_.end()) {
        expected_.erase(expected);
    } else {
        undeclared_ = true;
    }
}

void ErrorWatch::Expect(std::string text) {
    std::lock_guard lock(mutex_);
    expected_.push_back(std::move(text));
}

std::vector<std::string> ErrorWatch::TakeErrors() {
    std::lock_guard lock(mutex_);
    return std::exchange(errors_, {});
}

std::vector<std::string> ErrorWatch::TakeWarnings() {
    std::lock_guard lock(mutex_);
    return std::exchange(warnings_, {});
}

bool ErrorWatch::undeclared() const {
    std::lock_guard lock(mutex_);
    return undeclared_;
}

Driver::Driver(desktop::Host& host, ErrorWatch& errors, int frameRate)
    : state_(std::make_unique<State>(host, errors, frameRate)) {}

Driver::~Driver() = default;

std::string ErrorAnswer(std::string_view message) { return AnswerLine(Failure(message)); }

std::optional<std::string> Driver::Execute(std::string_view line) {
    Json answer;
    try {
        const auto words = SplitScriptLine(line);
        if (words.empty()) return std::nullopt;
        const auto command = state_->commands.find(words.front());
        if (command == state_->commands.end()) throw CommandError("unknown command \"" + words.front() + "\"");
        answer = Json{{"ok", true}};
        answer.update(command->second(words));
        if (command->first != "expect") state_->lastAnswer = answer;
    } catch (const ExpectationFailed& error) {
        state_->commandFailed = state_->stopped = true;
        answer = Failure(error.what());
    } catch (const std::exception& error) {
        state_->commandFailed = true;
        answer = Failure(error.what());
        state_->lastAnswer = answer;
    }
    return AnswerLine(answer);
}

bool Driver::failed() const { return state_->commandFailed || state_->errors.undeclared(); }

bool Driver::stopped() const { return state_->stopped; }

}  // namespace drive
