// OpenID Connect sign-in from end to end: an identity provider on the loopback interface (discovery and token
// endpoints) and a browser stand-in that follows the redirect, so no real browser is needed.
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QFile>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <mutex>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>
#include <sys/stat.h>

#include "MessageCapture.hpp"
#include "SdkLog.hpp"
#include "TestRegistry.hpp"
#include "model/account/OIDCModel.hpp"
#include "model/core/CoreFixture.hpp"
#include "tool/thread/Thread.hpp"

using namespace kvtest;

namespace {

QString text(const char *id) {
	return QCoreApplication::translate("OIDCModel", id);
}

// One parsed request. The body holds exactly the number of bytes that Content-Length announced,
// and a header sent twice keeps its last value, since later lines overwrite the map entry.
struct HttpRequest {
	QByteArray method;
	QUrl url; // path and query
	QByteArray body;
	QMap<QByteArray, QByteArray> headers; // lower-case names
};

// A minimal identity provider: answers the discovery document and the token request, records every request.
class IdentityProvider : public QObject {
public:
	QByteArray discovery;        // body of the discovery document; empty: built from the endpoints below
	QString authorizationEndpoint; // default: this server's /authorize
	QString tokenEndpoint;       // default: this server's /token
	// Leaves the key out of the built document, which an empty tokenEndpoint can't do because that
	// means the default address. It has no effect when discovery holds a body of its own.
	bool withoutTokenEndpoint = false;
	int discoveryStatus = 200;
	int tokenStatus = 200;
	QByteArray tokenContentType = "application/json";
	bool challengeToken = false; // the token endpoint asks for the client's credentials (HTTP Basic) first
	QByteArray tokenReply;
	QList<HttpRequest> requests;

	// Listens on a port the system picks, so base() and port() have to be asked for the address
	// after construction. QVERIFY returns from the constructor when listening fails, and the
	// connections below are then not made.
	IdentityProvider() {
		QVERIFY(mServer.listen(QHostAddress::LocalHost));
		connect(&mServer, &QTcpServer::newConnection, this, [this]() {
			// One newConnection signal may stand for several waiting clients, so the queue is
			// emptied here.
			while (QTcpSocket *socket = mServer.nextPendingConnection()) {
				connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { read(socket); });
				connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
			}
		});
	}
	QString base() const {
		return QStringLiteral("http://127.0.0.1:%1").arg(mServer.serverPort());
	}
	int port() const {
		return mServer.serverPort();
	}
	// Compares the path alone, without the query: a request for /token?x=1 counts as one to
	// /token. The requests come back in order of arrival.
	QList<HttpRequest> requestsTo(const QString &path) const {
		QList<HttpRequest> out;
		for (const auto &r : requests)
			if (r.url.path() == path) out << r;
		return out;
	}

private:
	// Runs for each piece of data that arrives and returns without answering until a whole request
	// is there. A request cut in two, say headers first and form body later, stays in the socket's
	// buffer between the calls.
	void read(QTcpSocket *socket) {
		QByteArray &buffer = mBuffers[socket];
		buffer += socket->readAll();
		// A blank line ends the headers. Until it has arrived the length of the body isn't known,
		// so nothing is parsed.
		const int end = buffer.indexOf("\r\n\r\n");
		if (end < 0) return;
		HttpRequest request;
		// Splitting at the line feed leaves a carriage return at the end of each line, which the
		// trimmed() calls below remove. value() yields an empty array for a missing part, so a
		// malformed first line gives an empty method or path and not an index out of range.
		const QList<QByteArray> lines = buffer.left(end).split('\n');
		const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
		request.method = first.value(0);
		request.url = QUrl::fromEncoded(first.value(1));
		for (int i = 1; i < lines.size(); ++i) {
			const int colon = lines[i].indexOf(':');
			// Names are lowered here because the lookups below and in the tests use lower-case
			// names, while HTTP lets a client write them in either case.
			if (colon > 0) request.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
		}
		// A GET without the header gives an empty value, which toInt() turns into 0, so it is
		// complete once the blank line is in. The 4 in the next check is the length of that
		// blank-line separator: with end at 100 and a length of 50, the buffer must hold 154
		// bytes.
		const int length = request.headers.value("content-length").toInt();
		if (buffer.size() < end + 4 + length) return;
		request.body = buffer.mid(end + 4, length);
		// Ends the life of the buffer that the reference above points to, so it must not be used
		// below this line. The next request on the same connection, such as the answer to a
		// challenge, starts with an empty buffer.
		mBuffers.remove(socket);
		// Recorded before the reply is chosen, so requests answered with 401 or 404 count as well.
		// A challenged client that answers therefore leaves two entries for /token.
		requests << request;

		int status = 404;
		QByteArray body;
		// Matched by its ending, so the document is found under a realm path such as /realms/x as
		// well as at the root.
		if (request.url.path().endsWith(QStringLiteral("/.well-known/openid-configuration"))) {
			status = discoveryStatus;
			body = discovery;
			// An empty body means the built document, whatever discoveryStatus says. A test that
			// wants an error reply without usable endpoints has to set a body too.
			if (body.isEmpty()) {
				QVariantMap document{{"issuer", base()},
				                     {"authorization_endpoint",
				                      authorizationEndpoint.isEmpty() ? base() + "/authorize" : authorizationEndpoint}};
				if (!withoutTokenEndpoint)
					document["token_endpoint"] = tokenEndpoint.isEmpty() ? base() + "/token" : tokenEndpoint;
				body = QJsonDocument::fromVariant(document).toJson();
			}
		} else if (request.url.path() == QStringLiteral("/token")) {
			status = tokenStatus;
			body = tokenReply;
			if (challengeToken && !request.headers.contains("authorization")) {
				// The zero Content-Length tells the client that the reply is complete, and the
				// connection is left open for its second attempt. That attempt carries an
				// Authorization header, passes the check above and gets tokenReply; its
				// credentials are not compared here but by the test.
				socket->write("HTTP/1.1 401 X\r\nWWW-Authenticate: Basic realm=\"idp\"\r\nContent-Length: 0\r\n\r\n");
				return; // the client answers on the same connection
			}
		}
		const QByteArray type = request.url.path() == QStringLiteral("/token") ? tokenContentType : "application/json";
		socket->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: " + type + "\r\n" +
		              "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
		// Closes once the pending bytes are written, so the reply isn't cut short. The
		// disconnected signal then deletes the socket.
		socket->disconnectFromHost();
	}

