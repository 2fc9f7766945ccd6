#include "Thread.hpp"

#include <QCoreApplication>
#include <QDebug>
#include <QJSEngine>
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

bool Thread::waitForContextObject(QDeadlineTimer deadline) {
	std::unique_lock<std::mutex> lock(mReadyMutex);
	auto ready = [this] { return getContextObject() != nullptr; };
	if (deadline.isForever()) {
		mReady.wait(lock, ready);
		return true;
	}
	return mReady.wait_for(lock, std::chrono::milliseconds(deadline.remainingTime()), ready);
}

void Thread::run() {
	qInfo().noquote() << "Thread is running";
	{
		std::lock_guard<std::mutex> lock(mReadyMutex);
		mContextObject.store(new QObject(), std::memory_order_release);
	}
	mReady.notify_all();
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

QThread *Thread::uiThread() {
	QCoreApplication *app = QCoreApplication::instance();
	return app ? app->thread() : nullptr;
}

void Thread::moveToUiThread(QObject *object) {
	QThread *ui = uiThread();
	if (object && ui && object->thread() != ui) object->moveToThread(ui);
}

void Thread::handToViews(QObject *gui) {
	QJSEngine::setObjectOwnership(gui, QJSEngine::JavaScriptOwnership);
	moveToUiThread(gui);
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
