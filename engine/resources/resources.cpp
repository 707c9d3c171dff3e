#include "engine/resources/resources.h"

#include <atomic>

#include <algorithm>
#include <charconv>
#include <deque>
#include <fstream>
#include <future>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <span>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "engine/base/digest.h"
#include "engine/base/log.h"
#include "engine/resources/address.h"
#include "engine/resources/content_requests.h"
#include "engine/resources/text_file.h"
#include "engine/types/type_registry.h"

namespace engine {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kEntries = "$entries";
constexpr std::string_view kExtends = "extends";
constexpr std::string_view kType = "$type";
constexpr int kIndexVersion = 1;

Resources*& CurrentSlot() {
    static Resources* current = nullptr;
    return current;
}

// Fields of `over` replace those of `base`; records (objects) merge field by field, lists are replaced whole.
void MergeInto(Json& base, const Json& over) {
    if (!base.is_object() || !over.is_object()) {
        base = over;
        return;
    }
    for (const auto& [key, value] : over.items()) {
        auto found = base.find(key);
        if (found != base.end() && found->is_object() && value.is_object())
            MergeInto(*found, value);
        else
            base[key] = value;
    }
}

// A file's bytes, or nothing when it cannot be read.
std::optional<std::string> ReadBytes(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    if (!stream) return std::nullopt;
    return std::move(text).str();
}

// The digest of a file's bytes, which tells a file from the one that the check read.
std::uint64_t DigestOfBytes(std::string_view bytes) {
    Digest digest;
    digest.AddBytes(std::span(bytes));
    return digest.value();
}

std::string ResolveRelative(std::string_view reference, std::string_view from) {
    if (!reference.empty() && reference[0] == '#') return Address::Parse(from).path + std::string(reference);
    return std::string(reference);
}

}  // namespace

struct Resources::State {
    std::uint64_t id = 0;
    fs::path root;
    std::function<void(const ContentProblem&)> sink;

    struct Loaded {
        std::shared_ptr<void> object;
        const TypeInfo* type = nullptr;
    };
    std::unordered_map<std::string, Loaded> assets;
    std::unordered_map<const void*, std::string> addresses;

    struct Parsed {
        Json json;
        bool ok = false;
        std::string error;
    };
    std::unordered_map<std::string, Parsed> files;          // by file name under the root
    std::unordered_map<std::string, std::string> replaced;  // text that stands for a file's (ReplaceFileText)
    // The text of tuning files that the start's check of a vouched folder read, until each is first parsed.
    std::unordered_map<std::string, std::string> checkedText;
    std::vector<std::shared_ptr<void>> retired;            // assets read again, still named by what was read before
    std::unordered_map<std::string, Json> entries;         // an entry over its file's shared fields, by address
    std::unordered_map<std::string, const Json*> sources;  // what each address reads, into files or entries
    std::set<std::string> resolving;                       // addresses whose "extends" chain is being followed
    std::set<std::string> failed;                          // loads already reported as failed, by address and type

    struct FileKind {
        std::string extension;
        const TypeInfo* type;
        FileLoader loader;
    };
    std::deque<FileKind> kinds;  // stable, since located files point at their kind
    bool checksHeldPaths = false;

    std::optional<std::vector<IndexEntry>> index;
    std::unordered_map<std::string, std::uint64_t> vouched;  // the index's files found sound, by file
    // The vouched files with their digests, read on a thread of their own from the index's reading on, so that the
    // start's check of them waits for no disk: by file, until the check takes each.
    struct ReadAhead {
        std::string bytes;
        std::uint64_t digest = 0;
        static ReadAhead Of(std::string bytes) {
            const std::uint64_t digest = DigestOfBytes(bytes);
            return {std::move(bytes), digest};
        }
    };
    std::future<std::unordered_map<std::string, ReadAhead>> vouchedReading;
    std::unordered_map<std::string, ReadAhead> vouchedRead;

    using Located = std::optional<std::pair<std::string, const FileKind*>>;
    // Content does not change while the game runs, so where a path's file is is looked up once.
    std::unordered_map<std::string, Located> located;

