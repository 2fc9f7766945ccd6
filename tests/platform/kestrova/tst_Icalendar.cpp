// The SDK layer's meeting invitations: what the writer puts in an iCalendar text the reader gives back whole
// (escapes, folding, any UTF-8, roles, revisions, cancellations), and the reader takes the other forms calendars
// send (a start in a named zone, a floating start, an end instead of a duration) while skipping bad values.
#include <QDateTime>
#include <QTest>
#include <QTimeZone>
#include <kestrova/kestrova.hh>
#include <random>
#include <string>

#include "SystemTimeZone.hpp"
#include "TestRegistry.hpp"
#include "WarningRecorder.hpp"

using namespace kestrova;

namespace {

// The text travels as a text/calendar content through the public factory, as a received invitation
// would. A null result means that no meeting was read, which the tests use as the sign of refusal.
std::shared_ptr<ConferenceInfo> read(const std::string &text) {
	auto content = std::make_shared<Content>();
	content->setType("text");
	content->setSubtype("calendar");
	content->setUtf8Text(text);
	return Factory::get()->createConferenceInfoFromIcalendarContent(content);
}

// Each line passed in must end with its own CRLF, because END:VEVENT is appended directly after.
// The fixed UID is the uid=u1 that badValuesAreSkipped expects.
std::string eventWith(const std::string &lines) {
	return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nMETHOD:REQUEST\r\nBEGIN:VEVENT\r\nUID:u1\r\n" + lines +
	       "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

// A missing address becomes an empty string, so two meetings that both lack one compare equal.
std::string text(const std::shared_ptr<const Address> &address) {
	return address ? address->asStringUriOnly() : std::string();
}

// Everything a meeting carries in an invitation, comparable at once.
std::string fieldsOf(const ConferenceInfo &info) {
	std::string out =
	    "subject=" + info.getSubject() + "|description=" + info.getDescription() + "|uri=" + text(info.getUri()) +
	    "|organizer=" + text(info.getOrganizer()) + "|start=" + std::to_string(info.getDateTime()) +
	    "|duration=" + std::to_string(info.getDuration()) + "|zone=" + info.getTimeZone() + "|uid=" + info.getIcsUid() +
	    "|sequence=" + std::to_string(info.getIcsSequence()) + "|state=" + std::to_string(int(info.getState()));
	// Participants are listed in the order the meeting holds them, so a reader that reordered them
	// would fail the comparison too.
	for (const auto &participant : info.getParticipantInfos())
		out += "|attendee=" + text(participant->getAddress()) + "/" + std::to_string(int(participant->getRole()));
	return out;
}

// Text of any kind: separators, line breaks, tabs, accents and emoji, sometimes long enough to fold many times.
std::string randomText(std::mt19937 &random) {
	// Some pieces look like syntax. A backslash followed by the letter n must not come back as a
	// line break, and BEGIN:VEVENT inside a subject must stay text.
	static const std::vector<std::string> pieces = {
	    "a", "Z", " ",    ",",  ";", ":",   "\\",  "\n",           "\t",           "é",
	    "ß", "😀", "日本", "\"", "=", "x y", "\\n", "BEGIN:VEVENT", "END:VCALENDAR"};
	std::string out;
	const int count = int(random() % 120);
	for (int i = 0; i < count; ++i)
		out += pieces[random() % pieces.size()];
	return out;
}

std::shared_ptr<ConferenceInfo> randomMeeting(std::mt19937 &random, int n) {
	auto info = Factory::get()->createConferenceInfo();
	info->setSubject(randomText(random));
	info->setDescription(randomText(random));
	if (random() % 8 != 0) info->setUri(Address::parse("sip:meeting-" + std::to_string(n) + "@conf.x.org"));
	if (random() % 8 != 0) info->setOrganizer(Address::parse("sip:org" + std::to_string(random() % 50) + "@x.org"));
	// From 1970 to about 2100, or unscheduled.
	info->setDateTime(random() % 10 == 0 ? time_t(-1) : time_t(random() % 4102444800u));
	// Durations are in minutes: the largest here, 19999, is almost fourteen days, so the writer
	// has to express more than hours.
	info->setDuration(int(random() % 20000));
	static const char *const zones[] = {"", "Europe/Rome", "Asia/Kolkata", "America/Argentina/Buenos_Aires", "UTC"};
	info->setTimeZone(zones[random() % 5]);
	info->setIcsUid(random() % 10 == 0 ? std::string() : "uid-" + std::to_string(random()) + "@conf.x.org");
	// Zero comes up at least a third of the time, because the state chosen below depends on it:
	// unless cancelled, a meeting at revision 0 is New and one at any higher revision is Updated.
	const unsigned sequence = random() % 3 == 0 ? 0 : unsigned(random() % 1000);
	info->setIcsSequence(sequence);
	info->setState(random() % 5 == 0 ? ConferenceInfo::State::Cancelled
	               : sequence > 0    ? ConferenceInfo::State::Updated
	                                 : ConferenceInfo::State::New);
	std::list<std::shared_ptr<ParticipantInfo>> participants;
	const int count = int(random() % 6);
	for (int i = 0; i < count; ++i) {
		// The index in the address keeps the participants of one meeting distinct, so no duplicate
		// attendee arises.
		auto participant =
		    Factory::get()->createParticipantInfo(Address::parse("sip:p" + std::to_string(i) + "@x.org"));
		participant->setRole(Participant::Role(random() % 3));
		participants.push_back(participant);
	}
	info->setParticipantInfos(participants);
	return info;
}

bool validUtf8Boundaries(const std::string &line) {
	// A physical line neither starts nor ends inside a sequence.
	if (!line.empty() && (static_cast<unsigned char>(line.front()) & 0xC0) == 0x80) return false;
	for (size_t i = 0; i < line.size();) {
		const auto lead = static_cast<unsigned char>(line[i]);
		// The lead byte gives the length of the sequence: 0xC3, which starts é, shifted right by 5
		// is 6, so two bytes; 0xF0, which starts an emoji, matches none of the shorter forms, so
		// four. If that runs past the end, the line was cut inside a character.
		const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
		if (i + length > line.size()) return false;
		i += length;
	}
	return true;
}

} // namespace

// Qt Test runs each private slot as a test. Where a slot of the same name ending in _data exists,
// it runs first to fill the table, and the test then runs once for each row.
class IcalendarTest : public QObject {
	Q_OBJECT

private slots:
	void randomMeetingsComeBackWhole() {
		// The fixed seed makes every run produce the same meetings, so a failure can be repeated.
		// Taking remainders of the raw generator also avoids the standard distributions, whose
		// results differ between libraries.
		std::mt19937 random(20261219);
		for (int n = 0; n < 1000; ++n) {
			const auto meeting = randomMeeting(random, n);
			const std::string written = meeting->getIcalendarString();
			const auto back = read(written);
			QVERIFY2(back, written.c_str());
			QCOMPARE(fieldsOf(*back), fieldsOf(*meeting));
		}
	}

