#pragma once

#include <string>

namespace game {

class Contexts;
class UiEntity;
enum class PopupType : int;

// Opens the game's message popup with a text, under the interface root, blurring what lies behind it: how the game
// tells the player about a lost network or a failed action.
UiEntity& CreateMessagePopup(Contexts& contexts, PopupType popupType, std::string text);

// Opens a popup of its own template under the interface root, blurring what lies behind it.
UiEntity& CreatePopup(Contexts& contexts, PopupType popupType);

}  // namespace game