	QTcpServer mServer;
	QHash<QTcpSocket *, QByteArray> mBuffers;
};

} // namespace

// Stands in for the user's browser: records the pages it is asked to open and, when told, follows the
// provider's redirect back to the program (the code, with the request's state or another one).
class Browser : public QObject {
	Q_OBJECT
public:
	// Follow sends the redirect with the request's state, WrongState replaces that state, Deny
	// sends an error in place of the code, Stay sends nothing, and StrayFirst sends three other
	// requests before the right one. The mode is read when a page is opened, so a test sets it
	// before request().
	enum Mode { Follow, WrongState, Deny, Stay, StrayFirst };
	Mode mode = Follow;
	QString code = QStringLiteral("code-7f3a91c2e4");

	// Returns a copy made under the lock, because open() may append from another thread while a
	// test is reading.
	QList<QUrl> opened() const {
		std::lock_guard lock(mMutex);
		return mOpened;
	}
	// The HTTP status of each request the browser sent to the program's listener, in order.
	QList<int> answers() const {
		std::lock_guard lock(mMutex);
		return mAnswers;
	}

public slots:
	// Called by QDesktopServices::openUrl, on the thread that opens the page.
	void open(const QUrl &url) {
		{
			// The page is recorded before the mode is looked at, so a test in Stay mode can still
			// read the redirect address from opened(). The lock covers just the append.
			std::lock_guard lock(mMutex);
			mOpened << url;
		}
		const QUrlQuery query(url);
		// The redirect address is itself a percent-encoded URL inside the query. It needs full
		// decoding to become a URL with a host and port that can be requested.
		QUrl redirect(query.queryItemValue("redirect_uri", QUrl::FullyDecoded));
		const QString state = mode == WrongState ? QStringLiteral("forged") : query.queryItemValue("state");
		// A refusal still carries the state of the request, so it is a genuine answer to this
		// sign-in and not a stray one.
		redirect.setQuery(mode == Deny ? QStringLiteral("error=access_denied&state=%1").arg(state)
		                               : QStringLiteral("code=%1&state=%2").arg(code, state));
		if (mode == Stay) return;
		QList<QUrl> requests{redirect};
		if (mode == StrayFirst) {
			// What a browser or a port scan may send first: an icon, a bare request, a forged redirect.
			QUrl icon = redirect, bare = redirect, forged = redirect;
			icon.setPath("/favicon.ico");
			icon.setQuery(QString());
			bare.setQuery(QString());
			forged.setQuery(QStringLiteral("code=%1&state=forged").arg(code));
			// The right redirect comes last, so the sign-in can succeed only if the listener is
			// still open after the three before it.
			requests = {icon, bare, forged, redirect};
		}
		// open() runs on the thread that opened the page, while a QNetworkAccessManager has to be
		// used on the thread it lives in. The requests are therefore handed over to the UI thread.
		Thread::postToUi(this, [this, requests]() { send(requests); });
	}

private:
	// One after the other, each once the previous one was answered.
	void send(QList<QUrl> requests) {
		// Ends the chain. The list is passed by value and loses its first entry in each round, so
		// four requests lead to four replies and then to a call with an empty list.
		if (requests.isEmpty()) return;
		QNetworkReply *reply = mNetwork.get(QNetworkRequest(requests.takeFirst()));
		connect(reply, &QNetworkReply::finished, this, [this, reply, requests]() {
			reply->deleteLater();
			{
				std::lock_guard lock(mMutex);
				// A request that got no HTTP answer, for instance because the connection was
				// refused, has no status attribute and is recorded as 0. The list thus keeps one
				// entry per finished request.
				mAnswers << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
			}
			send(requests);
		});
	}

	mutable std::mutex mMutex;
	QList<QUrl> mOpened;
	QList<int> mAnswers;
	QNetworkAccessManager mNetwork;
};

// Everything the model announces, in order, from the SDK thread.
struct Recorder {
	// Signals add events on the SDK thread while the test polls from its own. The mutex isn't
	// recursive, so has() goes through all() without taking the lock itself.
	std::mutex mutex;
	QStringList events;
	void add(const QString &event) {
		std::lock_guard lock(mutex);
		events << event;
	}
	QStringList all() {
		std::lock_guard lock(mutex);
		return events;
	}
	bool has(const QString &event) {
		return all().contains(event);
	}
};

// init() gives each test, and each data row, a new provider, recorder and log capture. The core
// and the browser are shared by the tests, which is why they use different user names and compare
// the browser's lists with a size or position noted beforehand.
class OIDCModelTest : public QObject {
	Q_OBJECT
	std::unique_ptr<IdentityProvider> mProvider;
	// Lives as long as the test class, so the pages and answers of earlier tests stay in its
	// lists; init() resets the mode alone.
	Browser mBrowser;
	// Shared with the signal handlers, which hold their own reference. A model that outlives its
	// test writes to the old recorder and not to that of the next test.
	std::shared_ptr<Recorder> mEvents;
	// Becomes null when the model is deleted, which happens on the SDK thread. The tests check it
	// there, so the check can't run in the middle of the deletion.
	QPointer<OIDCModel> mModel;
	std::unique_ptr<MessageCapture> mLog;

