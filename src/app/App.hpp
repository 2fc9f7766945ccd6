#pragma once

#include <QApplication>
#include <QCommandLineParser>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QSharedPointer>

#include "tool/AbstractObject.hpp"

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

private:
	void onCoreReady();

	QCommandLineParser mParser;
	Thread *mSdkThread = nullptr;
	QQmlApplicationEngine *mEngine = nullptr;
	DECLARE_ABSTRACT_OBJECT
};
