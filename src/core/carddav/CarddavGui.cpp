#include "CarddavGui.hpp"

#include "model/core/CoreModel.hpp"
#include "tool/thread/Blocking.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(CarddavGui)

CarddavGui::CarddavGui(QObject *parent) : QObject(parent) {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	// The blank core is made on the SDK thread; the handle never stands without one.
	if (Thread::isSdkThread()) {
		mCore = CarddavCore::create(nullptr);
		return;
	}
	auto coreModel = CoreModel::instance();
	if (!coreModel) return;
	mCore = invokeBlocking(coreModel.get(), []() {
		Thread::checkSdkThread(QStringLiteral("[CarddavGui]: blank core"));
		return CarddavCore::create(nullptr);
	});
}

CarddavGui::CarddavGui(QSharedPointer<CarddavCore> core) : QObject(nullptr), mCore(std::move(core)) {
	Thread::handToViews(this);
}

CarddavGui::~CarddavGui() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
}
