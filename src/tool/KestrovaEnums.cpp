/*
 * Converts between the application's enums and the SDK's, and turns enum values into texts, maps
 * and lists for the views. Two macros generate the fromSdk and toSdk pairs that cast the number
 * unchanged; the layout's toSdk and the two log level functions are written out because their
 * values do not match one to one. The toVariantMap functions take their display names from
 * toString, and the toVariantList functions call toVariantMap for each entry. No state is kept
 * here, but the translated texts depend on the translator installed when they are asked for.
 */
#include "KestrovaEnums.hpp"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QMetaType>

namespace KestrovaEnums {

void registerMetaTypes() {
	// Registration lets a type be found by its name at run time, which string-based queued
	// connections need for their arguments.
	qRegisterMetaType<CallState>();
	qRegisterMetaType<CallStatus>();
	qRegisterMetaType<SecurityLevel>();
	qRegisterMetaType<ChatMessageState>();
	qRegisterMetaType<ChatRoomState>();
	qRegisterMetaType<ConferenceLayout>();
	qRegisterMetaType<ConferenceInfoState>();
	qRegisterMetaType<ConferenceSchedulerState>();
	qRegisterMetaType<EventLogType>();
	qRegisterMetaType<FriendCapability>();
	qRegisterMetaType<MediaEncryption>();
	qRegisterMetaType<ParticipantDeviceState>();
	qRegisterMetaType<PlaybackState>();
	qRegisterMetaType<RecorderState>();
	qRegisterMetaType<RegistrationState>();
	qRegisterMetaType<TunnelMode>();
	qRegisterMetaType<TransportType>();
	qRegisterMetaType<VideoSourceScreenSharingType>();
	qRegisterMetaType<Presence>();
	// The views reach the namespace as "KestrovaEnums" of module "Kestrova" (view/types/KestrovaTypes.hpp).
}

// A mirror and its SDK enum share their numbers, flag combinations included.
#define KV_SAME_NUMBER_FROM_SDK(Mirror, Sdk)                                                                           \
	Mirror fromSdk(Sdk value) {                                                                                        \
		return static_cast<Mirror>(value);                                                                             \
	}
// Generates both directions; the macro above is used alone where the way back needs its own code,
// as for ConferenceLayout.
#define KV_SAME_NUMBER(Mirror, Sdk)                                                                                    \
	KV_SAME_NUMBER_FROM_SDK(Mirror, Sdk)                                                                               \
	Sdk toSdk(Mirror value) {                                                                                          \
		return static_cast<Sdk>(value);                                                                                \
	}

// These overloads differ by parameter type alone. Each pair is listed once and must match its
// declarations in the header, otherwise the declared function has no definition at link time.
KV_SAME_NUMBER(MediaEncryption, kestrova::MediaEncryption)
KV_SAME_NUMBER(FriendCapability, kestrova::FriendCapability)
KV_SAME_NUMBER(EventLogType, kestrova::EventLog::Type)
KV_SAME_NUMBER(ChatMessageState, kestrova::ChatMessage::State)
KV_SAME_NUMBER(ChatRoomState, kestrova::ChatRoom::State)
KV_SAME_NUMBER(CallState, kestrova::Call::State)
KV_SAME_NUMBER(CallStatus, kestrova::Call::Status)
KV_SAME_NUMBER(SecurityLevel, kestrova::SecurityLevel)
KV_SAME_NUMBER(CallDir, kestrova::Call::Dir)
KV_SAME_NUMBER(Reason, kestrova::Reason)
KV_SAME_NUMBER_FROM_SDK(ConferenceLayout, kestrova::Conference::Layout)
KV_SAME_NUMBER(ConferenceInfoState, kestrova::ConferenceInfo::State)
KV_SAME_NUMBER(ConferenceSchedulerState, kestrova::ConferenceScheduler::State)
KV_SAME_NUMBER(MagicSearchAggregation, kestrova::MagicSearch::Aggregation)
KV_SAME_NUMBER(MagicSearchSource, kestrova::MagicSearch::Source)
KV_SAME_NUMBER(ParticipantDeviceState, kestrova::ParticipantDevice::State)
KV_SAME_NUMBER(ParticipantRole, kestrova::Participant::Role)
KV_SAME_NUMBER(RegistrationState, kestrova::RegistrationState)
KV_SAME_NUMBER(TunnelMode, kestrova::TunnelMode)
KV_SAME_NUMBER(RecorderState, kestrova::Recorder::State)
KV_SAME_NUMBER(TransportType, kestrova::TransportType)
KV_SAME_NUMBER(VideoSourceScreenSharingType, kestrova::VideoSourceScreenSharingType)

#undef KV_SAME_NUMBER
#undef KV_SAME_NUMBER_FROM_SDK

kestrova::Conference::Layout toSdk(ConferenceLayout value) {
	// AudioOnly has no SDK number to cast to, so it is replaced before the cast. The trip loses
	// information: AudioOnly goes out as Grid and comes back from fromSdk as Grid.
	if (value == ConferenceLayout::AudioOnly) return kestrova::Conference::Layout::Grid;
	return static_cast<kestrova::Conference::Layout>(value);
}

// Trace and Message have no case of their own and both become QtInfoMsg through the default. Trace
// therefore does not survive a round trip: toSdk turns QtInfoMsg into Message.
QtMsgType fromSdk(kestrova::LogLevel level) {
	switch (level) {
		case kestrova::LogLevel::Debug:
			return QtDebugMsg;
		case kestrova::LogLevel::Warning:
			return QtWarningMsg;
		case kestrova::LogLevel::Error:
			return QtCriticalMsg;
		case kestrova::LogLevel::Fatal:
			return QtFatalMsg;
		default:
			return QtInfoMsg;
	}
}

// Each of the five Qt types has its own level, so a Qt type sent through toSdk and then fromSdk
// comes back unchanged. The default only serves a number outside them.
kestrova::LogLevel toSdk(QtMsgType type) {
	switch (type) {
		case QtDebugMsg:
			return kestrova::LogLevel::Debug;
		case QtWarningMsg:
			return kestrova::LogLevel::Warning;
		case QtCriticalMsg:
			return kestrova::LogLevel::Error;
		case QtFatalMsg:
			return kestrova::LogLevel::Fatal;
		case QtInfoMsg:
			return kestrova::LogLevel::Message;
		default:
			return kestrova::LogLevel::Trace;
	}
}

// Looked up at each call, so that a text follows the translator installed at that moment.
static QString translated(const char *id) {
	// The context must be the one named in the QT_TRANSLATE_NOOP marks below. When no entry is
	// found, translate returns the id itself, so a view would show "outgoing" as it is written
	// here.
	return QCoreApplication::translate("QObject", id);
}

QString toString(CallDir value) {
	// There is no default, so the compiler can warn when an enumerator is added without a text. A
	// number outside the enum passes the switch and gives the empty string.
	switch (value) {
		case CallDir::Outgoing:
			// QT_TRANSLATE_NOOP returns the literal unchanged; it marks the id for lupdate, which
			// would not collect it from a call to translated alone.
			return translated(QT_TRANSLATE_NOOP("QObject", "outgoing"));
		case CallDir::Incoming:
			return translated(QT_TRANSLATE_NOOP("QObject", "incoming"));
	}
	return QString();
}

// Not translated: each text is the enumerator's name, whatever the language.
QString toString(CallStatus value) {
	switch (value) {
		case CallStatus::Success:
			return QStringLiteral("Success");
		case CallStatus::Aborted:
			return QStringLiteral("Aborted");
		case CallStatus::Missed:
			return QStringLiteral("Missed");
		case CallStatus::Declined:
			return QStringLiteral("Declined");
		case CallStatus::EarlyAborted:
			return QStringLiteral("EarlyAborted");
		case CallStatus::AcceptedElsewhere:
			return QStringLiteral("AcceptedElsewhere");
		case CallStatus::DeclinedElsewhere:
			return QStringLiteral("DeclinedElsewhere");
		case CallStatus::Forwarded:
			return QStringLiteral("Forwarded");
	}
	return QString();
}

QString toString(ChatMessageState value) {
	switch (value) {
		case ChatMessageState::StateIdle:
			return translated(QT_TRANSLATE_NOOP("QObject", "message_state_idle"));
		case ChatMessageState::StateInProgress:
			return translated(QT_TRANSLATE_NOOP("QObject", "message_state_in_progress"));
		case ChatMessageState::StateDelivered:
			return translated(QT_TRANSLATE_NOOP("QObject", "message_state_delivered"));
		case ChatMessageState::StateNotDelivered:
			return translated(QT_TRANSLATE_NOOP("QObject", "message_state_not_delivered"));
		case ChatMessageState::StateFileTransferError:
			return translated(QT_TRANSLATE_NOOP("QObject", "message_state_file_transfer_error"));
		case ChatMessageState::StateFileTransferDone:
			return translated(QT_TRANSLATE_NOOP("QObject", "message_state_file_transfer_done"));
		case ChatMessageState::StateDeliveredToUser:
			return translated(QT_TRANSLATE_NOOP("QObject", "message_state_delivered_to_user"));
		case ChatMessageState::StateDisplayed:
			return translated(QT_TRANSLATE_NOOP("QObject", "message_state_displayed"));
		case ChatMessageState::StateFileTransferInProgress:
			// The catalogues know this id with the double underscore.
			return translated(QT_TRANSLATE_NOOP("QObject", "message_state_file_transfer__in_progress"));
		case ChatMessageState::StatePendingDelivery:
			return translated(QT_TRANSLATE_NOOP("QObject", "message_state_pending_delivery"));
		case ChatMessageState::StateFileTransferCancelling:
			return translated(QT_TRANSLATE_NOOP("QObject", "message_state_file_transfer_cancelling"));
	}
	return QString();
}

// Protocol names are not translated. transportTypeFromString reads these same four spellings back.
QString toString(TransportType value) {
	switch (value) {
		case TransportType::Udp:
			return QStringLiteral("UDP");
		case TransportType::Tcp:
			return QStringLiteral("TCP");
		case TransportType::Tls:
			return QStringLiteral("TLS");
		case TransportType::Dtls:
			return QStringLiteral("DTLS");
	}
	return QString();
}

QString toString(ConferenceLayout value) {
	switch (value) {
		case ConferenceLayout::Grid:
			return translated(QT_TRANSLATE_NOOP("QObject", "conference_layout_grid"));
		case ConferenceLayout::ActiveSpeaker:
			return translated(QT_TRANSLATE_NOOP("QObject", "conference_layout_active_speaker"));
		// Takes AudioOnly and also a number outside the enum, so this overload has a text for
		// every input.
		default:
			return translated(QT_TRANSLATE_NOOP("QObject", "conference_layout_audio_only"));
	}
}

QString toString(MediaEncryption value) {
	switch (value) {
		case MediaEncryption::None:
			return translated(QT_TRANSLATE_NOOP("QObject", "media_encryption_none"));
		case MediaEncryption::Srtp:
			return translated(QT_TRANSLATE_NOOP("QObject", "media_encryption_srtp"));
		case MediaEncryption::Zrtp:
			// The id does not follow the enumerator's name here; the catalogues must carry this
			// one for Zrtp.
			return translated(QT_TRANSLATE_NOOP("QObject", "media_encryption_post_quantum"));
		case MediaEncryption::Dtls:
			return translated(QT_TRANSLATE_NOOP("QObject", "media_encryption_dtls"));
	}
	return QString();
}

QString toString(Presence value) {
	// valueToKey gives null for a number without an enumerator, and fromUtf8 turns that into an
	// empty string. DoNotDisturb, number 3, gives "DoNotDisturb", which presenceFromString reads
	// back.
	return QString::fromUtf8(QMetaEnum::fromType<Presence>().valueToKey(static_cast<int>(value)));
}

QVariantMap toVariantMap(ConferenceLayout value) {
	// The id keeps its enum type inside the QVariant, so C++ code can take it back with
	// value<ConferenceLayout>().
	return {{QStringLiteral("id"), QVariant::fromValue(value)}, {QStringLiteral("display_name"), toString(value)}};
}

QVariantMap toVariantMap(MediaEncryption value) {
	// This range test relies on None having the lowest number and Dtls the highest, both taken
	// from the SDK. A value outside gives a map without either key, not an entry with an empty
	// name.
	if (value < MediaEncryption::None || value > MediaEncryption::Dtls) return QVariantMap();
	return {{QStringLiteral("id"), QVariant::fromValue(value)}, {QStringLiteral("display_name"), toString(value)}};
}

QVariantList toVariantList(const QList<ConferenceLayout> &values) {
	QVariantList list;
	list.reserve(values.size());
	// Order and duplicates are kept, so a row has the same index here as in values.
	for (auto value : values)
		list.append(toVariantMap(value));
	return list;
}

QVariantList toVariantList(const QList<MediaEncryption> &values) {
	QVariantList list;
	list.reserve(values.size());
	// A value out of range still adds an entry, an empty map, so the indexes stay in step with
	// values.
	for (auto value : values)
		list.append(toVariantMap(value));
	return list;
}

// Compared key by key: QMetaEnum::keyToValue would also take a qualified name ("KestrovaEnums::Online").
Presence presenceFromString(const QString &text) {
	const QMetaEnum meta = QMetaEnum::fromType<Presence>();
	const QByteArray key = text.toUtf8();
	// The match is exact and case-sensitive: "Busy" gives Presence::Busy, while "busy" matches no
	// key and ends as Undefined.
	for (int i = 0; i < meta.keyCount(); ++i)
		if (key == meta.key(i)) return static_cast<Presence>(meta.value(i));
	return Presence::Undefined;
}

void transportTypeFromString(const QString &text, TransportType *out) {
	// A null out makes the call do nothing. Otherwise out is written on every path, so a value set
	// beforehand does not survive.
	if (!out) return;
	// Upper case first, so that letter case does not matter: "tls" becomes "TLS" and gives Tls. A
	// text that matches none of the four, such as "sctp", gives Udp.
	const QString upper = text.toUpper();
	if (upper == QLatin1String("TCP")) *out = TransportType::Tcp;
	else if (upper == QLatin1String("UDP")) *out = TransportType::Udp;
	else if (upper == QLatin1String("TLS")) *out = TransportType::Tls;
	else if (upper == QLatin1String("DTLS")) *out = TransportType::Dtls;
	else *out = TransportType::Udp;
}

} // namespace KestrovaEnums