	// Long, distinctive values: finding one in a log line means that the value itself was logged,
	// not that it matched ordinary text by chance.
	const QString IdToken = QStringLiteral("eyJ-id-token.4d2c9e0b7a");
	const QString AccessToken = QStringLiteral("access-token-93be1c5f08");
	const QString RefreshToken = QStringLiteral("refresh-token-5e0d17aa3c");
	const QString Secret = QStringLiteral("client-secret-b61f0e2d9c");

	// Has to run before request(). With port 0 the tests don't know the listener's port in advance
	// and take it from the redirect_uri of the opened page.
	static void setAppConfig(int port, const QString &clientId) {
		onSdk([port, clientId] {
			auto config = CoreModel::instance()->getCore()->getConfig();
			config->setInt("app", "oidc_redirect_uri_port", port);
			config->setString("app", "oidc_client_id", clientId.toStdString());
		});
	}

	// The core asks for bearer credentials of the user; the core model starts a sign-in for it.
	void request(const QString &user, const QString &server) {
		// The handlers capture this local copy, so they depend neither on the test object nor on
		// mEvents being left unchanged.
		auto events = mEvents;
		// The pointer is guarded on the SDK thread: a model that failed at once may be gone by the time we look.
		mModel = onSdk([user, server, events]() -> QPointer<OIDCModel> {
			auto coreModel = CoreModel::instance();
			// Models of earlier sign-ins may still be children of the core model. The new one is
			// found as the child that wasn't there before the request.
			const auto before = coreModel->findChildren<OIDCModel *>();
			kestrova::sim::requestAuthentication(coreModel->getCore(), user.toStdString(), "sso.example",
			                                     kestrova::AuthMethod::Bearer, server.toStdString());
			// Lets the core deliver the request now, so the model has been created, and may
			// already have failed, when the children are listed again.
			coreModel->getCore()->iterate();
			OIDCModel *model = nullptr;
			for (auto candidate : coreModel->findChildren<OIDCModel *>())
				if (!before.contains(candidate)) model = candidate;
			// A sign-in that failed during construction may leave no model. mModel is then null
			// and the recorder stays empty, so such tests can't wait for an event.
			if (!model) return nullptr;
			// The handlers are connected in the same onSdk call that created the model, so what it
			// emits from later events on that thread is recorded. What the constructor emitted is
			// not: the first timer start shows up only in spies on the core model that were set up
			// earlier.
			QObject::connect(model, &OIDCModel::timeoutTimerStarted, [events] { events->add("started"); });
			QObject::connect(model, &OIDCModel::timeoutTimerStopped, [events] { events->add("stopped"); });
			QObject::connect(model, &OIDCModel::statusChanged, [events](QString s) { events->add("status: " + s); });
			QObject::connect(model, &OIDCModel::requestFailed, [events](QString e) { events->add("failed: " + e); });
			QObject::connect(model, &OIDCModel::authenticated, [events] { events->add("authenticated"); });
			// The sender here is the core model, which outlives the sign-in. Naming the model as
			// context ends the connection together with the model, so a later sign-in doesn't
			// write to this recorder.
			QObject::connect(coreModel.get(), &CoreModel::bearerAccountAdded, model,
			                 [events] { events->add("bearerAccountAdded"); });
			QObject::connect(model, &OIDCModel::finished, [events] { events->add("finished"); });
			return model;
		});
	}

	// Tells whether the SDK still waits for an answer for this user. Both a finished and an
	// aborted sign-in have to make this false, or the core would wait on.
	static bool pending(const QString &user) {
		return onSdk([user] {
			for (const auto &info : kestrova::sim::pendingAuthentications(CoreModel::instance()->getCore()))
				if (info->getUsername() == user.toStdString()) return true;
			return false;
		});
	}

	// Returns a clone, so the test reads the tokens on its own thread without touching the object
	// the core holds. The result is null when nothing is stored for the user, which the failure
	// tests rely on.
	static std::shared_ptr<const kestrova::AuthInfo> storedAuthInfo(const QString &user) {
		return onSdk([user]() -> std::shared_ptr<const kestrova::AuthInfo> {
			for (const auto &info : CoreModel::instance()->getCore()->getAuthInfoList())
				if (info->getUsername() == user.toStdString()) return info->clone();
			return nullptr;
		});
	}

	// The lifetime of 300 seconds is what the check of the stored expiry time is measured against.
	// Without an ID token the model has to fall back to the access token.
	QString tokenReply(bool withIdToken, bool withRefreshToken) const {
		QVariantMap reply{{"access_token", AccessToken}, {"token_type", "Bearer"}, {"expires_in", 300}};
		if (withIdToken) reply["id_token"] = IdToken;
		if (withRefreshToken) reply["refresh_token"] = RefreshToken;
		return QString::fromUtf8(QJsonDocument::fromVariant(reply).toJson(QJsonDocument::Compact));
	}

