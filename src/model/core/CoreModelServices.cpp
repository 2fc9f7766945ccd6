// Configuration migration, remote provisioning, the update check and the bearer sign-in.
#include <QCoreApplication>
#include <QDebug>
#include <QRegularExpression>
#include <QUrl>

#include "CoreModel.hpp"
#include "model/account/OIDCModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/paths/AppPaths.hpp"
#include "tool/thread/Thread.hpp"

// Brings each account up from the version stored under ui/rc_version. The steps add up, as each
// one runs when the stored version is below its own number: a file at 4 gets steps 5, 6 and 7, and
// a file without the entry reads as 0 and gets them all.
void CoreModel::migrate() {
	auto config = mCore->getConfig();
	const int version = config->getInt("ui", "rc_version", 0);
	if (version == CurrentRcVersion) return;
	// A configuration with a higher number is left exactly as it is, its version entry included,
	// so none of the steps below can overwrite newer settings.
	if (version > CurrentRcVersion) {
		qWarning().noquote() << log().arg(QStringLiteral("RC file version (%1) is more recent than app rc file version (%2)!!!")
		                                      .arg(version)
		                                      .arg(CurrentRcVersion));
		return;
	}
	qInfo().noquote() << log().arg(QStringLiteral("Migrate from old rc file (%1 to %2).").arg(version).arg(CurrentRcVersion));
	const QString domain = ServiceDomain;
	const std::string sdkDomain = Utils::toSdkString(domain);
	for (const auto &account : mCore->getAccountList()) {
		// The steps change a copy of the parameters. The account receives them in one go through
		// setParams at the end of the loop body, so a new step has to come before that call.
		auto params = account->getParams()->clone();
		auto identity = params->getIdentityAddress();
		const QString label =
		    identity ? ToolModel::addressText(identity, ToolModel::AddressText::Full) : QStringLiteral("no-identity");
		auto step = [&](const QString &text) {
			qInfo().noquote() << log().arg(QStringLiteral("Migrating")) << label << text;
		};
		// The numbered steps are for accounts of the service domain only. An account of another
		// domain skips the whole block and gets nothing but the kepa algorithm set after it.
		if (params->getDomain() == sdkDomain) {
			if (version < 1) {
				params->setContactParameters("message-expires=2419200");
				params->setExpires(600);
				step(QStringLiteral("for version 1. contact parameters = message-expires=2419200 , expires = 600"));
			}
			if (version < 2) {
				if (params->getConferenceFactoryUri().empty()) {
					step(QStringLiteral("for version 2. Conference factory URI unchanged"));
				} else {
					auto address = ToolModel::interpretUrl(QStringLiteral("sip:conference-factory@") + domain);
					params->setConferenceFactoryAddress(address);
					step(QStringLiteral("for version 2. Conference factory URI = ") +
					     ToolModel::addressText(address, ToolModel::AddressText::Full));
				}
			}
			if (version < 3) {
				params->enableCpimInBasicChatRoom(true);
				step(QStringLiteral("for version 3. Enable Cpim in basic chat rooms"));
			}
			if (version < 4) {
				params->enableRtpBundle(true);
				step(QStringLiteral("for version 4. Enable RTP bundle mode"));
			}
			if (version < 5) {
				// A video conference factory that is already set stays; only a missing one is
				// filled in.
				if (params->getAudioVideoConferenceFactoryAddress()) {
					step(QStringLiteral("for version 5. Video conference factory URI unchanged"));
				} else {
					auto address = ToolModel::interpretUrl(QStringLiteral("sip:videoconference-factory@") + domain);
					params->setAudioVideoConferenceFactoryAddress(address);
					step(QStringLiteral("for version 5. Video conference factory URI = ") +
					     ToolModel::addressText(address, ToolModel::AddressText::Full));
				}
			}
			if (version < 6) {
				params->setPublishExpires(120);
				step(QStringLiteral("for version 6. publish expires = 120"));
			}
			if (version < 7) {
				// Routes that are already configured are kept. Without one, the service domain
				// becomes the route over TLS, and when that address cannot be parsed the list
				// stays empty.
				if (params->getRoutesAddresses().empty()) {
					auto route = ToolModel::interpretUrl(QStringLiteral("sip:") + domain + QStringLiteral(";transport=tls"));
					if (route) {
						params->setRoutesAddresses({route});
						step(QStringLiteral("for version 7. Setting route to: ") +
						     ToolModel::addressText(route, ToolModel::AddressText::Full));
					}
				}
				// This setting belongs to the core and not to the account, though it is reached
				// from inside the account loop. The comparison with the old address leaves an
				// upload server that was set to something else untouched.
				if (Utils::fromSdkString(mCore->getLogCollectionUploadServerUrl()) == OldLogUploadUrl) {
					mCore->setLogCollectionUploadServerUrl(Utils::toSdkString(LogUploadUrl));
					step(QStringLiteral("for version 7. Setting Log collection upload server rul to: ") + LogUploadUrl);
				}
			}
		}
		// No version check here: any migration that gets this far sets the algorithm on each
		// account, whatever its domain or starting version.
		params->setKepaAlgo("c25519");
		step(QStringLiteral("for version 7. kepa algo = c25519"));
		account->setParams(params);
	}
	// The video entries are written only where they are missing, so a value the user or an
	// administrator has set survives the migration.
	if (!config->hasEntry("video", "automatically_accept")) config->setInt("video", "automatically_accept", 1);
	if (!config->hasEntry("video", "automatically_initiate")) config->setInt("video", "automatically_initiate", 0);
	if (!config->hasEntry("video", "automatically_accept_direction"))
		config->setInt("video", "automatically_accept_direction", 2);
	qInfo().noquote() << log().arg(QStringLiteral("Migrating) Video Policy for version 7."));
	// The version is recorded after the last account. A run that stops earlier leaves the old
	// number and starts again next time, so each step must bear being repeated.
	config->setInt("ui", "rc_version", CurrentRcVersion);
	config->sync();
}