	void linesAreFoldedAndEscaped() {
		auto info = Factory::get()->createConferenceInfo();
		// The twenty emoji take four bytes each, 80 in a row, so they can't fit on one 75-byte
		// line and a fold has to fall among them.
		info->setSubject("Plan, review; and \\ more\nsecond line " + std::string(30, 'x') + std::string(40, 'e') +
		                 "😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀");
		info->setDescription(std::string(500, 'd'));
		info->setUri(Address::parse("sip:meeting-1@conf.x.org"));
		const std::string written = info->getIcalendarString();
		// The searched text ends 48 bytes into its line, before any fold is needed, so a plain
		// search finds it without unfolding.
		QVERIFY(written.find("SUMMARY:Plan\\, review\\; and \\\\ more\\nsecond line") != std::string::npos);
		size_t start = 0, folds = 0;
		while (start < written.size()) {
			const size_t end = written.find("\r\n", start);
			QVERIFY2(end != std::string::npos, "every line ends with CRLF");
			const std::string line = written.substr(start, end - start);
			// The limit counts bytes, not characters, and includes the leading space of a
			// continuation line but not the CRLF.
			QVERIFY2(line.size() <= 75, line.c_str());
			// The space that marks a continuation is removed first; otherwise it would hide a
			// character split at the fold.
			QVERIFY2(validUtf8Boundaries(line.front() == ' ' ? line.substr(1) : line), line.c_str());
			QVERIFY(line.find('\n') == std::string::npos && line.find('\r') == std::string::npos);
			folds += line.front() == ' ';
			start = end + 2;
		}
		// With 75 bytes on the first line and 74 of content on each continuation, the 512 bytes of
		// the description need six folds and the 199 of the escaped subject two more.
		QVERIFY(folds >= 7);
		QCOMPARE(read(written)->getSubject(), info->getSubject());
		QVERIFY(written.find("METHOD:REQUEST") != std::string::npos);
		info->setState(ConferenceInfo::State::Cancelled);
		const std::string cancel = info->getIcalendarString();
		QVERIFY(cancel.find("METHOD:CANCEL") != std::string::npos &&
		        cancel.find("STATUS:CANCELLED") != std::string::npos);
	}