	// No line of the log holds a token, the secret, the code or the code verifier.
	void verifyNothingSecretLogged(const QStringList &secrets) {
		// An empty secret is skipped because each string contains the empty one. QVERIFY2 returns
		// from this helper and not from its caller, so statements after a call would still run;
		// the tests call it last.
		for (const auto &message : mLog->messages())
			for (const QString &secret : secrets)
				if (!secret.isEmpty())
					QVERIFY2(!message.second.contains(secret), qPrintable("logged: " + message.second));
	}

private slots:
	void initTestCase() {
		startCore();
		// The network-authorization library's own debug lines count as logs too.
		QLoggingCategory::setFilterRules(QStringLiteral("qt.networkauth*=true"));
		// From here on openUrl() calls the open slot of mBrowser for these schemes. Both are
		// registered, so an https page wouldn't reach a real browser either.
		QDesktopServices::setUrlHandler(QStringLiteral("http"), &mBrowser, "open");
		QDesktopServices::setUrlHandler(QStringLiteral("https"), &mBrowser, "open");
	}
	void cleanupTestCase() {
		// The handler points to a member of this object, so it has to be removed before the object
		// goes away.
		QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
		QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
	}
	void init() {
		mProvider = std::make_unique<IdentityProvider>();
		// The default reply holds both tokens. Tests that need another one replace it before
		// calling request(), since the provider reads it when the token request arrives.
		mProvider->tokenReply = tokenReply(true, true).toUtf8();
		mBrowser.mode = Browser::Follow;
		mProvider->tokenContentType = "application/json";
		mEvents = std::make_shared<Recorder>();
		mLog = std::make_unique<MessageCapture>();
		setAppConfig(0, QStringLiteral("configured-client"));
	}
	void cleanup() {
		mLog.reset();
		// Removes a model whose sign-in didn't end, for example after a failed check. It is
		// deleted on the SDK thread, and if it has gone between the check and the call, the
		// pointer is null and the delete does nothing.
		if (mModel) onSdk([model = mModel] { delete model.data(); });
	}

	void signsInThroughTheBrowserAndHandsTheTokensToTheSdk() {
		// Set up before the request because the first start happens in the model's constructor,
		// when nobody can be connected to the model itself yet.
		QSignalSpy started(CoreModel::instance().get(), &CoreModel::timeoutTimerStarted);
		// The address carries settings in its query: the client identifier abc, which must win
		// over configured-client, and two scope words that are to be joined by offline_access.
		request("alice", mProvider->base() + "/realms/x?client_id=abc&scope=openid%20profile");
		QVERIFY(mModel);
		QCOMPARE(started.count(), 1); // started inside the constructor, relayed at once
		QTRY_VERIFY_WITH_TIMEOUT(mEvents->has("finished"), 10000);

		// Discovery under the server's path, its query kept.
		const auto discovery = mProvider->requestsTo("/realms/x/.well-known/openid-configuration");
		QCOMPARE(discovery.size(), 1);
		QCOMPARE(discovery[0].method, QByteArray("GET"));
		QCOMPARE(QUrlQuery(discovery[0].url).queryItemValue("client_id"), QStringLiteral("abc"));

		// The authorization request the browser opened.
		QCOMPARE(mBrowser.opened().size(), 1);
		// Taking the first page works because this test is the first to open one; the list isn't
		// cleared between tests. The later tests look at the last page.
		const QUrl authorize = mBrowser.opened().first();
		QCOMPARE(authorize.toString(QUrl::RemoveQuery), mProvider->base() + "/authorize");
		const QUrlQuery auth(authorize);
		QCOMPARE(auth.queryItemValue("client_id"), QStringLiteral("abc"));
		QCOMPARE(auth.queryItemValue("response_type"), QStringLiteral("code"));
		QCOMPARE(auth.queryItemValue("login_hint"), QStringLiteral("alice"));
		QCOMPARE(auth.queryItemValue("application_type"), QStringLiteral("native"));
		// The words are separated by encoded spaces, so the value has to be decoded before it is
		// split. A doubled space would give an empty fourth word and fail the size check.
		const QString scope = auth.queryItemValue("scope", QUrl::FullyDecoded);
		QStringList words = scope.split(' ');
		QCOMPARE(words.size(), 3); // single spaces, each word once
		// The order of the scope words carries no meaning, so they are sorted before the
		// comparison.
		words.sort();
		QCOMPARE(words, (QStringList{"offline_access", "openid", "profile"}));
		const QUrl redirect(auth.queryItemValue("redirect_uri", QUrl::FullyDecoded));
		QCOMPARE(redirect.host(), QStringLiteral("127.0.0.1"));
		QCOMPARE(auth.queryItemValue("code_challenge_method"), QStringLiteral("S256"));
		const QString challenge = auth.queryItemValue("code_challenge");

		// The token request: the code, and the verifier whose digest was the challenge.
		const auto token = mProvider->requestsTo("/token");
		QCOMPARE(token.size(), 1);
		QCOMPARE(token[0].method, QByteArray("POST"));
		const QUrlQuery form(QString::fromUtf8(token[0].body));
		QCOMPARE(form.queryItemValue("grant_type"), QStringLiteral("authorization_code"));
		QCOMPARE(form.queryItemValue("code", QUrl::FullyDecoded), mBrowser.code);
		QCOMPARE(form.queryItemValue("login_hint"), QStringLiteral("alice"));
		// No credentials were stored under the client identifier abc, so there is no secret to
		// send. PKCE alone ties the token request to the authorization request.
		QVERIFY(!form.hasQueryItem("client_secret"));
		const QString verifier = form.queryItemValue("code_verifier");
		// PKCE (RFC 7636) allows verifiers of 43 to 128 characters.
		QVERIFY2(verifier.size() >= 43 && verifier.size() <= 128, qPrintable(verifier));
		// The S256 challenge is the SHA-256 digest of the verifier in URL-safe base64 without
		// padding: 32 bytes become 43 characters. Computing it from the verifier in the token
		// request shows that both requests belong together.
		QCOMPARE(challenge, QString::fromLatin1(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
		                                            .toBase64(QByteArray::Base64UrlEncoding |
		                                                      QByteArray::OmitTrailingEquals)));

		// Signals in order.
		const QStringList expected{
		    "status: " + text("oidc_authentication_request_authorization_message"),
		    "status: " + text("oidc_authentication_request_auth_message"),
		    "started",
		    "status: " + text("oidc_authentication_temporary_credentials_message"), // the library's own step
		    "status: " + text("oidc_authentication_request_token_message"),
		    "stopped",
		    "status: " + text("oidc_authentication_granted_message"),
		    "bearerAccountAdded",
		    "finished",
		    // Heard last here only because this recorder listens after the model's own hand-over, which runs on it.
		    "authenticated"};
		// Compares the whole list, so an extra, missing or repeated signal fails as well. The
		// single "started" is the restart when the page is opened; the constructor's start came
		// before the recorder was connected.
		QCOMPARE(mEvents->all(), expected);

		// The SDK has the tokens: the ID token as access token, the refresh token without its expiry.
		auto stored = storedAuthInfo("alice");
		QVERIFY(stored);
		QCOMPARE(stored->getClientId(), std::string("abc"));
		QCOMPARE(QString::fromStdString(stored->getTokenEndpointUri()), mProvider->base() + "/token");
		QVERIFY(stored->getAccessToken());
		QCOMPARE(QString::fromStdString(stored->getAccessToken()->getToken()), IdToken);
		// The reply said 300 seconds, counted from its arrival. Up to 20 seconds may have passed
		// since then; a value above 300 would mean that the expiry was computed wrongly.
		const qint64 lifetime = qint64(stored->getAccessToken()->getExpirationTime()) - QDateTime::currentSecsSinceEpoch();
		QVERIFY2(lifetime > 280 && lifetime <= 300, qPrintable(QString::number(lifetime)));
		QVERIFY(stored->getRefreshToken());
		QCOMPARE(QString::fromStdString(stored->getRefreshToken()->getToken()), RefreshToken);
		// Zero here means that no expiry is set: the 300 seconds belong to the access token and
		// must not be applied to the refresh token.
		QCOMPARE(stored->getRefreshToken()->getExpirationTime(), time_t(0));
		QVERIFY(!pending("alice"));

		// The model deleted itself.
		QTRY_VERIFY(onSdk([model = mModel] { return model.isNull(); }));
		verifyNothingSecretLogged({IdToken, AccessToken, RefreshToken, mBrowser.code, verifier});
	}

