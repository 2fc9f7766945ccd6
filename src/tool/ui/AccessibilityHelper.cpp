/*
 * Passes a message to screen readers by writing it into a hidden item of the target window. The
 * window and a QML engine are derived from the context object, then the item is found or created
 * under the window's content item and its properties are set. The item stays there, so later
 * messages for the same window reuse it. Without a window, or without an item and the means to
 * create one, the message is dropped.
 */
#include "AccessibilityHelper.hpp"

#include <QAccessible>
#include <QDebug>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include "app/App.hpp"
#include "tool/Utils.hpp"

DEFINE_ABSTRACT_OBJECT(AccessibilityHelper)

// The hidden item that speaks for the window: its accessible name is the last announcement.
static const QByteArray AnnouncerSource = R"(import QtQuick
Item {
	property string text
	property bool assertive: false
	width: 1
	height: 1
	opacity: 0
	Accessible.role: assertive ? Accessible.AlertMessage : Accessible.StatusBar
	Accessible.name: text
	Accessible.ignored: text.length === 0
}
)";

// The engine matters only for the first message in a window: an item that already exists is
// returned even when the engine is null.
static QQuickItem *announcerOf(QQuickItem *root, QQmlEngine *engine) {
	if (auto existing = root->findChild<QQuickItem *>(QLatin1String(AccessibilityHelper::AnnouncerName),
	                                                  Qt::FindDirectChildrenOnly))
		return existing;
	if (!engine) return nullptr;
	QQmlComponent component(engine);
	component.setData(AnnouncerSource, QUrl(QStringLiteral("qrc:/kestrova/AccessibilityAnnouncer.qml")));
	auto item = qobject_cast<QQuickItem *>(component.create());
	if (!item) {
		qWarning() << "[AccessibilityHelper] announcer could not be created:" << component.errorString();
		return nullptr;
	}
	QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
	item->setObjectName(QLatin1String(AccessibilityHelper::AnnouncerName));
	// The object parent lets findChild find the item next time and deletes it with the window's
	// content; the visual parent puts it into the window's scene.
	item->setParent(root);
	item->setParentItem(root);
	return item;
}

void AccessibilityHelper::announceMessage(const QString &message, QObject *context, bool assertive) {
	QObject *target = context ? context : Utils::getMainWindow();
	if (!target) return;
	QQuickWindow *window = qobject_cast<QQuickWindow *>(target);
	if (!window)
		if (auto item = qobject_cast<QQuickItem *>(target)) window = item->window();
	if (!window || !window->contentItem()) return;
	// The context's own engine comes first, then the window's, then the application's, since
	// objects made in C++ may belong to no QML context.
	QQmlEngine *engine = qmlEngine(target);
	if (!engine) engine = qmlEngine(window);
	if (!engine)
		if (App *app = App::instance()) engine = app->getEngine();
	QQuickItem *announcer = announcerOf(window->contentItem(), engine);
	if (!announcer) return;
	// Set before the text, so that the role is already right when the name changes.
	announcer->setProperty("assertive", assertive);
	// The same text twice is still two announcements.
	announcer->setProperty("text", QString());
	announcer->setProperty("text", message);
	if (assertive) {
		QAccessibleEvent alert(announcer, QAccessible::Alert);
		QAccessible::updateAccessibility(&alert);
	}
}