	// A value of control characters only is no value: no empty line, and the writing reads back as written.
	void controlCharactersOnly() {
		auto info = Factory::get()->createConferenceInfo();
		info->setIcsUid("\x07");
		info->setDescription("\x01\x7f");
		const std::string written = info->getIcalendarString();
		// The leading CRLF ties the match to the start of a line, so UID: inside another value
		// would not count.
		QVERIFY(written.find("\r\nUID:") == std::string::npos);
		QVERIFY(written.find("\r\nDESCRIPTION:") == std::string::npos);
		const auto again = read(written);
		QVERIFY(again);
		QCOMPARE(again->getIcsUid(), std::string());
		QCOMPARE(again->getDescription(), std::string());
	}

	// What other calendars write; Paris and Tokyo have no daylight saving question on these dates' sides.
	void otherForms_data() {
		QTest::addColumn<QString>("lines");
		QTest::addColumn<qint64>("start"); // UTC seconds, -1 for none
		QTest::addColumn<int>("duration");
		QTest::addColumn<QString>("zone"); // the meeting's, empty for none
		// Most rows describe this same instant in different ways, so the expected start stays the
		// same while the written form changes.
		const qint64 jan15at9Utc = QDateTime(QDate(2025, 1, 15), QTime(9, 0), Qt::UTC).toSecsSinceEpoch();
		QTest::newRow("UTC start and duration") << "DTSTART:20250115T090000Z\r\nDURATION:PT1H30M\r\n"
		                                        << jan15at9Utc << 90 << QString();
		QTest::newRow("named zone (Paris, UTC+1 in winter)")
		    << "DTSTART;TZID=Europe/Paris:20250115T100000\r\nDURATION:PT45M\r\n"
		    << jan15at9Utc << 45 << QString("Europe/Paris");
		// The solidus before the zone name is dropped from the meeting's zone, and one day is 1440
		// minutes.
		QTest::newRow("quoted zone with a solidus (Tokyo, UTC+9)")
		    << "DTSTART;TZID=\"/Asia/Tokyo\":20250115T180000\r\nDURATION:P1D\r\n"
		    << jan15at9Utc << 1440 << QString("Asia/Tokyo");
		// 04:00 in New York is 09:00 UTC, and with no duration given the two hours up to the end
		// make 120. The row relies on the system zone that otherForms sets.
		QTest::newRow("floating, in the system zone (New York here, UTC-5)")
		    << "DTSTART:20250115T040000\r\nDTEND:20250115T060000\r\n"
		    << jan15at9Utc << 120 << QString();
		// 11:00 in Paris is 10:00 UTC, an hour after the start. The zone stays empty because the
		// end's zone does not become the meeting's.
		QTest::newRow("end in another zone than the start")
		    << "DTSTART:20250115T090000Z\r\nDTEND;TZID=Europe/Paris:20250115T110000\r\n"
		    << jan15at9Utc << 60 << QString();
		// Two weeks are 2 * 7 * 1440 = 20160 minutes; had the end been used, the result would be
		// 60.
		QTest::newRow("weeks, and a duration over an end")
		    << "DTSTART:20250115T090000Z\r\nDTEND:20250115T100000Z\r\nDURATION:P2W\r\n"
		    << jan15at9Utc << 20160 << QString();
		QTest::newRow("a date alone: midnight, floating")
		    << "DTSTART;VALUE=DATE:20250115\r\n"
		    << QDateTime(QDate(2025, 1, 15), QTime(5, 0), Qt::UTC).toSecsSinceEpoch() << 0 << QString();
		// Only the start is lost: the duration is still read, and the unknown name is not kept as
		// the meeting's zone.
		QTest::newRow("unknown zone: the start is skipped")
		    << "DTSTART;TZID=Mars/Olympus:20250115T100000\r\nDURATION:PT10M\r\n"
		    << qint64(-1) << 10 << QString();
		QTest::newRow("bad start, bad duration") << "DTSTART:2025-01-15 09:00\r\nDURATION:one hour\r\n"
		                                         << qint64(-1) << 0 << QString();
		// 31 February must not roll over into March; the start counts as absent.
		QTest::newRow("impossible date") << "DTSTART:20250231T090000Z\r\nDURATION:PT5M\r\n" << qint64(-1) << 5 << QString();
		QTest::newRow("the zone said on its own, the start in UTC")
		    << "DTSTART:20250115T090000Z\r\nX-KESTROVA-TIMEZONE:Europe/Rome\r\nDURATION:PT5M\r\n" << jan15at9Utc << 5
		    << QString("Europe/Rome");
		QTest::newRow("a zone of no database") << "DTSTART:20250115T090000Z\r\nX-KESTROVA-TIMEZONE:Mars/Olympus\r\n"
		                                       << jan15at9Utc << 0 << QString();
		QTest::newRow("end before start gives no duration") << "DTSTART:20250115T090000Z\r\nDTEND:20250115T080000Z\r\n"
		                                                    << jan15at9Utc << 0 << QString();
	}
	void otherForms() {
		QFETCH(QString, lines);
		QFETCH(qint64, start);
		QFETCH(int, duration);
		QFETCH(QString, zone);
		// The zone has to be in place before the read, so that floating times resolve as New York
		// on any machine.
		kvtest::SystemTimeZone newYork("America/New_York");
		const auto info = read(eventWith(lines.toStdString()));
		QVERIFY(info);
		QCOMPARE(qint64(info->getDateTime()), start);
		QCOMPARE(info->getDuration(), duration);
		QCOMPARE(QString::fromStdString(info->getTimeZone()), zone);
	}

