#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/content_value.h"
#include "engine/types/type_builder.h"

namespace engine {

// The game's content: the folder given by --content, holding tuning, templates, art and sound as files found by
// address. A configuration asset is loaded on first use, read into its described type and kept for the process, so a
// pointer to it stays valid and names the same object every time. Broken content is reported by file and field and
// the game goes on without it; nothing here throws on bad content.
//
// A JSON file holds one resource, named by its "$type" (or by the file it "extends", whose fields it overrides), or,
// with "$entries", many: each entry at "address#key", over the file's other fields as shared defaults. Content is
// loaded and read on the main thread only.
class Resources {
public:
    explicit Resources(std::filesystem::path root);
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    const std::filesystem::path& root() const;
    // Tells these resources from every other set made in the process, even one made later at the same address, so
    // that what caches their assets can tell that it is stale.
    std::uint64_t id() const;

    // The resources the game reads through static properties; set by the application for its lifetime.
    static Resources* Current();
    static void SetCurrent(Resources* resources);

    // The asset at an address as T (its own type or a base of it), or null when there is none, reported the first
    // time. A failed load is tried again on the next call.
    template <class T>
    const T* Load(std::string_view address) {
        return static_cast<const T*>(Load(address, TypeOf<T>()));
    }
    const void* Load(std::string_view address, const TypeInfo& type);
    // As Load, but the reason for a missing asset goes to `reason` instead of being reported.
    const void* Find(std::string_view address, const TypeInfo& type, std::string& reason);

    // The first asset that the game cannot start without (ContentRequests::Essential) that these resources lack,
    // cannot read or read breaking a rule of its type, told by file and field; none when all of them are sound. Every
    // file below an essential folder (ContentRequests::EssentialFolder) is read too, and the first problem met in
    // one is told the same way; all of them are reported as usual. A folder whose files the index vouches for, each
    // byte for byte as the content check found it sound, is not read again.
    std::optional<ContentProblem> BrokenEssential();
    // The text of the vouched tuning that BrokenEssential read is kept for each file's first parse, so that a start
    // reads no file twice; once the start is over, what it did not parse goes.
    void ForgetUnparsedCheckedText();

    // A file of the content and a digest of its bytes.
    struct FileDigest {
        std::string file;
        std::uint64_t digest = 0;
    };
    // Every file below the essential folders with its digest: what an index vouches for once BrokenEssential has
    // found them sound.
    std::vector<FileDigest> EssentialFileDigests();

    // Every asset of a type at or below a folder: by name, a folder's own resources before its sub-folders', the
    // entries of a file in written order.
    template <class T>
    std::vector<const T*> LoadFolder(std::string_view folder) {
        std::vector<const T*> assets;
        for (const void* asset : LoadFolder(folder, TypeOf<T>())) assets.push_back(static_cast<const T*>(asset));
        return assets;
    }
    std::vector<const void*> LoadFolder(std::string_view folder, const TypeInfo& type);
    // The addresses that LoadFolder would load, without loading them.
    std::vector<std::string> Addresses(std::string_view folder, const TypeInfo& type);

    // Whether a resource exists at an address (a file, or an entry of one), of any type.
    bool Exists(std::string_view address);
    // The address that an asset was loaded from, given as the pointer Load returned for `type`.
    std::optional<std::string> AddressOf(const TypeInfo& type, const void* asset) const;
    template <class T>
    std::optional<std::string> AddressOf(const T* asset) const {
        return AddressOf(TypeOf<T>(), asset);
    }

    // Every resource with its type's display name, in folder order. The content check writes it, with the files
    // below the essential folders that it found sound; the game reads it at start so that a folder query parses only
    // what it loads, and the start's check reads only what changed since. Reading the index starts reading the files
    // it vouches for on a thread of their own, for that check, which so waits for no disk.
    struct IndexEntry {
        std::string address;
        std::string type;
    };
    std::vector<IndexEntry> Scan();
    bool ReadIndex(const std::filesystem::path& file);
    static bool WriteIndex(const std::vector<IndexEntry>& index, const std::vector<FileDigest>& sound,
                           const std::filesystem::path& file, std::string& error);
    bool indexed() const;

    // A kind of file that is not JSON (art, sound), the type it loads as, and how a file becomes an asset.
    using FileLoader = std::function<std::shared_ptr<void>(const std::filesystem::path& file, std::string& error)>;
    void AddFileKind(std::string extension, const TypeInfo& type, FileLoader loader);
    // Whether the check of loaded content looks up the addresses that string fields hold (HoldsContentPath). Off
    // until the owner has added every kind of file those addresses name, since before that art finds nothing.
    void SetChecksHeldPaths(bool checks);
    bool checksHeldPaths() const;

    // Where problems go; by default the log.
    void SetProblemSink(std::function<void(const ContentProblem&)> sink);
    void Report(const ContentProblem& problem) const;

    // The content of a resource as written, its entry merged over the file's shared fields but "extends" kept (for
    // types that resolve extending themselves, such as templates), and the file it comes from; null when broken.
    const nlohmann::ordered_json* Source(std::string_view address, std::string& reason, std::string* file = nullptr);
    // The file, relative to the content folder, that holds an address ("Data/Cars/Rig.json"), if any.
    std::optional<std::string> FileOf(std::string_view address) const;

    // Reads a content file (relative to the content folder) as holding `text` from now on, as though it had been
    // written so: what was read from it is read again on next use, while what other files made of it stays as it
    // was. So that a test can break one file after another of a whole content without reading all of it again.
    void ReplaceFileText(const std::string& file, std::string text);

private:
    std::vector<IndexEntry> ScanBelow(std::string_view folder);
    std::vector<std::string> FilesBelow(std::string_view folder);
    std::optional<ContentProblem> FirstProblemBelow(std::string_view folder);
    bool VouchedBelow(std::string_view folder);
    std::optional<std::uint64_t> DigestOf(const std::string& file);

    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
