/*
 * Turns lists of shells and slots into JSON text and back. Writing goes through one Writer per
 * document, which numbers nodes and types as it appends them, so the order of its calls is part of
 * the format. Reading parses the whole text first, then walks "$rcontent" and builds the records
 * by member name; it does not look at "$type" or "$rlength". A slot that stands in the list twice
 * is written once and then referred to by number, and reading restores both places to one shared
 * record.
 */
#include "game/data/garage/shell_list_document.h"

#include <map>

#include "modules/framework/json/json_error.h"
#include "modules/framework/json/json_parser.h"
#include "modules/framework/json/json_serializer.h"
#include "modules/framework/json/json_type.h"
#include "modules/framework/json/json_value.h"

namespace game {

namespace {

namespace json = modules::general::compact_json;

// Numbers the reference nodes and the types of one document in the order they are written.
class Writer {
public:
    // Shells are written in place without a number of their own, but their ability lists take one.
    // For two shells the outer list is 0 and the ability lists are 1 and 2.
    std::string Shells(const std::vector<Shell>& shells) {
        std::string text = ListHead("List<Shell>", shells.size());
        for (std::size_t i = 0; i < shells.size(); ++i) text += (i ? ",\n" : "\n") + ShellNode(shells[i]);
        return text + "\n]}";
    }
    std::string Slots(const std::vector<std::shared_ptr<Slot>>& slots) {
        std::string text = ListHead("List<Slot>", slots.size());
        for (std::size_t i = 0; i < slots.size(); ++i) {
            text += i ? ",\n" : "\n";
            // An empty place is written as null and keeps its position, so the indices of the
            // slots survive a save and a load.
            if (!slots[i]) {
                text += "null";
                continue;
            }
            // Sameness goes by address, not by content: two equal slots in separate objects are
            // written in full twice. Addresses can serve as keys because the caller's list keeps
            // the slots alive while the text is made.
            const auto seen = written_.find(slots[i].get());
            if (seen != written_.end()) {
                text += Quoted("$iref:" + std::to_string(seen->second));
                continue;
            }
            // For a list with one slot the numbers run: outer list 0, slot 1, the shell's
            // abilities 2, the slot's abilities 3. A repeat of that slot then becomes "$iref:1".
            const int id = nextId_++;
            written_.emplace(slots[i].get(), id);
            // Each part is numbered as it is written, so they are made one after another.
            text += "{\"$id\":" + std::to_string(id) + ",\"$type\":" + TypeEntry("Slot");
            text += ",\"shell\":" + ShellNode(slots[i]->shell);
            text += ",\"abilities\":" + Cards(slots[i]->abilities) + "}";
        }
        return text + "\n]}";
    }

private:
    static std::string Quoted(const std::string& text) { return json::JSONSerializer::Serialize(json::Value(text)); }

    // The first use of a type gives quoted text such as "1|Slot", and later uses give the bare
    // number 1. Types are counted apart from nodes, so the two sequences do not affect each other.
    std::string TypeEntry(const std::string& name) {
        const auto known = types_.find(name);
        if (known != types_.end()) return std::to_string(known->second);
        const int number = static_cast<int>(types_.size());
        types_.emplace(name, number);
        return Quoted(std::to_string(number) + "|" + name);
    }
    // Takes the list's number before any of its content is written, so a list is numbered lower
    // than the nodes inside it. The text is left open, and the caller adds the elements and the
    // closing "]}".
    std::string ListHead(const std::string& type, std::size_t count) {
        const int id = nextId_++;
        const std::string typeEntry = TypeEntry(type);
        return "{\"$id\":" + std::to_string(id) + ",\"$type\":" + typeEntry + ",\"$rlength\":" + std::to_string(count) +
               ",\"$rcontent\":[";
    }
    std::string Cards(const std::vector<CardType>& cards) {
        std::string text = ListHead("List<CardType>", cards.size());
        for (std::size_t i = 0; i < cards.size(); ++i) {
            // Cards, car types and rarities are saved as their enum numbers, so renumbering an
            // enumerator changes what existing saves mean.
            text += (i ? "," : "") + std::to_string(static_cast<int>(cards[i]));
        }
        return text + "]}";
    }
    std::string ShellNode(const Shell& shell) {
        const std::string abilities = Cards(shell.abilities);
        return "{\"id\":" + Quoted(shell.id) + ",\"carType\":" + std::to_string(static_cast<int>(shell.carType)) +
               ",\"rarityType\":" + std::to_string(static_cast<int>(shell.rarityType)) +
               ",\"level\":" + std::to_string(shell.level) + ",\"abilities\":" + abilities + "}";
    }

