/*
 * Keeps the rows of live calls in step with the SDK and decides which call is current. Requests
 * leave as signals, run on the SDK thread through the connection made in setSelf, and come back as
 * cores that enter the list on the UI thread. State changes of those cores then drive
 * handleCallStateChanged, which moves the current call, records failure reasons and removes
 * released calls. Cores are compared by pointer, so a row and the current call must share one
 * core.
 */
#include "CallList.hpp"

#include <QCoreApplication>
#include <QJSEngine>
#include <kestrova/account.hh>
#include <kestrova/account_params.hh>
#include <kestrova/conference.hh>
#include <kestrova/core.hh>
#include <kestrova/participant.hh>

#include "CallCore.hpp"
#include "CallGui.hpp"
#include "model/call/CallModel.hpp"
#include "model/core/CoreModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(CallList)

QSharedPointer<CallList> CallList::create() {
	// The shared pointer owns the list and disposes of it through deleteLater instead of a plain
	// delete. The connection needs that pointer, so setSelf runs here, after construction, rather
	// than in the constructor.
	QSharedPointer<CallList> list(new CallList(), &::deleteLater);
	Thread::moveToUiThread(list.get());
	list->setSelf(list);
	return list;
}

CallList::CallList(QObject *parent) : ListProxy(parent) {
	// The shared pointer from create is the owner: without this, the QML engine could take a
	// parentless list handed to scripts for its own and collect it.
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

CallList::~CallList() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
	// Nothing the SDK thread posts may reach the list from here on.
	mCoreModelConnection.reset();
	mCurrentCall.reset();
}

// The SDK call a core stands for: fixed when the core was made.
static const kestrova::Call *sdkCall(const QSharedPointer<CallCore> &core) {
	// A missing core or model gives null, which callers must rule out before matching, or two such
	// cores would pass for one call.
	auto model = core ? core->getModel() : nullptr;
	return model ? model->getMonitor().get() : nullptr;
}

void CallList::setSelf(QSharedPointer<CallList> me) {
	auto coreModel = CoreModel::instance();
	if (!coreModel) return;
	mCoreModelConnection = SafeConnection<CallList, CoreModel>::create(me, coreModel);
	mCoreModelConnection->relayToModelAndBack(&CallList::lUpdate, &CallList::listCalls, &CallList::setCalls);
	mCoreModelConnection->relayToModelAndBack(&CallList::lMergeAll, &CallList::mergeAll, [](CallList *, bool merged) {
		if (merged) return;
		Utils::showInformationPopup(QCoreApplication::translate("CallList", "info_popup_error_title"),
		                            QCoreApplication::translate("CallList", "info_popup_merge_calls_failed_message"),
		                            false);
	});
	mCoreModelConnection->relayToCore(&CoreModel::firstCallStarted, [](CallList *list) { emit list->lUpdate(); });
	mCoreModelConnection->relayToCore(&CoreModel::lastCallEnded, [](CallList *list) {
		list->setHaveCall(false);
		list->setCurrentCall(static_cast<CallGui *>(nullptr));
	});
	// The core is made where the call lives; the list takes it on its own thread.
	mCoreModelConnection->relayToCore(
	    &CoreModel::callCreated,
	    [](CoreModel *, const std::shared_ptr<kestrova::Call> &call) {
		    return call ? CallCore::create(call) : QSharedPointer<CallCore>();
	    },
	    [](CallList *list, const QSharedPointer<CallCore> &call) {
		    if (!call) return;
		    // A call can be over before its core arrives here. Its reason is kept, but it gets no
		    // row, since no later state change would come to take the row away.
		    if (call->getState() == KestrovaEnums::CallState::Released) {
			    if (!call->getLastErrorMessage().isEmpty()) list->setLastErrorMessage(call->getLastErrorMessage());
			    return;
		    }
		    list->setLastErrorMessage(QString());
		    // A reload that ran between the creation and this hand-over lists the call already.
		    const kestrova::Call *added = sdkCall(call);
		    for (const auto &listed : list->getSharedList<CallCore>())
			    if (added && sdkCall(listed) == added) return;
		    connect(call.get(), &CallCore::stateChanged, list, &CallList::handleCallStateChanged,
		            Qt::UniqueConnection);
		    // Checked before the add, while the count still excludes this call. A, arriving at
		    // count 0, becomes current at once; B, arriving next, finds a count of 1 and leaves A
		    // current for now.
		    if (list->getCount() == 0) list->setCurrentCall(call);
		    list->add(QSharedPointer<QObject>(call));
	    });
	// Sent last, as the relays above must exist to carry it: it loads calls that began before the
	// list did.
	emit lUpdate();
}

CallList::Calls CallList::listCalls(CoreModel *model) {
	Thread::checkSdkThread(QStringLiteral("CallList"));
	Calls listed;
	auto core = model->getCore();
	if (!core) return listed;
	auto sdkCurrent = core->getCurrentCall();
	for (const auto &call : core->getCalls()) {
		auto made = CallCore::create(call);
		// The same core goes into both fields, so pointer comparisons against the current call
		// also hold for its row.
		if (call == sdkCurrent) listed.current = made;
		listed.calls << made;
	}
	return listed;
}

void CallList::setCalls(const Calls &listed) {
	Thread::checkMainThread(getClassName());
	QList<QSharedPointer<QObject>> items;
	for (const auto &call : listed.calls) {
		connect(call.get(), &CallCore::stateChanged, this, &CallList::handleCallStateChanged, Qt::UniqueConnection);
		items << call;
	}
	// Rows go in before the flag and the current call are announced, so a slot reacting to either
	// finds the new rows.
	resetData(items);
	setHaveCall(!items.isEmpty());
	setCurrentCall(listed.current);
}