	void accessTokenWhenNoIdTokenAndNoRefreshToken() {
		mProvider->tokenReply = tokenReply(false, false).toUtf8();
		request("bob", mProvider->base());
		QTRY_VERIFY_WITH_TIMEOUT(mEvents->has("finished"), 10000);
		QVERIFY(mEvents->has("bearerAccountAdded"));
		// The access token is stored in the place where the ID token went in the full sign-in, and
		// a missing refresh token is no error: it leaves a null pointer and one warning.
		auto stored = storedAuthInfo("bob");
		QVERIFY(stored && stored->getAccessToken());
		QCOMPARE(QString::fromStdString(stored->getAccessToken()->getToken()), AccessToken);
		QVERIFY(!stored->getRefreshToken());
		// This server address has no client_id in its query, so the identifier from the
		// application's configuration is used.
		QCOMPARE(stored->getClientId(), std::string("configured-client"));
		QCOMPARE(mLog->countContaining(QtWarningMsg, "No refresh token found"), 1);
		// Only offline_access without a scope in the server's address.
		QCOMPARE(QUrlQuery(mBrowser.opened().last()).queryItemValue("scope"), QStringLiteral("offline_access"));
		verifyNothingSecretLogged({AccessToken, mBrowser.code});
	}

	// Each row is one way the secret could leave the program: in the form of the token request, or
	// as the answer to an HTTP Basic challenge. Both have to be held back when the endpoint is on
	// a host other than the server's.
	void clientSecretOnlyToTheTokenEndpointOfTheServersHost_data() {
		QTest::addColumn<bool>("sameHost");
		QTest::addColumn<bool>("challenge");
		QTest::newRow("token endpoint on the server's host") << true << false;
		QTest::newRow("token endpoint on another host") << false << false;
		QTest::newRow("challenge of the token endpoint on the server's host") << true << true;
		QTest::newRow("challenge of the token endpoint on another host") << false << true;
	}
	void clientSecretOnlyToTheTokenEndpointOfTheServersHost() {
		QFETCH(bool, sameHost);
		QFETCH(bool, challenge);
		// A different user for each row, because the rows share one core and the credentials
		// stored for one would otherwise be found by the next.
		const QString user = QStringLiteral("carol-%1-%2").arg(sameHost).arg(challenge);
		mProvider->challengeToken = challenge;
		onSdk([this] {
			auto info = std::make_shared<kestrova::AuthInfo>();
			// The secret is kept as the password of an entry whose user name is the client
			// identifier. The client_id in the server's address below has to be the same text for
			// it to be found.
			info->setUsername("secret-client");
			info->setPassword(Secret.toStdString());
			CoreModel::instance()->getCore()->addAuthInfo(info);
		});
		// "localhost" reaches the same provider, under another host name.
		if (!sameHost) mProvider->tokenEndpoint = QStringLiteral("http://localhost:%1/token").arg(mProvider->port());
		request(user, mProvider->base() + "?client_id=secret-client");
		QTRY_VERIFY_WITH_TIMEOUT(mEvents->has("finished"), 10000);
		const auto token = mProvider->requestsTo("/token");
		// value(0) gives an empty request if none arrived, so the comparison below fails or finds
		// no secret instead of reading past the end of the list.
		const QUrlQuery form(QString::fromUtf8(token.value(0).body));
		QCOMPARE(form.queryItemValue("client_secret", QUrl::FullyDecoded), sameHost ? Secret : QString());
		if (!challenge) {
			QCOMPARE(token.size(), 1);
			QVERIFY2(mEvents->has("bearerAccountAdded"), qPrintable(mEvents->all().join('\n')));
		} else if (sameHost) {
			// Answered with the client's identifier and secret, then signed in.
			QCOMPARE(token.size(), 2);
			// HTTP Basic joins name and password with a colon and encodes them in base64. The
			// second entry is the repeated request, since the provider recorded the challenged one
			// first.
			QCOMPARE(token[1].headers.value("authorization"),
			         "Basic " + QByteArray("secret-client:" + Secret.toUtf8()).toBase64());
			QVERIFY2(mEvents->has("bearerAccountAdded"), qPrintable(mEvents->all().join('\n')));
			QCOMPARE(mLog->countContaining(QtInfoMsg, "authenticationRequired  url ["), 1);
		} else {
			// Nothing to answer with: the sign-in fails at once, and says so.
			QCOMPARE(token.size(), 1);
			// A challenge from the other host is treated as if no secret existed. The request
			// isn't repeated, so the provider has seen a single one.
			QCOMPARE(mLog->countContaining(QtWarningMsg, "client secret not found for client id [ secret-client ]"), 1);
			QVERIFY(mEvents->has("failed: " + text("oidc_authentication_server_error")));
			QVERIFY(!pending(user));
		}
		// Expected once in each row, the other host included: the secret is found in the core
		// either way, and the host decides whether it is sent.
		QCOMPARE(mLog->countContaining(QtDebugMsg, "client secret found for client id"), 1);
		verifyNothingSecretLogged({Secret, IdToken, RefreshToken, mBrowser.code});
	}