	// An invitation beyond any meeting's is refused before it is read, and said in the log: a text over the bound,
	// or more attendees than the bound. One at both bounds is read whole.
	void oversizedInvitationsAreRefused_data() {
		QTest::addColumn<qint64>("bytes"); // the whole text's, at least
		QTest::addColumn<int>("attendees");
		QTest::addColumn<QString>("warning"); // empty: read
		// The bounds come from the factory, but the messages below spell out 262144 and 1000, so a
		// change of either bound needs those rows changed as well.
		const qint64 most = qint64(Factory::MaxInvitationBytes);
		const int attendees = int(Factory::MaxInvitationAttendees);
		QTest::newRow("at both bounds") << most << attendees << "";
		QTest::newRow("a byte over") << most + 1 << 0 << "its text is 262145 bytes, more than 262144";
		QTest::newRow("20 MB") << qint64(20) * 1024 * 1024 << 0 << "its text is 20971520 bytes, more than 262144";
		// A thousand and one short attendee lines stay far below the text bound, so only their
		// number can cause this refusal.
		QTest::newRow("an attendee over") << qint64(0) << attendees + 1 << "it names 1001 attendees, more than 1000";
		// Here both bounds are exceeded, and the message expected is the one about the text, so
		// the size is judged before the attendees. The row gives only the start of the message, as
		// the byte count is not worked out.
		QTest::newRow("200,000 attendees") << qint64(0) << 200000 << "its text is ";
	}
	void oversizedInvitationsAreRefused() {
		QFETCH(qint64, bytes);
		QFETCH(int, attendees);
		QFETCH(QString, warning);
		std::string lines;
		for (int i = 0; i < attendees; ++i)
			lines += "ATTENDEE:sip:a" + std::to_string(i) + "@x.org\r\n";
		// The size with an empty summary tells how much padding brings the text to exactly the
		// wanted bytes. The comparison below keeps the unsigned subtraction from wrapping when a
		// row asks for 0.
		const size_t bare = eventWith(lines + "SUMMARY:\r\n").size();
		const std::string text =
		    eventWith(lines + "SUMMARY:" + std::string(size_t(bytes) > bare ? size_t(bytes) - bare : 0, 'x') + "\r\n");
		QVERIFY(bytes == 0 || text.size() == size_t(bytes));
		auto warnings = std::make_shared<WarningRecorder>();
		LoggingService::get()->addListener(warnings);
		const auto info = read(text);
		// The recorder is removed before the checks, because a failed check returns at once and
		// would leave it registered for later tests.
		LoggingService::get()->removeListener(warnings);
		if (warning.isEmpty()) {
			QVERIFY(info);
			QCOMPARE(info->getParticipantInfos().size(), size_t(attendees));
			// The subject is exactly the padding, so equal sizes show that nothing was cut at the
			// bound.
			QCOMPARE(info->getSubject().size(), text.size() - bare);
			QVERIFY(warnings->warnings.empty());
			return;
		}
		QVERIFY(!info);
		QCOMPARE(warnings->count("meeting invitation refused: " + warning.toStdString()), size_t(1));
	}

