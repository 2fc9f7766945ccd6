#include <QCoreApplication>
#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTest>
#include <QTranslator>
#include <functional>
#include <memory>

#include "TestRegistry.hpp"
#include "tool/EnumsToString.hpp"
#include "tool/KestrovaEnums.hpp"

using namespace KestrovaEnums;

namespace {

// Stands in for a translation catalogue, for as long as it lives: answers in the context "QObject" only.
class Catalogue : public QTranslator {
public:
	explicit Catalogue(std::function<QString(const QString &id)> lookup) : mLookup(std::move(lookup)) {
		QCoreApplication::installTranslator(this);
	}
	~Catalogue() override {
		QCoreApplication::removeTranslator(this);
	}
	QString translate(const char *context, const char *sourceText, const char *, int) const override {
		return qstrcmp(context, "QObject") == 0 ? mLookup(QString::fromUtf8(sourceText)) : QString();
	}
	bool isEmpty() const override {
		return false;
	}

private:
	std::function<QString(const QString &)> mLookup;
};

// Whether every number of an enum survives both conversions as the SDK expects it.
using Conversions = bool (*)(int value);

template <class Mirror, class Sdk>
bool keepNumber(int value) {
	return static_cast<int>(toSdk(static_cast<Mirror>(value))) == value &&
	       static_cast<int>(fromSdk(static_cast<Sdk>(value))) == value;
}

bool layoutConversions(int value) {
	const int sdk = value == static_cast<int>(ConferenceLayout::AudioOnly) ? 0 : value;
	return static_cast<int>(toSdk(static_cast<ConferenceLayout>(value))) == sdk &&
	       static_cast<int>(fromSdk(static_cast<kestrova::Conference::Layout>(value))) == value;
}

QString textOf(const QVariant &value) {
	const QMetaType type = value.metaType();
	if (type == QMetaType::fromType<CallDir>()) return toString(value.value<CallDir>());
	if (type == QMetaType::fromType<CallStatus>()) return toString(value.value<CallStatus>());
	if (type == QMetaType::fromType<ChatMessageState>()) return toString(value.value<ChatMessageState>());
	if (type == QMetaType::fromType<TransportType>()) return toString(value.value<TransportType>());
	if (type == QMetaType::fromType<ConferenceLayout>()) return toString(value.value<ConferenceLayout>());
	if (type == QMetaType::fromType<MediaEncryption>()) return toString(value.value<MediaEncryption>());
	if (type == QMetaType::fromType<Presence>()) return toString(value.value<Presence>());
	qFatal("No text for %s", type.name());
}

template <class E>
void textRow(E value, const char *id, bool translated) {
	const QMetaEnum meta = QMetaEnum::fromType<E>();
	const char *key = meta.valueToKey(static_cast<int>(value));
	QTest::addRow("%s %s", meta.name(), key ? key : QByteArray::number(static_cast<int>(value)).constData())
	    << QVariant::fromValue(value) << QString::fromUtf8(id) << translated;
}

} // namespace

Q_DECLARE_METATYPE(Conversions)

class KestrovaEnumsTest : public QObject {
	Q_OBJECT

private slots:
	void initTestCase() {
		registerMetaTypes();
	}

