#pragma once

#include <map>
#include <string>

#include "game/types/ability_vfx_type.h"
#include "game/types/announcer_type.h"
#include "game/types/car_type.h"
#include "game/types/car_ui_type.h"
#include "game/types/car_vfx_type.h"
#include "game/types/emitter_type.h"
#include "game/types/perk_vfx_type.h"
#include "game/types/popup_type.h"
#include "game/types/screen_element_type.h"
#include "game/types/screen_type.h"
#include "game/types/ui_vfx_type.h"

// Where the templates of the game's views are, by what they show. Every path is under "Prefabs/" (the view loader
// adds it), and a template's file name repeats its folder with "_" for "/". Each feature registers the templates it
// brings while the game is composed (game/app's RegisterViewPaths), so that a new screen, popup or effect edits only
// what composes the game; after that the tables are only read. Looking up a value that a table lacks throws
// std::out_of_range, and naming a second, different template for a value throws std::logic_error.
namespace game {

// A screen's template and the templates of the elements it makes inside itself.
struct ScreenPath {
    std::string screen;
    std::map<ScreenElementType, std::string> elements;

    bool operator==(const ScreenPath&) const = default;
};

struct PopupPath {
    std::string popup;
    std::map<ScreenElementType, std::string> elements;

    bool operator==(const PopupPath&) const = default;
};

class AssetsPathScreens {
public:
    static const std::map<ScreenType, ScreenPath>& Screens();
    static void Register(ScreenType type, ScreenPath path);
};

class AssetsPathPopups {
public:
    static const std::map<PopupType, PopupPath>& Popups();
    static void Register(PopupType type, PopupPath path);
};

class AssetsPathCars {
public:
    // The folder name and file stem of each car model.
    static const std::map<CarType, std::string>& Cars();

    static std::string GetHangar(CarType car);
    static std::string GetGame(CarType car);
    static std::string GetGameKilled(CarType car);
    static std::string GetEmitter(CarType car, EmitterType emitter);
    static std::string GetUiElement(CarUiType element);
};

class AssetsPathVfx {
public:
    static const std::map<CarVfxType, std::string>& Car();
    static const std::map<AbilityVfxType, std::string>& Ability();
    static const std::map<UiVfxType, std::string>& Ui();
    static const std::map<PerkVfxType, std::string>& Perk();
    static const std::map<AnnouncerType, std::string>& Announcers();

    static void Register(CarVfxType type, std::string path);
    static void Register(AbilityVfxType type, std::string path);
    static void Register(UiVfxType type, std::string path);
    static void Register(PerkVfxType type, std::string path);
    static void Register(AnnouncerType type, std::string path);
};

}  // namespace game
