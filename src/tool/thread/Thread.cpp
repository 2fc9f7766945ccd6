#include "Thread.hpp"

#include <QCoreApplication>
#include <QDebug>
#include <QJSEngine>
#include <QQmlApplicationEngine>
#include <clocale>
#ifndef Q_OS_WIN
#include <locale.h>
#endif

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

namespace {
// UTF-8 character types for the calling thread only. setlocale changes the whole process while the other threads
// (UI, fonts, logging) use the locale, which the C library does not allow: it may crash them.
class ThreadUtf8Locale {
public:
	ThreadUtf8Locale() {
#ifdef Q_OS_WIN
		_configthreadlocale(_ENABLE_PER_THREAD_LOCALE);
		setlocale(LC_CTYPE, ".UTF8");
#else
		// The other categories stay the process's.
		const locale_t base = duplocale(LC_GLOBAL_LOCALE);
		if (base != locale_t(nullptr)) mLocale = newlocale(LC_CTYPE_MASK, "C.UTF-8", base);
		if (mLocale == locale_t(nullptr)) {
			if (base != locale_t(nullptr)) freelocale(base);
			qWarning().noquote() << "[Thread] No C.UTF-8 locale: the thread keeps the process's character types";
			return;
		}
		uselocale(mLocale);
#endif
	}
	~ThreadUtf8Locale() {
#ifndef Q_OS_WIN
		if (mLocale == locale_t(nullptr)) return;
		uselocale(LC_GLOBAL_LOCALE);
		freelocale(mLocale);
#endif
	}
	Q_DISABLE_COPY_MOVE(ThreadUtf8Locale)

private:
#ifndef Q_OS_WIN
	locale_t mLocale = locale_t(nullptr);
#endif
};
} // namespace

void Thread::run() {
	qInfo().noquote() << "Thread is running";
	{
		std::lock_guard<std::mutex> lock(mReadyMutex);
		mContextObject.store(new QObject(), std::memory_order_release);
	}
	mReady.notify_all();
	const ThreadUtf8Locale utf8;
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

QObject *Thread::sdkContext() {
	Thread *thread = App::getSdkThread();
	return thread ? thread->getContextObject() : nullptr;
}

QObject *Thread::uiContext() {
	return QCoreApplication::instance();
}

void Thread::moveToUiThread(QObject *object) {
	QThread *ui = uiThread();
	if (object && ui && object->thread() != ui) object->moveToThread(ui);
}

void Thread::handToViews(QObject *gui) {
	QJSEngine::setObjectOwnership(gui, QJSEngine::JavaScriptOwnership);
	moveToUiThread(gui);
}

void Thread::giveBackToViews(QObject *gui) {
	if (!gui) return;
	gui->setParent(nullptr);
	// The collector frees only what the engine has seen: a handle no script ever read is shown to it first, and
	// goes once nothing holds it. Without an engine nothing can hold it.
	auto app = App::instance();
	auto engine = app ? app->getEngine() : nullptr;
	if (engine && engine->thread() == gui->thread()) engine->newQObject(gui);
	else gui->deleteLater();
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
