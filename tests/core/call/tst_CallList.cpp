// The live call list and its proxy against the real SDK thread and the simulated service: reloads in the SDK's
// order with its current call, calls created and released, the have-call flag that follows the SDK's first and
// last call, the merge into a conference, and the proxy's filter, hidden current call and cached handle.
#include <QElapsedTimer>
#include <QJSEngine>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <kestrova/conference.hh>

#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "core/call-history/CallHistoryCore.hpp"
#include "core/call/CallCore.hpp"
#include "core/call/CallGui.hpp"
#include "core/call/CallList.hpp"
#include "core/call/CallProxy.hpp"
#include "core/conference/ConferenceCore.hpp"
#include "model/core/CoreFixture.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/DefaultAccountFixture.hpp"
#include "model/tool/ToolModel.hpp"

using namespace kvtest;
namespace sim = kestrova::sim;
using State = KestrovaEnums::CallState;

namespace {

QStringList remoteAddresses(const CallList &list) {
	QStringList out;
	for (const auto &call : list.getSharedList<CallCore>())
		out << call->getRemoteAddress();
	return out;
}

QStringList proxyAddresses(const CallProxy &proxy) {
	QStringList out;
	for (int row = 0; row < proxy.rowCount(); ++row) {
		auto *gui = proxy.getAt(row).value<CallGui *>();
		out << (gui ? gui->getCore()->getRemoteAddress() : QString());
		delete gui;
	}
	return out;
}

QString currentAddress(const CallList &list) {
	auto current = list.getCurrentCallCore();
	return current ? current->getRemoteAddress() : QString();
}

// The listed core of the call from that address; null when none.
QSharedPointer<CallCore> listed(const CallList &list, const QString &address) {
	for (const auto &call : list.getSharedList<CallCore>())
		if (call->getRemoteAddress() == address) return call;
	return nullptr;
}

} // namespace

class CallListTest : public QObject {
	Q_OBJECT
	QSharedPointer<CallList> mList;

	// Calls from the addresses ring; the list holds them once the first-call reload has come back.
	std::vector<std::shared_ptr<kestrova::Call>> ring(const QStringList &from) {
		auto calls = onSdk([from] {
			std::vector<std::shared_ptr<kestrova::Call>> made;
			for (const auto &address : from)
				made.push_back(sim::receiveCall(sdk(), address.toStdString()));
			return made;
		});
		if (!QTest::qWaitFor([&] { return mList->getCount() == from.size() && mList->getHaveCall(); }))
			qWarning() << "The list never held" << from;
		return calls;
	}
	bool streams(const QString &address) {
		return QTest::qWaitFor([&] {
			auto call = listed(*mList, address);
			return call && call->getState() == State::StreamsRunning;
		});
	}

private slots:
	void initTestCase() {
		startCoreWithDefaultAccount();
	}
	void init() {
		mList = CallList::create();
		QVERIFY(mList);
	}
	void cleanup() {
		onSdk([] { sdk()->terminateAllCalls(); });
		QTRY_COMPARE(mList->getCount(), 0);
		QTRY_VERIFY(!mList->getHaveCall());
		mList.reset();
		onSdk([] { useDefaultAccount("sip:me@example.org"); });
	}

