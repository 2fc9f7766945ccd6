#include "Notifier.hpp"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>
#include <cstdlib>

#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(Notifier)

const QHash<int, Notifier::Notification> Notifier::Notifications = [] {
	QHash<int, Notification> table;
	table.reserve(2);
	table.insert(ReceivedMessage, {QStringLiteral("NotificationReceivedMessage.qml"), 10, 0});
	table.insert(ReceivedCall, {QStringLiteral("NotificationReceivedCall.qml"), 30, 1});
	return table;
}();

const QString Notifier::NotificationsFolder = QStringLiteral("qrc:/qt/qml/Kestrova/view/Control/Popup/Notification/");

static QUrl viewUrl(int type) {
	return QUrl(Notifier::NotificationsFolder + Notifier::Notifications.value(type).filename);
}

Notifier::Notifier(QQmlEngine *engine) : QObject(engine), mEngine(engine) {
	Thread::checkMainThread(getClassName());
	// Each view is compiled at its first notification: the start of the program needs none of them.
	mComponents.resize(Notifications.size());
	// A screen that goes takes its windows with it; the others stay where they are.
	connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this](QScreen *screen) {
		const auto stack = mStacks.value(screen->name());
		for (const auto &window : stack)
			if (window) deleteNotification(QVariant::fromValue(static_cast<QObject *>(window.data())));
	});
}

Notifier::~Notifier() {
	Thread::checkMainThread(QStringLiteral("~Notifier"));
	qDeleteAll(mComponents);
	mComponents.clear();
}

bool Notifier::showNotification(int type, const QVariantMap &data) {
	return createWindows(type, data) >= 0;
}

int Notifier::getInstanceCount() const {
	return mInstanceCount;
}

QList<QQuickWindow *> Notifier::getWindows() const {
	QList<QQuickWindow *> windows;
	for (const auto &stack : mStacks)
		for (const auto &window : stack)
			if (window) windows << window.data();
	return windows;
}

int Notifier::createWindows(int type, const QVariantMap &data) {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	std::lock_guard locker(mMutex);
	if (mInstanceCount >= MaxNotifications) {
		qWarning().noquote() << log().arg(QStringLiteral("Unable to create another notification."));
		return -1;
	}
	int made = 0;
	// Every window counts: on N screens a notification takes N of the places, and may pass the limit.
	for (QScreen *screen : QGuiApplication::screens())
		if (createWindow(type, screen, data)) ++made;
	return made;
}

QQmlComponent *Notifier::component(int type) {
	if (type < 0 || type >= mComponents.size() || !mEngine) return nullptr;
	QQmlComponent *&component = mComponents[type];
	if (component) return component;
	component = new QQmlComponent(mEngine, viewUrl(type));
	// The views are the program's own: one that does not compile is a broken build.
	if (component->isError()) {
		qWarning().noquote() << log().arg(QStringLiteral("Errors found in `Notification` component %1:").arg(type))
		                     << component->errors();
		std::abort();
	}
	return component;
}

