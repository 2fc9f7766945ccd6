#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "tool/AbstractObject.hpp"

namespace kestrova {
class PayloadType;
}

// One codec of the SDK core: its description and its switch. SDK thread.
class PayloadTypeModel : public QObject, public AbstractObject {
	Q_OBJECT
public:
	explicit PayloadTypeModel(const std::shared_ptr<kestrova::PayloadType> &payloadType);
	~PayloadTypeModel() override;

	int getClockRate() const;
	bool getEnabled() const;
	QString getMimeType() const;
	QString getRecvFmtp() const;
	QString getEncoderDescription() const;
	// Switches the codec when the value differs from the SDK's, then tells it.
	void setEnabled(const bool &enabled);

signals:
	void enabledChanged(bool enabled);

private:
	QString context(const char *function) const;

	std::shared_ptr<kestrova::PayloadType> mPayloadType;
	DECLARE_ABSTRACT_OBJECT
};
