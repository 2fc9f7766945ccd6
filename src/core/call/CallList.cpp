#include "CallList.hpp"

#include "CallCore.hpp"
#include "model/call/CallModel.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(CallList)

QSharedPointer<CallList> CallList::create() {
	QSharedPointer<CallList> list(new CallList(), &::deleteLater);
	Thread::moveToUiThread(list.get());
	list->setSelf(list);
	emit list->lUpdate();
	return list;
}

CallList::CallList(QObject *parent) : ListProxy(parent) {
}

CallList::~CallList() {
	mModelConnection.reset();
}

// The SDK call a core stands for: fixed when the core was made.
static const kestrova::Call *sdkCall(const QSharedPointer<CallCore> &core) {
	auto model = core ? core->getModel() : nullptr;
	return model ? model->getMonitor().get() : nullptr;
}

void CallList::setSelf(QSharedPointer<CallList> me) {
	auto coreModel = CoreModel::instance();
	if (!coreModel) return;
	mModelConnection = SafeConnection<CallList, CoreModel>::create(me, coreModel);
	// The call's core is made where the call lives.
	mModelConnection->relayToCore(
	    &CoreModel::callCreated,
	    [](CoreModel *, const std::shared_ptr<kestrova::Call> &call) {
		    return call ? CallCore::create(call) : QSharedPointer<CallCore>();
	    },
	    [](CallList *list, const QSharedPointer<CallCore> &call) {
		    if (call) list->addCall(call);
	    });
	mModelConnection->relayToModelAndBack(
	    &CallList::lUpdate,
	    [](CoreModel *model) {
		    auto core = model->getCore();
		    QList<QSharedPointer<CallCore>> calls;
		    if (core)
			    for (const auto &call : core->getCalls())
				    if (call && call->getState() != kestrova::Call::State::Released) calls << CallCore::create(call);
		    return calls;
	    },
	    [](CallList *list, const QList<QSharedPointer<CallCore>> &calls) {
		    QList<QSharedPointer<QObject>> items;
		    for (const auto &call : calls) {
			    list->watch(call);
			    items << call;
		    }
		    list->resetData(items);
	    });
}

void CallList::addCall(QSharedPointer<CallCore> call) {
	// A call may be listed already by an update that ran after the core made it.
	const kestrova::Call *added = sdkCall(call);
	for (const auto &listed : getSharedList<CallCore>())
		if (added && sdkCall(listed) == added) return;
	if (call->getState() == KestrovaEnums::CallState::Released) return;
	watch(call);
	add(QSharedPointer<QObject>(call));
}

void CallList::watch(const QSharedPointer<CallCore> &call) {
	CallCore *raw = call.get();
	connect(raw, &CallCore::stateChanged, this, [this, raw](KestrovaEnums::CallState state) {
		if (state != KestrovaEnums::CallState::Released) return;
		if (auto listed = get(raw)) ListProxy::remove(listed);
	});
}

QSharedPointer<CallCore> CallList::getFirstIncomingPendingCall() const {
	for (const auto &call : getSharedList<CallCore>())
		if (call && call->getState() == KestrovaEnums::CallState::IncomingReceived) return call;
	return nullptr;
}