    // The file that holds a path (without extension), and its kind (null for JSON). A path that could leave the
    // content folder names nothing.
    const Located& FileFor(const std::string& path) {
        auto found = located.find(path);
        if (found != located.end()) return found->second;
        Located file;
        const bool outside = path.empty() || path[0] == '/' || path.find("..") != std::string::npos;
        std::error_code error;
        if (!outside && fs::is_regular_file(root / (path + ".json"), error)) {
            file = std::pair{path + ".json", nullptr};
        } else if (!outside) {
            for (const auto& kind : kinds) {
                if (fs::is_regular_file(root / (path + kind.extension), error)) {
                    file = std::pair{path + kind.extension, &kind};
                    break;
                }
            }
        }
        return located.emplace(path, std::move(file)).first->second;
    }

    // A file's bytes (or the text that stands for it), or nothing when it cannot be read.
    std::optional<std::string> Bytes(const std::string& file) const {
        if (const auto replacement = replaced.find(file); replacement != replaced.end()) return replacement->second;
        return ReadBytes(root / file);
    }

    // A file's bytes (or the text that stands for it) with their digest, or nothing when it cannot be read: a
    // vouched file as it was read ahead, once, unless text stands for it since.
    std::optional<ReadAhead> BytesWithDigest(const std::string& file) {
        if (vouchedReading.valid()) vouchedRead = vouchedReading.get();
        if (const auto found = vouchedRead.find(file); found != vouchedRead.end()) {
            ReadAhead read = std::move(found->second);
            vouchedRead.erase(found);
            if (!replaced.contains(file)) return read;
        }
        auto bytes = Bytes(file);
        if (!bytes) return std::nullopt;
        return ReadAhead::Of(*std::move(bytes));
    }

    // Once a resource is built, its text is read again only by what extends it: the merged copy of an entry goes,
    // and so does the parsed text of a file that holds the one resource. A file parsed again for what extends it is
    // kept from then on, since nothing builds its resource a second time.
    void ForgetTextOf(const Address& address, const std::string& addressText, const std::string& file) {
        sources.erase(addressText);
        entries.erase(addressText);
        if (address.key.empty()) files.erase(file);
    }

    // The parsed file, or null with what is wrong with it in `error`; parsed again only once its resource has been
    // built (ForgetTextOf).
    const Json* File(const std::string& file, std::string& error) {
        auto found = files.find(file);
        if (found == files.end()) {
            std::optional<std::string> text;
            if (auto checked = checkedText.find(file); checked != checkedText.end()) {
                text = std::move(checked->second);
                checkedText.erase(checked);
            } else {
                text = Bytes(file);
            }
            Parsed parsed;
            if (!text)
                parsed.error = "cannot be read";
            else if (!ParseContent(*text, parsed.json, parsed.error))
                parsed.ok = false;
            else if (!parsed.json.is_object())
                parsed.error = "expected an object at the top";
            parsed.ok = parsed.error.empty();
            found = files.emplace(file, std::move(parsed)).first;
        }
        error = found->second.error;
        return found->second.ok ? &found->second.json : nullptr;
    }
};

Resources::Resources(fs::path root) : state_(std::make_unique<State>()) {
    static std::atomic<std::uint64_t> made{0};
    state_->id = ++made;
    state_->root = std::move(root);
    state_->sink = [](const ContentProblem& problem) { log::Error("content", problem.ToString()); };
    AddFileKind(".csv", TypeOf<TextFile>(), [](const fs::path& file, std::string& error) -> std::shared_ptr<void> {
        std::ifstream stream(file, std::ios::binary);
        std::stringstream text;
        text << stream.rdbuf();
        if (!stream) {
            error = "cannot be read";
            return nullptr;
        }
        return std::make_shared<TextFile>(TextFile{text.str()});
    });
}

void TextFile::Describe(TypeBuilder<TextFile>& type) { type.Name("TextFile"); }

