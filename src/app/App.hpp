#pragma once

#include <QApplication>
#include <QCommandLineParser>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QSharedPointer>

#include "tool/AbstractObject.hpp"

class Notifier;
class SettingsCore;
class QQuickWindow;
class Thread;

// The application object: owns the SDK thread, the QML engine and the windows.
class App : public QApplication, public AbstractObject {
	Q_OBJECT
public:
	App(int &argc, char *argv[]);
	~App() override;

	static App *instance();
	static Thread *getSdkThread();

	void init();
	void initCore();
	void clean();

	QQmlApplicationEngine *getEngine() const {
		return mEngine;
	}
	Notifier *getNotifier() const {
		return mNotifier;
	}
	QSharedPointer<SettingsCore> getSettings() const {
		return mSettings;
	}
	QQuickWindow *getMainWindow() const;

	// Busy while calls run, Online otherwise, for the accounts whose presence follows activity.
	void setAutomaticPresence(bool busy);
	void showInformationPopup(const QString &title, const QString &description, bool isSuccess, QQuickWindow *window);

private:
	void onCoreReady();

	QCommandLineParser mParser;
	Thread *mSdkThread = nullptr;
	QQmlApplicationEngine *mEngine = nullptr;
	Notifier *mNotifier = nullptr;
	QSharedPointer<SettingsCore> mSettings;
	DECLARE_ABSTRACT_OBJECT
};
