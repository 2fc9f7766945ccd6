#include "OIDCModel.hpp"

#include <QCoreApplication>
#include <QDebug>

#include "model/core/CoreModel.hpp"

DEFINE_ABSTRACT_OBJECT(OIDCModel)

OIDCModel::OIDCModel(const std::shared_ptr<kestrova::AuthInfo> &authInfo, QObject *parent)
    : QObject(parent), mAuthInfo(authInfo) {
	connect(this, &OIDCModel::finished, this, &QObject::deleteLater);
	mTimeout.setSingleShot(true);
	mTimeout.setInterval(TimeoutMs);
	connect(&mTimeout, &QTimer::timeout, this, &OIDCModel::forceTimeout);
	mTimeout.start();
}

bool OIDCModel::isTimeoutTimerActive() const {
	return mTimeout.isActive();
}

int OIDCModel::getRemainingTimeBeforeTimeout() const {
	return mTimeout.remainingTime();
}

void OIDCModel::forceTimeout() {
	qWarning() << "Froce timeout for OpenID connection.";
	mTimeout.stop();
	emit timeoutTimerStopped();
	if (auto coreModel = CoreModel::instance())
		if (auto core = coreModel->getCore()) core->abortAuthentication(mAuthInfo);
	emit statusChanged(QCoreApplication::translate("OIDCModel", "oidc_authentication_timeout_message"));
	emit finished();
}
