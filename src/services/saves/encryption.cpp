/*
 * Derives keys and turns bytes into a random initialisation vector followed by ciphertext, and
 * back. Encrypt and Decrypt both set up an OpenSSL context and hand it to Run, which appends to
 * whatever its output already holds. That lets Encrypt start the output with the vector, while
 * Decrypt starts from an empty string and passes the vector separately. Failures surface as
 * Engine::Error.
 */
#include "services/saves/encryption.h"

#include <limits>
#include <memory>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "engine/core/errors.h"

namespace Kestrova::Vortane::Services::EncryptionHelper {
namespace {

// Another count derives another key from the same settings, so files written before the change
// would no longer decrypt.
constexpr int iterations = 1000;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const EVP_CIPHER* CipherFor(std::string_view key) {
    switch (key.size()) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            throw Engine::Error("An AES key has 16, 24 or 32 bytes: derive it with GenerateKey.");
    }
}

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

/// Runs the cipher over the whole input; false when the input does not decrypt.
bool Run(EVP_CIPHER_CTX* context, std::string_view input, std::string& output) {
    // OpenSSL takes lengths as int; the two blocks held back leave room for the vector and the
    // padding added below.
    if (input.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) - 2 * initialisationVectorSize) {
        return false;
    }
    const std::size_t start = output.size();
    // One block to spare for padding: with the vector in place, 20 plain bytes give 16 + 20 + 16 =
    // 52, of which 16 + 32 = 48 stay after the final resize.
    output.resize(start + input.size() + initialisationVectorSize);
    int written = 0;
    if (EVP_CipherUpdate(context, reinterpret_cast<unsigned char*>(output.data() + start), &written, Bytes(input),
                         static_cast<int>(input.size())) != 1) {
        return false;
    }
    int last = 0;
    // When encrypting, this writes the padded last block; when decrypting, it checks the padding
    // and fails for input that is not whole blocks.
    if (EVP_CipherFinal_ex(context, reinterpret_cast<unsigned char*>(output.data() + start + written), &last) != 1) {
        return false;
    }
    output.resize(start + static_cast<std::size_t>(written + last));
    return true;
}

}  // namespace

std::string GenerateKey(std::string_view keyData, std::string_view saltData, std::size_t sizeBytes) {
    std::string key(sizeBytes, '\0');
    if (PKCS5_PBKDF2_HMAC_SHA1(keyData.data(), static_cast<int>(keyData.size()), Bytes(saltData),
                               static_cast<int>(saltData.size()), iterations, static_cast<int>(sizeBytes),
                               reinterpret_cast<unsigned char*>(key.data())) != 1) {
        throw Engine::Error("The save key could not be derived: check that the cryptography library works.");
    }
    return key;
}

std::string Encrypt(std::string_view key, std::string_view plain) {
    std::string output(initialisationVectorSize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(output.data()), static_cast<int>(initialisationVectorSize)) != 1) {
        throw Engine::Error("No random bytes for the save's initialisation vector: the system's random source failed.");
    }
    const CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // The context copies the vector here, before Run resizes output and may move its storage.
    if (!context || EVP_CipherInit_ex(context.get(), CipherFor(key), nullptr, Bytes(key), Bytes(output), 1) != 1 ||
        !Run(context.get(), plain, output)) {
        throw Engine::Error("The save could not be encrypted: check that the cryptography library works.");
    }
    return output;
}

std::string Decrypt(std::string_view key, std::string_view encrypted) {
    // Padding turns even an empty text into one block, so the shortest result of Encrypt is 16 +
    // 16 = 32 bytes.
    if (encrypted.size() < 2 * initialisationVectorSize) {
        throw Engine::Error("Too short for an initialisation vector and one block.");
    }
    const std::string_view vector = encrypted.substr(0, initialisationVectorSize);
    std::string output;
    const CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context || EVP_CipherInit_ex(context.get(), CipherFor(key), nullptr, Bytes(key), Bytes(vector), 0) != 1 ||
        !Run(context.get(), encrypted.substr(initialisationVectorSize), output)) {
        throw Engine::Error("The bytes do not decrypt with the save key.");
    }
    return output;
}

}  // namespace Kestrova::Vortane::Services::EncryptionHelper
