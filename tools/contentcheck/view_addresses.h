#pragma once

namespace tools {

// Registers, as content requests, every template that the view loader can be asked for by the game's tables of
// view paths (screens and their elements, popups, cars, effects, announcers), and the scene that the start shows
// first, so that the check finds each one the content lacks before a player opens it.
void RequestViewAddresses();

}  // namespace tools
