// A local player of sound files on one sound card (Core::createLocalPlayer), outside any call. It reads the
// layer's own recordings (Matroska) and WAV files; the simulated card reaches no audio device, and the position
// moves on the layer's clock while the player plays.
#pragma once

#include <memory>
#include <string>

namespace kestrova {

class Player;

class PlayerListener {
public:
	virtual ~PlayerListener() = default;
	// From Core::iterate, once, when the open file has been played to its end; the player then stands paused at
	// the end until it is closed, sought or opened again.
	virtual void onEofReached(const std::shared_ptr<Player> &player) {
		(void)player;
	}
};

class Player : public std::enable_shared_from_this<Player> {
public:
	enum class State {
		Closed = 0,
		Paused = 1,
		Playing = 2,
	};

	class Private;
	explicit Player(std::unique_ptr<Private> d);
	~Player();

	// 0 when the file is open (Paused at 0). The file already open stays as it is (state and position), so that a
	// resume may open it again; another file closes the first. -1 for a missing, unreadable or unknown file.
	int open(const std::string &file);
	// 0 when it plays on from its position; -1 without an open file (or when the service fails it, sim.hh).
	int start();
	// 0 when it stands paused; -1 without an open file (or when the service fails it, sim.hh).
	int pause();
	// Moves to the offset in milliseconds, kept within the file; -1 without an open file.
	int seek(int timeMs);
	// Closed, position 0; nothing happens without an open file.
	void close();
	State getState() const;
	// Milliseconds of the open file; 0 without one.
	int getDuration() const;
	int getCurrentPosition() const;
	// Sound files only.
	bool getIsVideoAvailable() const;
	// The name of the card it plays on.
	std::string getSoundCardName() const;

	void addListener(const std::shared_ptr<PlayerListener> &listener);
	void removeListener(const std::shared_ptr<PlayerListener> &listener);

	Private *priv() const {
		return d.get();
	}

private:
	std::unique_ptr<Private> d;
};

} // namespace kestrova
