// A sound recorder: a voice message is recorded into a file (the layer records silence of the real length).
#pragma once

#include <memory>
#include <string>

namespace kestrova {

class Recorder {
public:
	enum class State {
		Closed = 0,
		Paused = 1,
		Running = 2,
	};

	class Private;
	explicit Recorder(std::unique_ptr<Private> d);
	~Recorder();

	// 0 when the file can be written; the recorder is then Paused.
	int open(const std::string &file);
	int start();
	int pause();
	// Writes the file (a WAV file as long as the time spent Running) and closes the recorder.
	void close();
	State getState() const;
	std::string getFile() const;
	// Milliseconds recorded so far.
	int getDuration() const;
	Private *priv() const {
		return d.get();
	}

private:
	std::unique_ptr<Private> d;
};

} // namespace kestrova