Resources::~Resources() {
    if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

const fs::path& Resources::root() const { return state_->root; }
Resources* Resources::Current() { return CurrentSlot(); }
std::uint64_t Resources::id() const { return state_->id; }
void Resources::SetCurrent(Resources* resources) { CurrentSlot() = resources; }

void Resources::SetProblemSink(std::function<void(const ContentProblem&)> sink) { state_->sink = std::move(sink); }
void Resources::Report(const ContentProblem& problem) const {
    if (state_->sink) state_->sink(problem);
}

void Resources::AddFileKind(std::string extension, const TypeInfo& type, FileLoader loader) {
    state_->kinds.push_back({std::move(extension), &type, std::move(loader)});
    state_->located.clear();
}

void Resources::SetChecksHeldPaths(bool checks) { state_->checksHeldPaths = checks; }
bool Resources::checksHeldPaths() const { return state_->checksHeldPaths; }

void Resources::ReplaceFileText(const std::string& file, std::string text) {
    state_->replaced[file] = std::move(text);
    state_->files.erase(file);
    state_->checkedText.erase(file);
    const std::string path = fs::path(file).replace_extension().generic_string();
    const auto fromFile = [&path](const std::string& address) { return Address::Parse(address).path == path; };
    std::erase_if(state_->sources, [&](const auto& source) { return fromFile(source.first); });
    std::erase_if(state_->entries, [&](const auto& entry) { return fromFile(entry.first); });
    std::erase_if(state_->failed,
                  [&](const std::string& failure) { return fromFile(failure.substr(0, failure.find('\n'))); });
    for (auto asset = state_->assets.begin(); asset != state_->assets.end();) {
        if (!fromFile(asset->first)) {
            ++asset;
            continue;
        }
        state_->addresses.erase(asset->second.object.get());
        state_->retired.push_back(std::move(asset->second.object));
        asset = state_->assets.erase(asset);
    }
}

std::optional<std::string> Resources::FileOf(std::string_view address) const {
    const auto& file = state_->FileFor(Address::Parse(address).path);
    if (!file) return std::nullopt;
    return file->first;
}

const Json* Resources::Source(std::string_view text, std::string& reason, std::string* fileName) {
    const Address address = Address::Parse(text);
    const std::string addressText = address.ToString();
    const auto& file = state_->FileFor(address.path);
    if (!file || file->second) {
        reason = file ? "is not a JSON resource" : "no resource at \"" + addressText + "\"";
        return nullptr;
    }
    if (fileName) *fileName = file->first;
    auto cached = state_->sources.find(addressText);
    if (cached != state_->sources.end()) return cached->second;

    std::string error;
    const Json* json = state_->File(file->first, error);
    if (!json) {
        reason = error;
        return nullptr;
    }
    auto entries = json->find(kEntries);
    Json source;
    if (address.key.empty()) {
        if (entries != json->end()) {
            reason = "\"" + addressText + "\" holds entries: name one as \"" + addressText + "#key\"";
            return nullptr;
        }
        return state_->sources.emplace(addressText, json).first->second;
    } else {
        if (entries == json->end() || !entries->is_object() || !entries->contains(address.key)) {
            reason = "no entry \"" + address.key + "\" in " + file->first;
            return nullptr;
        }
        // An entry stands on the file's shared fields, or on what it extends, which has them already.
        const Json& entry = (*entries)[address.key];
        if (entry.is_object() && entry.contains(kExtends)) {
            source = entry;
        } else {
            source = *json;
            source.erase(std::string(kEntries));
            MergeInto(source, entry);
        }
    }
    const Json* entry = &state_->entries.emplace(addressText, std::move(source)).first->second;
    return state_->sources.emplace(addressText, entry).first->second;
}

namespace {

// Takes an address off the chain of those being followed when the step that put it there ends.
struct Leave {
    std::set<std::string>& set;
    std::string key;
    ~Leave() { set.erase(key); }
};

// Follows "extends" to the resource's type and, for records, to its fields merged over those of what it extends.
struct Resolver {
    Resources& resources;
    std::set<std::string>& resolving;

    // The type name that a resource's "$type" gives, or what it extends gives; empty when there is none.
    std::string TypeNameOfResource(const std::string& address, std::string& reason) {
        if (!resolving.insert(address).second) {
            reason = "\"" + address + "\" extends itself";
            return {};
        }
        const Leave leave{resolving, address};
        const Json* source = resources.Source(address, reason);
        if (!source) return {};
        auto named = source->find(kType);
        if (named != source->end()) {
            if (!named->is_string() || named->get_ref<const std::string&>().empty()) {
                reason = "\"$type\" is not a type name";
                return {};
            }
            return named->get<std::string>();
        }
        auto base = source->find(kExtends);
        if (base == source->end()) {
            reason = "names no \"$type\"";
            return {};
        }
        if (!base->is_string()) {
            reason = "\"extends\" is not an address";
            return {};
        }
        std::string baseReason;
        std::string name = TypeNameOfResource(ResolveRelative(base->get<std::string>(), address), baseReason);
        if (name.empty()) reason = "extends " + base->get<std::string>() + ", which " + baseReason;
        return name;
    }

    const TypeInfo* TypeOfResource(const std::string& address, std::string& reason) {
        const std::string name = TypeNameOfResource(address, reason);
        if (name.empty()) return nullptr;
        const TypeInfo* type = Types().FindForContent(name);
        if (type && type->described()) return type;
        reason = "unknown type \"" + name + "\"";
        return nullptr;
    }

    // The resource's fields with what it extends merged under them: the source itself when it extends nothing,
    // else a merged copy kept in `storage`.
    const Json* Merged(const std::string& address, std::string& reason, Json& storage) {
        if (!resolving.insert(address).second) {
            reason = "\"" + address + "\" extends itself";
            return nullptr;
        }
        const Leave leave{resolving, address};
        const Json* source = resources.Source(address, reason);
        if (!source) return nullptr;
        auto base = source->find(kExtends);
        if (base == source->end()) return source;
        if (!base->is_string()) {
            reason = "\"extends\" is not an address";
            return nullptr;
        }
        std::string baseReason;
        Json baseStorage;
        const Json* merged = Merged(ResolveRelative(base->get<std::string>(), address), baseReason, baseStorage);
        if (!merged) {
            reason = "extends " + base->get<std::string>() + ": " + baseReason;
            return nullptr;
        }
        storage = merged == &baseStorage ? std::move(baseStorage) : *merged;
        for (const auto& [key, value] : source->items()) {
            if (key == kExtends) continue;
            auto found = storage.find(key);
            if (found != storage.end() && found->is_object() && value.is_object())
                MergeInto(*found, value);
            else
                storage[key] = value;
        }
        return &storage;
    }
};

}  // namespace

const void* Resources::Find(std::string_view text, const TypeInfo& type, std::string& reason) {
    const std::string address = Address::Parse(text).ToString();
    auto cached = state_->assets.find(address);
    if (cached == state_->assets.end()) {
        const Address parsed = Address::Parse(address);
        const auto& file = state_->FileFor(parsed.path);
        if (!file) {
            reason = "no resource at \"" + address + "\"";
            return nullptr;
        }
        State::Loaded loaded;
        if (file->second) {
            if (!parsed.key.empty()) {
                reason = file->first + " holds no entries";
                return nullptr;
            }
            std::string error;
            loaded.object = file->second->loader(state_->root / file->first, error);
            loaded.type = file->second->type;
            if (!loaded.object) {
                reason = file->first + ": " + (error.empty() ? "cannot be loaded" : error);
                return nullptr;
            }
            cached = state_->assets.emplace(address, std::move(loaded)).first;
        } else {
            Resolver resolver{*this, state_->resolving};
            std::string typeReason;
            const TypeInfo* concrete = resolver.TypeOfResource(address, typeReason);
            if (!concrete) {
                reason = file->first + ": " + typeReason;
                return nullptr;
            }
            if (!concrete->DerivesFrom(type)) {
                reason = "\"" + address + "\" is a " + concrete->name() + ", not a " + type.name();
                return nullptr;
            }
            loaded.object = concrete->Create();
            if (!loaded.object) {
                reason = file->first + ": " + concrete->name() + " cannot be made from content";
                return nullptr;
            }
            const ContentReader* custom = FindContentReader(*concrete);
            Json storage;
            const Json* json = custom ? Source(address, typeReason) : resolver.Merged(address, typeReason, storage);
            if (!json) {
                reason = file->first + ": " + typeReason;
                return nullptr;
            }
            loaded.type = concrete;
            // In the cache before its fields are read, so that assets that name each other find one another.
            cached = state_->assets.emplace(address, loaded).first;
            state_->addresses[loaded.object.get()] = address;
            ContentReadContext context{this, nullptr, file->first, address,
                                       [this](const ContentProblem& problem) { Report(problem); }};
            std::string field = parsed.key.empty() ? "" : std::string(kEntries) + "." + parsed.key;
            const ContentRequests::Reading reading(id());
            ReadContent(*json, *concrete, loaded.object.get(), context, field);
            if (!custom) CheckContent(*concrete, loaded.object.get(), context, field);
            state_->ForgetTextOf(parsed, address, file->first);
            return concrete->Cast(loaded.object.get(), type);
        }
        state_->addresses[cached->second.object.get()] = address;
    }
    void* cast = cached->second.type->Cast(cached->second.object.get(), type);
    if (!cast) reason = "\"" + address + "\" is a " + cached->second.type->name() + ", not a " + type.name();
    return cast;
}

const void* Resources::Load(std::string_view address, const TypeInfo& type) {
    std::string reason;
    const void* asset = Find(address, type, reason);
    // Tried again on every call, but told once: code may ask each frame.
    if (!asset && state_->failed.insert(Address::Parse(address).ToString() + "\n" + type.name()).second) {
        Report({"", "", reason});
    }
    return asset;
}

std::optional<ContentProblem> Resources::BrokenEssential() {
    // The files read ahead serve this check only: what it leaves unread (a folder found changed is read anew) goes.
    const struct ForgetReadAhead {
        State& state;
        ~ForgetReadAhead() {
            state.vouchedReading = {};
            state.vouchedRead.clear();
        }
    } forget{*state_};
    for (const auto& request : ContentRequests::addresses(id())) {
        if (!request.essential) continue;
        const auto file = FileOf(request.address);
        if (!file) {
            // An essential asset is a configuration asset of its own file, so a missing one is named by that file.
            const std::string expected = request.address + ".json";
            std::error_code error;
            const bool somethingElse = std::filesystem::exists(root() / expected, error);
            return ContentProblem{expected, "", somethingElse ? "it is not a file" : "the file is missing"};
        }
        std::string reason;
        const void* asset = Find(request.address, *request.type, reason);
        if (!asset) return ContentProblem{"", "", reason};
        struct FirstBrokenRule final : RuleSink {
            std::optional<ContentProblem> problem;
            std::string file;
            void Fail(std::string_view field, std::string_view message) override {
                if (!problem) problem = ContentProblem{file, std::string(field), std::string(message)};
            }
        } rules;
        rules.file = *file;
        request.type->CheckRules(asset, rules);
        if (rules.problem) return rules.problem;
    }
    for (const auto& folder : ContentRequests::essentialFolders(id())) {
        if (VouchedBelow(folder)) continue;
        if (auto problem = FirstProblemBelow(folder)) return problem;
    }
    return std::nullopt;
}

std::vector<Resources::FileDigest> Resources::EssentialFileDigests() {
    std::vector<FileDigest> digests;
    for (const auto& folder : ContentRequests::essentialFolders(id())) {
        for (auto& file : FilesBelow(folder)) {
            if (const auto digest = DigestOf(file)) digests.push_back({std::move(file), *digest});
        }
    }
    return digests;
}

// The same files as the check found, none added or gone, each with the bytes it had then. The tuning's text read for
// this waits for the file's first parse, so that the start reads no file twice.
bool Resources::VouchedBelow(std::string_view folder) {
    if (state_->vouched.empty()) return false;
    const std::string prefix = std::string(folder) + "/";
    const auto files = FilesBelow(folder);
    const auto vouchedBelow = std::ranges::count_if(
        state_->vouched, [&prefix](const auto& entry) { return entry.first.starts_with(prefix); });
    if (files.empty() || static_cast<std::size_t>(vouchedBelow) != files.size()) return false;
    return std::ranges::all_of(files, [this](const std::string& file) {
        const auto vouched = state_->vouched.find(file);
        if (vouched == state_->vouched.end()) return false;
        auto read = state_->BytesWithDigest(file);
        if (!read || read->digest != vouched->second) return false;
        if (file.ends_with(".json") && !state_->files.contains(file))
            state_->checkedText.emplace(file, std::move(read->bytes));
        return true;
    });
}

std::optional<std::uint64_t> Resources::DigestOf(const std::string& file) {
    const auto bytes = state_->Bytes(file);
    if (!bytes) return std::nullopt;
    return DigestOfBytes(*bytes);
}

void Resources::ForgetUnparsedCheckedText() { state_->checkedText.clear(); }

std::optional<ContentProblem> Resources::FirstProblemBelow(std::string_view folder) {
    // Every problem that scanning and reading tell still goes where problems go; the first is kept as well.
    std::optional<ContentProblem> first;
    auto outer = std::exchange(state_->sink, nullptr);
    state_->sink = [&first, &outer](const ContentProblem& problem) {
        if (!first) first = problem;
        if (outer) outer(problem);
    };
    struct RestoreSink {
        std::function<void(const ContentProblem&)>& sink;
        std::function<void(const ContentProblem&)>& outer;
        ~RestoreSink() { sink = std::move(outer); }
    } restore{state_->sink, outer};
    // Scanned rather than taken from the index, so that a file that names no type is met as well.
    for (const auto& entry : ScanBelow(folder)) {
        const TypeInfo* type = Types().FindForContent(entry.type);
        if (!type || !type->described()) continue;  // the scan has told it
        std::string reason;
        if (!Find(entry.address, *type, reason)) Report({"", "", reason});
    }
    return first;
}

std::optional<std::string> Resources::AddressOf(const TypeInfo& type, const void* asset) const {
    const void* object = asset;
    type.DynamicType(asset, &object);
    auto found = state_->addresses.find(object);
    if (found == state_->addresses.end()) found = state_->addresses.find(asset);
    if (found == state_->addresses.end()) return std::nullopt;
    return found->second;
}

bool Resources::Exists(std::string_view text) {
    const Address address = Address::Parse(text);
    const auto& file = state_->FileFor(address.path);
    if (!file) return false;
    // After the address of a file that is not JSON, a fragment names a part of it (a view of an SVG picture), which
    // the file's user reads; what must exist is the file.
    if (address.key.empty() || file->second) return true;
    std::string error;
    const Json* json = state_->File(file->first, error);
    if (!json) return false;
    auto entries = json->find(kEntries);
    return entries != json->end() && entries->is_object() && entries->contains(address.key);
}

namespace {

// The content files below a folder, in folder order: by name, a folder's own files before its sub-folders'. A folder
// met again through a link (a link to a folder above it, say) is listed once.
void ListFiles(const fs::path& root, const fs::path& folder, std::vector<std::string>& files,
               std::set<fs::path>& listed) {
    std::error_code unresolved;
    if (!listed.insert(fs::canonical(root / folder, unresolved)).second || unresolved) return;
    std::vector<fs::path> own;
    std::vector<fs::path> children;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(root / folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        if (entry.is_directory(error))
            children.push_back(folder / name);
        else if (entry.is_regular_file(error))
            own.push_back(folder / name);
    }
    std::sort(own.begin(), own.end());
    std::sort(children.begin(), children.end());
    for (const auto& file : own) files.push_back(file.generic_string());
    for (const auto& child : children) ListFiles(root, child, files, listed);
}

}  // namespace

std::vector<std::string> Resources::FilesBelow(std::string_view folder) {
    std::vector<std::string> files;
    std::string start(folder);
    while (!start.empty() && start.back() == '/') start.pop_back();
    std::set<fs::path> listed;
    ListFiles(state_->root, start, files, listed);
    return files;
}

std::vector<Resources::IndexEntry> Resources::ScanBelow(std::string_view folder) {
    std::vector<IndexEntry> index;
    Resolver resolver{*this, state_->resolving};
    for (const auto& file : FilesBelow(folder)) {
        const auto dot = file.rfind('.');
        const auto slash = file.rfind('/');
        if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) continue;
        const std::string path = file.substr(0, dot);
        // Only the file that an address of this path finds: a JSON file hides art of the same name.
        const auto& chosen = state_->FileFor(path);
        if (!chosen || chosen->first != file) continue;
        if (chosen->second) {
            index.push_back({path, chosen->second->type->name()});
            continue;
        }
        std::string error;
        const Json* json = state_->File(file, error);
        if (!json) {
            Report({file, "", error});
            continue;
        }
        std::vector<std::string> addresses;
        auto entries = json->find(kEntries);
        if (entries == json->end()) {
            addresses.push_back(path);
        } else if (entries->is_object()) {
            for (const auto& [key, value] : entries->items()) addresses.push_back(path + "#" + key);
        } else {
            Report({file, std::string(kEntries), "expected an object of entries"});
        }
        for (const auto& address : addresses) {
            std::string reason;
            // Listed under the name it is written with, so that an index written by a program that knows fewer
            // types than the game still serves the game's folder queries.
            const std::string name = resolver.TypeNameOfResource(address, reason);
            const TypeInfo* type = name.empty() ? nullptr : Types().FindForContent(name);
            if (!type || !type->described()) {
                const auto hash = address.find('#');
                Report({file, hash == std::string::npos ? "" : std::string(kEntries) + "." + address.substr(hash + 1),
                        name.empty() ? reason : "unknown type \"" + name + "\""});
            }
            if (!name.empty()) index.push_back({address, type && type->described() ? type->name() : name});
        }
    }
    return index;
}

