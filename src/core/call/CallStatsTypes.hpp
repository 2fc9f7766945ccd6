#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

// What the views show of a call's security and media, as ready-made texts. Copied by value; two values are
// equal when every field is.

// The ZRTP algorithms of a call, as the SDK names them.
class ZrtpStats {
	Q_GADGET
	Q_PROPERTY(QString cipherAlgo MEMBER mCipherAlgo)
	Q_PROPERTY(QString keyAgreementAlgo MEMBER mKeyAgreementAlgo)
	Q_PROPERTY(QString hashAlgo MEMBER mHashAlgo)
	Q_PROPERTY(QString authenticationAlgo MEMBER mAuthenticationAlgo)
	Q_PROPERTY(QString sasAlgo MEMBER mSasAlgo)
	Q_PROPERTY(bool isPostQuantum MEMBER mIsPostQuantum)
public:
	bool mIsPostQuantum = false;
	QString mCipherAlgo;
	QString mKeyAgreementAlgo;
	QString mHashAlgo;
	QString mAuthenticationAlgo;
	QString mSasAlgo;
	bool operator==(const ZrtpStats &other) const = default;
};

class AudioStats {
	Q_GADGET
	Q_PROPERTY(QString codec MEMBER mCodec)
	Q_PROPERTY(QString bandwidth MEMBER mBandwidth)
	Q_PROPERTY(QString lossRate MEMBER mLossRate)
	Q_PROPERTY(QString jitterBufferSize MEMBER mJitterBufferSize)
public:
	QString mCodec;
	QString mBandwidth;
	QString mLossRate;
	QString mJitterBufferSize;
	bool operator==(const AudioStats &other) const = default;
};

class VideoStats {
	Q_GADGET
	Q_PROPERTY(QString codec MEMBER mCodec)
	Q_PROPERTY(QString bandwidth MEMBER mBandwidth)
	Q_PROPERTY(QString resolution MEMBER mResolution)
	Q_PROPERTY(QString fps MEMBER mFps)
	Q_PROPERTY(QString lossRate MEMBER mLossRate)
public:
	QString mCodec;
	QString mBandwidth;
	QString mResolution;
	QString mFps;
	QString mLossRate;
	bool operator==(const VideoStats &other) const = default;
};

Q_DECLARE_METATYPE(ZrtpStats)
Q_DECLARE_METATYPE(AudioStats)
Q_DECLARE_METATYPE(VideoStats)
