// What the views fetch or open outside the program (context property `webHelper`): a loopback web server
// that counts who connects (and plays the codec publisher), and the addresses handed to the desktop's handler.
#pragma once

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QVariantMap>
#include <bzlib.h>
#include <QDesktopServices>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>
#include <memory>

class WebTestHelper : public QObject {
	Q_OBJECT
public:
	// A web server on the loopback interface that counts the connections it gets and answers each with 404, or
	// with a picture of one pixel for a path under "/quiet/": where a view must load nothing from outside, the
	// count stays 0. Returns its port (0: none).
	Q_INVOKABLE int startHttpListener() {
		if (!mHttp) {
			mHttp = std::make_unique<QTcpServer>();
			QObject::connect(mHttp.get(), &QTcpServer::newConnection, mHttp.get(), [this] {
				while (auto socket = mHttp->nextPendingConnection()) {
					++mHttpConnections;
					QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
						// "GET /path HTTP/1.1": the path asked.
						const QList<QByteArray> request = socket->readAll().split(' ');
						const QByteArray path = request.size() > 1 ? request.at(1) : QByteArray();
						if (!path.isEmpty()) mHttpPaths << QString::fromLatin1(path);
						// A picture under /quiet/ (a reference that loads without a warning), else nothing. A
						// picture is cached: a test that counts fetches of the same address asks for nothing.
						if (path == CodecPath && !mCodecArchive.isEmpty()) {
							socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/x-bzip2\r\nContent-Length: " +
							              QByteArray::number(mCodecArchive.size()) + "\r\nConnection: close\r\n\r\n" +
							              mCodecArchive);
						} else if (path.startsWith("/quiet/")) {
							QByteArray png;
							QBuffer buffer(&png);
							buffer.open(QIODevice::WriteOnly);
							QImage(1, 1, QImage::Format_RGB32).save(&buffer, "PNG");
							socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
							              QByteArray::number(png.size()) + "\r\nConnection: close\r\n\r\n" + png);
						} else {
							socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
						}
						socket->disconnectFromHost();
					});
					QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
				}
			});
			if (!mHttp->listen(QHostAddress::LocalHost)) return 0;
		}
		mHttpConnections = 0;
		mHttpPaths.clear();
		return mHttp->serverPort();
	}

	// The codec publisher: the server gives a bzip2 archive of the tests' codec library. Its address and the
	// archive's SHA-256, as the codec table names them ({} when the server could not start).
	Q_INVOKABLE QVariantMap startCodecPublisher() {
		const int port = startHttpListener();
		QFile library(QStringLiteral(KV_FAKE_CODEC));
		if (port == 0 || !library.open(QIODevice::ReadOnly)) return {};
		const QByteArray data = library.readAll();
		QByteArray out(data.size() + data.size() / 100 + 700, Qt::Uninitialized);
		unsigned int length = unsigned(out.size());
		if (BZ2_bzBuffToBuffCompress(out.data(), &length, const_cast<char *>(data.constData()), unsigned(data.size()), 9,
		                             0, 0) != BZ_OK)
			return {};
		out.truncate(int(length));
		mCodecArchive = out;
		return {{"url", QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(QString::fromLatin1(CodecPath))},
		        {"digest", QString::fromLatin1(QCryptographicHash::hash(out, QCryptographicHash::Sha256).toHex())}};
	}

	Q_INVOKABLE int httpConnectionCount() const {
		return mHttpConnections;
	}

	// The paths asked of it, in the order their requests arrived.
	Q_INVOKABLE QStringList httpPaths() const {
		return mHttpPaths;
	}

	// From now on every address the views open with the desktop's handler is recorded instead of opened, for the
	// schemes that a link may carry (web, mail, files, scripts).
	Q_INVOKABLE void recordOpenedUrls() {
		mOpenedUrls.clear();
		mOpenedEncoded.clear();
		for (const char *scheme : {"http", "https", "mailto", "file", "javascript"})
			QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "recordUrl");
	}

	Q_INVOKABLE QStringList openedUrls() const {
		return mOpenedUrls;
	}
	// An opened address as sent, every part encoded.
	Q_INVOKABLE QString openedUrlEncoded(int index) const {
		return mOpenedEncoded.value(index);
	}
	// A mail link's parts, decoded: "to", and each field of its query.
	Q_INVOKABLE QVariantMap openedUrlParts(int index) const {
		const QUrl url(mOpenedEncoded.value(index), QUrl::StrictMode);
		QVariantMap parts{{"to", url.path(QUrl::FullyDecoded)}};
		for (const auto &item : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
			parts.insert(item.first, item.second);
		return parts;
	}
	// From now on the desktop refuses mail links, as without a mail program (Qt warns that it found no handler).
	Q_INVOKABLE void refuseOpenedUrls() {
		QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "noSuchHandler");
	}

public slots:
	void recordUrl(const QUrl &url) {
		mOpenedUrls << url.toString();
		mOpenedEncoded << url.toString(QUrl::FullyEncoded);
	}

private:
	static constexpr const char *CodecPath = "/codec/libopenh264.so.bz2";
	QByteArray mCodecArchive;
	QStringList mOpenedUrls;
	QStringList mOpenedEncoded;
	std::unique_ptr<QTcpServer> mHttp;
	int mHttpConnections = 0;
	QStringList mHttpPaths;
};