	// The keys are what the views compare against; the numbers are the SDK's.
	void enumsAndConversions_data() {
		QTest::addColumn<int>("index");
		QTest::addColumn<QString>("keys");
		QTest::addColumn<Conversions>("conversions");
		QTest::addColumn<bool>("bits");
		int index = 0;
		auto row = [&index](const char *name, const char *keys, Conversions conversions, bool bits = false) {
			QTest::newRow(name) << index++ << QString::fromUtf8(keys) << conversions << bits;
		};
		row("MediaEncryption", "None=0 Srtp=1 Zrtp=2 Dtls=3", keepNumber<MediaEncryption, kestrova::MediaEncryption>);
		row("FriendCapability", "None=0 GroupChat=1 KepaX3Dh=2 EphemeralMessages=4",
		    keepNumber<FriendCapability, kestrova::FriendCapability>, true);
		row("EventLogType",
		    "None=0 ConferenceCreated=1 ConferenceTerminated=2 ConferenceCallStarted=3 ConferenceCallEnded=4 "
		    "ConferenceChatMessage=5 ConferenceParticipantAdded=6 ConferenceParticipantRemoved=7 "
		    "ConferenceParticipantSetAdmin=8 ConferenceParticipantUnsetAdmin=9 ConferenceParticipantDeviceAdded=10 "
		    "ConferenceParticipantDeviceRemoved=11 ConferenceParticipantDeviceMediaAvailabilityChanged=23 "
		    "ConferenceSubjectChanged=12 ConferenceAvailableMediaChanged=18 ConferenceSecurityEvent=13 "
		    "ConferenceEphemeralMessageLifetimeChanged=14 ConferenceEphemeralMessageEnabled=15 "
		    "ConferenceEphemeralMessageDisabled=16",
		    keepNumber<EventLogType, kestrova::EventLog::Type>);
		row("ChatMessageState",
		    "StateIdle=0 StateInProgress=1 StateDelivered=2 StateNotDelivered=3 StateFileTransferError=4 "
		    "StateFileTransferDone=5 StateDeliveredToUser=6 StateDisplayed=7 StateFileTransferInProgress=8 "
		    "StatePendingDelivery=9 StateFileTransferCancelling=10",
		    keepNumber<ChatMessageState, kestrova::ChatMessage::State>);
		row("ChatRoomState",
		    "None=0 Instantiated=1 CreationPending=2 Created=3 CreationFailed=4 TerminationPending=5 Terminated=6 "
		    "TerminationFailed=7 Deleted=8",
		    keepNumber<ChatRoomState, kestrova::ChatRoom::State>);
		row("CallState",
		    "Idle=0 IncomingReceived=1 PushIncomingReceived=2 OutgoingInit=3 OutgoingProgress=4 OutgoingRinging=5 "
		    "OutgoingEarlyMedia=6 Connected=7 StreamsRunning=8 Pausing=9 Paused=10 Resuming=11 Referred=12 Error=13 "
		    "End=14 PausedByRemote=15 UpdatedByRemote=16 IncomingEarlyMedia=17 Updating=18 Released=19 "
		    "EarlyUpdatedByRemote=20 EarlyUpdating=21",
		    keepNumber<CallState, kestrova::Call::State>);
		row("CallStatus",
		    "Declined=3 Missed=2 Success=0 Aborted=1 EarlyAborted=4 AcceptedElsewhere=5 DeclinedElsewhere=6 "
		    "Forwarded=7",
		    keepNumber<CallStatus, kestrova::Call::Status>);
		row("SecurityLevel",
		    "None=1 Unsafe=0 EndToEndEncrypted=2 EndToEndEncryptedAndVerified=3 PointToPointEncrypted=4",
		    keepNumber<SecurityLevel, kestrova::SecurityLevel>);
		row("CallDir", "Outgoing=0 Incoming=1", keepNumber<CallDir, kestrova::Call::Dir>);
		row("Reason",
		    "None=0 NoResponse=1 Forbidden=2 Declined=3 NotFound=4 NotAnswered=5 Busy=6 UnsupportedContent=7 "
		    "BadEvent=8 IOError=9 DoNotDisturb=10 Unauthorized=11 NotAcceptable=12 NoMatch=13 MovedPermanently=14 "
		    "Gone=15 TemporarilyUnavailable=16 AddressIncomplete=17 NotImplemented=18 BadGateway=19 "
		    "SessionIntervalTooSmall=20 ServerTimeout=21 Unknown=22 Transferred=23 ConditionalRequestFailed=24 "
		    "SasCheckRequired=25",
		    keepNumber<Reason, kestrova::Reason>);
		row("ConferenceLayout", "Grid=0 ActiveSpeaker=1 AudioOnly=2", layoutConversions);
		row("ConferenceInfoState", "New=0 Updated=1 Cancelled=2",
		    keepNumber<ConferenceInfoState, kestrova::ConferenceInfo::State>);
		row("ConferenceSchedulerState", "Idle=0 Error=1 AllocationPending=2 Ready=3 Updating=4",
		    keepNumber<ConferenceSchedulerState, kestrova::ConferenceScheduler::State>);
		row("Presence", "Undefined=0 Online=1 Busy=2 DoNotDisturb=3 Offline=4 Away=5", nullptr);
		row("MagicSearchAggregation", "Friend=1 None=0",
		    keepNumber<MagicSearchAggregation, kestrova::MagicSearch::Aggregation>);
		row("MagicSearchSource",
		    "None=0 Friends=1 CallLogs=2 LdapServers=4 ChatRooms=8 Request=16 FavoriteFriends=32 ConferencesInfo=64 "
		    "RemoteCardDAV=128 All=-1",
		    keepNumber<MagicSearchSource, kestrova::MagicSearch::Source>, true);
		row("ParticipantDeviceState",
		    "Joining=0 Present=1 Leaving=2 Left=3 ScheduledForJoining=4 ScheduledForLeaving=5 OnHold=6 Alerting=7 "
		    "MutedByFocus=8",
		    keepNumber<ParticipantDeviceState, kestrova::ParticipantDevice::State>);
		row("ParticipantRole", "Speaker=0 Listener=1 Unknown=2",
		    keepNumber<ParticipantRole, kestrova::Participant::Role>);
		row("RegistrationState", "None=0 Progress=1 Ok=2 Cleared=3 Failed=4 Refreshing=5",
		    keepNumber<RegistrationState, kestrova::RegistrationState>);
		row("TunnelMode", "Disable=0 Enable=1 Auto=2", keepNumber<TunnelMode, kestrova::TunnelMode>);
		row("RecorderState", "Closed=0 Paused=1 Running=2", keepNumber<RecorderState, kestrova::Recorder::State>);
		row("TransportType", "Dtls=3 Tcp=1 Tls=2 Udp=0", keepNumber<TransportType, kestrova::TransportType>);
		row("AccountManagerServicesRequestType",
		    "SendAccountCreationTokenByPush=0 AccountCreationRequestToken=1 "
		    "AccountCreationTokenFromAccountCreationRequestToken=2 CreateAccountUsingToken=3 "
		    "SendPhoneNumberLinkingCodeBySms=4 LinkPhoneNumberUsingCode=5 SendEmailLinkingCodeByEmail=6 "
		    "LinkEmailUsingCode=7 GetDevicesList=8 DeleteDevice=9 GetCreationTokenAsAdmin=100 "
		    "GetAccountInfoAsAdmin=101 DeleteAccountAsAdmin=102",
		    nullptr);
		row("VideoSourceScreenSharingType",
		    "VideoSourceScreenSharingTypeArea=2 VideoSourceScreenSharingTypeDisplay=0 "
		    "VideoSourceScreenSharingTypeWindow=1",
		    keepNumber<VideoSourceScreenSharingType, kestrova::VideoSourceScreenSharingType>);
		row("PlaybackState", "PlayingState=0 PausedState=1 StoppedState=2 ErrorState=3", nullptr);
		row("VersionCheckType", "Release=0 Nightly=1 Custom=2", nullptr);
	}
	void enumsAndConversions() {
		QFETCH(int, index);
		QFETCH(QString, keys);
		QFETCH(Conversions, conversions);
		QFETCH(bool, bits);
		const QMetaObject &namespaceMeta = KestrovaEnums::staticMetaObject;
		QVERIFY(index < namespaceMeta.enumeratorCount() - namespaceMeta.enumeratorOffset());
		const QMetaEnum meta = namespaceMeta.enumerator(namespaceMeta.enumeratorOffset() + index);
		QCOMPARE(meta.name(), QTest::currentDataTag());
		QVERIFY(meta.isScoped());
		QVERIFY(!meta.isFlag());
		QStringList actual;
		for (int i = 0; i < meta.keyCount(); ++i)
			actual << QStringLiteral("%1=%2").arg(QString::fromUtf8(meta.key(i))).arg(meta.value(i));
		QCOMPARE(actual.join(' '), keys);

		if (!conversions) return;
		int combined = 0;
		for (int i = 0; i < meta.keyCount(); ++i) {
			QVERIFY2(conversions(meta.value(i)), meta.key(i));
			if (meta.value(i) > 0) combined |= meta.value(i);
		}
		if (bits) QVERIFY2(conversions(combined), "a combination of bits");
	}

