/*
 * Drives the SDK's INI-style configuration through the objects that Factory makes from a path,
 * from a string, or with a second layer beneath the user's file. The usual course is to set
 * values, sync, then compare the raw bytes on disk or load the file into a second config. The
 * failure tests put an obstacle in the way, such as a folder, a permission or a kill, and check
 * that the dirty flag, the error text, the log and the leftover temporary files agree. Tests share
 * one temporary folder, so each works under file names of its own. Those that run a whole core
 * switch the simulated clock to manual and give it back at the end.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <kestrova/config.hh>
#include <kestrova/core.hh>
#include <kestrova/factory.hh>
#include <kestrova/sim.hh>
#include <csignal>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileAccess.hpp"
#include "SdkCoreFixture.hpp"
#include "SdkLog.hpp"
#include "TestRegistry.hpp"

using kestrova::Factory;

namespace {

using LogCapture = kvtest::SdkLog;

// The lines of a file that carry something, in order.
QList<QByteArray> contentLines(const QByteArray &data) {
	QList<QByteArray> out;
	// Every trailing carriage return goes, so "x=1\r\r" becomes "x=1" and a change of line ends
	// alone does not count as a lost line.
	for (QByteArray line : data.split('\n')) {
		while (line.endsWith('\r')) line.chop(1);
		// Only the blank test trims. The line itself keeps its leading and trailing spaces, so a
		// write that respaced an entry would count as losing it.
		if (!line.trimmed().isEmpty()) out << line;
	}
	return out;
}

// Whether every line of `before` is still in `after` (a repeated section's lines join its first header).
bool keepsEveryLine(const QByteArray &before, const QByteArray &after) {
	// Each match uses up one copy, so a line that stands twice in `before` must stand twice in
	// `after`. Added lines and a changed order are accepted.
	auto kept = contentLines(after);
	for (const auto &line : contentLines(before)) {
		if (!kept.removeOne(line)) {
			qWarning() << "lost:" << line.left(80);
			return false;
		}
	}
	return true;
}

// Looks in the folder itself, not below it. Hidden and System widen the listing to dot files and
// special files, which QDir::Files alone leaves out.
QStringList leftovers(const QString &folder) {
	return QDir(folder).entryList({"*.tmp-*"}, QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

// A file that cannot be opened gives the same empty array as an empty file, so a comparison with
// real content also proves that the file is there and readable.
static QByteArray readAll(const QString &path) {
	QFile f(path);
	return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY returns on failure, which is why this returns void; that return leaves only this helper,
// and the calling test goes on with the failure recorded. The data is flushed when `f` closes at
// the end of the function.
static void writeAll(const QString &path, const QByteArray &data) {
	QFile f(path);
	QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
	f.write(data);
}

// The folder lives as long as the test object, so files made by one test, or by one data row, are
// still there for the next.
class ConfigTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;
	std::string path(const char *name) {
		return (mDir.path() + "/" + name).toStdString();
	}

private slots:
	void roundTripKeepsOrderAndValues() {
		{
			// The scope destroys this config before the file is read back, so the second one has
			// only the file to go by.
			auto config = Factory::get()->createConfig(path("rc"));
			// The calls jump between sections, yet the file must group them: sections in the order
			// of their first use (ui, app, sound, misc), keys in the order they were set within
			// each.
			config->setString("ui", "name", "Zoë");
			config->setInt("app", "count", -42);
			config->setBool("ui", "flag", true);
			config->setFloat("sound", "gain", 0.25f);
			// 2 to the power 40 is 1099511627776, too large for a 32-bit integer, so any narrowing
			// on the way out or back would show.
			config->setInt64("app", "big", 1LL << 40);
			config->setStringList("misc", "list", {"a", "", "c"});
			QCOMPARE(config->sync(), 0);
		}
		// Compared byte for byte: a bool is written as 1, one blank line parts two sections, and
		// none follows the last.
		QCOMPARE(readAll(mDir.path() + "/rc"),
		         QByteArray("[ui]\nname=Zoë\nflag=1\n\n[app]\ncount=-42\nbig=1099511627776\n\n[sound]\ngain=0.25\n\n"
		                    "[misc]\nlist=a,,c\n"));
		auto config = Factory::get()->createConfig(path("rc"));
		QCOMPARE(config->getString("ui", "name", ""), std::string("Zoë"));
		QCOMPARE(config->getInt("app", "count", 0), -42);
		QCOMPARE(config->getBool("ui", "flag", false), true);
		QCOMPARE(config->getFloat("sound", "gain", 0), 0.25f);
		QCOMPARE(config->getInt64("app", "big", 0), 1LL << 40);
		QCOMPARE(config->getStringList("misc", "list", {}), (std::list<std::string>{"a", "", "c"}));
		QCOMPARE(config->getStringList("misc", "absent", {"x"}), (std::list<std::string>{"x"}));
	}

	void awkwardStringsSurvive_data() {
		QTest::addColumn<QString>("value");
		QTest::newRow("line break") << "first\nsecond";
		QTest::newRow("carriage return") << "a\r\nb";
		QTest::newRow("leading blanks") << "  padded  ";
		QTest::newRow("starts with quote") << "\"quoted\" text";
		QTest::newRow("backslashes") << "C:\\Users\\new folder\\x";
		QTest::newRow("section-like") << "[not a section]";
		QTest::newRow("equals") << "a=b=c";
		QTest::newRow("empty") << "";
	}
	void awkwardStringsSurvive() {
		QFETCH(QString, value);
		{
			// All rows share this file, so from the second row on the config first loads the
			// former row's value and then replaces it.
			auto config = Factory::get()->createConfig(path("awkward"));
			config->setString("s", "k", value.toStdString());
			// An entry after the awkward one shows that a value such as "first\nsecond" stays on
			// its own line and does not swallow or break what follows.
			config->setString("s", "after", "ok");
			QCOMPARE(config->sync(), 0);
		}
		auto config = Factory::get()->createConfig(path("awkward"));
		// A lost entry would read as "default", a text that no row uses as its value.
		QCOMPARE(QString::fromStdString(config->getString("s", "k", "default")), value);
		QCOMPARE(config->getString("s", "after", ""), std::string("ok"));
	}

	void numbersParse_data() {
		QTest::addColumn<QString>("text");
		QTest::addColumn<int>("expected");
		QTest::newRow("decimal") << "12" << 12;
		QTest::newRow("negative") << "-3" << -3;
		QTest::newRow("hex") << "0x10" << 16;
		// Read as octal, "08" would be invalid, since 8 is no octal digit; the hexadecimal prefix
		// is honoured but a leading zero means nothing.
		QTest::newRow("leading zero is decimal") << "08" << 8;
		// 7 is the default that numbersParse passes to getInt, so it stands for "text refused".
		// "12abc" is not cut down to 12, and 99999999999, above the int maximum of 2147483647, is
		// neither clamped nor wrapped.
		QTest::newRow("garbage") << "12abc" << 7;
		QTest::newRow("empty") << "" << 7;
		QTest::newRow("too big for int") << "99999999999" << 7;
	}
	void numbersParse() {
		QFETCH(QString, text);
		QFETCH(int, expected);
		auto config = Factory::get()->createConfigFromString("[n]\nv=" + text.toStdString() + "\n");
		QCOMPARE(config->getInt("n", "v", 7), expected);
	}

	void factoryLayerIsReadOnlyBelowUserFile() {
		writeAll(mDir.path() + "/factory", "[ui]\nlocale=fr\ntheme=dark\n[deploy]\nlocked=1\n");
		writeAll(mDir.path() + "/user", "[ui]\ntheme=light\n");
		// Lookups try the user file first and then the factory file: theme is in both and gives
		// "light", locale is only in the factory file and gives "fr".
		auto config = Factory::get()->createConfigWithFactory(path("user"), path("factory"));
		QCOMPARE(config->getString("ui", "theme", ""), std::string("light"));
		QCOMPARE(config->getString("ui", "locale", ""), std::string("fr"));
		QCOMPARE(config->hasEntry("deploy", "locked"), 1);
		// Names of both layers are joined without repeats, the user file's first: ui is in both
		// and appears once, and the user's theme comes before the factory's locale.
		QCOMPARE(config->getSectionsNamesList(), (std::list<std::string>{"ui", "deploy"}));
		QCOMPARE(config->getKeysNamesList("ui"), (std::list<std::string>{"theme", "locale"}));

		config->setString("ui", "locale", "de");
		// Removes the user's theme=light only. The factory's theme=dark cannot be removed from
		// here, so the key still has a value afterwards.
		config->cleanEntry("ui", "theme");
		QCOMPARE(config->getString("ui", "theme", ""), std::string("dark")); // factory shows through
		QCOMPARE(config->sync(), 0);
		QCOMPARE(readAll(mDir.path() + "/factory"), QByteArray("[ui]\nlocale=fr\ntheme=dark\n[deploy]\nlocked=1\n"));
		// Only the user layer is written. Values that merely show through from the factory file
		// are not copied into it.
		QCOMPARE(readAll(mDir.path() + "/user"), QByteArray("[ui]\nlocale=de\n"));

		config->cleanSection("ui");
		QCOMPARE(config->getString("ui", "locale", ""), std::string("fr"));
	}

	void badInputIsIgnored() {
		auto config = Factory::get()->createConfigFromString("orphan=1\n[ok]\na=1\n[broken\nb=2\nno equals sign\n"
		                                                     "[ok]\n=nokey\na=3\n# comment\n; other\n");
		QCOMPARE(config->getInt("ok", "a", 0), 3); // last occurrence wins
		// b=2 follows the header that lacks its bracket. It must be dropped and not land in [ok],
		// the last section that was opened properly.
		QCOMPARE(config->hasEntry("ok", "b"), 0);
		QCOMPARE(config->getSectionsNamesList(), (std::list<std::string>{"ok"}));
		// Names that would corrupt the file are refused.
		config->setString("bad]section", "k", "v");
		config->setString("s", "bad=key", "v");
		config->setString("s", "line\nbreak", "v");
		// Section "s" is missing too: a refused key does not leave an empty section behind.
		QCOMPARE(config->getSectionsNamesList(), (std::list<std::string>{"ok"}));
	}

	void syncWritesOnlyWhenDirtyAndAtomically() {
		const QString file = mDir.path() + "/atomic";
		writeAll(file, "[a]\nk=old\n");
		auto config = Factory::get()->createConfig(file.toStdString());
		config->setString("a", "k", "old");
		QVERIFY(!config->isDirty()); // same value: nothing to write
		config->setString("a", "k", "new");
		QVERIFY(config->isDirty());

		// The write cannot complete (a folder stands where the file would go): nothing is half-written.
		auto blocked = Factory::get()->createConfig((mDir.path() + "/blocked").toStdString());
		// The folder is made after the config was created, so the config found no file and counts
		// as writable. In unreadableFileIsNeverWrittenOver the folder is there from the start, and
		// the config is read-only instead.
		QVERIFY(QDir(mDir.path()).mkdir("blocked"));
		blocked->setString("a", "k", "v");
		QCOMPARE(blocked->sync(), -1);
		// A failed sync must keep the change marked as pending, or the later write by the
		// destructor would have nothing to do.
		QVERIFY(blocked->isDirty());
		QVERIFY(QFileInfo(mDir.path() + "/blocked").isDir());
		QCOMPARE(QDir(mDir.path()).entryList({"blocked.tmp-*"}, QDir::Files), QStringList());
		QVERIFY(QDir(mDir.path()).rmdir("blocked"));
		blocked.reset(); // its destructor syncs what is pending
		QCOMPARE(readAll(mDir.path() + "/blocked"), QByteArray("[a]\nk=v\n"));

		// The change made above is still only in memory: setString does not touch the disk, sync
		// does.
		QCOMPARE(readAll(file), QByteArray("[a]\nk=old\n"));
		QCOMPARE(config->sync(), 0);
		QCOMPARE(readAll(file), QByteArray("[a]\nk=new\n"));
		QCOMPARE(QDir(mDir.path()).entryList({"atomic.tmp-*"}, QDir::Files), QStringList());
		struct stat st;
		QCOMPARE(::stat(file.toLocal8Bit().constData(), &st), 0);
		// The mask drops the file type bits that st_mode carries beside the permissions.
		QCOMPARE(int(st.st_mode & 0777), 0600); // may hold credentials
	}

	// A process killed while it writes leaves the old file or the new one, never a mix.
	void killedWriterLeavesAWholeFile() {
#if defined(__SANITIZE_THREAD__)
		QSKIP("ThreadSanitizer does not support forking here");
#endif
		const std::string file = path("killed");
		// Each value is one letter repeated, so a file that mixed the two, or was cut short, would
		// equal neither.
		const std::string a(200000, 'a'), b(200000, 'b');
		{
			// Puts a whole file in place first, so that even a child killed before its first write
			// leaves a valid value to read.
			auto config = Factory::get()->createConfig(file);
			config->setString("s", "k", a);
			QCOMPARE(config->sync(), 0);
		}
		for (int round = 0; round < 15; ++round) {
			pid_t pid = fork();
			// The child never leaves its loop, so it cannot run on into the rest of the test.
			// SIGKILL ends it without running destructors, which leaves any temporary file where
			// it is.
			if (pid == 0) {
				auto config = Factory::get()->createConfig(file);
				for (int i = 0;; ++i) {
					// Alternates b, a, b and so on, because setting the value already held would
					// leave the config clean and sync with nothing to write.
					config->setString("s", "k", i % 2 ? a : b);
					config->sync();
				}
			}
			// The wait grows from 2 ms in the first round to 23 ms in the last (2000 + 14 * 1500
			// microseconds), so the kills fall at different points of a write.
			usleep(useconds_t(2000 + round * 1500));
			kill(pid, SIGKILL);
			// Waits until the child is really gone; before that it could still be writing while
			// the file is checked.
			waitpid(pid, nullptr, 0);
			const std::string value = Factory::get()->createConfig(file)->getString("s", "k", "");
			QVERIFY2(value == a || value == b, qPrintable(QString("round %1: %2 bytes").arg(round).arg(value.size())));
			// The start that follows removed what the killed write left.
			QCOMPARE(QDir(mDir.path()).entryList({"killed.tmp-*"}, QDir::Files), QStringList());
		}
	}

	// A file with lines the reader cannot use: the readable settings are in use, a write keeps every other line
	// where it was, and the log names the file and the first bad line.
	void damagedLinesAreKeptAsTheyAre_data() {
		// Whatever else a row holds, it must yield ui/locale "fr" and app/x 1, which the test
		// checks for all of them.
		QTest::addColumn<QByteArray>("content");
		QTest::addColumn<int>("badLine"); // 0: nothing to report
		const QByteArray ui = "[ui]\nlocale=fr\n";
		QTest::newRow("header without ]") << ui + "[sip\ndefault_account=0\n[app]\nx=1\n" << 3;
		QTest::newRow("line without =") << ui + "this is not an entry\n[app]\nx=1\n" << 3;
		QTest::newRow("entry before any section") << "orphan=1\n" + ui + "[app]\nx=1\n" << 1;
		QTest::newRow("entry without a name") << ui + "=3\n[app]\nx=1\n" << 3;
		// The length is given because the bytes include a zero, at which a QByteArray built from
		// the bare literal would end.
		QTest::newRow("binary junk") << ui + QByteArray("\x01\xff\xfe\x00\x7f junk\x02", 11) + "\n[app]\nx=1\n" << 3;
		QTest::newRow("comments and odd spacing") << "# mine\n" + ui + "; note\n  spaced =  \"quoted value\"  \n[app]\nx=1\n"
		                                          << 0;
		// locale is fr, then de, then fr again in the reopened section. The last one wins, and
		// repeats are not reported as damage.
		QTest::newRow("repeated key and section") << ui + "locale=de\n[app]\nx=1\n[ui]\nlocale=fr\n" << 0;
		QTest::newRow("windows line ends") << QByteArray("[ui]\r\nlocale=fr\r\n[app]\r\nx=1\r\n") << 0;
		QTest::newRow("doubled carriage returns")
		    << QByteArray("[ui]\r\r\nlocale=fr\r\r\n# note\r\r\n[app]\r\r\nx=1\r\r\n") << 0;
	}
	void damagedLinesAreKeptAsTheyAre() {
		QFETCH(QByteArray, content);
		QFETCH(int, badLine);
		// Static, so it counts on across the data rows and gives each its own file. The log checks
		// below search by file name and rely on that.
		static int round = 0;
		const QString file = mDir.path() + QString("/damaged%1").arg(++round);
		writeAll(file, content);
		// Has to exist before the config, since the message about a bad line comes while the file
		// is loaded.
		LogCapture log;
		auto config = Factory::get()->createConfig(file.toStdString());
		QCOMPARE(config->getString("ui", "locale", ""), std::string("fr"));
		QCOMPARE(config->getInt("app", "x", 0), 1);
		QVERIFY(!config->isReadOnly());
		if (badLine) QCOMPARE(log.count(QString("Configuration file %1, line %2:").arg(file).arg(badLine)), 1);
		else QCOMPARE(log.count("Configuration file " + file), 0);

		// A key the file does not have yet makes the config dirty and forces a rewrite of the
		// whole file, damaged lines included.
		config->setString("app", "theme", "dark");
		QCOMPARE(config->sync(), 0);
		const QByteArray written = readAll(file);
		QVERIFY2(keepsEveryLine(content, written), written.constData());
		auto again = Factory::get()->createConfig(file.toStdString());
		QCOMPARE(again->getString("ui", "locale", ""), std::string("fr"));
		QCOMPARE(again->getString("app", "theme", ""), std::string("dark"));
		QCOMPARE(again->getSectionsNamesList(), config->getSectionsNamesList());
		// Written again unchanged: the file does not drift from one write to the next.
		again->setString("app", "theme", "light");
		// Going to "light" and back leaves the config dirty with the same content as on disk, so
		// sync writes. Setting "dark" alone would change nothing and skip the write.
		again->setString("app", "theme", "dark");
		QCOMPARE(again->sync(), 0);
		QCOMPARE(readAll(file), written);
	}

	void removingAKeyRemovesItsEarlierCopies() {
		auto config = Factory::get()->createConfigFromString("[s]\nk=1\nother=x\nk=2\n");
		QCOMPARE(config->getInt("s", "k", 0), 2);
		// Dropping only the last copy, k=2, would bring k=1 back into view on the next load. Both
		// go, and the key between them stays.
		config->cleanEntry("s", "k");
		QCOMPARE(config->hasEntry("s", "k"), 0);
		QCOMPARE(config->dump(), std::string("[s]\nother=x\n"));
	}

	// A file that exists but cannot be read is never written over; the configuration runs on its defaults.
	void unreadableFileIsNeverWrittenOver_data() {
		QTest::addColumn<QString>("kind");
		QTest::newRow("no read permission") << "mode0200";
		QTest::newRow("folder in its place") << "folder";
		QTest::newRow("fifo in its place") << "fifo";
		// A plain file stands where the path needs a folder, so the failure comes from the path
		// and not from the file's own mode or type.
		QTest::newRow("path under a file") << "notdir";
	}
	void unreadableFileIsNeverWrittenOver() {
		QFETCH(QString, kind);
		// Held for the whole test, because the kernel does not apply file permissions to a process
		// with root's override, and the mode 0200 case depends on them.
		kvtest::WithoutFileOverride unprivileged;
		QString file = mDir.path() + "/unreadable-" + kind;
		const QByteArray content = "[ui]\nlocale=fr\n";
		if (kind == "mode0200") {
			writeAll(file, content);
			// Writable but not readable: the system would allow overwriting this file, so only the
			// config's own refusal protects its content.
			QVERIFY(QFile::setPermissions(file, QFile::WriteOwner));
		} else if (kind == "folder") {
			QVERIFY(QDir().mkpath(file + "/inside"));
		} else if (kind == "fifo") {
			// Opening a fifo to read normally waits for a writer. There is none here, so the load
			// has to give up without blocking.
			QCOMPARE(::mkfifo(file.toLocal8Bit().constData(), 0600), 0);
		} else {
			writeAll(file, content);
			file += "/rc";
		}
		LogCapture log;
		auto config = Factory::get()->createConfig(file.toStdString());
		// Not the same as a missing file, which starts empty and stays writable, as the dangling
		// link in symbolicLinkIsFollowed does.
		QVERIFY(config->isReadOnly());
		QVERIFY(QString::fromStdString(config->getWriteError()).contains(file));
		QCOMPARE(log.count("The configuration file " + file + " cannot be read"), 1);
		QCOMPARE(config->getString("ui", "locale", "default"), std::string("default"));
		config->setString("ui", "locale", "de");
		QCOMPARE(config->getString("ui", "locale", ""), std::string("de")); // in use, in memory
		QCOMPARE(config->sync(), -1);
		config.reset(); // nor when it goes
		QCOMPARE(leftovers(mDir.path()), QStringList());
		if (kind == "mode0200") {
			// Read permission has to come back first, or readAll would return nothing and the
			// comparison would fail.
			QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
			QCOMPARE(readAll(file), content);
		} else if (kind == "folder") {
			QVERIFY(QFileInfo(file + "/inside").isDir());
		} else if (kind == "fifo") {
			QVERIFY(QFileInfo(file).isFile() == false && QFileInfo(file).exists());
		}
	}

	void symbolicLinkIsFollowed() {
		QVERIFY(QDir(mDir.path()).mkpath("elsewhere"));
		const QString target = mDir.path() + "/elsewhere/real";
		const QString link = mDir.path() + "/linked";
		writeAll(target, "[ui]\nlocale=fr\n");
		QVERIFY(QFile::link("elsewhere/real", link)); // relative to the link's folder
		auto config = Factory::get()->createConfig(link.toStdString());
		QCOMPARE(config->getString("ui", "locale", ""), std::string("fr"));
		config->setString("ui", "theme", "dark");
		QCOMPARE(config->sync(), 0);
		// Replacing the path by a rename would turn the link into a plain file and leave the
		// target with its old content.
		QVERIFY(QFileInfo(link).isSymLink());
		QCOMPARE(readAll(target), QByteArray("[ui]\nlocale=fr\ntheme=dark\n"));
		// The temporary file may stand beside the target and not beside the link, so the target's
		// folder is the one to look in.
		QCOMPARE(leftovers(mDir.path() + "/elsewhere"), QStringList());

		// A dangling link: nothing to read yet, and the first write makes its target.
		const QString dangling = mDir.path() + "/dangling";
		QVERIFY(QFile::link("elsewhere/made-later", dangling));
		auto fresh = Factory::get()->createConfig(dangling.toStdString());
		QVERIFY(!fresh->isReadOnly());
		fresh->setString("ui", "locale", "de");
		QCOMPARE(fresh->sync(), 0);
		QVERIFY(QFileInfo(dangling).isSymLink());
		QCOMPARE(readAll(mDir.path() + "/elsewhere/made-later"), QByteArray("[ui]\nlocale=de\n"));
	}

	void leftoversOfAnInterruptedWriteAreRemoved() {
		const QString file = mDir.path() + "/leftover";
		writeAll(file, "[ui]\nlocale=fr\n");
		// Of the four extra files, the two that must go have this file's name and six characters
		// after ".tmp-". The two that must stay have a longer ending or belong to another file.
		writeAll(file + ".tmp-a1B2c3", "[ui]\nlocale=");
		writeAll(file + ".tmp-zzzzzz", "");
		writeAll(file + ".tmp-notmine-at-all", "kept");
		writeAll(mDir.path() + "/other.tmp-a1B2c3", "kept");
		auto config = Factory::get()->createConfig(file.toStdString());
		QCOMPARE(config->getString("ui", "locale", ""), std::string("fr"));
		QVERIFY(!QFile::exists(file + ".tmp-a1B2c3"));
		QVERIFY(!QFile::exists(file + ".tmp-zzzzzz"));
		QVERIFY(QFile::exists(file + ".tmp-notmine-at-all"));
		QVERIFY(QFile::exists(mDir.path() + "/other.tmp-a1B2c3"));
	}

	// A folder that refuses writes: the core's iterations try again later and later, log one line for the
	// cause, report it once to the core's listeners, and write as soon as the folder accepts it again.
	void failingWritesBackOffAndReportOnce() {
		struct Listener : kestrova::CoreListener {
			QStringList failures;
			void onConfigurationWriteFailed(const CoreP &, const std::string &path, const std::string &reason) override {
				failures << QString::fromStdString(path) + ": " + QString::fromStdString(reason);
			}
		};
		QVERIFY(QDir(mDir.path()).mkpath("locked"));
		const QString folder = mDir.path() + "/locked";
		const QString file = folder + "/rc";
		// From here time moves only through advance, so the minute of retries below passes without
		// real waiting.
		kestrova::sim::Clock::setManual(true);
		LogCapture log;
		auto listener = std::make_shared<Listener>();
		{
			// Declared before the core so that it is destroyed after it: the core also shuts down
			// with permissions enforced.
			kvtest::WithoutFileOverride unprivileged;
			auto core = kvtest::startSdkCore(file, listener);
			core->getConfig()->setString("ui", "locale", "fr");
			core->iterate();
			QVERIFY(QFile::exists(file));
			// Without write permission on the folder no file can be created or renamed in it,
			// while the existing file can still be opened and read.
			QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
			core->getConfig()->setString("ui", "locale", "de");
			// 50 iterations for each of 60 simulated seconds make 3000 chances to retry, yet one
			// log line and one report are allowed.
			for (int second = 0; second < 60; ++second) {
				for (int i = 0; i < 50; ++i)
					core->iterate();
				kestrova::sim::Clock::advance(std::chrono::seconds(1));
			}
			QCOMPARE(log.count("cannot be written"), 1);
			QCOMPARE(listener->failures.size(), 1);
			QVERIFY2(listener->failures[0].contains("Permission denied"), qPrintable(listener->failures[0]));
			QCOMPARE(core->getConfig()->sync(), -1); // asked for: tried at once, still failing
			QCOMPARE(log.count("cannot be written"), 1);

			QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
			// The next attempt comes only when the current wait has run out, so the loop gives it
			// up to 61 simulated seconds and stops as soon as nothing is pending.
			for (int second = 0; second <= 60 && core->getConfig()->isDirty(); ++second) {
				core->iterate();
				kestrova::sim::Clock::advance(std::chrono::seconds(1));
			}
			QVERIFY(!core->getConfig()->isDirty());
			QCOMPARE(readAll(file), QByteArray("[ui]\nlocale=de\n"));
			QCOMPARE(log.count("is written again"), 1);
			core->stop();
		}
		kestrova::sim::Clock::setManual(false);
		QCOMPARE(leftovers(folder), QStringList());
	}

	// A file made read-only (0400) is not replaced, for root neither; once writable again it is written.
	void readOnlyFileIsNotReplaced() {
		QVERIFY(QDir(mDir.path()).mkpath("readonly"));
		const QString file = mDir.path() + "/readonly/rc";
		writeAll(file, "[ui]\nlocale=fr\n");
		// The folder stays writable, so a new file renamed over this one would succeed. The
		// refusal has to come from looking at the file's own permissions.
		QVERIFY(QFile::setPermissions(file, QFile::ReadOwner));
		LogCapture log;
		auto config = Factory::get()->createConfig(file.toStdString());
		config->setString("ui", "locale", "de");
		QCOMPARE(config->sync(), -1);
		QCOMPARE(readAll(file), QByteArray("[ui]\nlocale=fr\n"));
		QVERIFY(QString::fromStdString(config->getWriteError()).contains("Permission denied"));
		QCOMPARE(leftovers(mDir.path() + "/readonly"), QStringList());
		QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
		// The same object, with no reload: the change refused above was kept and goes out now.
		QCOMPARE(config->sync(), 0);
		QCOMPARE(readAll(file), QByteArray("[ui]\nlocale=de\n"));
	}

	// Each attempt of a write that cannot end (a folder took the file's place) makes a temporary file: over a
	// minute of iterations every 20 ms, only a handful are made.
	void writeAttemptsBackOff() {
		QVERIFY(QDir(mDir.path()).mkpath("attempts"));
		const QString folder = mDir.path() + "/attempts";
		kestrova::sim::Clock::setManual(true);
		auto core = kvtest::startSdkCore(folder + "/rc");
		// The core has started without a file, so its config is writable. The folder made next
		// blocks the write, not the load.
		core->iterate();
		QVERIFY(QDir(folder).mkdir("rc"));
		// Non-blocking, so that the read loop below ends once the queue is empty instead of
		// waiting for more events.
		const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
		QVERIFY(watch >= 0);
		// Added after the "rc" folder was made, so that creation is not among the events.
		QVERIFY(::inotify_add_watch(watch, folder.toLocal8Bit().constData(), IN_CREATE) >= 0);
		core->getConfig()->setString("ui", "locale", "de");
		for (int step = 0; step < 3000; ++step) { // a minute of iterations
			core->iterate();
			kestrova::sim::Clock::advance(std::chrono::milliseconds(20));
		}
		int attempts = 0;
		// The events are read in place through a pointer cast, so the buffer needs the alignment
		// of inotify_event.
		alignas(inotify_event) char buffer[65536];
		for (ssize_t n; (n = ::read(watch, buffer, sizeof(buffer))) > 0;)
			for (char *p = buffer; p < buffer + n;) {
				auto *event = reinterpret_cast<inotify_event *>(p);
				if (event->len && QByteArray(event->name).startsWith("rc.tmp-")) ++attempts;
				// Records differ in length: the fixed header is followed by `len` bytes of name
				// with padding, and `len` is 0 when there is no name.
				p += sizeof(inotify_event) + event->len;
			}
		::close(watch);
		// At least 2 proves that there is a retry, and at most 8 that the waits grow: one attempt
		// per iteration would give 3000.
		QVERIFY2(attempts >= 2 && attempts <= 8, qPrintable(QString::number(attempts)));
		QVERIFY(core->getConfig()->isDirty());
		QCOMPARE(leftovers(folder), QStringList());
		core->stop();
		kestrova::sim::Clock::setManual(false);
		// rmdir removes only an empty folder, so this also shows that nothing was put inside it.
		QVERIFY(QDir(folder).rmdir("rc"));
	}
};

KV_TEST_WITHOUT_APP(ConfigTest)
#include "tst_Config.moc"
