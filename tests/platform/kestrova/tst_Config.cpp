#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <kestrova/config.hh>
#include <kestrova/factory.hh>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestRegistry.hpp"

using kestrova::Factory;

static QByteArray readAll(const QString &path) {
	QFile f(path);
	return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

static void writeAll(const QString &path, const QByteArray &data) {
	QFile f(path);
	QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
	f.write(data);
}

class ConfigTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;
	std::string path(const char *name) {
		return (mDir.path() + "/" + name).toStdString();
	}

private slots:
	void roundTripKeepsOrderAndValues() {
		{
			auto config = Factory::get()->createConfig(path("rc"));
			config->setString("ui", "name", "Zoë");
			config->setInt("app", "count", -42);
			config->setBool("ui", "flag", true);
			config->setFloat("sound", "gain", 0.25f);
			config->setInt64("app", "big", 1LL << 40);
			config->setStringList("misc", "list", {"a", "", "c"});
			QCOMPARE(config->sync(), 0);
		}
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
			auto config = Factory::get()->createConfig(path("awkward"));
			config->setString("s", "k", value.toStdString());
			config->setString("s", "after", "ok");
			QCOMPARE(config->sync(), 0);
		}
		auto config = Factory::get()->createConfig(path("awkward"));
		QCOMPARE(QString::fromStdString(config->getString("s", "k", "default")), value);
		QCOMPARE(config->getString("s", "after", ""), std::string("ok"));
	}

	void numbersParse_data() {
		QTest::addColumn<QString>("text");
		QTest::addColumn<int>("expected");
		QTest::newRow("decimal") << "12" << 12;
		QTest::newRow("negative") << "-3" << -3;
		QTest::newRow("hex") << "0x10" << 16;
		QTest::newRow("leading zero is decimal") << "08" << 8;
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
		auto config = Factory::get()->createConfigWithFactory(path("user"), path("factory"));
		QCOMPARE(config->getString("ui", "theme", ""), std::string("light"));
		QCOMPARE(config->getString("ui", "locale", ""), std::string("fr"));
		QCOMPARE(config->hasEntry("deploy", "locked"), 1);
		QCOMPARE(config->getSectionsNamesList(), (std::list<std::string>{"ui", "deploy"}));
		QCOMPARE(config->getKeysNamesList("ui"), (std::list<std::string>{"theme", "locale"}));

		config->setString("ui", "locale", "de");
		config->cleanEntry("ui", "theme");
		QCOMPARE(config->getString("ui", "theme", ""), std::string("dark")); // factory shows through
		QCOMPARE(config->sync(), 0);
		QCOMPARE(readAll(mDir.path() + "/factory"), QByteArray("[ui]\nlocale=fr\ntheme=dark\n[deploy]\nlocked=1\n"));
		QCOMPARE(readAll(mDir.path() + "/user"), QByteArray("[ui]\nlocale=de\n"));

		config->cleanSection("ui");
		QCOMPARE(config->getString("ui", "locale", ""), std::string("fr"));
	}

	void badInputIsIgnored() {
		auto config = Factory::get()->createConfigFromString("orphan=1\n[ok]\na=1\n[broken\nb=2\nno equals sign\n"
		                                                     "[ok]\n=nokey\na=3\n# comment\n; other\n");
		QCOMPARE(config->getInt("ok", "a", 0), 3); // last occurrence wins
		QCOMPARE(config->hasEntry("ok", "b"), 0);
		QCOMPARE(config->getSectionsNamesList(), (std::list<std::string>{"ok"}));
		// Names that would corrupt the file are refused.
		config->setString("bad]section", "k", "v");
		config->setString("s", "bad=key", "v");
		config->setString("s", "line\nbreak", "v");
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
		QVERIFY(QDir(mDir.path()).mkdir("blocked"));
		blocked->setString("a", "k", "v");
		QCOMPARE(blocked->sync(), -1);
		QVERIFY(blocked->isDirty());
		QVERIFY(QFileInfo(mDir.path() + "/blocked").isDir());
		QCOMPARE(QDir(mDir.path()).entryList({"blocked.tmp-*"}, QDir::Files), QStringList());
		QVERIFY(QDir(mDir.path()).rmdir("blocked"));
		blocked.reset(); // its destructor syncs what is pending
		QCOMPARE(readAll(mDir.path() + "/blocked"), QByteArray("[a]\nk=v\n"));

		QCOMPARE(readAll(file), QByteArray("[a]\nk=old\n"));
		QCOMPARE(config->sync(), 0);
		QCOMPARE(readAll(file), QByteArray("[a]\nk=new\n"));
		QCOMPARE(QDir(mDir.path()).entryList({"atomic.tmp-*"}, QDir::Files), QStringList());
		struct stat st;
		QCOMPARE(::stat(file.toLocal8Bit().constData(), &st), 0);
		QCOMPARE(int(st.st_mode & 0777), 0600); // may hold credentials
	}

	// A process killed while it writes leaves the old file or the new one, never a mix.
	void killedWriterLeavesAWholeFile() {
#if defined(__SANITIZE_THREAD__)
		QSKIP("ThreadSanitizer does not support forking here");
#endif
		const std::string file = path("killed");
		const std::string a(200000, 'a'), b(200000, 'b');
		{
			auto config = Factory::get()->createConfig(file);
			config->setString("s", "k", a);
			QCOMPARE(config->sync(), 0);
		}
		for (int round = 0; round < 15; ++round) {
			pid_t pid = fork();
			if (pid == 0) {
				auto config = Factory::get()->createConfig(file);
				for (int i = 0;; ++i) {
					config->setString("s", "k", i % 2 ? a : b);
					config->sync();
				}
			}
			usleep(useconds_t(2000 + round * 1500));
			kill(pid, SIGKILL);
			waitpid(pid, nullptr, 0);
			const std::string value = Factory::get()->createConfig(file)->getString("s", "k", "");
			QVERIFY2(value == a || value == b, qPrintable(QString("round %1: %2 bytes").arg(round).arg(value.size())));
		}
	}
};

KV_TEST_WITHOUT_APP(ConfigTest)
#include "tst_Config.moc"
