#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>

#include "thread/DeleteLater.hpp"

class QQuickWindow;

// Static helpers shared by the whole program.
class Utils : public QObject {
	Q_OBJECT
public:
	// The views' instance (singleton UtilsCpp), one per engine.
	explicit Utils(QObject *parent = nullptr) : QObject(parent) {
	}
	// Every text crossing the SDK boundary is UTF-8.
	static std::string toSdkString(const QString &text) {
		return text.toStdString();
	}
	static QString fromSdkString(const std::string &text) {
		return QString::fromStdString(text);
	}

	static QString getApplicationProduct();
	static QString getOsProduct();

	// Starts the program detached, with exactly these arguments: no shell, no window.
	static void runHiddenCommand(const QString &program, const QStringList &arguments);
	// A toast in the given window (the main window when none); callable from any thread.
	static void showInformationPopup(const QString &title,
	                                 const QString &description,
	                                 bool isSuccess = true,
	                                 QQuickWindow *window = nullptr);
	// Shows, raises and activates the window, and records it as the last active one. UI thread.
	static void smartShowWindow(QQuickWindow *window);

	// A shared pointer whose deleter defers the deletion to the object's own thread.
	template <class T, class... Args>
	static std::shared_ptr<T> makeQObject_ptr(Args &&...args) {
		T *object = new T(std::forward<Args>(args)...);
		try {
			return std::shared_ptr<T>(object, [](T *o) { ::deleteLater(o); });
		} catch (...) {
			::deleteLater(object);
			throw;
		}
	}
};