	void reloadTakesTheSdkOrderAndCurrentCall() {
		auto calls = ring({"sip:first@example.org", "sip:second@example.org", "sip:third@example.org"});
		onSdk([calls] { sim::answerCall(sdk(), calls[1]); });
		QVERIFY(streams("sip:second@example.org"));

		QSignalSpy resets(mList.get(), &CallList::modelReset);
		emit mList->lUpdate();
		QTRY_COMPARE(resets.count(), 1);
		QCOMPARE(remoteAddresses(*mList),
		         QStringList({"sip:first@example.org", "sip:second@example.org", "sip:third@example.org"}));
		QCOMPARE(currentAddress(*mList), QString("sip:second@example.org"));
		QVERIFY(mList->getHaveCall());
		// Every reload makes new cores.
		auto before = mList->getSharedList<CallCore>();
		emit mList->lUpdate();
		QTRY_COMPARE(resets.count(), 2);
		QVERIFY(mList->getAt<CallCore>(0) != before.at(0));

		// A reload without calls empties both.
		QSignalSpy currentChanges(mList.get(), &CallList::currentCallChanged);
		onSdk([] {
			for (const auto &call : sdk()->getCalls())
				sim::endCall(sdk(), call, kestrova::Call::Status::Success);
		});
		QTRY_VERIFY(!mList->getHaveCall());
		emit mList->lUpdate();
		QTRY_COMPARE(resets.count(), 3);
		QCOMPARE(mList->getCount(), 0);
		QVERIFY(!mList->getHaveCall());
		QVERIFY(!mList->getCurrentCallCore());
		QVERIFY(currentChanges.count() >= 1);
	}

	void firstCreatedCallIsCurrentBeforeItIsAppended() {
		// What the list holds at each insertion, and at each change of the flag.
		QList<QPair<int, QString>> atInsert;
		QList<int> lUpdatesAtHaveCall;
		QSignalSpy updates(mList.get(), &CallList::lUpdate);
		bool haveCallAtInsert = false;
		connect(mList.get(), &CallList::rowsInserted, this, [&](const QModelIndex &, int first, int) {
			atInsert << qMakePair(first, currentAddress(*mList));
			haveCallAtInsert = haveCallAtInsert || mList->getHaveCall();
		});
		connect(mList.get(), &CallList::haveCallChanged, this, [&] { lUpdatesAtHaveCall << int(updates.count()); });
		onSdk([] {
			sim::receiveCall(sdk(), "sip:one@example.org");
			sim::receiveCall(sdk(), "sip:two@example.org");
		});
		QTRY_VERIFY(mList->getHaveCall());
		disconnect(mList.get(), nullptr, this, nullptr);
		QVERIFY(!haveCallAtInsert);
		QCOMPARE(atInsert.size(), 2);
		QCOMPARE(atInsert.at(0), qMakePair(0, QString("sip:one@example.org")));
		// The second is appended and leaves the current call alone.
		QCOMPARE(atInsert.at(1), qMakePair(1, QString("sip:one@example.org")));
		// The flag came with the reload the first-call report asked for.
		QCOMPARE(lUpdatesAtHaveCall, QList<int>({1}));
		QTRY_COMPARE(mList->getCount(), 2);
	}

	void releasedCurrentCallResumesTheNextOne() {
		auto calls = ring({"sip:a@example.org", "sip:b@example.org", "sip:c@example.org"});
		// a and c are on hold, b talks and is current.
		for (int i : {0, 2, 1}) {
			onSdk([&] { sim::answerCall(sdk(), calls[size_t(i)]); });
			QVERIFY(streams(QString::fromStdString(calls[size_t(i)]->getRemoteAddress()->asStringUriOnly())));
		}
		QTRY_COMPARE(currentAddress(*mList), QString("sip:b@example.org"));
		for (int i : {0, 2})
			onSdk([&] { calls[size_t(i)]->pause(); });
		QTRY_COMPARE(int(listed(*mList, "sip:a@example.org")->getState()), int(State::Paused));
		QTRY_COMPARE(int(listed(*mList, "sip:c@example.org")->getState()), int(State::Paused));
		QCOMPARE(currentAddress(*mList), QString("sip:b@example.org"));

		auto a = listed(*mList, "sip:a@example.org");
		QSignalSpy resumeA(a.get(), &CallCore::lSetPaused);
		QSignalSpy resumeC(listed(*mList, "sip:c@example.org").get(), &CallCore::lSetPaused);
		QSignalSpy removals(mList.get(), &CallList::rowsRemoved);
		onSdk([&] { sim::endCall(sdk(), calls[1], kestrova::Call::Status::Success); });
		QTRY_COMPARE(removals.count(), 1);
		QCOMPARE(resumeA.count(), 1);
		QCOMPARE(resumeA.at(0).at(0).toBool(), false);
		QCOMPARE(resumeC.count(), 0);
		QCOMPARE(mList->getCurrentCallCore(), a);
		QCOMPARE(remoteAddresses(*mList), QStringList({"sip:a@example.org", "sip:c@example.org"}));
		// The SDK resumed it.
		QTRY_COMPARE(int(onSdk([&] { return calls[0]->getState(); })), int(kestrova::Call::State::StreamsRunning));
	}

