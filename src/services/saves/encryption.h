#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Kestrova::Vortane::Services::EncryptionHelper {

/// Bytes of the initialisation vector that leads every encrypted file: the cipher's block.
constexpr std::size_t initialisationVectorSize = 16;

/// PBKDF2 with HMAC-SHA1 over 1000 iterations.
std::string GenerateKey(std::string_view keyData, std::string_view saltData, std::size_t sizeBytes);

/// A fresh random initialisation vector followed by the bytes under AES in CBC mode with PKCS#7 padding; the key's
/// length picks AES-128, -192 or -256.
std::string Encrypt(std::string_view key, std::string_view plain);

/// The reverse of Encrypt; throws Engine::Error for bytes that were not encrypted with this key.
std::string Decrypt(std::string_view key, std::string_view encrypted);

}  // namespace Kestrova::Vortane::Services::EncryptionHelper
