/*
 * Runs one OpenID Connect sign-in as a chain of asynchronous replies: the constructor prepares the
 * flow and asks for the discovery document, its reply sets the two endpoints and starts the grant,
 * the browser's redirect brings the code, and the token reply fills the AuthInfo handed to the SDK
 * core. mEnded is the shared latch: handlers that test it return at once when they come after an
 * outcome. Success ends in setBearers, a time-out in onTimeout or forceTimeout, and later failures
 * in fail; each emits finished, which schedules the deletion of the object. The order of the
 * connections in the constructor matters, because some slots must see a reply before the library
 * does.
 */
#include "OIDCModel.hpp"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDesktopServices>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QUrlQuery>
#include <kestrova/config.hh>
#include <kestrova/core.hh>
#include <kestrova/factory.hh>
#include <mutex>
#include <set>

#include "OAuthHttpServerReplyHandler.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(OIDCModel)

namespace {

// Qt's network-authorization messages quote reply bodies (tokens) and redirect addresses (codes): none of them
// reaches the program's log. Installed once, in front of whatever filter was there (the rules of the log stay).
void silenceNetworkAuthorizationLog() {
	// The once flag matters beyond saving work: installed a second time, the filter would get
	// itself back as previous and call itself without end.
	static std::once_flag once;
	std::call_once(once, [] {
		// Static because a category filter is a plain function pointer: the lambda can't capture
		// anything and still convert to one.
		static QLoggingCategory::CategoryFilter previous = nullptr;
		previous = QLoggingCategory::installFilter([](QLoggingCategory *category) {
			if (previous) previous(category);
			// Compares the 14 characters of the prefix, so subcategories match too. It runs after
			// the previous filter, so a rule that enabled these categories is overruled here.
			if (qstrncmp(category->categoryName(), "qt.networkauth", 14) == 0)
				for (QtMsgType type : {QtDebugMsg, QtInfoMsg, QtWarningMsg, QtCriticalMsg})
					category->setEnabled(type, false);
		});
	});
}

// Base64 in the alphabet that needs no escaping in a URL, without the trailing padding: 32 bytes
// give 43 characters.
QString base64Url(const QByteArray &data) {
	return QString::fromLatin1(data.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace

// Signals emitted during construction reach only the connections made in here, as the caller has
// no object to connect to yet. The early ends below therefore rely on the popup and the deletion
// being connected first.
OIDCModel::OIDCModel(const std::shared_ptr<kestrova::AuthInfo> &authInfo, QObject *parent) : QObject(parent) {
	silenceNetworkAuthorizationLog();
	// Failures reach the user even when they happen here, before anybody else listens.
	connect(this, &OIDCModel::requestFailed, this, [](const QString &error) {
		Utils::showInformationPopup(QCoreApplication::translate("OIDCModel", "info_popup_error_title"), error, false);
	});
	// Deferred rather than immediate deletion: finished is emitted from slots called by mFlow, the
	// reply handler and the network manager, which are still on the call stack at that moment.
	connect(this, &OIDCModel::finished, this, &QObject::deleteLater);

	auto core = CoreModel::sdkCore();
	auto config = core ? core->getConfig() : nullptr;
	// Without a core or a configured value the port is 0, which for a QTcpServer means a free port
	// picked by the system.
	const int port = config ? config->getInt("app", "oidc_redirect_uri_port", 0) : 0;
	qDebug() << "OIDC Redirect URI Port set to [" << port << "]";

	mReplyHandler = new OAuthHttpServerReplyHandler(quint16(port), this);
	if (!mReplyHandler->isListening()) {
		qWarning().noquote() << log().arg(QStringLiteral("OAuthHttpServerReplyHandler is not listening on port"))
		                     << port;
		// Done by hand rather than through fail: mAuthInfo is not assigned yet, so fail would have
		// nothing to abort with. The parameter is passed instead.
		mEnded = true;
		abortAuthentication(authInfo);
		emit requestFailed(QCoreApplication::translate("OIDCModel", "OAuthHttpServerReplyHandler is not listening"));
		emit finished();
		return;
	}

	// From here on mAuthInfo is used without a null check, so the caller must pass a real one.
	mAuthInfo = authInfo;
	mFlow.setReplyHandler(mReplyHandler);

	mServerUrl = QUrl(Utils::fromSdkString(mAuthInfo->getAuthorizationServer()), QUrl::TolerantMode);
	auto manager = new QNetworkAccessManager(&mFlow);
	// A redirect never carries a request (and the client secret in it) to another origin.
	manager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
	mFlow.setNetworkAccessManager(manager);

	// The server address may carry settings in its query. With client_id=abc&scope=openid%20email,
	// the client id becomes abc and the scope sent is "email offline_access openid".
	const QUrlQuery serverQuery(mServerUrl);
	QString clientId = config ? Utils::fromSdkString(config->getString(
	                                "app", "oidc_client_id", Utils::toSdkString(QCoreApplication::applicationName())))
	                          : QCoreApplication::applicationName();
	// The query wins over the configured oidc_client_id, which itself wins over the application's
	// name.
	if (serverQuery.hasQueryItem(QStringLiteral("client_id")))
		clientId = serverQuery.queryItemValue(QStringLiteral("client_id"), QUrl::FullyDecoded);
	mFlow.setClientIdentifier(clientId);
	mAuthInfo->setClientId(Utils::toSdkString(clientId));
	qDebug().noquote() << "OIDC Client ID set to [" << clientId << "]";

	// The secret is the password of an AuthInfo the core holds under the client id. An entry with
	// an empty password counts as no secret, and mClientSecret then stays empty.
	if (auto secret = core ? core->findAuthInfo("", Utils::toSdkString(clientId), "") : nullptr;
	    secret && !secret->getPassword().empty()) {
		qDebug().noquote() << "client secret found for client id [" << clientId << "]";
		mClientSecret = Utils::fromSdkString(secret->getPassword());
	}

	// A set, so that a scope named twice, or offline_access given again by the query, is asked for
	// once. The words go out in byte order, not in the order of the query.
	std::set<QByteArray> scope{QByteArrayLiteral("offline_access")};
	if (serverQuery.hasQueryItem(QStringLiteral("scope")))
		for (const QString &word : serverQuery.queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded)
		                               .split(QLatin1Char(' '), Qt::SkipEmptyParts))
			scope.insert(word.toUtf8());
	QByteArrayList words(scope.begin(), scope.end());
	mFlow.setScope(QString::fromUtf8(words.join(' ')));

	// The verifier must be unpredictable, hence the system generator. It is made once per object,
	// so the challenge and the verifier sent at two different stages belong together.
	QByteArray verifier(32, Qt::Uninitialized);
	QRandomGenerator::system()->generate(verifier.begin(), verifier.end());
	mCodeVerifier = base64Url(verifier);
	// The digest is taken over the 43 characters of the verifier, not over its 32 raw bytes: the
	// server receives the text and hashes that.
	mCodeChallenge = base64Url(QCryptographicHash::hash(mCodeVerifier.toLatin1(), QCryptographicHash::Sha256));

	mTimeout.setInterval(TimeoutMs);
	connect(&mTimeout, &QTimer::timeout, this, &OIDCModel::onTimeout);

	// Must be direct: the network manager reads the authenticator as soon as the signal returns,
	// so a queued slot would fill it too late.
	connect(manager, &QNetworkAccessManager::authenticationRequired, this, &OIDCModel::onAuthenticationRequired,
	        Qt::DirectConnection);
	connect(&mFlow, &QAbstractOAuth::statusChanged, this, &OIDCModel::onStatusChanged, Qt::DirectConnection);
	connect(&mFlow, &QAbstractOAuth::requestFailed, this, &OIDCModel::onFlowError, Qt::DirectConnection);
	connect(&mFlow, &QAbstractOAuth::authorizeWithBrowser, this, &OIDCModel::onAuthorizeWithBrowser,
	        Qt::DirectConnection);

	// Covers discovery as well: a server that never replies ends in onTimeout. The timer repeats
	// unless stopped, so each ending has to stop it or rely on mEnded.
	mTimeout.start();
	emit timeoutTimerStarted();

	connect(&mFlow, &QAbstractOAuth::finished, this, [this](QNetworkReply *reply) {
		connect(reply, &QNetworkReply::errorOccurred, this,
		        [reply]() { qDebug().noquote() << reply->errorString(); });
	});
	// Runs inside the emission made by onStatusChanged, so by then onTokensReceived must already
	// have stored the token that setBearers reads.
	connect(this, &OIDCModel::authenticated, this, &OIDCModel::setBearers);
	// Before the flow's own handling of the same reply (made at the token request): the token is kept first.
	connect(mReplyHandler, &QAbstractOAuthReplyHandler::tokensReceived, this, &OIDCModel::onTokensReceived);
	// Before the flow's own check of the redirect (made at grant), which drops a mismatch without a word.
	connect(mReplyHandler, &QAbstractOAuthReplyHandler::callbackReceived, this, &OIDCModel::onRedirectReceived);
	connect(&mFlow, &QAbstractOAuth2::error, this, [this](const QString &error) {
		if (mEnded) return;
		qWarning().noquote() << log().arg(QStringLiteral("The authorization server refused:")) << error;
		fail(QCoreApplication::translate("OIDCModel", "oidc_authentication_server_error"));
	});
	// The library reports a refused token request only in its log: it ends the attempt here.
	connect(manager, &QNetworkAccessManager::finished, this, &OIDCModel::onReplyFinished);

	const QString username = Utils::fromSdkString(mAuthInfo->getUsername());
	// The library calls this before each of its requests to let the parameters be changed. The
	// username is captured by value, so the function does not depend on mAuthInfo later.
	mFlow.setModifyParametersFunction([this, username](QAbstractOAuth::Stage stage,
	                                                   QMultiMap<QString, QVariant> *parameters) {
		parameters->insert(QStringLiteral("login_hint"), username);
		// replace overwrites a value already present under the name, where insert would send the
		// parameter twice.
		parameters->replace(QStringLiteral("application_type"), QStringLiteral("native"));
		switch (stage) {
			case QAbstractOAuth::Stage::RequestingTemporaryCredentials:
				emit statusChanged(QCoreApplication::translate("OIDCModel", "oidc_authentication_request_temporary_credentials_message"));
				break;
			case QAbstractOAuth::Stage::RequestingAuthorization:
				parameters->replace(QStringLiteral("code_challenge"), mCodeChallenge);
				parameters->replace(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
				emit statusChanged(QCoreApplication::translate("OIDCModel", "oidc_authentication_request_authorization_message"));
				break;
			case QAbstractOAuth::Stage::RequestingAccessToken:
				// The server hashes this verifier and compares it with the challenge from the
				// authorization request; a code presented with another verifier is refused.
				parameters->replace(QStringLiteral("code_verifier"), mCodeVerifier);
				emit statusChanged(QCoreApplication::translate("OIDCModel", "oidc_authentication_request_token_message"));
				break;
			case QAbstractOAuth::Stage::RefreshingAccessToken:
				emit statusChanged(QCoreApplication::translate("OIDCModel", "oidc_authentication_refresh_token_message"));
				break;
		}
	});

	// Checked only now because fail needs mAuthInfo, the timer and the connections above to be in
	// place.
	if (!isSafeEndpoint(mServerUrl)) {
		qWarning().noquote() << log().arg(QStringLiteral("The authorization server is not reached over https"));
		fail(QCoreApplication::translate("OIDCModel", "oidc_authentication_insecure_endpoint_error"));
		return;
	}
	QUrl discovery = mServerUrl;
	// The path is read decoded because setPath takes decoded text by default: an encoded one would
	// have its percent signs encoded again. A server path of /realms/a becomes
	// /realms/a/.well-known/openid-configuration, and the query stays on the address.
	discovery.setPath(mServerUrl.path(QUrl::FullyDecoded) + QStringLiteral("/.well-known/openid-configuration"));
	QNetworkReply *reply = manager->get(QNetworkRequest(discovery));
	connect(reply, &QNetworkReply::finished, this, &OIDCModel::openIdConfigurationReceived);
}

// Ends the attempt like onTimeout but without requestFailed, so the user sees no error popup;
// listeners get the status text and finished.
void OIDCModel::forceTimeout() {
	if (mEnded) return;
	qWarning().noquote() << log().arg(QStringLiteral("Froce timeout for OpenID connection."));
	mEnded = true;
	stopTimeoutTimer();
	mReplyHandler->close();
	abortAuthentication(mAuthInfo);
	emit statusChanged(QCoreApplication::translate("OIDCModel", "oidc_authentication_timeout_message"));
	emit finished();
}

// In milliseconds, and -1 when the timer is not running, as QTimer defines it.
int OIDCModel::getRemainingTimeBeforeTimeout() const {
	return mTimeout.remainingTime();
}

bool OIDCModel::isTimeoutTimerActive() const {
	return mTimeout.isActive();
}

// Works only as the slot of a reply's finished signal: sender() gives the reply, and a plain call
// finds none and returns.
void OIDCModel::openIdConfigurationReceived() {
	auto reply = qobject_cast<QNetworkReply *>(sender());
	if (!reply) return;
	reply->deleteLater();
	if (mEnded) return;
	if (failOnReplyError(reply, "The discovery request failed:")) return;
	// An error page or a portal's page will not turn into a configuration: waiting for the time-out helps nobody.
	const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
	if (!document.isObject()) {
		qWarning().noquote() << log().arg(QStringLiteral("The discovery reply is not an OpenID configuration"));
		fail(QCoreApplication::translate("OIDCModel", "oidc_authentication_no_auth_found_in_config_error"));
		return;
	}
	const QVariantMap configuration = document.toVariant().toMap();

	// Each endpoint must be present and pass isSafeEndpoint before it is stored. Text that is no
	// absolute address has no host and is refused there. fail does not leave this method, hence
	// the return after each call.
	if (!configuration.contains(QStringLiteral("authorization_endpoint"))) {
		qWarning().noquote() << log().arg(QStringLiteral("No authorization endpoint found in OpenID configuration"));
		fail(QCoreApplication::translate("OIDCModel", "oidc_authentication_no_auth_found_in_config_error"));
		return;
	}
	const QUrl authorization(configuration.value(QStringLiteral("authorization_endpoint")).toString(),
	                         QUrl::TolerantMode);
	if (!isSafeEndpoint(authorization)) {
		qWarning().noquote() << log().arg(QStringLiteral("The authorization endpoint is not reached over https"));
		fail(QCoreApplication::translate("OIDCModel", "oidc_authentication_insecure_endpoint_error"));
		return;
	}
	mFlow.setAuthorizationUrl(authorization);

	if (!configuration.contains(QStringLiteral("token_endpoint"))) {
		qWarning().noquote() << log().arg(QStringLiteral("No token endpoint found in OpenID configuration"));
		fail(QCoreApplication::translate("OIDCModel", "oidc_authentication_no_token_found_in_config_error"));
		return;
	}
	const QUrl token(configuration.value(QStringLiteral("token_endpoint")).toString(), QUrl::TolerantMode);
	if (!isSafeEndpoint(token)) {
		qWarning().noquote() << log().arg(QStringLiteral("The token endpoint is not reached over https"));
		fail(QCoreApplication::translate("OIDCModel", "oidc_authentication_insecure_endpoint_error"));
		return;
	}
	// From here on onReplyFinished can recognise the token request, which it does by this address;
	// until then it ignores replies, the discovery one included.
	mFlow.setAccessTokenUrl(token);
	mAuthInfo->setTokenEndpointUri(Utils::toSdkString(token.toString()));

	if (!mClientSecret.isEmpty()) {
		// The whole host name has to match, letter case aside: a subdomain of the server's host
		// counts as another host. Without a match the sign-in still goes on, as a client without a
		// secret.
		if (token.host().compare(mServerUrl.host(), Qt::CaseInsensitive) == 0)
			mFlow.setClientIdentifierSharedKey(mClientSecret);
		else
			qWarning().noquote() << log().arg(
			    QStringLiteral("The token endpoint is not on the authorization server's host: no client secret is sent"));
	}
	// Comes last because it uses both addresses and the key. The flow answers with
	// authorizeWithBrowser, handled in onAuthorizeWithBrowser.
	mFlow.grant();
}

void OIDCModel::setBearers() {
	const QDateTime expiry = mFlow.expirationAt();
	time_t expiration = 0; // unknown: the token reply gave no lifetime
	if (expiry.isValid()) {
		qDebug() << "Authenticated for " << QDateTime::currentDateTime().secsTo(expiry) << "s";
		expiration = time_t(expiry.toSecsSinceEpoch());
	} else {
		qDebug() << "Authenticated for an unknown time";
	}
	auto factory = kestrova::Factory::get();
	// What idToken() returns is the ID token when the server sent one, otherwise the access token;
	// onTokensReceived made that choice.
	mAuthInfo->setAccessToken(factory->createBearerToken(Utils::toSdkString(idToken()), expiration));
	const QString refreshToken = mFlow.refreshToken();
	// A missing refresh token is logged but does not fail the sign-in.
	if (refreshToken.isEmpty()) {
		qWarning().noquote() << log().arg(QStringLiteral("No refresh token found"));
	} else {
		// The refresh token outlives the access token; the reply does not say by how much.
		mAuthInfo->setRefreshToken(factory->createBearerToken(Utils::toSdkString(refreshToken), 0));
	}
	// The AuthInfo is handed over only once both tokens are in it, and the account signal follows,
	// so its listeners find the core already informed.
	if (auto core = CoreModel::sdkCore()) core->addAuthInfo(mAuthInfo);
	if (auto coreModel = CoreModel::instance()) emit coreModel->bearerAccountAdded();
	mEnded = true;
	emit finished();
}

QString OIDCModel::idToken() const {
	return mIdToken;
}

void OIDCModel::stopTimeoutTimer() {
	mTimeout.stop();
	emit timeoutTimerStopped();
}

void OIDCModel::onAuthenticationRequired(QNetworkReply *reply, QAuthenticator *authenticator) {
	// The flow answers the same challenge after us (made at its token request) with an empty password, which
	// would replace ours: it is cut off here, before its turn in this very emission.
	disconnect(mFlow.networkAccessManager(), &QNetworkAccessManager::authenticationRequired, &mFlow, nullptr);
	qInfo().noquote() << "authenticationRequired  url [" << reply->url().toString() << "]";
	// The secret answers the token endpoint only.
	const QString secret = mFlow.clientIdentifierSharedKey();
	if (!secret.isEmpty() && reply->request().url() == mFlow.accessTokenUrl()) {
		authenticator->setUser(mFlow.clientIdentifier());
		authenticator->setPassword(secret);
	} else {
		qWarning().noquote() << log().arg(QStringLiteral("client secret not found for client id ["))
		                     << mFlow.clientIdentifier() << "]";
	}
}

void OIDCModel::onStatusChanged(QAbstractOAuth::Status status) {
	if (mEnded) return;
	switch (status) {
		case QAbstractOAuth::Status::NotAuthenticated:
			// Stopped before fail, which tests isActive and so does not announce the stop a second
			// time.
			stopTimeoutTimer();
			emit statusChanged(QCoreApplication::translate("OIDCModel", "oidc_authentication_not_authenticated_message"));
			fail(QCoreApplication::translate("OIDCModel", "oidc_authentication_not_authenticated_message"));
			break;
		case QAbstractOAuth::Status::TemporaryCredentialsReceived:
			emit statusChanged(QCoreApplication::translate("OIDCModel", "oidc_authentication_temporary_credentials_message"));
			break;
		case QAbstractOAuth::Status::Granted:
			// Stopped first, so that the time-out cannot compete with a success. When the emission
			// of authenticated returns, setBearers has already set mEnded and emitted finished.
			stopTimeoutTimer();
			emit statusChanged(QCoreApplication::translate("OIDCModel", "oidc_authentication_granted_message"));
			emit authenticated();
			break;
		case QAbstractOAuth::Status::RefreshingToken:
			emit statusChanged(QCoreApplication::translate("OIDCModel", "oidc_authentication_refresh_message"));
			break;
	}
}

void OIDCModel::onFlowError(QAbstractOAuth::Error error) {
	if (mEnded) return;
	qWarning().noquote() << log().arg(QStringLiteral("RequestFailed:"))
	                     << QAbstractOAuth::staticMetaObject
	                            .enumerator(QAbstractOAuth::staticMetaObject.indexOfEnumerator("Error"))
	                            .valueToKey(int(error));
	switch (error) {
		case QAbstractOAuth::Error::NetworkError:
			fail(QCoreApplication::translate("OIDCModel", "oidc_authentication_network_error"));
			break;
		case QAbstractOAuth::Error::ServerError:
			fail(QCoreApplication::translate("OIDCModel", "oidc_authentication_server_error"));
			break;
		case QAbstractOAuth::Error::OAuthTokenNotFoundError:
			fail(QCoreApplication::translate("OIDCModel", "oidc_authentication_token_not_found_error"));
			break;
		case QAbstractOAuth::Error::OAuthTokenSecretNotFoundError:
			fail(QCoreApplication::translate("OIDCModel", "oidc_authentication_token_secret_not_found_error"));
			break;
		case QAbstractOAuth::Error::OAuthCallbackNotVerified:
			fail(QCoreApplication::translate("OIDCModel", "oidc_authentication_callback_not_verified_error"));
			break;
		// Errors without a wording of their own are told as a server error, so that no error
		// leaves the attempt waiting.
		default:
			fail(QCoreApplication::translate("OIDCModel", "oidc_authentication_server_error"));
			break;
	}
}

void OIDCModel::onAuthorizeWithBrowser(const QUrl &url) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	qDebug().noquote() << "Browser authentication url : " << url.toString();
	emit statusChanged(QCoreApplication::translate("OIDCModel", "oidc_authentication_request_auth_message"));
	// Starting a running timer restarts it: if discovery took 5 seconds, the user still gets the
	// full 120 in the browser.
	mTimeout.start();
	emit timeoutTimerStarted();
	// Both the flag and the expected state are set before the browser opens, since the redirect
	// may come back at once when the user is already signed in there.
	mAwaitingRedirect = true;
	mReplyHandler->expectState(mFlow.state());
	QDesktopServices::openUrl(url);
}

// Keeps the token that setBearers will hand to the SDK. An ID token is preferred; the access token
// stands in when the reply has none.
void OIDCModel::onTokensReceived(const QVariantMap &tokens) {
	if (mEnded) return;
	// A reply without an access token grants nothing, whatever else it holds.
	if (tokens.value(QStringLiteral("access_token")).toString().isEmpty()) {
		mIdToken.clear();
		qWarning() << "No ID Token or Access Token found in the tokens.";
		fail(QCoreApplication::translate("OIDCModel", "oidc_authentication_no_token_found_error"));
	} else if (tokens.contains(QStringLiteral("id_token"))) {
		mIdToken = tokens.value(QStringLiteral("id_token")).toString();
		qDebug() << "ID Token received:";
	} else {
		mIdToken = tokens.value(QStringLiteral("access_token")).toString();
		qDebug() << "Access Token received:";
	}
}

void OIDCModel::onRedirectReceived(const QVariantMap &values) {
	// Only the first request after the browser was opened is the redirect (a browser asks for more, such as
	// an icon, once it shows the page).
	if (mEnded || !mAwaitingRedirect) return;
	// Cleared before any check, so a refused redirect also uses up the one chance.
	mAwaitingRedirect = false;
	if (values.contains(QStringLiteral("error"))) return; // the flow reports it (QAbstractOAuth2::error)
	const QString state = values.value(QStringLiteral("state")).toString();
	// The state ties the redirect to the request this flow sent. An empty one is refused on its
	// own, since it would equal an empty state in the flow.
	if (state.isEmpty() || state != mFlow.state() || values.value(QStringLiteral("code")).toString().isEmpty()) {
		qWarning().noquote() << log().arg(QStringLiteral("The redirect does not answer this sign-in (state or code)"));
		fail(QCoreApplication::translate("OIDCModel", "oidc_authentication_callback_not_verified_error"));
	}
}

void OIDCModel::onReplyFinished(QNetworkReply *reply) {
	if (mEnded || mFlow.accessTokenUrl().isEmpty() || reply->request().url() != mFlow.accessTokenUrl()) return;
	if (failOnReplyError(reply, "The token request failed:")) return;
	// Runs before the library reads the reply, which would only log what it cannot use and leave the sign-in
	// waiting: anything but a JSON object with an access token ends it here. The body itself is never logged.
	const QJsonDocument document = QJsonDocument::fromJson(reply->peek(reply->bytesAvailable()));
	// A body that is not a JSON object yields a null value, which fails the string test below like
	// a missing token does.
	const QJsonValue token = document.isObject() ? document.object().value(QStringLiteral("access_token")) : QJsonValue();
	if (token.isString() && !token.toString().isEmpty()) return;
	qWarning().noquote() << log().arg(QStringLiteral("The token reply holds no access token"));
	fail(QCoreApplication::translate("OIDCModel", "oidc_authentication_no_token_found_error"));
}

// The limit is ContentAccessDenied (201), so proxy errors, numbered from 101, are also told as
// network errors, while a page not found (203) is told as a server error. Returns true when the
// caller has to stop.
bool OIDCModel::failOnReplyError(QNetworkReply *reply, const char *what) {
	const QNetworkReply::NetworkError error = reply->error();
	if (error == QNetworkReply::NoError) return false;
	qWarning().noquote() << log().arg(QString::fromLatin1(what))
	                     << QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(int(error));
	// Below 100: the connection itself; above: the server answered with a refusal.
	fail(error < QNetworkReply::ContentAccessDenied
	         ? QCoreApplication::translate("OIDCModel", "oidc_authentication_network_error")
	         : QCoreApplication::translate("OIDCModel", "oidc_authentication_server_error"));
	return true;
}

void OIDCModel::onTimeout() {
	if (mEnded) return;
	qWarning().noquote() << log().arg(QStringLiteral("Timeout reached for OpenID connection."));
	mEnded = true;
	// Closed before anything is told, so that a redirect arriving late finds no listener.
	mReplyHandler->close();
	abortAuthentication(mAuthInfo);
	stopTimeoutTimer();
	emit statusChanged(QCoreApplication::translate("OIDCModel", "oidc_authentication_timeout_message"));
	emit requestFailed(QCoreApplication::translate("OIDCModel", "oidc_authentication_timeout_message"));
	emit finished();
}

void OIDCModel::fail(const QString &error) {
	if (mEnded) return;
	// Set before the signals: a slot that leads back here returns at the test above, so the
	// failure is told once. finished stays the last signal.
	mEnded = true;
	if (mTimeout.isActive()) stopTimeoutTimer();
	abortAuthentication(mAuthInfo);
	emit requestFailed(error);
	emit finished();
}

void OIDCModel::abortAuthentication(const std::shared_ptr<kestrova::AuthInfo> &authInfo) {
	if (!authInfo) return;
	if (auto core = CoreModel::sdkCore()) core->abortAuthentication(authInfo);
}

bool OIDCModel::isSafeEndpoint(const QUrl &url) {
	if (!url.isValid() || url.host().isEmpty()) return false;
	const QString scheme = url.scheme().toLower();
	if (scheme == QStringLiteral("https")) return true;
	if (scheme != QStringLiteral("http")) return false;
	if (url.host().compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
	// QHostAddress parses literal addresses and does not resolve names. Any name other than
	// localhost gives a null address and is refused over http, even if it would resolve to this
	// machine.
	const QHostAddress address(url.host());
	return !address.isNull() && address.isLoopback();
}