	void lastReleasedCallKeepsHaveCallUntilTheLastCallEnds() {
		auto calls = ring({"sip:only@example.org"});
		bool haveCallAtRemoval = false;
		connect(mList.get(), &CallList::rowsRemoved, this, [&] { haveCallAtRemoval = mList->getHaveCall(); });
		onSdk([&] { sim::endCall(sdk(), calls[0], kestrova::Call::Status::Success); });
		QTRY_COMPARE(mList->getCount(), 0);
		disconnect(mList.get(), nullptr, this, nullptr);
		QVERIFY(haveCallAtRemoval);
		QVERIFY(!mList->getCurrentCallCore());
		QTRY_VERIFY(!mList->getHaveCall());
	}

	// A call that fails leaves its reason with the list once it is gone, so that a view that never saw it end can
	// still tell why; the next call starts afresh.
	void aFailedCallLeavesItsReason() {
		const std::string busy = std::string("sip:busy@") + KV_SERVICE_DOMAIN;
		onSdk([busy] {
			sdk()->inviteAddressWithParams(kestrova::Address::parse(busy), sdk()->createCallParams(nullptr));
		});
		QTRY_VERIFY(!mList->getHaveCall() && mList->getCount() == 0 && !mList->getLastErrorMessage().isEmpty());
		QVERIFY2(mList->getLastErrorMessage().contains("busy", Qt::CaseInsensitive),
		         qPrintable(mList->getLastErrorMessage()));
		QSignalSpy told(mList.get(), &CallList::lastErrorMessageChanged);
		ring({"sip:next@example.org"});
		QCOMPARE(mList->getLastErrorMessage(), QString());
		QCOMPARE(told.count(), 1);
	}

	void stateChangesOfOtherCores() {
		auto calls = ring({"sip:x@example.org"});
		auto x = listed(*mList, "sip:x@example.org");
		mList->setCurrentCall(x);
		QSignalSpy changes(mList.get(), &CallList::currentCallChanged);
		// The same call again emits nothing; a state other than streaming or released changes nothing.
		mList->setCurrentCall(x);
		x->setState(State::Pausing);
		QCOMPARE(changes.count(), 0);
		// A core the list does not hold that streams: no current call.
		auto stranger = onSdk([] { return CallCore::create(sim::receiveCall(sdk(), "sip:stranger@example.org")); });
		QTRY_COMPARE(mList->getCount(), 2);
		QVERIFY(mList->get(stranger.get()) == nullptr);
		connect(stranger.get(), SIGNAL(stateChanged(KestrovaEnums::CallState)), mList.get(),
		        SLOT(handleCallStateChanged()));
		stranger->setState(State::StreamsRunning);
		QCOMPARE(changes.count(), 1);
		QVERIFY(!mList->getCurrentCallCore());
		mList->setCurrentCall(x);
		QCOMPARE(changes.count(), 2);
		// Through the view's setter and a null handle.
		mList->setCurrentCall(static_cast<CallGui *>(nullptr));
		QCOMPARE(changes.count(), 3);
		QVERIFY(!mList->getCurrentCallCore());
		// One handle per current call, held by the list: neither the script engine's collector nor its end takes
		// it from the views (their typed properties do not hold it). Once another call is current, it is given
		// back (here, with no engine to hold it, it goes).
		mList->setCurrentCall(x);
		QPointer<CallGui> one = mList->getCurrentCall();
		QVERIFY(one);
		QCOMPARE(mList->getCurrentCall(), one.data());
		QCOMPARE(one->getCore(), x.get());
		{
			QJSEngine engine;
			engine.globalObject().setProperty("call", engine.newQObject(one));
			engine.globalObject().deleteProperty("call");
			engine.collectGarbage();
		}
		QTest::qWait(0);
		QVERIFY(one);
		mList->setCurrentCall(static_cast<CallGui *>(nullptr));
		QTRY_VERIFY(!one);
		auto *row = mList->data(mList->index(0), 0).value<CallGui *>();
		QVERIFY(row);
		QCOMPARE(row->getCore(), x.get());
		delete row;
		QVERIFY(!mList->data(mList->index(0), Qt::UserRole).isValid());
	}

