#pragma once

#include <QObject>
#include <QTimer>
#include <kestrova/auth_info.hh>
#include <memory>

#include "tool/AbstractObject.hpp"

// One OpenID Connect sign-in for an authentication request of the core. It ends itself (success, failure or
// time-out) and is then deleted.
class OIDCModel : public QObject, public AbstractObject {
	Q_OBJECT
public:
	OIDCModel(const std::shared_ptr<kestrova::AuthInfo> &authInfo, QObject *parent = nullptr);

	bool isTimeoutTimerActive() const;
	int getRemainingTimeBeforeTimeout() const;
	void forceTimeout();

	static constexpr int TimeoutMs = 120000;

signals:
	void timeoutTimerStarted();
	void timeoutTimerStopped();
	void statusChanged(QString status);
	void finished();

private:
	std::shared_ptr<kestrova::AuthInfo> mAuthInfo;
	QTimer mTimeout;
	DECLARE_ABSTRACT_OBJECT
};
