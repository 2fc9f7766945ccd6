// Windows, popups, the desktop (clipboard, cursor, mail, provisioning) and the style read from C++.
#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QJSEngine>
#include <QMetaObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickWindow>
#include <QThread>
#include <QUrl>

#include "Utils.hpp"
#include "app/App.hpp"
#include "core/call/CallGui.hpp"
#include "thread/Thread.hpp"
#include "ui/WindowGeometry.hpp"

QQuickWindow *Utils::getMainWindow() {
	App *app = App::instance();
	return app ? app->getMainWindow() : nullptr;
}

QQuickWindow *Utils::getLastActiveWindow() {
	App *app = App::instance();
	return app ? app->getLastActiveWindow() : nullptr;
}

void Utils::setLastActiveWindow(QQuickWindow *data) {
	if (App *app = App::instance()) app->setLastActiveWindow(data);
}

QQuickWindow *Utils::getOrCreateCallsWindow(CallGui *callGui) {
	App *app = App::instance();
	if (!app) return nullptr;
	return app->getOrCreateCallsWindow(callGui ? QVariant::fromValue(callGui) : QVariant());
}

void Utils::setWindowCall(QObject *window, CallGui *call) {
	if (!window || !call || !call->getSharedCore()) return;
	auto current = window->property("call").value<CallGui *>();
	if (current && current->parent() == window && current->getSharedCore() == call->getSharedCore()) return;
	auto own = new CallGui(call->getSharedCore());
	own->setParent(window);
	const auto before = window->findChildren<CallGui *>(Qt::FindDirectChildrenOnly);
	window->setProperty("call", QVariant::fromValue(own));
	// The window's old handles go back to the script engine: they live while a script holds them.
	for (auto *old : before)
		if (old != own) Thread::giveBackToViews(old);
}

void Utils::openCallsWindow(CallGui *call) {
	if (!call) return;
	QQuickWindow *window = getOrCreateCallsWindow(call);
	if (!window) return;
	WindowGeometry::show(window);
	window->raise();
}

void Utils::smartShowWindow(QQuickWindow *window) {
	if (!window) return;
	qInfo() << "[Utils] : show window" << window;
	WindowGeometry::show(window);
	setLastActiveWindow(window);
	qInfo() << "[Utils] : raise window" << window;
	window->raise();
	qInfo() << "[Utils] : request activate";
	window->requestActivate();
}

void Utils::placeWindowFrame(QQuickWindow *window, int x, int y) {
	if (window) window->setFramePosition(QPoint(x, y));
}

void Utils::closeCallsWindow() {
	if (App *app = App::instance()) app->closeCallsWindow();
}

void Utils::showInformationPopup(const QString &title, const QString &description, bool isSuccess, QQuickWindow *window) {
	App *app = App::instance();
	if (!app) return;
	// The application invokes the window's function by name; without a window the text goes to the log.
	if (QThread::currentThread() == app->thread()) {
		app->showInformationPopup(title, description, isSuccess, window);
		return;
	}
	// The window pointers belong to the UI thread: they are read there.
	QPointer<QQuickWindow> given(window);
	const bool hasWindow = window != nullptr;
	Thread::postToUi([title, description, isSuccess, given, hasWindow]() {
		App *app = App::instance();
		if (!app || (hasWindow && !given)) return;
		app->showInformationPopup(title, description, isSuccess, given);
	});
}

bool Utils::copyToClipboard(const QString &text) {
	QClipboard *clipboard = QGuiApplication::clipboard();
	clipboard->clear();
	clipboard->setText(text);
	const QString copied = clipboard->text();
	if (copied.isEmpty()) qDebug() << "[Utils] Clipboard is empty!";
	return !copied.isEmpty();
}

QString Utils::getClipboardText() {
	return QGuiApplication::clipboard()->text();
}