	void logLevelToSdk_data() {
		QTest::addColumn<int>("type");
		QTest::addColumn<int>("level");
		QTest::newRow("debug") << int(QtDebugMsg) << 1;
		QTest::newRow("warning") << int(QtWarningMsg) << 8;
		QTest::newRow("critical") << int(QtCriticalMsg) << 16;
		QTest::newRow("fatal") << int(QtFatalMsg) << 32;
		QTest::newRow("info") << int(QtInfoMsg) << 4;
		QTest::newRow("other") << 7 << 2;
	}
	void logLevelToSdk() {
		QFETCH(int, type);
		QFETCH(int, level);
		QCOMPARE(static_cast<int>(toSdk(static_cast<QtMsgType>(type))), level);
	}

	void logLevelFromSdk_data() {
		QTest::addColumn<int>("level");
		QTest::addColumn<int>("type");
		QTest::newRow("debug") << 1 << int(QtDebugMsg);
		QTest::newRow("trace") << 2 << int(QtInfoMsg);
		QTest::newRow("message") << 4 << int(QtInfoMsg);
		QTest::newRow("warning") << 8 << int(QtWarningMsg);
		QTest::newRow("error") << 16 << int(QtCriticalMsg);
		QTest::newRow("fatal") << 32 << int(QtFatalMsg);
		QTest::newRow("no level") << 3 << int(QtInfoMsg);
	}
	void logLevelFromSdk() {
		QFETCH(int, level);
		QFETCH(int, type);
		QCOMPARE(static_cast<int>(fromSdk(static_cast<kestrova::LogLevel>(level))), type);
	}