// Returns the address to fetch, or an empty string together with *error set to true; the two go
// together. The error pointer is written without a check and must not be null. An address with a
// scheme comes back unchanged.
QString CoreModel::resolveFetchConfigPath(const QString &filePath, bool *error) {
	*error = false;
	QString path = filePath;
	if (filePath.trimmed().isEmpty()) {
		// A request without an address is the user's mistake: said, not dropped in silence.
		qWarning() << "Remote provisioning requested without an address: nothing to fetch";
		path.clear();
	} else if (QUrl(filePath).isRelative()) {
		path = AppPaths::configFile(filePath, false);
		if (!path.isEmpty()) path.prepend(QStringLiteral("file://"));
		if (path.isEmpty()) qWarning() << "Remote provisioning cannot be retrieved. Command have been cleaned";
	}
	if (path.isEmpty()) {
		Utils::showInformationPopup(QCoreApplication::translate("CoreModel", "info_popup_error_title"),
		                            QCoreApplication::translate("CoreModel", "fetching_config_failed_error_message"),
		                            false);
		*error = true;
	}
	return path;
}

// True means that the request was passed on or is waiting for the core to be on, not that a
// configuration was fetched. Storing the address is the work of setFetchConfig.
bool CoreModel::useFetchConfig(QString filePath, bool askForConfirmation) {
	bool error = false;
	const QString path = resolveFetchConfigPath(filePath, &error);
	if (error || path.isEmpty()) return false;
	if (mCore && mCore->getGlobalState() == kestrova::GlobalState::On) {
		emit requestFetchConfig(path, askForConfirmation);
		return true;
	}
	// Not on yet: try again at the next state change, always asking the user then.
	auto connection = std::make_shared<QMetaObject::Connection>();
	*connection = connect(this, &CoreModel::globalStateChanged, this, [this, path, connection]() {
		// The handle is shared because connect returns it only after the lambda has been built.
		// Disconnecting first makes this a single try; if the core is still not on, the call below
		// registers a fresh one. The path already has its scheme by now, so resolving it again
		// changes nothing.
		disconnect(*connection);
		useFetchConfig(path, true);
	});
	return true;
}

