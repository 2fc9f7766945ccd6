#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QTest>
#include <QTranslator>
#include <memory>

#include "app/App.hpp"

namespace kvtest {

// While alive, the program speaks this language as a configured one: its catalogue answers first, and the
// default and application locales are its own.
class Language {
public:
	explicit Language(const QString &code)
	    : mSavedDefault(QLocale()), mSavedApplication(App::instance() ? App::instance()->getLocale() : QLocale()) {
		if (!mTranslator.load(QStringLiteral(":/data/languages/%1.qm").arg(code)))
			qWarning() << "No catalogue for" << code;
		QCoreApplication::installTranslator(&mTranslator);
		QLocale::setDefault(QLocale(code));
		if (App::instance()) App::instance()->setLocale(code);
	}
	~Language() {
		QCoreApplication::removeTranslator(&mTranslator);
		QLocale::setDefault(mSavedDefault);
		if (App::instance()) App::instance()->setLocale(mSavedApplication.name());
	}
	Language(const Language &) = delete;
	Language &operator=(const Language &) = delete;

private:
	QTranslator mTranslator;
	QLocale mSavedDefault;
	QLocale mSavedApplication;
};

} // namespace kvtest
