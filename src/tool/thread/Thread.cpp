#include "Thread.hpp"

#include <QCoreApplication>
#include <QDebug>
#include <clocale>

#include "app/App.hpp"

Thread::Thread(QObject *parent) : QThread(parent) {
}

Thread::~Thread() {
	QObject *context = mContextObject.exchange(nullptr);
	if (!context) return;
	// A finished thread has no event loop left to run a deferred deletion.
	if (isRunning()) context->deleteLater();
	else delete context;
}

QObject *Thread::getContextObject() const {
	return mContextObject.load(std::memory_order_acquire);
}

void Thread::run() {
	qInfo().noquote() << "Thread is running";
	mContextObject.store(new QObject(), std::memory_order_release);
#ifdef Q_OS_WIN
	setlocale(LC_CTYPE, ".UTF8");
#else
	setlocale(LC_CTYPE, "C.UTF-8");
#endif
	// A positive exit code only restarts the loop; 0 or below ends the thread.
	while (exec() > 0) {
	}
}

bool Thread::isSdkThread() {
	QThread *sdkThread = App::getSdkThread();
	return sdkThread && QThread::currentThread() == sdkThread;
}

bool Thread::checkSdkThread(const QString &context) {
	if (!App::instance()) return true;
	if (isSdkThread()) return true;
	qCritical().noquote() << QStringLiteral("[Thread] Not processing in Kestrova thread from ") << context;
	return false;
}

bool Thread::checkMainThread(const QString &context) {
	QCoreApplication *app = QCoreApplication::instance();
	if (!app || app->thread() == QThread::currentThread()) return true;
	qCritical().noquote() << QStringLiteral("[Thread] Not processing in Main thread from ") << context;
	return false;
}