QQuickWindow *Notifier::createWindow(int type, QScreen *screen, const QVariantMap &data) {
	QQmlComponent *component = this->component(type);
	if (!component) return nullptr;
	qDebug().noquote() << log().arg(QStringLiteral("Engine loading notification"));
	// Hidden until placed: a window shown first would flash where the window system puts it.
	QObject *object = component->createWithInitialProperties(
	    {{QStringLiteral("notificationData"), data}, {QStringLiteral("visible"), false}}, mEngine->rootContext());
	auto window = qobject_cast<QQuickWindow *>(object);
	if (!window) {
		qCritical().noquote() << QStringLiteral("[App] Notifier.qml couldn't be load.") << component->errors();
		delete object;
		return nullptr;
	}
	QQmlEngine::setObjectOwnership(window, QQmlEngine::CppOwnership);
	// The engine's child: it goes before the engine does (App::deleteEngine), as the program's other windows.
	static_cast<QObject *>(window)->setParent(mEngine);
	window->setScreen(screen);
	++mInstanceCount;
	const QString name = screen->name();
	mScreenOf.insert(window, name);
	mStacks[name].append(window);

	connect(window, &QObject::destroyed, this, [this](QObject *gone) { forget(gone); });
	window->installEventFilter(this); // closing it removes it
	// The stack follows the windows' sizes and the screen's free area.
	connect(window, &QWindow::heightChanged, this, [this, name]() { restack(name); });
	connect(window, &QWindow::widthChanged, this, [this, name]() { restack(name); });
	connect(screen, &QScreen::availableGeometryChanged, window, [this, name]() { restack(name); });
	createTimer(this, window, Notifications.value(type).getTimeout() * 1000);
	restack(name);
	window->setVisible(true);
	qInfo().noquote() << log().arg(QStringLiteral("Create notification:")) << window;
	return window;
}

bool Notifier::eventFilter(QObject *watched, QEvent *event) {
	if (event->type() == QEvent::Close && mScreenOf.contains(watched)) {
		qDebug().noquote() << log().arg(QStringLiteral("closing notification"));
		deleteNotification(QVariant::fromValue(watched));
	}
	return QObject::eventFilter(watched, event);
}

void Notifier::createTimer(QObject *notifier, QObject *notification, int msec) {
	auto timer = new QTimer(notification);
	timer->setInterval(msec);
	timer->setSingleShot(true);
	notification->setProperty("__timer", QVariant::fromValue(timer));
	if (auto owner = qobject_cast<Notifier *>(notifier))
		QObject::connect(timer, &QTimer::timeout, owner, [owner, notification]() {
			owner->deleteNotificationOnTimeout(QVariant::fromValue(notification));
		});
	QObject::connect(notification, SIGNAL(deleteNotification(QVariant)), notifier, SLOT(deleteNotification(QVariant)));
	timer->start();
}

void Notifier::deleteNotificationOnTimeout(QVariant notification) {
	deleteNotification(notification);
}

void Notifier::deleteNotification(QVariant notification) {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	QObject *window = notification.value<QObject *>();
	{
		std::lock_guard locker(mMutex);
		if (!window || window->property("__valid").isValid() || !mScreenOf.contains(window)) return;
		window->setProperty("__valid", true);
		if (auto timer = window->property("__timer").value<QTimer *>()) timer->stop();
	}
	forget(window);
	qInfo().noquote() << log().arg(QStringLiteral("Delete notification:")) << window << mInstanceCount;
	window->deleteLater();
}

bool Notifier::forget(QObject *window) {
	QString name;
	{
		std::lock_guard locker(mMutex);
		auto found = mScreenOf.find(window);
		if (found == mScreenOf.end()) return false;
		name = found.value();
		mScreenOf.erase(found);
		--mInstanceCount;
		auto &stack = mStacks[name];
		stack.removeIf([window](const QPointer<QQuickWindow> &w) { return !w || w.data() == window; });
		if (stack.isEmpty()) mStacks.remove(name);
	}
	// The windows above the one that went move down to close the gap.
	restack(name);
	return true;
}

void Notifier::restack(const QString &screenName) {
	QScreen *screen = nullptr;
	for (QScreen *candidate : QGuiApplication::screens())
		if (candidate->name() == screenName) screen = candidate;
	const auto stack = mStacks.value(screenName);
	if (!screen || stack.isEmpty()) return;
	const QRect area = screen->availableGeometry();
	int offset = 0;
	for (const auto &window : stack) {
		if (!window || window->property("__valid").isValid()) continue;
		const int w = window->width(), h = window->height();
		// At the right and bottom edges, above the windows below; never past the area's left or top edge.
		window->setX(std::max(area.x(), area.x() + area.width() - w));
		window->setY(std::max(area.y(), area.y() + area.height() - offset - h));
		offset += h;
	}
}
