#pragma once

namespace game {

// Names the templates of every feature's screens, popups and effects by what they show (AssetsPathScreens,
// AssetsPathPopups, AssetsPathVfx), before anything asks for them: the game's start, the content check and the tests
// that make views call it. A feature that brings a template adds its line here, in its own section.
void RegisterViewPaths();

}  // namespace game
