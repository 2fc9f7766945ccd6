// A sound recorder: a voice message recorded from the capture card into a file.
#pragma once

#include <memory>
#include <string>

namespace kestrova {

enum class MediaFileFormat {
	Unknown = 0,
	Wav = 1,
	Mkv = 2,
};

// What a recorder writes. Made by Core::createRecorderParams.
class RecorderParams {
public:
	void setFileFormat(MediaFileFormat format) {
		mFileFormat = format;
	}
	MediaFileFormat getFileFormat() const {
		return mFileFormat;
	}
	// Empty: sound only (the layer records no video).
	void setVideoCodec(const std::string &codec) {
		mVideoCodec = codec;
	}
	const std::string &getVideoCodec() const {
		return mVideoCodec;
	}

private:
	MediaFileFormat mFileFormat = MediaFileFormat::Mkv;
	std::string mVideoCodec;
};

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

	// 0 when the file can be written; the recorder is then Paused. Negative when it cannot, or when a file is
	// already open.
	int open(const std::string &file);
	// Records the signal of the core's capture card (the input device, else the default one).
	int start();
	int pause();
	// Writes the file and closes the recorder: the tone of the card at its level, as long as the time spent
	// Running, as Matroska, or WAV when the name ends in ".wav".
	void close();
	State getState() const;
	std::string getFile() const;
	// Milliseconds recorded so far.
	int getDuration() const;
	// Level of the card's signal in dB of full scale while Running; the floor (-120) otherwise.
	float getCaptureVolume() const;
	std::shared_ptr<const RecorderParams> getParams() const;
	Private *priv() const {
		return d.get();
	}

private:
	std::unique_ptr<Private> d;
};

} // namespace kestrova
