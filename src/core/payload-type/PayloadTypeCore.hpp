#pragma once

#include <QObject>
#include <QString>

#include "tool/AbstractObject.hpp"

// A codec as the views list it. UI thread.
class PayloadTypeCore : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(Family family READ getFamily CONSTANT)
	Q_PROPERTY(QString mimeType READ getMimeType CONSTANT)
	Q_PROPERTY(QString encoderDescription READ getEncoderDescription CONSTANT)
	Q_PROPERTY(bool downloadable READ isDownloadable CONSTANT)

public:
	enum class Family { Audio = 0, Video = 1, Text = 2 };
	Q_ENUM(Family)

	// Every field empty: what a view gets when it declares one.
	explicit PayloadTypeCore(QObject *parent = nullptr);
	PayloadTypeCore(Family family, const QString &mimeType, const QString &encoderDescription);

	Family getFamily() const {
		return mFamily;
	}
	QString getMimeType() const {
		return mMimeType;
	}
	QString getEncoderDescription() const {
		return mEncoderDescription;
	}
	virtual bool isDownloadable() const {
		return false;
	}

private:
	Family mFamily;
	QString mMimeType;
	QString mEncoderDescription;

	DECLARE_ABSTRACT_OBJECT
};
