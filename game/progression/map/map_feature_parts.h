#pragma once

#include <memory>

namespace engine::ecs {
class System;
}

namespace game {

class Contexts;
class Feature;
class IViewService;
class PrefsService;
class TutorialService;

// The systems of the map's feature that its chapter systems do not hold, by family, for the feature to list in its
// order: the markers, the moves of the map, the side panel.
std::unique_ptr<engine::ecs::System> MakeMarkersAssetSystem(Contexts& contexts, IViewService& views);
std::unique_ptr<engine::ecs::System> MakeMapSelectedMarkerUnselectSystem(Contexts& contexts);

std::unique_ptr<engine::ecs::System> MakeScrollMapOnTutorialSystem(Contexts& contexts, TutorialService& tutorial);
std::unique_ptr<engine::ecs::System> MakeScrollMapOnMarkerSystem(Contexts& contexts);
std::unique_ptr<engine::ecs::System> MakeScrollMapOnResizeSystem(Contexts& contexts);
std::unique_ptr<engine::ecs::System> MakeScrollMapOnChapterSystem(Contexts& contexts);
std::unique_ptr<engine::ecs::System> MakeUpscaleMapToChapterSystem(Contexts& contexts);
std::unique_ptr<engine::ecs::System> MakeScrollMapOnActSystem(Contexts& contexts);

// From the panel's creation to its removal, with the garage's saving of the slot made active in between.
void AddSidePanelSystems(Feature& feature, Contexts& contexts, IViewService& views, PrefsService& prefs);

}  // namespace game