	// Without a catalogue a translated text is its id; with one, only the translated texts change.
	void displayTexts_data() {
		QTest::addColumn<QVariant>("value");
		QTest::addColumn<QString>("id");
		QTest::addColumn<bool>("translated");
		textRow(CallDir::Outgoing, "outgoing", true);
		textRow(CallDir::Incoming, "incoming", true);
		textRow(CallDir(2), "", false);
		textRow(CallStatus::Success, "Success", false);
		textRow(CallStatus::Aborted, "Aborted", false);
		textRow(CallStatus::Missed, "Missed", false);
		textRow(CallStatus::Declined, "Declined", false);
		textRow(CallStatus::EarlyAborted, "EarlyAborted", false);
		textRow(CallStatus::AcceptedElsewhere, "AcceptedElsewhere", false);
		textRow(CallStatus::DeclinedElsewhere, "DeclinedElsewhere", false);
		textRow(CallStatus::Forwarded, "Forwarded", false);
		textRow(CallStatus(8), "", false);
		textRow(ChatMessageState::StateIdle, "message_state_idle", true);
		textRow(ChatMessageState::StateInProgress, "message_state_in_progress", true);
		textRow(ChatMessageState::StateDelivered, "message_state_delivered", true);
		textRow(ChatMessageState::StateNotDelivered, "message_state_not_delivered", true);
		textRow(ChatMessageState::StateFileTransferError, "message_state_file_transfer_error", true);
		textRow(ChatMessageState::StateFileTransferDone, "message_state_file_transfer_done", true);
		textRow(ChatMessageState::StateDeliveredToUser, "message_state_delivered_to_user", true);
		textRow(ChatMessageState::StateDisplayed, "message_state_displayed", true);
		textRow(ChatMessageState::StateFileTransferInProgress, "message_state_file_transfer__in_progress", true);
		textRow(ChatMessageState::StatePendingDelivery, "message_state_pending_delivery", true);
		textRow(ChatMessageState::StateFileTransferCancelling, "message_state_file_transfer_cancelling", true);
		textRow(ChatMessageState(11), "", false);
		textRow(TransportType::Udp, "UDP", false);
		textRow(TransportType::Tcp, "TCP", false);
		textRow(TransportType::Tls, "TLS", false);
		textRow(TransportType::Dtls, "DTLS", false);
		textRow(TransportType(4), "", false);
		textRow(ConferenceLayout::Grid, "conference_layout_grid", true);
		textRow(ConferenceLayout::ActiveSpeaker, "conference_layout_active_speaker", true);
		textRow(ConferenceLayout::AudioOnly, "conference_layout_audio_only", true);
		textRow(ConferenceLayout(7), "conference_layout_audio_only", true);
		textRow(MediaEncryption::None, "media_encryption_none", true);
		textRow(MediaEncryption::Srtp, "media_encryption_srtp", true);
		textRow(MediaEncryption::Zrtp, "media_encryption_post_quantum", true);
		textRow(MediaEncryption::Dtls, "media_encryption_dtls", true);
		textRow(MediaEncryption(4), "", false);
		textRow(Presence::Undefined, "Undefined", false);
		textRow(Presence::Online, "Online", false);
		textRow(Presence::Busy, "Busy", false);
		textRow(Presence::DoNotDisturb, "DoNotDisturb", false);
		textRow(Presence::Offline, "Offline", false);
		textRow(Presence::Away, "Away", false);
		textRow(Presence(6), "", false);
	}
	void displayTexts() {
		QFETCH(QVariant, value);
		QFETCH(QString, id);
		QFETCH(bool, translated);
		// The program's own catalogue answers the translated ones.
		QCOMPARE(textOf(value), translated ? QCoreApplication::translate("QObject", id.toUtf8()) : id);
		Catalogue anyLanguage([](const QString &text) { return QStringLiteral("xx ") + text; });
		QCOMPARE(textOf(value), translated ? QStringLiteral("xx ") + id : id);
	}