	void failuresAreReportedAndAbortTheAuthentication_data() {
		QTest::addColumn<QString>("failure");
		QTest::addColumn<QString>("expected");
		// True for failures that come after the authorization page: the user's refusal and the
		// unusable token replies. The others have to be noticed before a page is opened.
		QTest::addColumn<bool>("browserOpened");
		QTest::newRow("redirect port in use") << "busy port" << text("OAuthHttpServerReplyHandler is not listening") << false;
		QTest::newRow("no authorization endpoint")
		    << "no authorization endpoint" << text("oidc_authentication_no_auth_found_in_config_error") << false;
		QTest::newRow("discovery reply is an html page")
		    << "html discovery" << text("oidc_authentication_no_auth_found_in_config_error") << false;
		QTest::newRow("discovery reply is a 404") << "no discovery" << text("oidc_authentication_server_error") << false;
		QTest::newRow("no token endpoint") << "no token endpoint"
		                                   << text("oidc_authentication_no_token_found_in_config_error") << false;
		QTest::newRow("http authorization endpoint on a remote host")
		    << "http endpoint" << text("oidc_authentication_insecure_endpoint_error") << false;
		QTest::newRow("http authorization server on a remote host")
		    << "http server" << text("oidc_authentication_insecure_endpoint_error") << false;
		QTest::newRow("user refuses in the browser")
		    << "denied" << text("oidc_authentication_server_error") << true;
		QTest::newRow("token reply without a token")
		    << "no token" << text("oidc_authentication_no_token_found_error") << true;
		QTest::newRow("token request refused") << "refused" << text("oidc_authentication_server_error") << true;
	}
	void failuresAreReportedAndAbortTheAuthentication() {
		QFETCH(QString, failure);
		QFETCH(QString, expected);
		QFETCH(bool, browserOpened);
		// The browser's list still holds the pages of earlier tests and rows, so whether this row
		// opened one is judged by growth.
		const int openedBefore = mBrowser.opened().size();
		QString server = mProvider->base() + "/realms/y";
		QTcpServer busy;
		if (failure == "busy port") {
			// Occupies a loopback port and gives that same port to the model. The server is
			// declared outside the branch so that it keeps the port until the end of the test.
			QVERIFY(busy.listen(QHostAddress::LocalHost));
			setAppConfig(busy.serverPort(), "configured-client");
		} else if (failure == "no authorization endpoint") {
			mProvider->discovery = R"({"token_endpoint": "https://idp.example/token"})";
		} else if (failure == "html discovery") {
			// Arrives with status 200, as from a network's sign-in page, so the content has to be
			// recognized as unusable and not the status.
			mProvider->discovery = "<html><body>Sign in to this network first</body></html>";
		} else if (failure == "no discovery") {
			mProvider->discoveryStatus = 404;
			mProvider->discovery = "<html><body>Not here</body></html>";
		} else if (failure == "no token endpoint") {
			mProvider->withoutTokenEndpoint = true;
		} else if (failure == "http endpoint") {
			mProvider->authorizationEndpoint = "http://idp.example/authorize";
		} else if (failure == "http server") {
			server = "http://idp.example/realms/y";
		} else if (failure == "wrong state") {
			mBrowser.mode = Browser::WrongState;
		} else if (failure == "denied") {
			mBrowser.mode = Browser::Deny;
		} else if (failure == "no token") {
			// A reply with status 200 and valid JSON, but neither an access token nor an ID token
			// in it.
			mProvider->tokenReply = R"({"token_type": "Bearer"})";
		} else if (failure == "refused") {
			mProvider->tokenStatus = 400;
			mProvider->tokenReply = R"({"error": "invalid_grant"})";
		}
		// Works on a copy because replace() changes the string in place and failure is compared
		// again below. "no token" gives the user erin-no-token.
		const QString user = "erin-" + QString(failure).replace(' ', '-');
		QSignalSpy started(CoreModel::instance().get(), &CoreModel::timeoutTimerStarted);
		QSignalSpy stopped(CoreModel::instance().get(), &CoreModel::timeoutTimerStopped);
		request(user, server);
		// These end inside the constructor, before anybody can listen to the model.
		const bool failsAtOnce = failure == "busy port" || failure == "http server";
		// The two immediate failures are let through because no recorder was connected in time to
		// hear them; waiting for "finished" would run into the limit.
		QTRY_VERIFY_WITH_TIMEOUT(mEvents->has("finished") || failsAtOnce, 10000);

		// Told to the user through the views (here, without a window, the popup's log line).
		QTRY_COMPARE(mLog->countContaining(QtWarningMsg, "No window for the popup: " + text("info_popup_error_title") +
		                                                     " - " + expected),
		             1);
		QVERIFY(!pending(user)); // the SDK no longer waits
		// A failed sign-in must leave no credentials behind, not even incomplete ones.
		QVERIFY(!storedAuthInfo(user));
		QCOMPARE(mBrowser.opened().size() > openedBefore, browserOpened);
		if (failsAtOnce) {
			QCOMPARE(started.count(), 0); // no waiting page
			// The busy port is noticed before discovery is asked for, and the other address is not
			// this provider's, so no request may arrive here in either case.
			QVERIFY(mProvider->requests.isEmpty());
			if (failure == "busy port")
				QCOMPARE(mLog->countContaining(QtWarningMsg, "OAuthHttpServerReplyHandler is not listening on port"), 1);
		} else {
			// The earlier events depend on how far the sign-in got, but the last three are the
			// same for each failure: the timer stops, the error is announced, then the end.
			QCOMPARE(mEvents->all().mid(mEvents->all().size() - 3),
			         (QStringList{"stopped", "failed: " + expected, "finished"}));
			// The constructor starts the timer once, and opening the browser starts it again. A
			// refusal in the browser therefore gives 2 and a missing token endpoint 1.
			QCOMPARE(started.count(), browserOpened ? 2 : 1);
			QTRY_COMPARE(stopped.count(), 1);
			if (failure == "wrong state" || failure == "denied") QVERIFY(mProvider->requestsTo("/token").isEmpty());
		}
		QTRY_VERIFY(onSdk([model = mModel] { return model.isNull(); }));
		verifyNothingSecretLogged({IdToken, AccessToken, RefreshToken, mBrowser.code});
	}

