#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace modules::general {

// Salted digests as lower-case hex, and keyed signatures, for device ids and signed requests. Text is taken as UTF-8;
// the salt's bytes follow the data's, and an empty salt is no salt.
class HashUtilities {
public:
    enum class Algorithm { Md5, Sha1, Sha256 };

    static std::string Hash(std::span<const std::uint8_t> bytes, std::string_view salt, Algorithm algorithm);
    static std::string Hash(std::string_view text, std::string_view salt, Algorithm algorithm);
    static std::string Md5Hash(std::string_view text, std::string_view salt = {});
    static std::string Md5Hash(std::span<const std::uint8_t> bytes, std::string_view salt = {});
    static std::string Sha1Hash(std::string_view text, std::string_view salt = {});
    static std::string Sha1Hash(std::span<const std::uint8_t> bytes, std::string_view salt = {});
    // HMAC-SHA-256 of the text with the key, as standard Base64.
    static std::string SHA256HMAC(std::string_view text, std::string_view key);
};

}  // namespace modules::general