	void englishChoiceOfEncryption() {
		Catalogue english([](const QString &id) {
			return id == QLatin1String("media_encryption_post_quantum") ? QStringLiteral("Post quantum ZRTP") : QString();
		});
		QCOMPARE(toString(MediaEncryption::Zrtp), QStringLiteral("Post quantum ZRTP"));
		const QVariantMap map = toVariantMap(MediaEncryption::Zrtp);
		QCOMPARE(map.size(), 2);
		QCOMPARE(map.value("id").metaType(), QMetaType::fromType<MediaEncryption>());
		QCOMPARE(map.value("id").toInt(), 2);
		QCOMPARE(map.value("display_name"), QVariant(QStringLiteral("Post quantum ZRTP")));
	}

	void choiceLists() {
		const QVariantMap layout = toVariantMap(ConferenceLayout(7));
		QCOMPARE(layout.size(), 2);
		QCOMPARE(layout.value("id").metaType(), QMetaType::fromType<ConferenceLayout>());
		QCOMPARE(layout.value("id").toInt(), 7);
		QCOMPARE(layout.value("display_name"), QVariant(QStringLiteral("Audio only")));

		QVERIFY(toVariantMap(MediaEncryption(4)).isEmpty());
		QVERIFY(toVariantMap(MediaEncryption(-1)).isEmpty());

		const QVariantList layouts = toVariantList(QList{ConferenceLayout::ActiveSpeaker, ConferenceLayout::Grid});
		QCOMPARE(layouts, (QVariantList{toVariantMap(ConferenceLayout::ActiveSpeaker),
		                                toVariantMap(ConferenceLayout::Grid)}));
		const QVariantList encryptions =
		    toVariantList(QList{MediaEncryption::Zrtp, MediaEncryption(4), MediaEncryption::None});
		QCOMPARE(encryptions.size(), 3);
		QCOMPARE(encryptions.at(0).toMap().value("id"), QVariant::fromValue(MediaEncryption::Zrtp));
		QVERIFY(encryptions.at(1).toMap().isEmpty());
		QCOMPARE(encryptions.at(2).toMap().value("id"), QVariant::fromValue(MediaEncryption::None));
		QVERIFY(toVariantList(QList<MediaEncryption>()).isEmpty());
	}

