/*
 * Keeps the participant rows of a conference in step with the SDK, and sends the panel's requests
 * back to it. Setting a model cuts the old links, makes new ones and asks for a rebuild: the cores
 * are built on the SDK thread and their rows set on the UI thread. Later events arrive as an
 * address text or a new core and change single rows. An invited address gets a pending row at
 * once, which ends when that party joins, when the invitation runs out or when the rows are
 * rebuilt. Rows and pending entries belong to the UI thread.
 */
#include "ParticipantList.hpp"

#include <QDebug>
#include <QJSEngine>
#include <kestrova/call.hh>
#include <kestrova/conference.hh>
#include <kestrova/core.hh>
#include <kestrova/participant.hh>
#include <optional>

#include "ParticipantGui.hpp"
#include "model/conference/ConferenceModel.hpp"
#include "model/core/CoreModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"
#include "tool/thread/WaitedCall.hpp"

DEFINE_ABSTRACT_OBJECT(ParticipantList)

using Participants = QList<QSharedPointer<ParticipantCore>>;
using L = ParticipantList;
using M = ConferenceModel;

namespace {

// The UI thread waits this long at most for the SDK thread to check an invited address.
constexpr int AddressCheckTimeoutMs = 5000;

// SDK thread: the conference's participants, then the local one (an empty core when there is none).
Participants buildParticipants(const ConferenceModel *model) {
	Thread::checkSdkThread(QStringLiteral("ParticipantList"));
	Participants participants;
	auto conference = model ? model->getMonitor() : nullptr;
	// No model or no conference gives no rows at all, not even the local one.
	if (!conference) return participants;
	for (const auto &participant : conference->getParticipantList())
		participants.append(ParticipantCore::create(participant));
	// The local participant must stay last: setParticipants takes the last entry for that row.
	participants.append(ParticipantCore::create(conference->getMe()));
	return participants;
}

QString uriOf(const std::shared_ptr<const kestrova::Participant> &participant) {
	return participant ? ToolModel::addressText(participant->getAddress()) : QString();
}

} // namespace

QSharedPointer<ParticipantList> ParticipantList::create() {
	QSharedPointer<ParticipantList> list(new ParticipantList(), &::deleteLater);
	Thread::moveToUiThread(list.get());
	// Done here because the constructor has no shared pointer to itself yet, and the connection
	// needs one.
	list->setSelf(list);
	return list;
}

ParticipantList::ParticipantList() {
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

ParticipantList::~ParticipantList() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
	// The links go first, so that no relayed event reaches the list while its rows and model are
	// being released.
	cutLinks();
	mPending.clear();
	clearData();
	mModelConnection.reset();
	mConferenceModel.reset();
}

void ParticipantList::cutLinks() {
	for (const auto &link : std::as_const(mLinks))
		QObject::disconnect(link);
	mLinks.clear();
}

void ParticipantList::setSelf(const QSharedPointer<ParticipantList> &me) {
	mSelf = me;
	// setSelf runs again for each new model; links left from the last run would deliver every
	// event twice or from the former conference.
	cutLinks();
	mModelConnection = SafeConnection<L, M>::create(me, mConferenceModel);
	if (!mConferenceModel) return;
	auto &link = *mModelConnection;
	// Answers for a conference that is no longer the list's are dropped; the identity is only compared.
	const ConferenceModel *source = mConferenceModel.get();
	mLinks << link.relayToModelAndBack(
	    &L::lUpdateParticipants, [](M *model) { return buildParticipants(model); },
	    [source](L *list, const Participants &participants) {
		    Thread::checkMainThread(QStringLiteral("ParticipantList"));
		    if (list->mConferenceModel.get() == source) list->setParticipants(participants);
	    });
	using Admin = std::optional<std::pair<QString, bool>>;
	mLinks << link.relayToModel(
	    &L::lSetParticipantAdminStatus,
	    [](L *, ParticipantCore *participant, bool status) {
		    // The core is read here, before the request goes to the model, so just its address and
		    // the wanted status travel. A null participant becomes an empty request, which is
		    // dropped on the other side.
		    return participant ? Admin(std::make_pair(participant->getSipAddress(), status)) : Admin();
	    },
	    [](M *model, const Admin &request) {
		    auto conference = model->getMonitor();
		    if (!request || !conference) return;
		    // The SDK's participant is looked up again by address text, and the first match is
		    // changed. One who has left in the meantime is not found, and nothing happens.
		    for (const auto &participant : conference->getParticipantList()) {
			    auto address = participant->getAddress();
			    if (address && ToolModel::addressText(address) == request->first) {
				    model->setParticipantAdminStatus(participant, request->second);
				    return;
			    }
		    }
	    });
	// Each event touches the rows it concerns.
	using Added = std::pair<QSharedPointer<ParticipantCore>, QString>;
	mLinks << link.relayToCore(
	    &M::participantAdded,
	    [](M *, const std::shared_ptr<kestrova::Participant> &participant) {
		    // The address text travels with the core because pending rows are matched by it.
		    return Added(ParticipantCore::create(participant), uriOf(participant));
	    },
	    [source](L *list, const Added &added) {
		    if (list->mConferenceModel.get() == source) list->onParticipantAdded(added.first, added.second);
	    });
	mLinks << link.relayToCore(
	    &M::participantRemoved, [](M *, const std::shared_ptr<const kestrova::Participant> &p) { return uriOf(p); },
	    [source](L *list, const QString &uri) {
		    if (list->mConferenceModel.get() == source) list->onParticipantRemoved(uri);
	    });
	mLinks << link.relayToCore(
	    &M::participantAdminStatusChanged,
	    [](M *, const std::shared_ptr<const kestrova::Participant> &p) {
		    return std::make_pair(uriOf(p), p && p->isAdmin());
	    },
	    [source](L *list, const std::pair<QString, bool> &change) {
		    if (list->mConferenceModel.get() == source) list->onAdminStatusChanged(change.first, change.second);
	    });
}