	void badValuesAreSkipped() {
		// The colon inside the quoted CN must not end the parameters, so Ann is kept. The attendee
		// without an address and the one whose quote never closes are dropped, without losing the
		// lines around them.
		const auto info =
		    read(eventWith("SUMMARY:Kept\r\nATTENDEE;ROLE=SPEAKER:not an address\r\n"
		                   "ATTENDEE;ROLE=\"REQ-PARTICIPANT\";CN=\"Ann: the one\":sip:ann@x.org\r\n"
		                   "ATTENDEE:sip:bob@x.org\r\nORGANIZER:mailto:\r\nSEQUENCE:many\r\n"
		                   "ATTENDEE;ROLE=\"unterminated:sip:cy@x.org\r\nX-CONFURI:sip:m@conf.x.org\r\n"));
		QVERIFY(info);
		QCOMPARE(info->getSubject(), std::string("Kept"));
		// Ann's REQ-PARTICIPANT gives role 0, while Bob, who states no role, gets 1.
		QCOMPARE(fieldsOf(*info), std::string("subject=Kept|description=|uri=sip:m@conf.x.org|organizer=|start=-1|"
		                                      "duration=0|zone=|uid=u1|sequence=0|state=0|attendee=sip:ann@x.org/0|"
		                                      "attendee=sip:bob@x.org/1"));
		// A number too large for the field counts as no revision, giving 0 rather than a wrapped
		// or clamped value; nine digits still fit and are read exactly.
		QCOMPARE(read(eventWith("SEQUENCE:99999999999999999999\r\n"))->getIcsSequence(), 0u);
		QCOMPARE(read(eventWith("SEQUENCE:999999999\r\n"))->getIcsSequence(), 999999999u);
		// A calendar without an event gives no meeting at all, not an empty one.
		QVERIFY(!read("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n"));
		QVERIFY(!read("not a calendar"));
	}
};

KV_TEST_WITHOUT_APP(IcalendarTest)
#include "tst_Icalendar.moc"