	void firstIncomingPendingCallSkipsPushedCalls() {
		ring({"sip:pushed@example.org", "sip:ringing@example.org"});
		listed(*mList, "sip:pushed@example.org")->setState(State::PushIncomingReceived);
		QCOMPARE(mList->getFirstIncomingPendingCall(), listed(*mList, "sip:ringing@example.org"));
		listed(*mList, "sip:ringing@example.org")->setState(State::PushIncomingReceived);
		QVERIFY(!mList->getFirstIncomingPendingCall());
	}

	void mergeMakesAGroupCallNamedAfterItsParties() {
		auto calls = ring({"sip:m1@example.org", "sip:m2@example.org", "sip:m3@example.org"});
		emit mList->lMergeAll();
		QTRY_VERIFY(onSdk([calls] { return calls[0]->getConference() != nullptr; }));
		auto merged = onSdk([calls] {
			auto conference = calls[0]->getConference();
			QStringList participants;
			for (const auto &participant : conference->getParticipantList())
				participants << QString::fromStdString(participant->getAddress()->asStringUriOnly());
			bool same = true;
			for (const auto &call : calls)
				same = same && call->getConference() == conference;
			return std::make_tuple(QString::fromStdString(conference->getSubject()), participants, same,
			                       conference->getMe()->isAdmin());
		});
		// Named after its parties.
		QCOMPARE(std::get<0>(merged), QString("m1, m2, m3"));
		QCOMPARE(std::get<1>(merged), QStringList({"sip:m1@example.org", "sip:m2@example.org", "sip:m3@example.org"}));
		QVERIFY(std::get<2>(merged));
		QVERIFY(std::get<3>(merged));
		// A conference this side administers: a second merge makes none and moves no call.
		auto conference = onSdk([calls] { return calls[0]->getConference(); });
		emit mList->lMergeAll();
		onSdk([] {}); // the merge ran
		QVERIFY(onSdk([calls, conference] {
			bool same = conference->getParticipantList().size() == 3;
			for (const auto &call : calls)
				same = same && call->getConference() == conference;
			return same;
		}));
	}

	void mergeWithAConferenceServerIsNamedAfterItsParties() {
		auto calls = ring({"sip:r1@example.org", "sip:r2@example.org"});
		onSdk([] {
			auto account = sdk()->getDefaultAccount();
			auto params = account->getParams()->clone();
			params->setAudioVideoConferenceFactoryAddress(kestrova::Address::parse("sip:av@example.org"));
			account->setParams(params);
		});
		emit mList->lMergeAll();
		QTRY_VERIFY(onSdk([calls] { return calls[1]->getConference() != nullptr; }));
		QCOMPARE(onSdk([calls] { return calls[1]->getConference()->getSubject(); }), std::string("r1, r2"));
		onSdk([] {
			auto account = sdk()->getDefaultAccount();
			auto params = account->getParams()->clone();
			params->setAudioVideoConferenceFactoryAddress(nullptr);
			account->setParams(params);
		});
	}