void ParticipantList::setConferenceModel(const std::shared_ptr<ConferenceModel> &model) {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	// The old model is held until setSelf has cut the links to it and replaced the connection.
	auto previous = std::move(mConferenceModel);
	mConferenceModel = model;
	qDebug().noquote() << "[ParticipantList] : set Conference " << model.get();
	if (auto me = mSelf.toStrongRef()) setSelf(me);
	previous.reset();
	mPending.clear();
	mMeRow = nullptr;
	clearData();
	// Last, since the request needs the links made by setSelf and its answer fills the rows
	// emptied above. Without a model there is no link and the list stays empty.
	if (mConferenceModel) emit lUpdateParticipants();
}

void ParticipantList::setParticipants(const Participants &participants) {
	QList<QSharedPointer<QObject>> rows;
	rows.reserve(participants.size());
	for (const auto &participant : participants)
		rows.append(participant);
	// The reset below replaces pending rows too, so their entries must not outlive them.
	mPending.clear();
	mMeRow = participants.isEmpty() ? nullptr : participants.last().get();
	resetData(rows);
}

void ParticipantList::onParticipantAdded(const QSharedPointer<ParticipantCore> &participant, const QString &uri) {
	// The pending rows of that party end: it joined.
	for (int row = int(mList.size()) - 1; row >= 0; --row) {
		auto core = qSharedPointerObjectCast<ParticipantCore>(mList.at(row));
		// For a core that is not pending, value gives an empty text, which would equal an empty
		// address; contains rules that out.
		if (core && mPending.value(core.get()) == uri && mPending.contains(core.get())) {
			mPending.remove(core.get());
			ListProxy::remove(row);
		}
	}
	for (const auto &row : std::as_const(mList)) {
		auto core = qSharedPointerObjectCast<ParticipantCore>(row);
		// A participant listed already is not added twice. The local row is left out of the
		// comparison, so a party with the same address still gets a row.
		if (core && core.get() != mMeRow && core->getSipAddress() == uri && !mPending.contains(core.get())) return;
	}
	// Before the local participant, who stays after the others.
	int at = int(mList.size());
	for (int row = 0; row < mList.size(); ++row) {
		auto core = qSharedPointerObjectCast<ParticipantCore>(mList.at(row));
		if (core && core.get() == mMeRow) {
			at = row;
			break;
		}
	}
	beginInsertRows(QModelIndex(), at, at);
	mList.insert(at, participant);
	endInsertRows();
}

void ParticipantList::onParticipantRemoved(const QString &uri) {
	for (int row = int(mList.size()) - 1; row >= 0; --row) {
		auto core = qSharedPointerObjectCast<ParticipantCore>(mList.at(row));
		// Pending rows stay: an invitation to the same address is still waiting for its party.
		if (core && !mPending.contains(core.get()) && core->getSipAddress() == uri) ListProxy::remove(row);
	}
}

void ParticipantList::onAdminStatusChanged(const QString &uri, bool admin) {
	for (const auto &row : std::as_const(mList)) {
		auto core = qSharedPointerObjectCast<ParticipantCore>(row);
		// No stop at the first match: each row with this address takes the status.
		if (core && core->getSipAddress() == uri) core->setIsAdmin(admin);
	}
}