	void transportTypeFromText_data() {
		QTest::addColumn<QString>("text");
		QTest::addColumn<TransportType>("expected");
		QTest::newRow("tls") << "tls" << TransportType::Tls;
		QTest::newRow("Dtls") << "Dtls" << TransportType::Dtls;
		QTest::newRow("TCP") << "TCP" << TransportType::Tcp;
		QTest::newRow("udp") << "udp" << TransportType::Udp;
		QTest::newRow("leading blank") << " TLS" << TransportType::Udp;
		QTest::newRow("trailing blank") << "tcp " << TransportType::Udp;
		QTest::newRow("empty") << "" << TransportType::Udp;
		QTest::newRow("other word") << "sctp" << TransportType::Udp;
	}
	void transportTypeFromText() {
		QFETCH(QString, text);
		QFETCH(TransportType, expected);
		auto out = TransportType(-1);
		transportTypeFromString(text, &out);
		// As numbers: QCOMPARE's text of a value would find our own toString.
		QCOMPARE(static_cast<int>(out), static_cast<int>(expected));
	}

	void presenceFromText_data() {
		QTest::addColumn<QString>("text");
		QTest::addColumn<Presence>("expected");
		QTest::newRow("Online") << "Online" << Presence::Online;
		QTest::newRow("DoNotDisturb") << "DoNotDisturb" << Presence::DoNotDisturb;
		QTest::newRow("Away") << "Away" << Presence::Away;
		QTest::newRow("other case") << "online" << Presence::Undefined;
		QTest::newRow("qualified") << "KestrovaEnums::Online" << Presence::Undefined;
		QTest::newRow("blank around") << " Busy" << Presence::Undefined;
		QTest::newRow("empty") << "" << Presence::Undefined;
		QTest::newRow("number") << "1" << Presence::Undefined;
	}
	void presenceFromText() {
		QFETCH(QString, text);
		QFETCH(Presence, expected);
		QCOMPARE(static_cast<int>(presenceFromString(text)), static_cast<int>(expected));
	}

	void inViews() {
		QQmlEngine engine;
		EnumsToString texts;
		engine.rootContext()->setContextProperty("texts", &texts);

		QQmlComponent instance(&engine);
		instance.setData("import Kestrova 1.0\nKestrovaEnums {}\n", QUrl());
		QVERIFY(instance.isError());
		QVERIFY2(instance.errorString().contains("Only enums"), qPrintable(instance.errorString()));

		QQmlComponent component(&engine);
		component.setData("import QtQml\n"
		                  "import Kestrova 1.0\n"
		                  "QtObject {\n"
		                  "  property var scoped: KestrovaEnums.ChatMessageState.StateDisplayed\n"
		                  "  property var unscoped: KestrovaEnums.StateDisplayed\n"
		                  "  property string dir: texts.dirToString(KestrovaEnums.CallDir.Incoming)\n"
		                  "  property string status: texts.statusToString(KestrovaEnums.CallStatus.EarlyAborted)\n"
		                  "}\n",
		                  QUrl());
		std::unique_ptr<QObject> object(component.create());
		QVERIFY2(object, qPrintable(component.errorString()));
		QCOMPARE(object->property("scoped").toInt(), 7);
		QVERIFY(!object->property("unscoped").isValid());
		QCOMPARE(object->property("dir"), QVariant(QStringLiteral("Incoming")));
		QCOMPARE(object->property("status"), QVariant(QStringLiteral("EarlyAborted")));
	}
};

KV_TEST(KestrovaEnumsTest)
#include "tst_KestrovaEnums.moc"
