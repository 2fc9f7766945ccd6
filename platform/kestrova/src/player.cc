// Local players of sound files. A file is read once at its opening, for its length only: a WAV file's data chunk,
// or the Info of a Matroska file (as the layer writes its recordings). The player then runs on the layer's clock:
// its position is where it stood plus the time spent playing, and iterate tells the end of the file.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "kestrova/player.hh"
#include "private.hh"

namespace kestrova {

class Player::Private {
public:
	std::weak_ptr<Core> core;
	std::string card;
	std::string file;
	State state = State::Closed;
	int64_t durationMs = 0;
	// Where it stood when it last started, paused or was sought, and when it started (-1 while not playing).
	int64_t baseMs = 0;
	int64_t playingSinceMs = -1;
	bool eofTold = false;
	std::vector<std::shared_ptr<PlayerListener>> listeners;

	int64_t position() const {
		if (state != State::Playing) return baseMs;
		return std::min(durationMs, baseMs + (detail::clockMs() - playingSinceMs));
	}
	void check(const char *where) const {
		if (auto c = core.lock()) c->priv()->affinity.check(where);
	}
};

namespace detail {

struct PlayerRegistry {
	std::vector<std::weak_ptr<Player>> players;
	bool failStart = false;
	bool failPause = false;
};

namespace {

// Enough for the headers of either format: a WAV file's chunks before its data, a Matroska file's Info.
constexpr size_t HeadBytes = 64 * 1024;

uint32_t le32(const unsigned char *p) {
	return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The data's length; -1 when the file is not a PCM WAV file the header describes.
int64_t wavDurationMs(const std::string &head, uint64_t fileSize) {
	const auto *p = reinterpret_cast<const unsigned char *>(head.data());
	if (head.size() < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) return -1;
	uint32_t byteRate = 0;
	for (size_t at = 12; at + 8 <= head.size();) {
		const uint32_t size = le32(p + at + 4);
		const size_t body = at + 8;
		if (std::memcmp(p + at, "fmt ", 4) == 0) {
			if (size < 16 || body + 16 > head.size()) return -1;
			byteRate = le32(p + body + 8);
		} else if (std::memcmp(p + at, "data", 4) == 0) {
			if (byteRate == 0) return -1;
			// A file cut short plays what it holds.
			const uint64_t held = fileSize > body ? std::min<uint64_t>(size, fileSize - body) : 0;
			return int64_t(held * 1000 / byteRate);
		}
		if (uint64_t(body) + size + (size & 1) > head.size()) return -1;
		at = body + size + (size & 1);
	}
	return -1;
}

// EBML: an id keeps its marker bits, a size loses them; false past the end or for a malformed length.
bool readVint(const std::string &b, size_t &at, uint64_t &value, bool keepMarker) {
	if (at >= b.size()) return false;
	const auto first = static_cast<unsigned char>(b[at]);
	int length = 1;
	while (length <= 8 && !(first & (0x80 >> (length - 1))))
		++length;
	if (length > 8 || at + size_t(length) > b.size()) return false;
	value = keepMarker ? first : first & (0xFF >> length);
	for (int i = 1; i < length; ++i)
		value = value << 8 | static_cast<unsigned char>(b[at + size_t(i)]);
	at += size_t(length);
	return true;
}

// The Info's Duration in milliseconds; -1 when the file is not Matroska or tells no length.
int64_t matroskaDurationMs(const std::string &b) {
	size_t at = 0;
	uint64_t id = 0, size = 0;
	if (!readVint(b, at, id, true) || id != 0x1A45DFA3 || !readVint(b, at, size, false) || size > b.size() - at)
		return -1;
	at += size_t(size);
	if (!readVint(b, at, id, true) || id != 0x18538067 || !readVint(b, at, size, false)) return -1;
	// The segment's children, up to the Info.
	while (readVint(b, at, id, true) && readVint(b, at, size, false)) {
		if (size > b.size() - at) return -1;
		if (id != 0x1549A966) {
			at += size_t(size);
			continue;
		}
		const size_t end = at + size_t(size);
		uint64_t scale = 1000000;
		double duration = -1;
		while (at < end && readVint(b, at, id, true) && readVint(b, at, size, false)) {
			if (at > end || size > end - at) return -1;
			if (id == 0x2AD7B1 && size >= 1 && size <= 8) {
				scale = 0;
				for (size_t i = 0; i < size; ++i)
					scale = scale << 8 | static_cast<unsigned char>(b[at + i]);
			} else if (id == 0x4489 && (size == 4 || size == 8)) {
				uint64_t bits = 0;
				for (size_t i = 0; i < size; ++i)
					bits = bits << 8 | static_cast<unsigned char>(b[at + i]);
				if (size == 4) {
					float f;
					const auto narrow = uint32_t(bits);
					std::memcpy(&f, &narrow, 4);
					duration = f;
				} else std::memcpy(&duration, &bits, 8);
			}
			at += size_t(size);
		}
		const double ms = duration * double(scale) / 1e6;
		if (!(ms >= 0) || !std::isfinite(ms) || ms > 1e12) return -1;
		return int64_t(std::llround(ms));
	}
	return -1;
}

} // namespace

int64_t soundFileDurationMs(const std::string &path) {
	std::ifstream in(path, std::ios::binary | std::ios::ate);
	if (!in) return -1;
	const auto end = in.tellg();
	if (end < 0) return -1;
	const auto fileSize = uint64_t(end);
	in.seekg(0);
	std::string head(size_t(std::min<uint64_t>(fileSize, HeadBytes)), '\0');
	if (!in.read(head.data(), std::streamsize(head.size()))) return -1;
	const int64_t wav = wavDurationMs(head, fileSize);
	return wav >= 0 ? wav : matroskaDurationMs(head);
}

void runPlayers(Core::Private &core) {
	if (!core.players) return;
	auto &list = core.players->players;
	list.erase(std::remove_if(list.begin(), list.end(), [](const auto &w) { return w.expired(); }), list.end());
	const auto snapshot = list;
	for (const auto &weak : snapshot) {
		auto player = weak.lock();
		if (!player) continue;
		auto *p = player->priv();
		if (p->state != Player::State::Playing || p->eofTold || p->position() < p->durationMs) continue;
		p->baseMs = p->durationMs;
		p->playingSinceMs = -1;
		p->state = Player::State::Paused;
		p->eofTold = true;
		const auto listeners = p->listeners;
		for (const auto &l : listeners)
			l->onEofReached(player);
	}
}

} // namespace detail

Player::Player(std::unique_ptr<Private> p) : d(std::move(p)) {
}
Player::~Player() = default;

int Player::open(const std::string &file) {
	d->check(__PRETTY_FUNCTION__);
	if (file.empty()) return -1;
	if (d->state != State::Closed && file == d->file) return 0;
	const int64_t duration = detail::soundFileDurationMs(file);
	if (duration < 0) return -1;
	close();
	d->file = file;
	d->durationMs = duration;
	d->baseMs = 0;
	d->eofTold = false;
	d->state = State::Paused;
	return 0;
}

int Player::start() {
	d->check(__PRETTY_FUNCTION__);
	auto core = d->core.lock();
	if (d->state == State::Closed || (core && core->priv()->players && core->priv()->players->failStart)) return -1;
	if (d->state == State::Playing) return 0;
	// From the end, it plays the file again.
	if (d->baseMs >= d->durationMs) d->baseMs = 0;
	d->eofTold = false;
	d->playingSinceMs = detail::clockMs();
	d->state = State::Playing;
	return 0;
}

int Player::pause() {
	d->check(__PRETTY_FUNCTION__);
	auto core = d->core.lock();
	if (d->state == State::Closed || (core && core->priv()->players && core->priv()->players->failPause)) return -1;
	d->baseMs = d->position();
	d->playingSinceMs = -1;
	d->state = State::Paused;
	return 0;
}

int Player::seek(int timeMs) {
	d->check(__PRETTY_FUNCTION__);
	if (d->state == State::Closed) return -1;
	d->baseMs = std::clamp<int64_t>(timeMs, 0, d->durationMs);
	d->eofTold = false;
	if (d->state == State::Playing) d->playingSinceMs = detail::clockMs();
	return 0;
}

void Player::close() {
	d->check(__PRETTY_FUNCTION__);
	d->state = State::Closed;
	d->file.clear();
	d->durationMs = 0;
	d->baseMs = 0;
	d->playingSinceMs = -1;
	d->eofTold = false;
}

Player::State Player::getState() const {
	return d->state;
}
int Player::getDuration() const {
	return int(d->durationMs);
}
int Player::getCurrentPosition() const {
	return int(d->position());
}
bool Player::getIsVideoAvailable() const {
	return false;
}
std::string Player::getSoundCardName() const {
	return d->card;
}

void Player::addListener(const std::shared_ptr<PlayerListener> &listener) {
	d->check(__PRETTY_FUNCTION__);
	if (listener && std::find(d->listeners.begin(), d->listeners.end(), listener) == d->listeners.end())
		d->listeners.push_back(listener);
}
void Player::removeListener(const std::shared_ptr<PlayerListener> &listener) {
	d->check(__PRETTY_FUNCTION__);
	d->listeners.erase(std::remove(d->listeners.begin(), d->listeners.end(), listener), d->listeners.end());
}

std::shared_ptr<Player> Core::createLocalPlayer(const std::string &soundCardName,
                                                const std::string &videoDisplayName,
                                                void *windowId) {
	KESTROVA_CHECK_THREAD(d->affinity);
	(void)videoDisplayName;
	(void)windowId;
	// The card is named as the settings show it ("driver: device"), or by its id; an unknown one gives the default
	// playback card, and without any card that plays there is no player.
	std::shared_ptr<AudioDevice> card;
	for (const auto &device : d->audioDevices) {
		if (!device->hasCapability(AudioDevice::Capabilities::CapabilityPlay)) continue;
		if (device->getDriverName() + ": " + device->getDeviceName() == soundCardName ||
		    device->getId() == soundCardName) {
			card = device;
			break;
		}
	}
	if (!card) card = getDefaultOutputAudioDevice();
	if (!card) return nullptr;
	auto p = std::make_unique<Player::Private>();
	p->core = d->self;
	p->card = card->getDriverName() + ": " + card->getDeviceName();
	auto player = std::make_shared<Player>(std::move(p));
	if (!d->players) d->players = std::make_shared<detail::PlayerRegistry>();
	d->players->players.push_back(player);
	return player;
}

// The hooks of the simulated service's scripting (kestrova/sim.hh forwards to them).
namespace detail {

void failPlayerStart(const std::shared_ptr<Core> &core, bool fails) {
	auto *d = core->priv();
	if (!d->players) d->players = std::make_shared<detail::PlayerRegistry>();
	d->players->failStart = fails;
}

void failPlayerPause(const std::shared_ptr<Core> &core, bool fails) {
	auto *d = core->priv();
	if (!d->players) d->players = std::make_shared<detail::PlayerRegistry>();
	d->players->failPause = fails;
}

size_t playerCount(const std::shared_ptr<Core> &core, bool openOnly) {
	auto *d = core->priv();
	if (!d->players) return 0;
	size_t count = 0;
	for (const auto &weak : d->players->players)
		if (auto player = weak.lock(); player && (!openOnly || player->getState() != Player::State::Closed)) ++count;
	return count;
}

} // namespace detail

} // namespace kestrova