	void redirectListenerOnLoopbackOnly() {
		// Without a redirect the sign-in stays open, so the listener is still there while the
		// connections below are tried.
		mBrowser.mode = Browser::Stay;
		const int before = mBrowser.opened().size();
		request("frank", mProvider->base());
		QTRY_VERIFY_WITH_TIMEOUT(mBrowser.opened().size() > before, 10000);
		const QUrl redirect(QUrlQuery(mBrowser.opened().last()).queryItemValue("redirect_uri", QUrl::FullyDecoded));
		QCOMPARE(redirect.host(), QStringLiteral("127.0.0.1"));
		const quint16 port = quint16(redirect.port());
		{
			QTcpSocket loopback;
			loopback.connectToHost(QHostAddress::LocalHost, port);
			// Shows that the listener accepts connections at this moment. Without this, the
			// refusals below could just as well mean that nothing listens.
			QVERIFY(loopback.waitForConnected(2000));
		}
		int tried = 0;
		for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
			// The listener's address is IPv4, so the machine's other IPv4 addresses are the ones
			// to try.
			if (address.isLoopback() || address.protocol() != QAbstractSocket::IPv4Protocol) continue;
			QTcpSocket socket;
			socket.connectToHost(address, port);
			QVERIFY2(!socket.waitForConnected(1000), qPrintable(address.toString()));
			++tried;
		}
		// On a machine with loopback alone the loop checks nothing, and the log says so while the
		// test still passes.
		if (!tried) qInfo("No other interface to try the listener on");
	}

	void cancelOnTheWaitingPageEndsAsATimeout() {
		mBrowser.mode = Browser::Stay;
		request("grace", mProvider->base());
		// The recorder hears the restart that goes with opening the page, not the constructor's
		// start, so the page is in the browser's list from here on.
		QTRY_VERIFY_WITH_TIMEOUT(mEvents->has("started"), 10000); // the browser was opened
		const int remaining = onSdk([model = mModel] { return model->getRemainingTimeBeforeTimeout(); });
		// The wait began again when the page was opened, so nearly the whole time has to be left;
		// 5 seconds are allowed for a slow machine.
		QVERIFY2(remaining > OIDCModel::TimeoutMs - 5000, qPrintable(QString::number(remaining)));
		const QUrl redirect(QUrlQuery(mBrowser.opened().last()).queryItemValue("redirect_uri", QUrl::FullyDecoded));

		// Emitted on the SDK thread inside a blocking call. The model has dealt with it when onSdk
		// returns, so the checks that follow need no waiting.
		onSdk([] { emit CoreModel::instance()->forceOidcTimeout(); });
		QCOMPARE(mLog->countContaining(QtWarningMsg, "Froce timeout for OpenID connection."), 1);
		QVERIFY(!pending("grace"));
		// A time-out is announced as a status and not through requestFailed, so there is no
		// "failed" entry in this list.
		QCOMPARE(mEvents->all().mid(mEvents->all().size() - 3),
		         (QStringList{"stopped", "status: " + text("oidc_authentication_timeout_message"), "finished"}));
		// The listener is closed: a late redirect finds nobody.
		QTcpSocket late;
		// The port was taken from the opened page before the time-out, when the listener still
		// existed.
		late.connectToHost(QHostAddress::LocalHost, quint16(redirect.port()));
		QVERIFY(!late.waitForConnected(1000));
		QTRY_VERIFY(onSdk([model = mModel] { return model.isNull(); }));
		verifyNothingSecretLogged({mBrowser.code});
	}

	// Requests to the listener other than the redirect of this sign-in are refused and change nothing.
	void strayRequestsGetA404AndTheSignInGoesOn() {
		mBrowser.mode = Browser::StrayFirst;
		const int before = int(mBrowser.answers().size());
		request("ivy", mProvider->base());
		QTRY_VERIFY_WITH_TIMEOUT(mEvents->has("finished"), 10000);
		// The entries belong to the icon, the request without a query, the redirect with the
		// forged state, and the right redirect. mid(before) drops the answers of earlier tests.
		QCOMPARE(mBrowser.answers().mid(before), (QList<int>{404, 404, 404, 200}));
		QVERIFY2(mEvents->has("bearerAccountAdded"), qPrintable(mEvents->all().join('\n')));
		// The forged redirect carried the same code, so a second token request would show that it
		// had been accepted.
		QCOMPARE(mProvider->requestsTo("/token").size(), 1);
		verifyNothingSecretLogged({IdToken, AccessToken, RefreshToken, mBrowser.code});
	}

	// A token reply that is not a JSON object with an access token ends the sign-in at once, with one error and
	// the SDK no longer waiting; nothing of the reply reaches a log.
	void unusableTokenRepliesEndTheSignInAtOnce_data() {
		// Bodies with content of their own carry MARK-, so one search at the end finds a leak of
		// any part of the reply, whatever its format.
		QTest::addColumn<int>("status");
		QTest::addColumn<QByteArray>("type");
		QTest::addColumn<QByteArray>("body");
		QTest::addColumn<QString>("expected");
		const QString none = text("oidc_authentication_no_token_found_error");
		// The text access_token=x looks like a form-encoded reply. It must not be taken for a
		// token.
		QTest::newRow("html page") << 200 << QByteArray("text/html")
		                           << QByteArray("<html><body>MARK-html access_token=x</body></html>") << none;
		QTest::newRow("empty object") << 200 << QByteArray("application/json") << QByteArray("{}") << none;
		QTest::newRow("json array") << 200 << QByteArray("application/json")
		                            << QByteArray(R"(["MARK-array", {"access_token": "MARK-array"}])") << none;
		// An ID token is preferred for storing when both are present, but it doesn't replace the
		// access token that the reply has to contain.
		QTest::newRow("id token only") << 200 << QByteArray("application/json")
		                               << QByteArray(R"({"id_token": "MARK-id", "token_type": "Bearer"})") << none;
		QTest::newRow("empty body") << 200 << QByteArray("application/json") << QByteArray() << none;
		// The body holds an access token, yet the status decides: the token must not be used and
		// the error is that of the server.
		QTest::newRow("server error with json")
		    << 500 << QByteArray("application/json") << QByteArray(R"({"access_token": "MARK-500"})")
		    << text("oidc_authentication_server_error");
	}
	void unusableTokenRepliesEndTheSignInAtOnce() {
		QFETCH(int, status);
		QFETCH(QByteArray, type);
		QFETCH(QByteArray, body);
		QFETCH(QString, expected);
		mProvider->tokenStatus = status;
		mProvider->tokenContentType = type;
		mProvider->tokenReply = body;
		// Captures the SDK's own log for the length of the test, which the Qt message capture of
		// mLog is checked separately from.
		SdkLog sdkLog;
		const QString user = "jade-" + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
		request(user, mProvider->base());
		// Long before the 120 s time-out.
		QTRY_VERIFY_WITH_TIMEOUT(mEvents->has("finished"), 10000);
		QVERIFY2(mEvents->has("failed: " + expected), qPrintable(mEvents->all().join('\n')));
		// The popup is shown from the UI thread (here, without a window, its log line).
		QTRY_COMPARE(mLog->countContaining(QtWarningMsg, "No window for the popup: " + text("info_popup_error_title")), 1);
		QVERIFY(!pending(user));
		QVERIFY(!storedAuthInfo(user));
		// Leaves time for a late second error. The popup lines are then counted again, and the
		// count still has to be 1.
		QTest::qWait(200); // whatever the library still does with the reply
		QCOMPARE(mLog->countContaining(QtWarningMsg, "No window for the popup: " + text("info_popup_error_title")), 1);
		for (const auto &message : mLog->messages())
			QVERIFY2(!message.second.contains("MARK-"), qPrintable("logged: " + message.second));
		QCOMPARE(sdkLog.count("MARK-"), 0);
		verifyNothingSecretLogged({mBrowser.code});
	}

	// A client secret given to the core is in the configuration file, which stays private, and is sent to the
	// token endpoint again after a restart.
	void clientSecretSurvivesARestart() {
		onSdk([this] {
			auto info = std::make_shared<kestrova::AuthInfo>();
			info->setUsername("kept-client");
			info->setPassword(Secret.toStdString());
			auto core = CoreModel::instance()->getCore();
			core->addAuthInfo(info);
			// Writes the configuration to the file at once. The check of the file and the new core
			// below both depend on it.
			core->getConfig()->sync();
		});
		QVERIFY(readCoreConfig().contains("passwd=" + Secret.toUtf8()));
		struct stat st;
		QCOMPARE(::stat(QFile::encodeName(AppPaths::configFile(QString(), false)).constData(), &st), 0);
		// The mask keeps the permission bits and drops the file type. 0600 lets the owner read and
		// write and gives group and others nothing, which matters because the secret is stored in
		// plain text.
		QCOMPARE(int(st.st_mode & 0777), 0600);
		// The secret isn't added again after this, so finding it in the token request proves that
		// it was read back from the file.
		startCore(); // a new core, from the file
		// init() configured the core that has just been replaced, so the settings are made again
		// on the new one.
		setAppConfig(0, QStringLiteral("configured-client"));
		request("kim", mProvider->base() + "?client_id=kept-client");
		QTRY_VERIFY_WITH_TIMEOUT(mEvents->has("finished"), 10000);
		QVERIFY2(mEvents->has("bearerAccountAdded"), qPrintable(mEvents->all().join('\n')));
		const QUrlQuery form(QString::fromUtf8(mProvider->requestsTo("/token").value(0).body));
		QCOMPARE(form.queryItemValue("client_secret", QUrl::FullyDecoded), Secret);
		verifyNothingSecretLogged({Secret, IdToken, AccessToken, RefreshToken, mBrowser.code});
	}
};

KV_TEST(OIDCModelTest)
#include "tst_OIDCModel.moc"
