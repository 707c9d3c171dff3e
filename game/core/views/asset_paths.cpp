/*
 * Keeps the tables from enum values to template paths and composes the paths of the cars. Register
 * passes a path to Put, which stores it in the static table chosen by the key's and the path's
 * types; the accessors return that same table by reference. Car paths are not registered but built
 * from the enum members' names.
 */
#include "game/core/views/asset_paths.h"

#include <stdexcept>
#include <string_view>
#include <utility>

#include "game/model/enumerations.h"

namespace game {

namespace {

// One table for each kind of value: written while the game is composed, read after.
template <class Key, class Path>
std::map<Key, Path>& Table() {
    // Each pair of key and path types has its own table. The effects all store plain strings, so
    // their distinct enum types alone keep them apart.
    static std::map<Key, Path> table;
    return table;
}

// Composing the game twice (as tests do) names the same templates again; two features naming different ones for
// one value is a mistake of the code, told at once rather than settled by whichever registered last.
template <class Key, class Path>
void Put(std::string_view kind, Key key, Path path) {
    auto& table = Table<Key, Path>();
    // try_emplace keeps an entry that is already there, so the first registration stands even when
    // the check below throws. The path is passed as a copy because that check still needs it.
    const auto [entry, added] = table.try_emplace(key, path);
    // Screens and popups compare their element tables too, so the same screen path with different
    // elements also counts as a conflict.
    if (!added && !(entry->second == path)) {
        throw std::logic_error("two different templates are registered for the " + std::string(kind) + " " +
                               std::string(ToString(key)));
    }
}

}  // namespace

const std::map<ScreenType, ScreenPath>& AssetsPathScreens::Screens() { return Table<ScreenType, ScreenPath>(); }

void AssetsPathScreens::Register(ScreenType type, ScreenPath path) { Put("screen", type, std::move(path)); }

const std::map<PopupType, PopupPath>& AssetsPathPopups::Popups() { return Table<PopupType, PopupPath>(); }

void AssetsPathPopups::Register(PopupType type, PopupPath path) { Put("popup", type, std::move(path)); }

const std::map<CarType, std::string>& AssetsPathCars::Cars() {
    static const std::map<CarType, std::string> cars = [] {
        std::map<CarType, std::string> table;
        for (const CarType car : EnumMembers<CarType>()) {
            // A member without a name gets no entry, so asking for its path throws
            // std::out_of_range from at().
            if (auto name = ToString(car); !name.empty()) table.emplace(car, std::string(name));
        }
        return table;
    }();
    return cars;
}

// A car named X gives "Cars/Hangar/X/Cars_Hangar_X".
std::string AssetsPathCars::GetHangar(CarType car) {
    const std::string& name = Cars().at(car);
    return "Cars/Hangar/" + name + "/Cars_Hangar_" + name;
}

std::string AssetsPathCars::GetGame(CarType car) {
    const std::string& name = Cars().at(car);
    return "Cars/Game/" + name + "/Cars_Game_" + name;
}

// The suffix goes on the file name alone, so the wreck lies in the same folder as the whole car:
// "Cars/Game/X/Cars_Game_X_killed".
std::string AssetsPathCars::GetGameKilled(CarType car) { return GetGame(car) + "_killed"; }

std::string AssetsPathCars::GetEmitter(CarType car, EmitterType emitter) {
    const std::string& name = Cars().at(car);
    // There is no default case: a new emitter type needs its own, or its path would end at
    // "_Emitters_".
    const char* kind = "";
    switch (emitter) {
        case EmitterType::Gun: kind = "gun"; break;
        case EmitterType::Turbine: kind = "turbine"; break;
        case EmitterType::Generator: kind = "generator"; break;
    }
    return "Cars/Game/" + name + "/Emitters/Cars_Game_" + name + "_Emitters_" + kind;
}

// These templates do not depend on the car model. The endings do not always follow the enum's
// names: HealthBar gives "GUI/Cars/GUI_Cars_ui".
std::string AssetsPathCars::GetUiElement(CarUiType element) {
    const char* kind = "";
    switch (element) {
        case CarUiType::LoadingView: kind = "loading_view_spinner"; break;
        case CarUiType::HealthBar: kind = "ui"; break;
        case CarUiType::IncomingDamage: kind = "Incoming_Damage"; break;
        case CarUiType::Healing: kind = "Healing"; break;
    }
    return std::string("GUI/Cars/GUI_Cars_") + kind;
}

const std::map<CarVfxType, std::string>& AssetsPathVfx::Car() { return Table<CarVfxType, std::string>(); }

const std::map<AbilityVfxType, std::string>& AssetsPathVfx::Ability() { return Table<AbilityVfxType, std::string>(); }

const std::map<UiVfxType, std::string>& AssetsPathVfx::Ui() { return Table<UiVfxType, std::string>(); }

const std::map<PerkVfxType, std::string>& AssetsPathVfx::Perk() { return Table<PerkVfxType, std::string>(); }

const std::map<AnnouncerType, std::string>& AssetsPathVfx::Announcers() { return Table<AnnouncerType, std::string>(); }

// The overload is chosen by the enum type, which also picks the table; the text is used only in
// the error message.
void AssetsPathVfx::Register(CarVfxType type, std::string path) { Put("car effect", type, std::move(path)); }

void AssetsPathVfx::Register(AbilityVfxType type, std::string path) { Put("ability effect", type, std::move(path)); }

void AssetsPathVfx::Register(UiVfxType type, std::string path) { Put("interface effect", type, std::move(path)); }

void AssetsPathVfx::Register(PerkVfxType type, std::string path) { Put("perk effect", type, std::move(path)); }

void AssetsPathVfx::Register(AnnouncerType type, std::string path) { Put("announcer", type, std::move(path)); }

}  // namespace game
