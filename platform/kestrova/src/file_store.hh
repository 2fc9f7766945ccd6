// The encrypted file store: received files kept encrypted at rest (ChaCha20, RFC 8439) under a key the
// deployment gives; none by default. Core-less, any thread.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kestrova::detail {

using FileKey = std::array<uint8_t, 32>;

void setFileStoreKey(std::optional<FileKey> key);
std::optional<FileKey> fileStoreKey();
// Whether an export answers the stored file itself (a simulation switch).
void setExportAnswersStoredFile(bool on);
bool exportAnswersStoredFile();

// The ChaCha20 stream of RFC 8439 applied to data (encrypts and decrypts alike), from block counter on.
void chacha20(const FileKey &key, const std::array<uint8_t, 12> &nonce, uint32_t counter, uint8_t *data, size_t size);

// What an encrypted file of the store starts with, before its text encrypted from block counter 1 on.
std::string encryptedFileHeader(const std::array<uint8_t, 12> &nonce);
// Whether the file starts as the store's encrypted files do.
bool isEncryptedFile(const std::string &path);
// Writes the plain file encrypted at storedPath (private to the user); false when it cannot.
bool encryptFile(const std::string &plainPath, const std::string &storedPath, const FileKey &key);
// A new private file beside nothing else, holding the plain text of an encrypted file, keeping its suffix; empty
// when the file is not encrypted, there is no key, or it cannot be written. The caller deletes it.
std::string decryptToTemporaryFile(const std::string &storedPath, const FileKey &key);

} // namespace kestrova::detail