	// Two calls to the demo service's echo, merged: the conference is on the server, which takes both parties
	// over; their calls end, and the list holds the conference's own call alone (not three calls of one
	// conference), from which the screen can be shared.
	void mergedCallsJoinTheConference() {
		const std::string echo = std::string("sip:echo@") + KV_SERVICE_DOMAIN;
		onSdk([echo] {
			for (int i = 0; i < 2; ++i)
				sdk()->inviteAddressWithParams(kestrova::Address::parse(echo), sdk()->createCallParams(nullptr));
		});
		auto rows = [this] {
			QList<QSharedPointer<CallCore>> out;
			for (int row = 0; row < mList->getCount(); ++row)
				out << mList->getAt<CallCore>(row);
			return out;
		};
		QTRY_VERIFY_WITH_TIMEOUT(rows().size() == 2 && rows()[0]->getState() == State::StreamsRunning &&
		                             rows()[1]->getState() == State::StreamsRunning,
		                         10000);
		QElapsedTimer clock;
		clock.start();
		emit mList->lMergeAll();
		QTRY_VERIFY_WITH_TIMEOUT(rows().size() == 1 && rows()[0]->isConference() &&
		                             rows()[0]->getState() == State::StreamsRunning,
		                         10000);
		qInfo("merged in %lld ms", clock.elapsed()); // a figure, not a bound: a loaded machine takes longer
		QCOMPARE(mList->getCurrentCallCore(), rows()[0]);
		auto same = onSdk([] {
			auto calls = sdk()->getCalls();
			auto conference = calls.size() == 1 ? calls.front()->getConference() : nullptr;
			return std::make_tuple(int(calls.size()), conference && conference->getCall() == calls.front(),
			                       conference ? conference->getParticipantList().size() : size_t(0));
		});
		QCOMPARE(std::get<0>(same), 1);
		QVERIFY(std::get<1>(same));
		QCOMPARE(std::get<2>(same), size_t(2));
		// Sharing the screen from the merged conference.
		QSharedPointer<ConferenceCore> conference;
		QTRY_VERIFY((conference = rows()[0]->getConference()));
		MessageCapture capture;
		emit conference->lToggleScreenSharing();
		QTRY_VERIFY(conference->isLocalScreenSharing());
		QCOMPARE(capture.countContaining(QtWarningMsg, "Cannot toggle screen sharing"), 0);
		// Once over, the history names it after its parties, as the call was, not by the server's address.
		onSdk([] { sdk()->terminateAllCalls(); });
		QTRY_COMPARE(mList->getCount(), 0);
		auto entry = onSdk([] { return CallHistoryCore::create(sdk()->getCallLogs().front()); });
		QVERIFY(entry->getIsConference());
		QCOMPARE(entry->getDisplayName(), QString("echo, echo"));
	}

	// A group call of two demo parties: one outgoing call, to the conference, and a conference with both.
	void groupCallOfTwoDemoParties() {
		const QString domain = QStringLiteral(KV_SERVICE_DOMAIN);
		const bool placed = onSdk([domain] {
			QString error;
			return ToolModel::createGroupCall(QStringLiteral("Demo"),
			                                  {"sip:echo@" + domain, "sip:hold@" + domain}, &error);
		});
		QVERIFY(placed);
		QTRY_COMPARE(mList->getCount(), 1);
		auto call = mList->getAt<CallCore>(0);
		QVERIFY(call->getDir() == KestrovaEnums::CallDir::Outgoing);
		QTRY_COMPARE(call->getState(), State::StreamsRunning);
		QVERIFY(call->isConference());
		const auto participants = onSdk([] {
			QStringList out;
			auto conference = sdk()->getCalls().front()->getConference();
			for (const auto &participant : conference->getParticipantList())
				out << QString::fromStdString(participant->getAddress()->getUsername());
			return out;
		});
		QCOMPARE(participants, (QStringList{"echo", "hold"}));
	}

