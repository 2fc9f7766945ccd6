#pragma once

#include <QDebug>
#include <QJSValue>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSharedPointer>
#include <QTest>
#include <kestrova/kestrova.hh>

#include "RunOn.hpp"
#include "app/App.hpp"
#include "core/account/AccountList.hpp"
#include "core/call/CallList.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/thread/Thread.hpp"

namespace kvtest {

// Starts this process's application object as main does (core, bridge) and waits for the main window and
// the lists. The returned pointer does not own the object: keep it for as long as the bridge is needed. Null
// when the window or a list did not come: QVERIFY it, so that no test runs on a half-started program.
[[nodiscard]] inline QSharedPointer<App> startApplication() {
	App *app = App::instance();
	app->initCore();
	QSharedPointer<App> self(app, [](App *) {});
	app->setSelf(self);
	if (!QTest::qWaitFor([app] { return app->getMainWindow() && app->getAccountList() && app->getCallList(); },
	                     10000)) {
		qWarning().noquote() << "[Test] The application did not start: main window" << bool(app->getMainWindow())
		                     << "account list" << bool(app->getAccountList()) << "call list"
		                     << bool(app->getCallList());
		return nullptr;
	}
	return self;
}

inline std::shared_ptr<kestrova::Core> sdkCore() {
	return runOn(App::getSdkThread()->getContextObject(), [] { return CoreModel::instance()->getCore(); });
}

template <class F>
auto onSdkThread(F f) -> decltype(f()) {
	return runOn(App::getSdkThread()->getContextObject(), std::move(f));
}

// Calls a function of the window's view by name; its return value, if any.
inline QVariant callView(QObject *window, const char *function, const QVariantList &arguments = {}) {
	QVariant result;
	QList<QVariant> kept = arguments;
	QGenericArgument args[3];
	for (int i = 0; i < kept.size() && i < 3; ++i)
		args[i] = Q_ARG(QVariant, kept[i]);
	QMetaObject::invokeMethod(window, function, Q_RETURN_ARG(QVariant, result), args[0], args[1], args[2]);
	return result;
}

inline QString currentPage(QQuickWindow *window) {
	auto stack = window ? window->findChild<QObject *>(QStringLiteral("pageStack")) : nullptr;
	auto page = stack ? stack->property("currentItem").value<QObject *>() : nullptr;
	return page ? page->objectName() : QString();
}

// The information toasts the window shows, oldest first (popups: the window's toast column lists them).
inline QList<QObject *> toasts(QQuickWindow *window) {
	QList<QObject *> found;
	auto column = window ? window->findChild<QQuickItem *>(QStringLiteral("toasts")) : nullptr;
	if (!column) return found;
	QVariant shown = column->property("shown");
	if (shown.metaType() == QMetaType::fromType<QJSValue>()) shown = shown.value<QJSValue>().toVariant();
	for (const QVariant &entry : shown.toList())
		if (auto *toast = entry.value<QObject *>()) found << toast;
	return found;
}

// The open popups of the window that carry the given property (e.g. "requestDialog").
inline QList<QObject *> popupsWith(QQuickWindow *window, const char *property) {
	QList<QObject *> found;
	if (!window) return found;
	for (QObject *object : window->findChildren<QObject *>())
		if (object->metaObject()->indexOfProperty(property) >= 0 && object->property("opened").toBool())
			found << object;
	return found;
}

} // namespace kvtest
