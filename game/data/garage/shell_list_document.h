#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/types/shell.h"
#include "game/types/slot.h"

namespace game {

// The saved form of the player's shells and slots: the serialization library's reference document, each list a node
// with "$id", "$type", "$rlength" and "$rcontent", a slot a node of its own, and a type named in full once ("0|Slot")
// and then by its number. Reading throws the JSON reader's error on a damaged text.
class ShellListDocument {
public:
    static std::string WriteShells(const std::vector<Shell>& shells);
    static std::string WriteSlots(const std::vector<std::shared_ptr<Slot>>& slots);
    static std::vector<Shell> ReadShells(const std::string& text);
    static std::vector<std::shared_ptr<Slot>> ReadSlots(const std::string& text);
};

}  // namespace game
