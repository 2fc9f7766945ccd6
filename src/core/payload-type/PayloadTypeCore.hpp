#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <memory>

#include "tool/AbstractObject.hpp"
#include "tool/thread/SafeConnection.hpp"

class PayloadTypeModel;
namespace kestrova {
class PayloadType;
}

// A codec as the views list it: a copy of the SDK's description made on the SDK thread, and a switch handed to
// the SDK only on save(). UI thread once made.
class PayloadTypeCore : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(Family family READ getFamily CONSTANT)
	Q_PROPERTY(int clockRate READ getClockRate WRITE setClockRate NOTIFY clockRateChanged)
	Q_PROPERTY(QString recvFmtp READ getRecvFmtp WRITE setRecvFmtp NOTIFY recvFmtpChanged)
	// A write asks for the value: it is held, and reaches the SDK on save().
	Q_PROPERTY(bool enabled READ getEnabled WRITE setEnabled NOTIFY enabledChanged)
	Q_PROPERTY(QString mimeType READ getMimeType WRITE setMimeType NOTIFY mimeTypeChanged)
	Q_PROPERTY(QString encoderDescription READ getEncoderDescription WRITE setEncoderDescription NOTIFY
	               encoderDescriptionChanged)
	Q_PROPERTY(bool downloadable READ isDownloadable CONSTANT)
	// False for a codec that can be neither used nor installed: a downloadable one whose archive the build
	// knows no digest for.
	Q_PROPERTY(bool available READ isAvailable CONSTANT)

public:
	enum class Family { Audio = 0, Video = 1, Text = 2 };
	Q_ENUM(Family)

	// Every field empty and no SDK codec behind it: what a view gets when it declares one.
	explicit PayloadTypeCore(QObject *parent = nullptr);
	// SDK thread.
	static QSharedPointer<PayloadTypeCore> create(Family family,
	                                              const std::shared_ptr<kestrova::PayloadType> &payloadType);
	~PayloadTypeCore() override;

	Family getFamily() const {
		return mFamily;
	}
	int getClockRate() const {
		return mClockRate;
	}
	void setClockRate(int clockRate);
	QString getRecvFmtp() const {
		return mRecvFmtp;
	}
	void setRecvFmtp(const QString &recvFmtp);
	bool getEnabled() const {
		return mEnabled;
	}
	QString getMimeType() const {
		return mMimeType;
	}
	void setMimeType(const QString &mimeType);
	QString getEncoderDescription() const {
		return mEncoderDescription;
	}
	void setEncoderDescription(const QString &encoderDescription);
	virtual bool isDownloadable() const {
		return false;
	}
	virtual bool isAvailable() const {
		return true;
	}

	// Hands the switch to the SDK once the user has changed it.
	Q_INVOKABLE void save();

signals:
	void clockRateChanged();
	void recvFmtpChanged();
	void changed();
	void setEnabled(bool data);
	void enabledChanged();
	void mimeTypeChanged();
	void encoderDescriptionChanged();

protected:
	// A codec the SDK does not carry: no model behind it.
	PayloadTypeCore(Family family, const QString &mimeType, const QString &encoderDescription);

private:
	PayloadTypeCore(Family family, const std::shared_ptr<kestrova::PayloadType> &payloadType);
	void setSelf(const QSharedPointer<PayloadTypeCore> &me);

	int mClockRate = 0;
	QString mRecvFmtp;
	Family mFamily = Family::Audio;
	bool mChanged = false;
	bool mEnabled = false;
	QString mMimeType;
	QString mEncoderDescription;
	std::shared_ptr<PayloadTypeModel> mModel;
	QSharedPointer<SafeConnection<PayloadTypeCore, PayloadTypeModel>> mModelConnection;

	DECLARE_ABSTRACT_OBJECT
};
