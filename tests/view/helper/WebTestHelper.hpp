// What the views fetch or open outside the program (context property `webHelper`): a loopback web server
// that counts who connects, and the addresses handed to the desktop's handler.
#pragma once

#include <QBuffer>
#include <QDesktopServices>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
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
						if (path.startsWith("/quiet/")) {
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
		for (const char *scheme : {"http", "https", "mailto", "file", "javascript"})
			QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "recordUrl");
	}

	Q_INVOKABLE QStringList openedUrls() const {
		return mOpenedUrls;
	}

public slots:
	void recordUrl(const QUrl &url) {
		mOpenedUrls << url.toString();
	}

private:
	QStringList mOpenedUrls;
	std::unique_ptr<QTcpServer> mHttp;
	int mHttpConnections = 0;
	QStringList mHttpPaths;
};
