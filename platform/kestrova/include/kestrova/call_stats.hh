// Statistics of one media stream of a call, as the layer measured them at one moment.
#pragma once

#include <cstdint>
#include <string>

namespace kestrova {

enum class StreamType {
	Audio = 0,
	Video = 1,
	Text = 2,
	Unknown = 3,
};

class CallStats {
public:
	// What the network (or the simulated one) measured; the layer fills it, the program only reads it.
	struct Values {
		StreamType type = StreamType::Audio;
		float uploadBandwidth = 0.f;   // kbit/s
		float downloadBandwidth = 0.f; // kbit/s
		float senderLossRate = 0.f;    // percent
		float receiverLossRate = 0.f;  // percent
		float jitterBufferSizeMs = 0.f;
		float interarrivalJitterMs = 0.f; // of what arrives
		float roundTripDelayMs = 0.f;     // from RTCP; 0 while not measured
		uint64_t decryptionFailures = 0;  // SRTP packets refused (authentication or decryption), since the start
		std::string zrtpCipherAlgo, zrtpKeyAgreementAlgo, zrtpHashAlgo, zrtpAuthTagAlgo, zrtpSasAlgo;
		bool zrtpKeyAgreementPostQuantum = false;
	};

	explicit CallStats(Values values) : mValues(std::move(values)) {
	}

	StreamType getType() const {
		return mValues.type;
	}
	float getUploadBandwidth() const {
		return mValues.uploadBandwidth;
	}
	float getDownloadBandwidth() const {
		return mValues.downloadBandwidth;
	}
	float getSenderLossRate() const {
		return mValues.senderLossRate;
	}
	float getReceiverLossRate() const {
		return mValues.receiverLossRate;
	}
	float getJitterBufferSizeMs() const {
		return mValues.jitterBufferSizeMs;
	}
	float getInterarrivalJitterMs() const {
		return mValues.interarrivalJitterMs;
	}
	float getRoundTripDelayMs() const {
		return mValues.roundTripDelayMs;
	}
	uint64_t getDecryptionFailures() const {
		return mValues.decryptionFailures;
	}
	// The ZRTP algorithms of the audio stream; empty for a stream that is not ZRTP-encrypted.
	const std::string &getZrtpCipherAlgo() const {
		return mValues.zrtpCipherAlgo;
	}
	const std::string &getZrtpKeyAgreementAlgo() const {
		return mValues.zrtpKeyAgreementAlgo;
	}
	const std::string &getZrtpHashAlgo() const {
		return mValues.zrtpHashAlgo;
	}
	const std::string &getZrtpAuthTagAlgo() const {
		return mValues.zrtpAuthTagAlgo;
	}
	const std::string &getZrtpSasAlgo() const {
		return mValues.zrtpSasAlgo;
	}
	bool isZrtpKeyAgreementAlgoPostQuantum() const {
		return mValues.zrtpKeyAgreementPostQuantum;
	}
	const Values &values() const {
		return mValues;
	}

private:
	Values mValues;
};

} // namespace kestrova
