#pragma once

#include <filesystem>
#include <memory>

namespace tools {

// Every type that content may name, described as the game describes them at start, together with what their
// scripts are made with (a renderer that draws into memory, never shown), so that the check can make every
// template's scripts the way the game does.
class KnownTypes {
public:
    explicit KnownTypes(const std::filesystem::path& contentRoot);
    ~KnownTypes();
    KnownTypes(const KnownTypes&) = delete;
    KnownTypes& operator=(const KnownTypes&) = delete;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace tools