// Hands the provisioning address to the core and asks for a restart. False comes back for an empty
// address, a missing core or an address the core refuses, and then no restart is requested.
bool CoreModel::setFetchConfig(QString filePath) {
	// The address may carry a token: only its host goes to the log.
	qDebug() << "setFetchConfig with " << QUrl(filePath, QUrl::TolerantMode).host();
	bool done = false;
	if (!filePath.isEmpty() && mCore) {
		filePath.replace(QLatin1Char('\\'), QLatin1Char('/'));
		// A local path (with a drive letter or from the root) is a file address, not a scheme "c:".
		static const QRegularExpression localPath(QStringLiteral("^([A-Za-z]:)?/"));
		const QUrl url = localPath.match(filePath).hasMatch() ? QUrl::fromLocalFile(filePath)
		                                                       : QUrl(filePath, QUrl::TolerantMode);
		// Full encoding gives the core an address without raw spaces or accents: "a b.xml" is
		// passed as "a%20b.xml".
		const QString uri = url.toString(QUrl::FullyEncoded);
		if (mCore->setProvisioningUri(Utils::toSdkString(uri)) == 0) {
			emit requestRestart();
			done = true;
		}
	}
	if (!done) qWarning() << "Remote provisionning cannot be retrieved. Command have been cleaned";
	return done;
}

void CoreModel::checkForUpdate(const std::string &applicationVersion, bool requestedByUser) {
	// Stored before the setting is looked at, so each call replaces the flag, even one that sends
	// no request.
	mCheckVersionRequestedByUser = requestedByUser;
	if (SettingsModel::isCheckForUpdateEnabled(mCore ? mCore->getConfig() : nullptr)) {
		// A configuration without a feed address asks the built-in one (the store fills it in when empty).
		if (auto settings = SettingsModel::instance()) settings->getVersionCheckUrlRoot();
		qInfo().noquote() << log().arg(QStringLiteral("Checking for update for version"))
		                  << Utils::fromSdkString(applicationVersion);
		mCore->checkForUpdate(applicationVersion);
	} else {
		qWarning() << "Check for update settings is not set";
	}
}

// Starts an OpenID connection for a bearer request that names an authorization server. Every
// request, handled here or not, is then passed on as authenticationRequested.
void CoreModel::onAuthenticationRequested(const CoreP &core,
                                          const std::shared_ptr<kestrova::AuthInfo> &authInfo,
                                          kestrova::AuthMethod method) {
	if (method == kestrova::AuthMethod::Bearer && authInfo) {
		const QString server = Utils::fromSdkString(authInfo->getAuthorizationServer());
		if (!server.isEmpty()) {
			const QString user = Utils::fromSdkString(authInfo->getUsername());
			const QString realm = Utils::fromSdkString(authInfo->getRealm());
			qDebug().noquote() << "onAuthenticationRequested for Bearer. Initialize OpenID connection for " + user + "@" +
			                          realm + " at " + server;
			// One connection is kept for each user, realm and server: user u, realm r and server s
			// give the key "u@r s". A repeated request replaces the running connection, and
			// deleteLater leaves the old object alive until control is back in the event loop.
			const QString key = user + QStringLiteral("@") + realm + QStringLiteral(" ") + server;
			if (auto running = mOpenIdConnections.value(key)) running->deleteLater();
			auto oidc = new OIDCModel(authInfo, this);
			mOpenIdConnections[key] = oidc;
			connect(oidc, &OIDCModel::timeoutTimerStarted, this, [this]() {
				Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
				emit timeoutTimerStarted();
				qDebug() << "start refresh timer";
			});
			// A timer started while the object was being constructed would have signalled before
			// the connection above existed, so its state is asked for once here.
			if (oidc->isTimeoutTimerActive()) emit timeoutTimerStarted();
			connect(oidc, &OIDCModel::timeoutTimerStopped, this, &CoreModel::timeoutTimerStopped);
			// With oidc as the context object, Qt drops this connection when oidc is destroyed,
			// and the captured pointer is never used after that.
			connect(this, &CoreModel::forceOidcTimeout, oidc, [oidc]() {
				if (oidc->isTimeoutTimerActive()) oidc->forceTimeout();
			});
		}
	}
	emit authenticationRequested(core, authInfo, method);
}

// Emits once for each connection whose timer is running. With two sign-ins waiting, listeners get
// two values in a row, without being told which belongs to which.
void CoreModel::refreshOidcRemainingTime() {
	for (auto it = mOpenIdConnections.cbegin(); it != mOpenIdConnections.cend(); ++it)
		if (auto oidc = it.value(); oidc && oidc->isTimeoutTimerActive())
			emit oidcRemainingTimeBeforeTimeoutChanged(oidc->getRemainingTimeBeforeTimeout());
}
