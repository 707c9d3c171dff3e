#include "modules/framework/runtime/hash_utilities.h"

#include <memory>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace modules::general {

namespace {

const EVP_MD* Digest(HashUtilities::Algorithm algorithm) {
    switch (algorithm) {
        case HashUtilities::Algorithm::Md5: return EVP_md5();
        case HashUtilities::Algorithm::Sha1: return EVP_sha1();
        case HashUtilities::Algorithm::Sha256: return EVP_sha256();
    }
    return EVP_sha256();
}

std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::string HashUtilities::Hash(std::span<const std::uint8_t> bytes, std::string_view salt, Algorithm algorithm) {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!context || !EVP_DigestInit_ex(context.get(), Digest(algorithm), nullptr) ||
        !EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) ||
        (!salt.empty() && !EVP_DigestUpdate(context.get(), salt.data(), salt.size())) ||
        !EVP_DigestFinal_ex(context.get(), digest, &length)) {
        throw std::runtime_error("The digest could not be computed.");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 0xF];
    }
    return text;
}

std::string HashUtilities::Hash(std::string_view text, std::string_view salt, Algorithm algorithm) {
    return Hash(BytesOf(text), salt, algorithm);
}

std::string HashUtilities::Md5Hash(std::string_view text, std::string_view salt) {
    return Hash(text, salt, Algorithm::Md5);
}
std::string HashUtilities::Md5Hash(std::span<const std::uint8_t> bytes, std::string_view salt) {
    return Hash(bytes, salt, Algorithm::Md5);
}
std::string HashUtilities::Sha1Hash(std::string_view text, std::string_view salt) {
    return Hash(text, salt, Algorithm::Sha1);
}
std::string HashUtilities::Sha1Hash(std::span<const std::uint8_t> bytes, std::string_view salt) {
    return Hash(bytes, salt, Algorithm::Sha1);
}

std::string HashUtilities::SHA256HMAC(std::string_view text, std::string_view key) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), BytesOf(text).data(), text.size(), mac,
              &length)) {
        throw std::runtime_error("The signature could not be computed.");
    }
    std::string encoded(4 * ((length + 2) / 3), '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), mac, static_cast<int>(length));
    encoded.resize(static_cast<std::size_t>(written));
    return encoded;
}

}  // namespace modules::general
