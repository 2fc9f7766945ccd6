#pragma once

// A private X server (Xvfb) on a free display, and the test client that puts windows on it.
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace kvtest {

class XServer {
public:
	~XServer() {
		stop();
	}
	static bool available() {
		return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty();
	}
	// Xvfb picks a free display itself and tells its number. It does not reset when its last client goes: a
	// server in its reset refuses the clients that connect meanwhile, such as the next case's first.
	bool start() {
		mProcess.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
		                                        QStringLiteral("-screen"), QStringLiteral("0"),
		                                        QStringLiteral("640x480x24"), QStringLiteral("-nolisten"),
		                                        QStringLiteral("tcp"), QStringLiteral("-noreset")});
		if (!mProcess.waitForStarted(10000)) return false;
		while (!mProcess.canReadLine())
			if (!mProcess.waitForReadyRead(10000)) return false;
		bool ok = false;
		const int number = mProcess.readLine().trimmed().toInt(&ok);
		if (!ok) return false;
		mDisplay = QStringLiteral(":%1").arg(number);
		return true;
	}
	void stop() {
		if (mProcess.state() == QProcess::NotRunning) return;
		mProcess.terminate();
		if (!mProcess.waitForFinished(5000)) mProcess.kill(), mProcess.waitForFinished(5000);
	}
	QString display() const {
		return mDisplay;
	}

private:
	QProcess mProcess;
	QString mDisplay;
};

// Runs the test client (tests/platform/desktop/WindowClient.c): "Kestrova test window one" (red, with icons),
// "Kestrova test window two" (blue), an unmapped window with a title, a mapped one without, and one whose title
// is 2000 characters long.
class WindowClient {
public:
	~WindowClient() {
		stop();
	}
	bool start(const QString &display) {
		auto environment = QProcessEnvironment::systemEnvironment();
		environment.insert(QStringLiteral("DISPLAY"), display);
		mProcess.setProcessEnvironment(environment);
		mProcess.start(QStringLiteral(KV_WINDOW_CLIENT), {});
		if (!mProcess.waitForStarted(10000)) return false;
		while (!mProcess.canReadLine())
			if (!mProcess.waitForReadyRead(10000)) return false;
		const QStringList words = QString::fromLatin1(mProcess.readLine()).split(' ', Qt::SkipEmptyParts);
		if (words.size() != 3 || words[0] != QLatin1String("ready")) return false;
		first = words[1].toULongLong();
		second = words[2].toULongLong();
		return true;
	}
	void stop() {
		if (mProcess.state() == QProcess::NotRunning) return;
		mProcess.closeWriteChannel();
		if (!mProcess.waitForFinished(5000)) mProcess.kill(), mProcess.waitForFinished(5000);
	}
	quint64 first = 0, second = 0;

private:
	QProcess mProcess;
};

} // namespace kvtest
