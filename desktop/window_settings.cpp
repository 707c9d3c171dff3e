/*
 * Reads and writes the remembered window as JSON and combines it with the launch options. Read
 * accepts a file only with a plausible width and height, while a bad place or fullscreen flag
 * costs just that member. StartingWindow falls back to default settings when nothing usable was
 * read, and lets the options override them.
 */
#include "desktop/window_settings.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/log.h"
#include "engine/storage/file_store.h"

namespace desktop {
namespace {

constexpr const char* kSource = "Window";

// The sizes a window of the game can sensibly have, in pixels.
constexpr int kSmallestSide = 160;
constexpr int kLargestSide = 16384;

bool Plausible(const nlohmann::json& side) {
    // The type is tested first because get throws on a value that is not a number. Comparing in 64
    // bits refuses 4294968096, which would become 800 if narrowed to int first.
    return side.is_number_integer() && side.get<std::int64_t>() >= kSmallestSide &&
           side.get<std::int64_t>() <= kLargestSide;
}

// A corner of a window on a desktop of several displays, which may stand left of or above the first.
bool PlausibleCorner(const nlohmann::json& coordinate) {
    return coordinate.is_number_integer() && std::abs(coordinate.get<std::int64_t>()) <= kLargestSide;
}

// A file without a place, or with one no desktop has, opens the window centred.
std::optional<engine::ScreenPoint> Place(const nlohmann::json& document) {
    const auto x = document.find("x"), y = document.find("y");
    // One bad coordinate discards both, as half a place is of no use.
    if (x == document.end() || y == document.end() || !PlausibleCorner(*x) || !PlausibleCorner(*y)) return std::nullopt;
    return engine::ScreenPoint{x->get<int>(), y->get<int>()};
}

std::optional<WindowSettings> Parse(const std::string& text) {
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // fails the next check.
    const auto document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!document.is_object()) return std::nullopt;
    const auto width = document.find("width"), height = document.find("height");
    if (width == document.end() || height == document.end() || !Plausible(*width) || !Plausible(*height)) {
        return std::nullopt;
    }
    const auto fullscreen = document.find("fullscreen");
    return WindowSettings{
        .size = {width->get<int>(), height->get<int>()},
        .place = Place(document),
        .fullscreen = fullscreen != document.end() && fullscreen->is_boolean() && fullscreen->get<bool>()};
}

}  // namespace

std::optional<WindowSettings> WindowSettingsFile::Read() const {
    engine::storage::FileStore file(folder_, kName);
    const std::optional<std::string> text = file.Read();
    if (!text) return std::nullopt;
    auto settings = Parse(*text);
    // A missing file is normal and passes silently; only text that cannot be used is logged.
    if (!settings)
        engine::log::Warning(kSource, file.path().string() + " holds no usable window size; it is left unread");
    return settings;
}

bool WindowSettingsFile::Write(const WindowSettings& settings) const {
    nlohmann::json document{
        {"width", settings.size.width}, {"height", settings.size.height}, {"fullscreen", settings.fullscreen}};
    // Without a place neither key is written, which Place reads back as none.
    if (settings.place) {
        document["x"] = settings.place->x;
        document["y"] = settings.place->y;
    }
    return engine::storage::FileStore(folder_, kName).Write(document.dump(2) + "\n");
}

WindowSettings WindowSettingsFile::StartingWindow(const LaunchOptions& options) const {
    const WindowSettings remembered = Read().value_or(WindowSettings{});
    // A size from the options wins over the remembered one. Fullscreen is on if either side asks
    // for it, so the options cannot turn off a remembered fullscreen.
    return {.size = options.size.value_or(remembered.size),
            .place = remembered.place,
            .fullscreen = options.fullscreen || remembered.fullscreen};
}

}  // namespace desktop
