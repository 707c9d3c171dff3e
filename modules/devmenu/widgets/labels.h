/*
 * Gives the menu's captions as compile-time views of literals; a caller that hands one to a model
 * copies it into a std::string first, as the popup and the save buttons do.
 */
#pragma once

#include <string_view>

namespace modules::devmenu {

// The menu's own words, in Russian as its users read them.
struct Labels {
    static constexpr std::string_view Color = "Цвет";
    static constexpr std::string_view Preset = "Пресет";
    static constexpr std::string_view Target = "Целевой объект";
    static constexpr std::string_view Parameter = "Параметр";
    static constexpr std::string_view ColorScheme = "Цветовая схема";
    static constexpr std::string_view LocalPosition = "Локальная позиция";
    static constexpr std::string_view LocalRotation = "Локальный поворот";
    static constexpr std::string_view LocalScale = "Локальный масштаб";
    // Asks the user to restart the application for the changes to take effect.
    static constexpr std::string_view ReloadMessage = "Перезапустите приложение, чтобы изменения вступили в силу";
    // The text speaks of resetting a binding and does not mention a test; Reset below is the bare
    // verb.
    static constexpr std::string_view ResetAbTest = "Сбросить привязку";
    static constexpr std::string_view Reset = "Сбросить";
    static constexpr std::string_view AbTestGroup = "Группа AB тестов";
    static constexpr std::string_view UseTestUrl = "Использовать тестовый URL";
    static constexpr std::string_view TransparencySlider = "Прозрачность меню";
    static constexpr std::string_view DataControl = "Управление данными";
    static constexpr std::string_view SaveButton = "Сохранить";
    static constexpr std::string_view LoadButton = "Загрузить";
    static constexpr std::string_view DontShowAgain = "Больше не показывать";
};

}  // namespace modules::devmenu
