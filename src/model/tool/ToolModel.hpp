#pragma once

#include <QObject>
#include <QString>
#include <kestrova/address.hh>
#include <kestrova/config.hh>
#include <memory>

// Static helpers that need the SDK; they run on the SDK thread.
class ToolModel : public QObject {
	Q_OBJECT
public:
	static QString computeUserAgent(const std::shared_ptr<kestrova::Config> &config);
	// The core's reading of a typed address, tried again without a leading "sip" part; null when both fail.
	static std::shared_ptr<kestrova::Address> interpretUrl(const QString &address);

	static const QString logTemplate;
};