std::vector<Resources::IndexEntry> Resources::Scan() { return ScanBelow(""); }

std::vector<std::string> Resources::Addresses(std::string_view folder, const TypeInfo& type) {
    std::vector<IndexEntry> scanned;
    if (!state_->index) scanned = ScanBelow(folder);
    const auto& entries = state_->index ? *state_->index : scanned;
    std::vector<std::string> addresses;
    for (const auto& entry : entries) {
        if (!InFolder(entry.address, folder)) continue;
        const TypeInfo* entryType = Types().FindForContent(entry.type);
        if (entryType && entryType->DerivesFrom(type)) addresses.push_back(entry.address);
    }
    return addresses;
}

std::vector<const void*> Resources::LoadFolder(std::string_view folder, const TypeInfo& type) {
    std::vector<const void*> assets;
    for (const auto& address : Addresses(folder, type)) {
        if (const void* asset = Load(address, type)) assets.push_back(asset);
    }
    return assets;
}

bool Resources::ReadIndex(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return false;
    std::stringstream text;
    text << stream.rdbuf();
    Json json;
    std::string error;
    if (!ParseContent(text.str(), json, error) || !json.is_object() || json.value("version", 0) != kIndexVersion ||
        !json.contains("resources") || !json["resources"].is_array()) {
        log::Warning("content",
                     "the content index " + file.filename().string() + " is unreadable; folders are scanned");
        return false;
    }
    std::vector<IndexEntry> index;
    for (const auto& entry : json["resources"]) {
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string() || !entry[1].is_string()) continue;
        index.push_back({entry[0].get<std::string>(), entry[1].get<std::string>()});
    }
    state_->index = std::move(index);
    state_->vouched.clear();
    if (const auto sound = json.find("sound"); sound != json.end() && sound->is_array()) {
        for (const auto& entry : *sound) {
            if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string() || !entry[1].is_string()) continue;
            const auto& digest = entry[1].get_ref<const std::string&>();
            std::uint64_t value = 0;
            const auto [end, error] = std::from_chars(digest.data(), digest.data() + digest.size(), value, 16);
            if (error == std::errc() && end == digest.data() + digest.size()) {
                state_->vouched.emplace(entry[0].get<std::string>(), value);
            }
        }
    }
    state_->vouchedReading = std::async(std::launch::async, [root = state_->root, vouched = state_->vouched] {
        std::unordered_map<std::string, State::ReadAhead> read;
        for (const auto& entry : vouched) {
            if (auto bytes = ReadBytes(root / entry.first))
                read.emplace(entry.first, State::ReadAhead::Of(*std::move(bytes)));
        }
        return read;
    });
    return true;
}

bool Resources::indexed() const { return state_->index.has_value(); }

bool Resources::WriteIndex(const std::vector<IndexEntry>& index, const std::vector<FileDigest>& sound,
                           const fs::path& file, std::string& error) {
    Json json = Json::object();
    json["version"] = kIndexVersion;
    Json list = Json::array();
    for (const auto& entry : index) list.push_back(Json::array({entry.address, entry.type}));
    json["resources"] = std::move(list);
    Json vouched = Json::array();
    for (const auto& [name, digest] : sound) {
        char hex[17];
        const auto end = std::to_chars(hex, hex + sizeof hex, digest, 16).ptr;
        vouched.push_back(Json::array({name, std::string(hex, end)}));
    }
    json["sound"] = std::move(vouched);
    const std::string text = json.dump(1);
    // Written beside and renamed over, so a reader never sees half an index.
    const fs::path temporary = file.string() + ".tmp";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream << text << '\n';
        if (!stream.flush()) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code code;
    fs::rename(temporary, file, code);
    if (code) {
        error = "cannot write " + file.string() + ": " + code.message();
        return false;
    }
    return true;
}

}  // namespace engine
