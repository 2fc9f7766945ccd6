// The application around the views (context property `appHelper`): its object and settings, today and the
// time zone, the environment and the clipboard, what the simulated service and media engine offer, and the
// SDK thread's pace.
#pragma once

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>
#include <QObject>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTest>
#include <QThread>
#include <QVariant>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <kestrova/dial_plan.hh>
#include <kestrova/sim.hh>
#include <list>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "CodecDigest.hpp"
#include "RunOn.hpp"
#include "app/App.hpp"
#include "core/setting/SettingsCore.hpp"
#include "tool/FixedNow.hpp"
#include "tool/thread/Thread.hpp"

class AppTestHelper : public QObject {
	Q_OBJECT
	Q_PROPERTY(QObject *app READ getApp CONSTANT)
	Q_PROPERTY(QObject *settings READ getSettings CONSTANT)
public:
	~AppTestHelper() override {
		releaseSdkThread();
	}
	QObject *getApp() const {
		return App::instance();
	}
	QObject *getSettings() const {
		return App::instance()->getSettings().get();
	}
	// The program as it starts: the core's events wired to the application, which loads and shows its own main
	// window (the sign-in page on a first use), opens its calls window for outgoing calls and notifies incoming
	// ones. Once in a run; false when the main window did not come within 20 s.
	Q_INVOKABLE bool startProgram() const {
		App *app = App::instance();
		static const QSharedPointer<App> self(app, [](App *) {});
		static bool started = false;
		if (!started) app->setSelf(self);
		started = true;
		// The case's own main window (ViewTestCase) gives the place back to the program's.
		const auto programWindow = [app]() -> QQuickWindow * {
			if (!app->getEngine()) return nullptr;
			for (QObject *root : app->getEngine()->rootObjects())
				if (auto window = qobject_cast<QQuickWindow *>(root)) return window;
			return nullptr;
		};
		if (!QTest::qWaitFor([&] { return programWindow() != nullptr; }, 20000)) return false;
		app->setMainWindow(programWindow());
		return true;
	}
	// The window the program takes for its main one (null: none).
	Q_INVOKABLE void setAppMainWindow(QObject *window) const {
		App::instance()->setMainWindow(qobject_cast<QQuickWindow *>(window));
	}
	// The objects waiting for deletion go, then the program's own engine collects, then what its collection left
	// for deletion goes. A case that reached the program's windows calls it before its own engine collects: a
	// wrapper one engine drops of another engine's object must not be the last word on that object (Qt 6.4
	// lets the sweep of such a wrapper release the other engine's hold on the object's properties).
	Q_INVOKABLE void collectAppGarbage() const {
		QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
		if (auto *engine = App::instance() ? App::instance()->getEngine() : nullptr) engine->collectGarbage();
		QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
	}
	// What the date functions take as now (an invalid date-time gives back the clock), and the time zone of
	// local times (empty: the one the run started with).
	Q_INVOKABLE void setNow(const QDateTime &now) const {
		fixed_now::set(now);
	}

	Q_INVOKABLE void setTimeZone(const QString &zone) const {
		static const QByteArray initial = qgetenv("TZ");
		static const bool hadInitial = qEnvironmentVariableIsSet("TZ");
		if (!zone.isEmpty()) qputenv("TZ", zone.toUtf8());
		else if (hadInitial) qputenv("TZ", initial);
		else qunsetenv("TZ");
		tzset();
	}

	// The locale the date texts are written in (empty: the one the run started with).
	Q_INVOKABLE void setDefaultLocale(const QString &name) const {
		static const QLocale initial;
		QLocale::setDefault(name.isEmpty() ? initial : QLocale(name));
	}

	Q_INVOKABLE QString qtRunTimeVersion() const {
		return QString::fromLatin1(qVersion());
	}

	Q_INVOKABLE QString environment(const QString &name) const {
		return qEnvironmentVariable(name.toUtf8().constData());
	}

	// What a paste inserts from now on.
	Q_INVOKABLE QString clipboardText() const {
		return QGuiApplication::clipboard()->text();
	}

	Q_INVOKABLE void setClipboardText(const QString &text) const {
		QGuiApplication::clipboard()->setText(text);
	}

	// The dial plans the service gives from now on, in this order: maps of "country", "iso", "code" and "flag";
	// an empty list brings the built-in table back.
	Q_INVOKABLE void setDialPlans(const QVariantList &rows) const {
		std::list<std::shared_ptr<kestrova::DialPlan>> plans;
		for (const auto &value : rows) {
			const QVariantMap row = value.toMap();
			plans.push_back(std::make_shared<kestrova::DialPlan>(
			    row.value("country").toString().toStdString(), row.value("iso").toString().toStdString(),
			    row.value("code").toString().toStdString(), row.value("flag").toString().toStdString(), 10, "00"));
		}
		kestrova::sim::setDialPlans(std::move(plans));
	}