QUrl Utils::createMailLink(const QString &subject, const QString &body, const QString &receiver) {
	// Every value is percent-encoded: no text of a contact can add a field or end the link early.
	auto encoded = [](const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
	return QUrl(QStringLiteral("mailto:?to=%1&subject=%2&body=%3")
	                .arg(encoded(receiver), encoded(subject), encoded(body)),
	            QUrl::TolerantMode);
}

void Utils::shareByEmail(const QString &subject, const QString &body, const QString &attachment, const QString &receiver) {
	Q_UNUSED(attachment) // a mail link cannot carry a file
	QDesktopServices::openUrl(createMailLink(subject, body, receiver));
}

// A link the user gives for remote provisioning: a web address with a host, or a local file. Anything else would
// reach the provisioning (and its restart) as a path or an unknown scheme.
static bool isProvisioningLink(const QString &link) {
	const QUrl url(link.trimmed(), QUrl::StrictMode);
	if (!url.isValid()) return false;
	const QString scheme = url.scheme().toLower();
	if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return !url.host().isEmpty();
	return scheme == QLatin1String("file") && !url.path().isEmpty();
}

void Utils::useFetchConfig(const QString &configUrl) {
	App *app = App::instance();
	if (!app) return;
	// An empty link goes on: the provisioning itself says that there is nothing to fetch.
	if (!configUrl.isEmpty() && !isProvisioningLink(configUrl)) {
		// The link may carry a token: not logged.
		qWarning().noquote() << logTemplate().arg(QStringLiteral("Remote provisioning link refused: not http(s) or file"));
		showInformationPopup(QCoreApplication::translate("Utils", "info_popup_error_title"),
		                     QCoreApplication::translate("Utils", "remote_provisioning_link_refused_message"), false);
		return;
	}
	// Handled as a command from another instance; its handler reads UTF-8.
	emit app->receivedMessage(0, (QStringLiteral("fetch-config=") + configUrl).toUtf8());
}

void Utils::setGlobalCursor(Qt::CursorShape cursor) {
	if (const QCursor *current = QGuiApplication::overrideCursor(); current && current->shape() == cursor) return;
	QGuiApplication::setOverrideCursor(QCursor(cursor));
}

void Utils::restoreGlobalCursor() {
	if (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

// The engine's own instances of the style singletons, the very objects the views read: a second instance would
// compute everything again and report the screen ratio twice. Singletons of QML files are reached through an import
// only: one small reader per engine, compiled once and kept as the engine's child, holds both.
QObject *Utils::styleSingleton(QQmlEngine *engine, const char *name) {
	if (!engine) return nullptr;
	static const QString readerName = QStringLiteral("kvStyleSingletons");
	// Nearly always the engine of the last call.
	static QPointer<QObject> last;
	QObject *reader = last && last->parent() == engine
	                      ? last.data()
	                      : engine->findChild<QObject *>(readerName, Qt::FindDirectChildrenOnly);
	if (!reader) {
		QQmlComponent component(engine);
		component.setData(QByteArrayLiteral("import QtQml\nimport Kestrova\nQtObject {\n"
		                                    "  readonly property QtObject defaultStyle: DefaultStyle\n"
		                                    "  readonly property QtObject appIcons: AppIcons\n}\n"),
		                  QUrl());
		reader = component.create();
		if (!reader) {
			qWarning().noquote() << Utils::logTemplate().arg(
			    QStringLiteral("Style objects could not be reached: %1").arg(component.errorString()));
			return nullptr;
		}
		QJSEngine::setObjectOwnership(reader, QJSEngine::CppOwnership);
		reader->setObjectName(readerName);
		reader->setParent(engine);
	}
	last = reader;
	return reader->property(name).value<QObject *>();
}

static QObject *appStyleSingleton(const char *name) {
	App *app = App::instance();
	return Utils::styleSingleton(app ? app->getEngine() : nullptr, name);
}

QUrl Utils::getIconPath(const QString &name) {
	QObject *object = appStyleSingleton("appIcons");
	if (!object || name.isEmpty()) return QUrl();
	return QQmlProperty::read(object, name).toUrl();
}

QColor Utils::getDefaultStyleColor(const QString &colorName) {
	Thread::checkMainThread(logTemplate().arg(QString::fromUtf8(Q_FUNC_INFO)));
	QObject *object = appStyleSingleton("defaultStyle");
	if (!object || colorName.isEmpty()) return QColor();
	const QVariant value = QQmlProperty::read(object, colorName);
	if (value.metaType().id() == QMetaType::QColor) return value.value<QColor>();
	if (value.metaType().id() == QMetaType::QString) return QColor::fromString(value.toString());
	return QColor();
}

QColor Utils::getPresenceColor(KestrovaEnums::Presence presence) {
	Thread::checkMainThread(logTemplate().arg(QString::fromUtf8(Q_FUNC_INFO)));
	using KestrovaEnums::Presence;
	switch (presence) {
		case Presence::Undefined:
			return getDefaultStyleColor(QStringLiteral("transparent"));
		case Presence::Online:
			return getDefaultStyleColor(QStringLiteral("success_500_main"));
		case Presence::Busy:
		case Presence::DoNotDisturb:
			return getDefaultStyleColor(QStringLiteral("danger_500_main"));
		case Presence::Offline:
			return getDefaultStyleColor(QStringLiteral("main2_600"));
		case Presence::Away:
			return getDefaultStyleColor(QStringLiteral("warning_500_main"));
	}
	return QColor(0, 0, 0, 0);
}

QUrl Utils::getPresenceIcon(KestrovaEnums::Presence presence) {
	Thread::checkMainThread(logTemplate().arg(QString::fromUtf8(Q_FUNC_INFO)));
	using KestrovaEnums::Presence;
	switch (presence) {
		case Presence::Online:
			return getIconPath(QStringLiteral("presenceOnline"));
		case Presence::Busy:
			return getIconPath(QStringLiteral("presenceBusy"));
		case Presence::DoNotDisturb:
			return getIconPath(QStringLiteral("presenceDoNotDisturb"));
		case Presence::Offline:
			return getIconPath(QStringLiteral("presenceOffline"));
		case Presence::Away:
			return getIconPath(QStringLiteral("presenceAway"));
		case Presence::Undefined:
			break;
	}
	return QUrl();
}

QString Utils::getPresenceStatus(KestrovaEnums::Presence presence) {
	Thread::checkMainThread(logTemplate().arg(QString::fromUtf8(Q_FUNC_INFO)));
	using KestrovaEnums::Presence;
	switch (presence) {
		case Presence::Online:
			return QCoreApplication::translate("Utils", "contact_presence_status_available");
		case Presence::Busy:
			return QCoreApplication::translate("Utils", "contact_presence_status_busy");
		case Presence::DoNotDisturb:
			return QCoreApplication::translate("Utils", "contact_presence_status_do_not_disturb");
		case Presence::Offline:
			return QCoreApplication::translate("Utils", "contact_presence_status_offline");
		case Presence::Away:
			return QCoreApplication::translate("Utils", "contact_presence_status_away");
		case Presence::Undefined:
			break;
	}
	return QString();
}

QUrl Utils::getRegistrationStateIcon(KestrovaEnums::RegistrationState state) {
	Thread::checkMainThread(logTemplate().arg(QString::fromUtf8(Q_FUNC_INFO)));
	using KestrovaEnums::RegistrationState;
	switch (state) {
		case RegistrationState::None:
		case RegistrationState::Cleared:
			return getIconPath(QStringLiteral("registrationDeactivated"));
		case RegistrationState::Progress:
		case RegistrationState::Refreshing:
			return getIconPath(QStringLiteral("registrationProgress"));
		case RegistrationState::Failed:
			return getIconPath(QStringLiteral("registrationError"));
		case RegistrationState::Ok:
			break;
	}
	return QUrl();
}
