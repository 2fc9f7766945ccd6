#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <string>

#include "thread/DeleteLater.hpp"

// Static helpers shared by the whole program.
class Utils : public QObject {
	Q_OBJECT
public:
	// Every text crossing the SDK boundary is UTF-8.
	static std::string toSdkString(const QString &text) {
		return text.toStdString();
	}
	static QString fromSdkString(const std::string &text) {
		return QString::fromStdString(text);
	}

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