void ParticipantList::addAddress(const QString &address) {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	auto coreModel = CoreModel::instance();
	if (!coreModel) return;
	// Copied as text on this thread, as the check runs on the SDK thread and must not touch the
	// rows. Pending rows are included, so inviting the same address twice gives one row.
	QStringList rows;
	for (const auto &row : std::as_const(mList))
		if (auto core = qSharedPointerObjectCast<ParticipantCore>(row)) rows << core->getSipAddress();
	// Checked on the SDK thread while this one waits: shared, as the work may outlive a wait that timed out.
	struct Check {
		bool valid = false;
		bool present = false;
		QString uri;
	};
	auto check = std::make_shared<Check>();
	const auto outcome = WaitedCall::run(
	    coreModel.get(),
	    [check, address, rows]() {
		    auto wanted = ToolModel::interpretUrl(address);
		    if (!wanted) return;
		    check->valid = true;
		    check->uri = ToolModel::addressText(wanted);
		    for (const auto &row : rows) {
			    auto other = ToolModel::interpretUrl(row);
			    // Compared as addresses, not as text, so two spellings that weakEqual takes for
			    // the same party count as one. A row whose text cannot be interpreted is passed
			    // over.
			    if (other && other->weakEqual(wanted)) {
				    check->present = true;
				    return;
			    }
		    }
	    },
	    AddressCheckTimeoutMs);
	// After a timeout the work may still be writing to the shared result, so it is not read.
	if (outcome != WaitedCall::Outcome::Done) {
		qWarning().noquote() << log().arg(QStringLiteral("The address could not be checked: nobody invited"));
		return;
	}
	if (!check->valid) {
		qWarning().noquote() << log().arg(QStringLiteral("Not an address, nobody invited:")) << address;
		return;
	}
	if (check->present) return;

	QSharedPointer<ParticipantCore> pending(new ParticipantCore(nullptr), &::deleteLater);
	// The row shows the text as it was given, while mPending holds the form from addressText.
	// uriOf gives that same form for a party who joins, which lets onParticipantAdded match the
	// two as plain text.
	pending->setSipAddress(address);
	connect(pending.get(), &ParticipantCore::invitationTimeout, this, &ParticipantList::onInvitationTimeout);
	mPending.insert(pending.get(), check->uri);
	add(QSharedPointer<QObject>(pending));
	// Without a conference the row is still added and its invitation time still runs, but nobody
	// is asked to join.
	if (mConferenceModel)
		mModelConnection->postToModel([model = mConferenceModel, address]() {
			// Interpreted again from the text, on the SDK thread; the request captures the model
			// and so keeps it alive until it has run.
			auto wanted = ToolModel::interpretUrl(address);
			auto core = CoreModel::sdkCore();
			if (!wanted || !core) return;
			for (const auto &call : core->getCalls()) {
				auto remote = call ? call->getRemoteAddress() : nullptr;
				if (remote && remote->weakEqual(wanted)) return; // in a call with us already
			}
			model->addParticipant(wanted);
		});
	// Started once the row, its entry in mPending and the timeout link exist: onInvitationTimeout
	// ignores a core that is not pending.
	emit pending->lStartInvitation(mInvitationSeconds);
}

void ParticipantList::remove(ParticipantCore *participant) {
	if (!participant) return;
	const QString address = participant->getSipAddress();
	bool found = false;
	for (const auto &row : std::as_const(mList)) {
		auto core = qSharedPointerObjectCast<ParticipantCore>(row);
		// The row is found by address, not by pointer, so a core from elsewhere with the same
		// address serves as well.
		if (core && core->getSipAddress() == address) {
			found = true;
			break;
		}
	}
	if (!found || !mModelConnection || !mConferenceModel) return;
	// The rows follow when the conference reports the removal.
	mModelConnection->postToModel([model = mConferenceModel, address]() {
		auto wanted = ToolModel::interpretUrl(address);
		if (model && wanted) model->removeParticipant(wanted);
	});
}

void ParticipantList::onInvitationTimeout(ParticipantCore *participant) {
	// An invitation that ended because its party joined has no entry left, so a late timeout does
	// nothing.
	if (!participant || !mPending.contains(participant)) return;
	// Before the row is dropped, because remove looks for a row with this address and asks nothing
	// of the conference when it finds none.
	remove(participant);
	dropPendingRow(participant);
}

void ParticipantList::dropPendingRow(ParticipantCore *participant) {
	mPending.remove(participant);
	for (int row = 0; row < mList.size(); ++row)
		if (mList.at(row).get() == participant) {
			ListProxy::remove(row);
			// Stops here: the row numbers have shifted, and the core has this one row.
			return;
		}
}

QVariant ParticipantList::data(const QModelIndex &index, int role) const {
	// A valid row gives a new handle at each call, which shares the core with the list.
	if (!isValidRow(index, role)) return QVariant();
	auto participant = qSharedPointerObjectCast<ParticipantCore>(mList.at(index.row()));
	return QVariant::fromValue(new ParticipantGui(participant));
}
