#pragma once

#include <QSet>
#include <QTranslator>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// The base names of the views compiled into the program: the contexts worth reporting. Walking the resources
// takes a few milliseconds, and the first text without a translation comes as the first translator is installed,
// at the start: they are collected on a thread of their own, and a text missed meanwhile is judged once they are.
class ViewContexts {
public:
	using Collect = std::function<QSet<QString>()>;
	explicit ViewContexts(Collect collect);
	~ViewContexts();
	ViewContexts(const ViewContexts &) = delete;
	ViewContexts &operator=(const ViewContexts &) = delete;

	void start();
	// Starts the collection if it has not begun, and waits for it.
	const QSet<QString> &wait();
	// Logs a text without a translation when its context is a view's: at once, or once the views are known.
	void report(const char *context, const char *sourceText, const char *disambiguation);

	static ViewContexts &shared();

private:
	static QSet<QString> collectFromResources();
	struct Miss {
		QString context, sourceText, disambiguation;
	};
	static void log(const Miss &miss);
	void collect();

	Collect mCollect;
	std::mutex mMutex;
	std::condition_variable mReady;
	bool mStarted = false;
	bool mDone = false;
	QSet<QString> mContexts; // written once, before mDone
	QList<Miss> mPending;
	std::thread mWorker;
};

// A translator that logs the source texts of the views it cannot translate.
class DefaultTranslatorCore : public QTranslator {
	Q_OBJECT
public:
	explicit DefaultTranslatorCore(QObject *parent = nullptr);

	QString translate(const char *context,
	                  const char *sourceText,
	                  const char *disambiguation = nullptr,
	                  int n = -1) const override;

	static const QSet<QString> &getContexts();
};
