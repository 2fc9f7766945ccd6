// The frame the views reach Utils through: its log template and the waiting hop to the SDK thread.
#include <QDebug>

#include "Utils.hpp"
#include "model/core/CoreModel.hpp"
#include "thread/WaitedCall.hpp"

DEFINE_ABSTRACT_OBJECT(Utils)

QString Utils::logTemplate() {
	// The second argument puts a placeholder back, so each caller completes the template with one
	// more arg().
	return QStringLiteral("[%1]: %2").arg(QStringLiteral("Utils"), QStringLiteral("%1"));
}

bool Utils::runOnSdkThreadAndWait(const std::function<void()> &work, int timeoutMs) {
	auto model = CoreModel::instance();
	// Here the work never runs, whereas after a timeout it may still run later; false alone does
	// not tell the caller which.
	if (!model) {
		qWarning().noquote() << logTemplate().arg(QStringLiteral("No core owner: the work is dropped"));
		return false;
	}
	switch (WaitedCall::run(model.get(), work, timeoutMs)) {
		case WaitedCall::Outcome::Done: return true;
		case WaitedCall::Outcome::Refused:
			qWarning().noquote() << logTemplate().arg(QStringLiteral("The SDK thread refused the work"));
			return false;
		case WaitedCall::Outcome::TimedOut:
			// The inner arg() fills in the wait first: with 3000 the line reads "[Utils]: The SDK
			// thread did not answer within 3000 ms; not waiting any longer".
			qWarning().noquote()
			    << logTemplate().arg(QStringLiteral("The SDK thread did not answer within %1 ms; not waiting any longer")
			                             .arg(timeoutMs));
			return false;
		case WaitedCall::Outcome::NotWaited:
			qDebug().noquote() << logTemplate().arg(QStringLiteral("The SDK thread is still busy: work queued, not waited for"));
			return false;
	}
	// Reached only by an outcome outside the four cases, which counts as not done.
	return false;
}