	void failedMergeLogsOnceAndShowsOnePopup() {
		auto calls = ring({"sip:f1@example.org", "sip:f2@example.org"});
		onSdk([] { removeAccounts(); });
		MessageCapture capture;
		emit mList->lMergeAll();
		QTRY_COMPARE(capture.countContaining(QtWarningMsg, "No window for the popup"), 1);
		QCOMPARE(capture.countContaining(QtWarningMsg, "[CallList]: Failed to merge calls"), 1);
		QCOMPARE(capture.countContaining(QtWarningMsg, "Error - Failed to merge calls !"), 1);
		QCOMPARE(mList->getCount(), 2);
		QVERIFY(onSdk([calls] { return calls[0]->getConference() == nullptr; }));
	}
};

class CallProxyTest : public QObject {
	Q_OBJECT
	QSharedPointer<CallList> mList;

private slots:
	void initTestCase() {
		startCoreWithDefaultAccount();
		mList = CallList::create();
		onSdk([] {
			for (const char *from : {"sip:bob@example.org", "sip:alice@example.org", "sip:b.b@example.org",
			                         "sip:bab@example.org"})
				sim::receiveCall(sdk(), from);
		});
		QTRY_COMPARE(mList->getCount(), 4);
		QTRY_VERIFY(mList->getHaveCall());
	}
	void cleanupTestCase() {
		onSdk([] { sdk()->terminateAllCalls(); });
		QTRY_COMPARE(mList->getCount(), 0);
	}

	void filter_data() {
		QTest::addColumn<QString>("filter");
		QTest::addColumn<QStringList>("shown");
		const QStringList all{"sip:bob@example.org", "sip:alice@example.org", "sip:b.b@example.org",
		                      "sip:bab@example.org"};
		QTest::newRow("empty") << "" << all;
		QTest::newRow("star") << "*" << all;
		QTest::newRow("letter case") << "BOB" << QStringList{"sip:bob@example.org"};
		QTest::newRow("dot is a dot") << "b.b" << QStringList{"sip:b.b@example.org"};
		QTest::newRow("star inside") << "b*" << QStringList{};
		QTest::newRow("bracket") << "[" << QStringList{};
	}
	void filter() {
		QFETCH(QString, filter);
		QFETCH(QStringList, shown);
		CallProxy proxy;
		proxy.setSourceModel(mList.get());
		proxy.setFilterText(filter);
		QCOMPARE(proxyAddresses(proxy), shown);
	}

	void currentCallIsCachedAndCanBeHidden() {
		CallProxy proxy;
		proxy.setSourceModel(mList.get());
		QVERIFY(proxy.getHaveCall());
		auto bob = listed(*mList, "sip:bob@example.org");
		auto alice = listed(*mList, "sip:alice@example.org");
		QSignalSpy proxyChanges(&proxy, &CallProxy::currentCallChanged);
		mList->setCurrentCall(bob);
		QTRY_COMPARE(proxyChanges.count(), 1);
		QPointer<CallGui> first = proxy.getCurrentCall();
		QVERIFY(first);
		QCOMPARE(first->getCore(), bob.get());
		QCOMPARE(proxy.getCurrentCall(), first);

		// Writing goes through the list: the proxy's signal follows one turn of the event loop later, and the
		// handle of the call that was current goes.
		std::unique_ptr<CallGui> aliceGui(new CallGui(alice));
		proxy.setCurrentCall(aliceGui.get());
		QCOMPARE(proxyChanges.count(), 1);
		QTRY_COMPARE(proxyChanges.count(), 2);
		auto *second = proxy.getCurrentCall();
		QVERIFY(second && second != first);
		QCOMPARE(second->getCore(), alice.get());
		QTRY_VERIFY(!first);
		// The list holds that call already: nothing follows.
		proxy.setCurrentCall(aliceGui.get());
		QTest::qWait(20);
		QCOMPARE(proxyChanges.count(), 2);

		// Hidden whatever the filter; the rows follow a change of the current call.
		QSignalSpy showChanges(&proxy, &CallProxy::showCurrentCallChanged);
		proxy.setShowCurrentCall(false);
		proxy.setShowCurrentCall(false);
		QCOMPARE(showChanges.count(), 1);
		QCOMPARE(proxyAddresses(proxy),
		         QStringList({"sip:bob@example.org", "sip:b.b@example.org", "sip:bab@example.org"}));
		proxy.setFilterText("example");
		QVERIFY(!proxyAddresses(proxy).contains("sip:alice@example.org"));
		proxy.setFilterText("");
		mList->setCurrentCall(bob);
		QTRY_COMPARE(proxyAddresses(proxy),
		             QStringList({"sip:alice@example.org", "sip:b.b@example.org", "sip:bab@example.org"}));
		// Without a current call nothing is hidden.
		mList->setCurrentCall(QSharedPointer<CallCore>());
		QTRY_COMPARE(proxy.rowCount(), 4);
	}

