// The frame the views reach Utils through: its log template and the waiting hop to the SDK thread.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QMetaObject>
#include <QThread>
#include <atomic>

#include "Utils.hpp"
#include "model/core/CoreModel.hpp"
#include "thread/Tsan.hpp"

DEFINE_ABSTRACT_OBJECT(Utils)

QString Utils::logTemplate() {
	return QStringLiteral("[%1]: %2").arg(QStringLiteral("Utils"), QStringLiteral("%1"));
}

bool Utils::runOnSdkThreadAndWait(const std::function<void()> &work, int timeoutMs) {
	auto model = CoreModel::instance();
	if (!model) {
		qWarning().noquote() << logTemplate().arg(QStringLiteral("No core owner: the work is dropped"));
		return false;
	}
	if (QThread::currentThread() == model->thread()) {
		work();
		return true;
	}
	// Shared with the posted work: it may still run after this side stopped waiting.
	auto done = std::make_shared<std::atomic<bool>>(false);
	const bool posted = QMetaObject::invokeMethod(
	    model.get(),
	    Handover([work, done]() {
		    work();
		    done->store(true);
	    }),
	    Qt::AutoConnection);
	if (!posted) {
		qWarning().noquote() << logTemplate().arg(QStringLiteral("The SDK thread refused the work"));
		return false;
	}
	QDeadlineTimer deadline(timeoutMs);
	while (!done->load()) {
		if (deadline.hasExpired()) {
			qWarning().noquote()
			    << logTemplate().arg(QStringLiteral("The SDK thread did not answer within %1 ms; not waiting any longer")
			                             .arg(timeoutMs));
			return false;
		}
		QCoreApplication::processEvents();
		QThread::yieldCurrentThread();
	}
	return true;
}