	// The video codecs the media engine offers, from the core's next look for plug-ins (each codec list build);
	// an empty list brings the built-in one back.
	Q_INVOKABLE void setVideoCodecs(const QStringList &mimeTypes) const {
		std::vector<kestrova::sim::CodecSpec> codecs;
		for (const QString &mimeType : mimeTypes)
			codecs.push_back({mimeType.toStdString(), 90000, "", "", true});
		kestrova::sim::setVideoCodecs(codecs);
	}

	// Whether the build knows the digest of the H.264 codec archive, from the codec list's next build on; at
	// start it knows none, as a build configured without KV_OPENH264_SHA256.
	Q_INVOKABLE void setCodecDigestKnown(bool known) const {
		kvtest::setCodecDigest(known ? kvtest::KnownCodecDigest : QString());
	}
	// The archive the codec table names from its next build on: its address and digest ("" for both: the
	// publisher's address, no digest known).
	Q_INVOKABLE void setCodecArchive(const QString &url, const QString &digest) const {
		kvtest::setCodecArchiveUrl(url);
		kvtest::setCodecDigest(digest);
	}
	// Uploads of the collected logs from now on start and never end.
	Q_INVOKABLE void leaveLogUploadsUnanswered(bool silent) const {
		kestrova::sim::leaveLogUploadsUnanswered(silent);
	}
	Q_INVOKABLE void refuseLogUploads(bool refuse) const {
		kestrova::sim::refuseLogUploads(refuse);
	}

	// How long a press lasts before it is a long press, as the platform says (Qt.styleHints); -1 gives back the
	// platform's own. A case that makes long presses sets it short, and gives it back in its cleanup.
	Q_INVOKABLE void setPressAndHoldInterval(int ms) const {
		QGuiApplication::styleHints()->setMousePressAndHoldInterval(ms);
	}

	// The SDK thread is busy for this long from now on: what a view asks of it is answered that much later.
	Q_INVOKABLE void holdSdkThread(int ms) const {
		Thread::postToSdk([ms] { QThread::msleep(ulong(ms)); });
	}

	// The SDK thread is busy from now on until releaseSdkThread(): what a view asks of it meanwhile is answered only
	// then, however long the case's checks take. A case that fails before its release lets go in its cleanup; at the
	// latest the SDK thread goes on after safetyMs, so that a case that forgot cannot stall the cases after it.
	Q_INVOKABLE void holdSdkThreadUntilReleased(int safetyMs = 60000) const {
		releaseSdkThread();
		auto hold = std::make_shared<SdkHold>();
		{
			std::lock_guard lock(mHoldMutex);
			mHold = hold;
		}
		Thread::postToSdk([hold, safetyMs] {
			std::unique_lock lock(hold->mutex);
			if (!hold->changed.wait_for(lock, std::chrono::milliseconds(safetyMs), [&hold] { return hold->released; }))
				hold->lapsed = true;
		});
	}
	// Lets the held SDK thread go on. False when there was no hold, or when its safety time ran out first (the
	// checks made under it were then not all made with the SDK thread held).
	Q_INVOKABLE bool releaseSdkThread() const {
		std::shared_ptr<SdkHold> hold;
		{
			std::lock_guard lock(mHoldMutex);
			hold = std::exchange(mHold, nullptr);
		}
		if (!hold) return false;
		std::lock_guard lock(hold->mutex);
		hold->released = true;
		hold->changed.notify_all();
		return !hold->lapsed;
	}

	// Returns once the SDK thread has run everything asked of it before.
	Q_INVOKABLE void waitForSdkThread() const {
		kvtest::runOn(App::getSdkThread()->getContextObject(), [] {});
	}
	// Also takes, on this thread, what the SDK thread sent back while it ran them (an answer posted there comes
	// before this call's own marker): waitForSdkThread alone leaves those answers queued here. What the answers
	// ask of the SDK thread in turn takes one call more. False when the SDK thread gave no sign within 30 s.
	Q_INVOKABLE bool waitForSdkAnswers() const {
		auto back = std::make_shared<bool>(false);
		if (!Thread::postToSdk([back] { Thread::postToUi([back] { *back = true; }); })) return false;
		return QTest::qWaitFor([&back] { return *back; }, 30000);
	}

private:
	struct SdkHold {
		std::mutex mutex;
		std::condition_variable changed;
		bool released = false;
		bool lapsed = false;
	};
	mutable std::mutex mHoldMutex;
	mutable std::shared_ptr<SdkHold> mHold;
};
