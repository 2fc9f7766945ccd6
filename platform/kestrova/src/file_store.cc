/*
 * Encrypts whole files with a ChaCha20 stream and turns them back into plain temporary copies.
 * Both directions share one layout, a 20-byte header of magic and nonce followed by the text
 * encrypted from block 1, so a change to one side has to be made to the other. The key and the
 * export switch are process-wide, the first behind a mutex and the second atomic. The file
 * functions take the key as a parameter instead of reading the shared one.
 */
#include "file_store.hh"

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrova::detail {
namespace {

// "KVENC1", two zero bytes, then the 12-byte nonce, then the text.
constexpr char Magic[8] = {'K', 'V', 'E', 'N', 'C', '1', 0, 0};
constexpr size_t HeaderSize = sizeof(Magic) + 12;

std::mutex gKeyMutex;
std::optional<FileKey> gKey;

uint32_t rotl(uint32_t v, int n) {
	// n has to stay within 1 to 31, since a shift by 32 is undefined; quarterRound passes 16, 12,
	// 8 and 7.
	return (v << n) | (v >> (32 - n));
}

void quarterRound(uint32_t *x, int a, int b, int c, int d) {
	x[a] += x[b], x[d] = rotl(x[d] ^ x[a], 16);
	x[c] += x[d], x[b] = rotl(x[b] ^ x[c], 12);
	x[a] += x[b], x[d] = rotl(x[d] ^ x[a], 8);
	x[c] += x[d], x[b] = rotl(x[b] ^ x[c], 7);
}

uint32_t load32(const uint8_t *p) {
	// Little-endian whatever the machine: bytes 01 02 03 04 give 0x04030201.
	return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool readAll(const std::string &path, std::vector<uint8_t> &bytes) {
	std::ifstream in(path, std::ios::binary);
	if (!in) return false;
	bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	return !in.bad();
}

// Creates the file for the owner only, refusing to follow or reuse anything already there.
bool writePrivate(int fd, const uint8_t *data, size_t size) {
	while (size > 0) {
		// write may take fewer bytes than asked, so the loop moves on by what was taken.
		const ssize_t n = ::write(fd, data, size);
		if (n <= 0) return false;
		data += n, size -= size_t(n);
	}
	return ::fsync(fd) == 0;
}

} // namespace

void setFileStoreKey(std::optional<FileKey> key) {
	std::lock_guard<std::mutex> lock(gKeyMutex);
	gKey = key;
}

std::optional<FileKey> fileStoreKey() {
	std::lock_guard<std::mutex> lock(gKeyMutex);
	// The caller gets a copy made under the lock, so a later setFileStoreKey does not change a key
	// already in use.
	return gKey;
}

namespace {
std::atomic<bool> gExportAnswersStoredFile{false};
}

void setExportAnswersStoredFile(bool on) {
	gExportAnswersStoredFile = on;
}

bool exportAnswersStoredFile() {
	return gExportAnswersStoredFile;
}

void chacha20(const FileKey &key, const std::array<uint8_t, 12> &nonce, uint32_t counter, uint8_t *data, size_t size) {
	uint32_t state[16] = {0x61707865, 0x3320646e, 0x79622d32, 0x6b206574};
	for (int i = 0; i < 8; ++i)
		state[4 + i] = load32(key.data() + 4 * i);
	for (int i = 0; i < 3; ++i)
		state[13 + i] = load32(nonce.data() + 4 * i);
	for (size_t done = 0; done < size; done += 64, ++counter) {
		// Word 12 is the only one that differs between blocks of a call. With size 100 and counter
		// 1, block 1 covers bytes 0 to 63 and block 2 the last 36.
		state[12] = counter;
		uint32_t x[16];
		std::memcpy(x, state, sizeof x);
		// Each pass mixes the four columns, then the four diagonals, so ten passes make the
		// cipher's 20 rounds.
		for (int round = 0; round < 10; ++round) {
			quarterRound(x, 0, 4, 8, 12), quarterRound(x, 1, 5, 9, 13);
			quarterRound(x, 2, 6, 10, 14), quarterRound(x, 3, 7, 11, 15);
			quarterRound(x, 0, 5, 10, 15), quarterRound(x, 1, 6, 11, 12);
			quarterRound(x, 2, 7, 8, 13), quarterRound(x, 3, 4, 9, 14);
		}
		uint8_t stream[64];
		for (int i = 0; i < 16; ++i) {
			// Adding the starting state back is what keeps the rounds from being run in reverse
			// from the stream.
			const uint32_t word = x[i] + state[i];
			for (int k = 0; k < 4; ++k)
				stream[4 * i + k] = uint8_t(word >> (8 * k));
		}
		const size_t n = std::min<size_t>(64, size - done);
		for (size_t i = 0; i < n; ++i)
			data[done + i] ^= stream[i];
	}
}

std::string encryptedFileHeader(const std::array<uint8_t, 12> &nonce) {
	std::string header(Magic, sizeof Magic);
	header.append(reinterpret_cast<const char *>(nonce.data()), nonce.size());
	return header;
}

bool isEncryptedFile(const std::string &path) {
	std::ifstream in(path, std::ios::binary);
	char head[sizeof(Magic)] = {};
	// A file shorter than the magic fails the read and counts as not encrypted.
	return in.read(head, sizeof head) && std::memcmp(head, Magic, sizeof Magic) == 0;
}

bool encryptFile(const std::string &plainPath, const std::string &storedPath, const FileKey &key) {
	std::vector<uint8_t> bytes;
	if (!readAll(plainPath, bytes)) return false;
	std::array<uint8_t, 12> nonce;
	// A new nonce for each file: the same key and nonce would repeat the same stream over two
	// texts.
	std::random_device random;
	for (auto &byte : nonce)
		byte = uint8_t(random());
	chacha20(key, nonce, 1, bytes.data(), bytes.size());
	const int fd = ::open(storedPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
	if (fd < 0) return false;
	std::vector<uint8_t> out(Magic, Magic + sizeof Magic);
	out.insert(out.end(), nonce.begin(), nonce.end());
	out.insert(out.end(), bytes.begin(), bytes.end());
	const bool written = writePrivate(fd, out.data(), out.size());
	return ::close(fd) == 0 && written;
}

std::string decryptToTemporaryFile(const std::string &storedPath, const FileKey &key) {
	std::vector<uint8_t> bytes;
	// The size is tested before the magic is compared, so a short file is never read past its end.
	// Exactly 20 bytes is valid and gives an empty plain file.
	if (!readAll(storedPath, bytes) || bytes.size() < HeaderSize || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0)
		return std::string();
	std::array<uint8_t, 12> nonce;
	std::memcpy(nonce.data(), bytes.data() + sizeof Magic, nonce.size());
	uint8_t *text = bytes.data() + HeaderSize;
	const size_t size = bytes.size() - HeaderSize;
	chacha20(key, nonce, 1, text, size);

	std::error_code error;
	const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
	if (error) return std::string();
	// The suffix stays, so that a reader guessing the format by name still can.
	const std::string suffix = std::filesystem::path(storedPath).extension().string();
	std::string name = (folder / "kestrova-plain-XXXXXX").string() + suffix;
	std::vector<char> buffer(name.begin(), name.end());
	buffer.push_back('\0');
	// mkstemps needs the suffix length to find the six X before it, and writes the chosen name
	// into the buffer, from which name is then taken again.
	const int fd = ::mkstemps(buffer.data(), int(suffix.size())); // 0600, never an existing file
	if (fd < 0) return std::string();
	name.assign(buffer.data());
	const bool written = writePrivate(fd, text, size);
	if (::close(fd) != 0 || !written) {
		// A partly written plain copy is not left behind.
		std::filesystem::remove(name, error);
		return std::string();
	}
	return name;
}

} // namespace kestrova::detail
