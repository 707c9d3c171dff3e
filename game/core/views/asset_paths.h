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
// adds it), and a template's file name repeats its folder with "_" for "/". Each table is made on first use and
// only read after; looking up a value that a table lacks throws std::out_of_range.
namespace game {

// A screen's template and the templates of the elements it makes inside itself.
struct ScreenPath {
    std::string screen;
    std::map<ScreenElementType, std::string> elements;
};

struct PopupPath {
    std::string popup;
    std::map<ScreenElementType, std::string> elements;
};

class AssetsPathScreens {
public:
    static const std::map<ScreenType, ScreenPath>& Screens();
};

class AssetsPathPopups {
public:
    static const std::map<PopupType, PopupPath>& Popups();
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
};

}  // namespace game