bool CallList::mergeAll(CoreModel *model) {
	auto core = model->getCore();
	// Counts as done, not as failed: false would raise the popup set up in setSelf.
	if (!core) return true;
	auto calls = core->getCalls();
	// A conference this side administers already gathers the calls.
	std::shared_ptr<kestrova::Conference> administered;
	for (const auto &call : calls) {
		auto conference = call->getConference();
		auto me = conference ? conference->getMe() : nullptr;
		if (me && me->isAdmin()) {
			administered = conference;
			break;
		}
	}
	if (administered) return true;
	// Named after the parties it gathers, as the user knows them.
	QStringList names;
	for (const auto &call : calls)
		if (auto remote = call->getRemoteAddress()) names << ToolModel::getDisplayName(remote);
	// Two parties shown as Ann and Bob give the subject "Ann, Bob". Without names, the default
	// account's conference factory address chooses between the remote and the local wording.
	QString subject = names.join(QStringLiteral(", "));
	if (subject.isEmpty()) {
		auto account = core->getDefaultAccount();
		auto params = account ? account->getParams() : nullptr;
		const bool remote = params && params->getAudioVideoConferenceFactoryAddress();
		subject = remote ? QCoreApplication::translate("CallList", "remote_group_call")
		                 : QCoreApplication::translate("CallList", "local_group_call");
	}
	auto conference = ToolModel::createConference(subject, nullptr);
	if (!conference) {
		qWarning().noquote() << "[CallList]: Failed to merge calls";
		return false;
	}
	conference->addParticipants(calls);
	return true;
}

CallGui *CallList::getCurrentCall() const {
	if (!mCurrentCall) return nullptr;
	// One handle per current call, held by the list: a view's typed property keeps no handle from the script
	// engine's collector, and a new one on every read would pile up.
	if (!mCurrentCallGui || mCurrentCallGui->getSharedCore() != mCurrentCall) {
		mCurrentCallGui = new CallGui(mCurrentCall);
		// While the handle is a child of the list, the script engine's collector leaves it alone.
		// The cast is needed because this getter is const.
		mCurrentCallGui->setParent(const_cast<CallList *>(this));
	}
	return mCurrentCallGui;
}

void CallList::setCurrentCall(CallGui *call) {
	setCurrentCall(call ? call->getSharedCore() : QSharedPointer<CallCore>());
}

void CallList::setCurrentCall(QSharedPointer<CallCore> call) {
	if (call == mCurrentCall) return;
	mCurrentCall = call;
	// The old handle goes back to the script engine: it lives while a script holds it.
	if (mCurrentCallGui) Thread::giveBackToViews(mCurrentCallGui);
	mCurrentCallGui = nullptr;
	// Emitted after both fields change: a slot that reads the current call at once gets a handle
	// over the new core, not the old one.
	emit currentCallChanged();
}

void CallList::setHaveCall(bool haveCall) {
	if (haveCall == mHaveCall) return;
	mHaveCall = haveCall;
	emit haveCallChanged();
}

QSharedPointer<CallCore> CallList::getFirstIncomingPendingCall() const {
	for (const auto &call : getSharedList<CallCore>())
		if (call && call->getState() == KestrovaEnums::CallState::IncomingReceived) return call;
	return nullptr;
}

QSharedPointer<CallCore> CallList::getNextCall() const {
	for (const auto &call : getSharedList<CallCore>())
		if (call != mCurrentCall) return call;
	return nullptr;
}

QVariant CallList::data(const QModelIndex &index, int role) const {
	if (!isValidRow(index, role)) return QVariant();
	return QVariant::fromValue(new CallGui(getAt<CallCore>(index.row())));
}

void CallList::setLastErrorMessage(const QString &message) {
	if (mLastErrorMessage == message) return;
	mLastErrorMessage = message;
	emit lastErrorMessageChanged();
}

void CallList::handleCallStateChanged() {
	auto *reporter = qobject_cast<CallCore *>(sender());
	if (!reporter) return;
	auto listed = qSharedPointerObjectCast<CallCore>(get(reporter));
	const auto state = reporter->getState();
	if ((state == KestrovaEnums::CallState::Error || state == KestrovaEnums::CallState::Released) &&
	    !reporter->getLastErrorMessage().isEmpty())
		setLastErrorMessage(reporter->getLastErrorMessage());
	switch (state) {
		case KestrovaEnums::CallState::StreamsRunning:
		case KestrovaEnums::CallState::Resuming: {
			// A call joining or running again in the current call's conference leaves it current: the conference
			// in view stays, rather than being shown afresh through each of its calls in turn.
			auto current = getCurrentCallCore();
			if (current && listed && current != listed && current->getModel() &&
			    reporter->sharesConferenceWith(current->getModel()->getMonitor()))
				break;
			// A call that runs outside the current call's conference takes over: with A current, B
			// resuming on its own makes B current.
			setCurrentCall(listed);
			break;
		}
		case KestrovaEnums::CallState::Released: {
			if (!listed) return;
			auto current = getCurrentCallCore();
			// Other holders may keep the core alive; its later signals must not reach the list.
			disconnect(reporter, nullptr, this, nullptr);
			if (listed == current) {
				// Looked up while the ended call is still current, since getNextCall skips that
				// one. With A and B listed and A released, B is asked to resume and becomes
				// current, and only then does A's row go.
				auto next = getNextCall();
				if (next) emit next->lSetPaused(false);
				setCurrentCall(next);
			}
			ListProxy::remove(listed);
			break;
		}
		default:
			break;
	}
}