	// A given call is hidden in place of the current one, also when its core is not the list's (a window holds a
	// core of its own) and after its handle went; taken back, the current call is hidden again.
	void givenCallIsHiddenInsteadOfTheCurrent() {
		CallProxy proxy;
		proxy.setSourceModel(mList.get());
		proxy.setShowCurrentCall(false);
		auto bob = listed(*mList, "sip:bob@example.org");
		mList->setCurrentCall(bob);
		QTRY_VERIFY(!proxyAddresses(proxy).contains("sip:bob@example.org"));
		QSignalSpy changes(&proxy, &CallProxy::transferredCallChanged);
		// The same call of the service, in a core of its own.
		auto aliceCore = onSdk([] {
			for (const auto &call : sdk()->getCalls())
				if (ToolModel::addressText(call->getRemoteAddress()) == "sip:alice@example.org")
					return CallCore::create(call);
			return QSharedPointer<CallCore>();
		});
		QVERIFY(aliceCore && aliceCore != listed(*mList, "sip:alice@example.org"));
		auto alice = std::make_unique<CallGui>(aliceCore);
		proxy.setTransferredCall(alice.get());
		proxy.setTransferredCall(alice.get());
		QCOMPARE(changes.count(), 1);
		QCOMPARE(proxy.getTransferredCall(), alice.get());
		const QStringList withoutAlice{"sip:bob@example.org", "sip:b.b@example.org", "sip:bab@example.org"};
		QCOMPARE(proxyAddresses(proxy), withoutAlice);
		alice.reset();
		QVERIFY(!proxy.getTransferredCall());
		proxy.setFilterText("example");
		proxy.setFilterText("");
		QCOMPARE(proxyAddresses(proxy), withoutAlice);
		proxy.setTransferredCall(nullptr);
		QCOMPARE(changes.count(), 2);
		QVERIFY(!proxyAddresses(proxy).contains("sip:bob@example.org"));
		QVERIFY(proxyAddresses(proxy).contains("sip:alice@example.org"));
	}

	void mergeIsForwardedAndSourcesChange() {
		CallProxy proxy;
		QVERIFY(!proxy.getHaveCall());
		QVERIFY(!proxy.getCurrentCall());
		proxy.setSourceModel(mList.get());
		QSignalSpy merges(mList.get(), &CallList::lMergeAll);
		emit proxy.lMergeAll();
		QCOMPARE(merges.count(), 1);
		// Another source: the old list hears no more.
		CallList other;
		proxy.setSourceModel(&other);
		emit proxy.lMergeAll();
		QCOMPARE(merges.count(), 1);
		QVERIFY(!proxy.getHaveCall());
		proxy.setSourceModel(nullptr);
	}

	void countFollowsAppendedCalls() {
		CallList list;
		CallProxy proxy;
		proxy.setSourceModel(&list);
		QSignalSpy counts(&proxy, &CallProxy::countChanged);
		list.add(QSharedPointer<QObject>(listed(*mList, "sip:bob@example.org")));
		list.add(QSharedPointer<QObject>(listed(*mList, "sip:alice@example.org")));
		QCOMPARE(proxy.getCount(), 2);
		QCOMPARE(counts.count(), 2);
		proxy.setSourceModel(nullptr);
	}
};

KV_TEST(CallListTest)
KV_TEST(CallProxyTest)
#include "tst_CallList.moc"