    int nextId_ = 0;
    std::map<std::string, int> types_;
    std::map<const Slot*, int> written_;
};

// A missing member is an error, while a member that is present but null is passed on for the
// caller to judge. The reference points into the node, so the parsed document must outlive it.
const json::Value& Member(const json::Value& node, const char* name) {
    const json::Value* value = node.Find(name);
    if (!value) throw json::JsonError(std::string("saved list: a node lacks \"") + name + "\"");
    return *value;
}

const std::vector<json::Value>& Content(const json::Value& list) { return Member(list, "$rcontent").items(); }

std::vector<CardType> ReadCards(const json::Value& list) {
    std::vector<CardType> cards;
    // A null list reads as an empty one, so a record saved without a list still loads.
    if (list.isNull()) return cards;
    for (const json::Value& card : Content(list)) cards.push_back(static_cast<CardType>(card.AsInt64()));
    return cards;
}

Shell ReadShell(const json::Value& node) {
    Shell shell;
    const json::Value& id = Member(node, "id");
    // A null id becomes an empty string; the other members of a shell are read as they stand.
    shell.id = id.isNull() ? std::string() : id.AsString();
    shell.carType = static_cast<CarType>(Member(node, "carType").AsInt64());
    shell.rarityType = static_cast<RarityType>(Member(node, "rarityType").AsInt64());
    shell.level = static_cast<int>(Member(node, "level").AsInt64());
    shell.abilities = ReadCards(Member(node, "abilities"));
    return shell;
}

json::Value Parse(const std::string& text) { return json::JSONParser::Parse(text, json::Type::Any()); }

}  // namespace

// A fresh Writer for each call starts the numbering at 0 and forgets the types and slots of
// earlier documents.
std::string ShellListDocument::WriteShells(const std::vector<Shell>& shells) { return Writer().Shells(shells); }

std::string ShellListDocument::WriteSlots(const std::vector<std::shared_ptr<Slot>>& slots) {
    return Writer().Slots(slots);
}

std::vector<Shell> ShellListDocument::ReadShells(const std::string& text) {
    std::vector<Shell> shells;
    // The document needs a name of its own because the loop runs over a reference into it. A
    // document that is just null gives an empty list.
    const json::Value document = Parse(text);
    if (document.isNull()) return shells;
    for (const json::Value& node : Content(document)) shells.push_back(ReadShell(node));
    return shells;
}

std::vector<std::shared_ptr<Slot>> ShellListDocument::ReadSlots(const std::string& text) {
    std::vector<std::shared_ptr<Slot>> slots;
    const json::Value document = Parse(text);
    if (document.isNull()) return slots;
    // A slot met twice is one record, as it was when it was written.
    std::map<std::string, std::shared_ptr<Slot>> byId;
    for (const json::Value& node : Content(document)) {
        if (node.isNull()) {
            slots.push_back(nullptr);
            continue;
        }
        if (node.kind() == json::Value::Kind::String) {
            const std::string& reference = node.AsString();
            // Takes the text after the colon, so "$iref:1" looks up "1". A reference can only
            // point backwards, because slots enter the map as they are read.
            const auto found = byId.find(reference.substr(reference.find(':') + 1));
            if (found == byId.end()) throw json::JsonError("saved list: a reference to no earlier slot");
            slots.push_back(found->second);
            continue;
        }
        auto slot = std::make_shared<Slot>();
        slot->shell = ReadShell(Member(node, "shell"));
        slot->abilities = ReadCards(Member(node, "abilities"));
        // The number is kept as decimal text to match the tail of a reference. This has to come
        // before the push_back, which moves the pointer out of slot.
        byId[std::to_string(Member(node, "$id").AsInt64())] = slot;
        slots.push_back(std::move(slot));
    }
    return slots;
}

}  // namespace game
