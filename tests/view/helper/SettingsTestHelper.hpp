// The settings as the view tests see them (context property `settingsHelper`): the SDK configuration in memory
// and in its file, what the SDK core applies, the microphone test's card, and a fresh process that reads the
// file back.
#pragma once

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QFile>
#include <QObject>
#include <QKeyEvent>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <kestrova/payload_type.hh>
#include <QVariant>
#include <kestrova/call.hh>
#include <kestrova/core.hh>
#include <kestrova/kestrova_c.h>
#include <sonaframe/sonaframe_sim.h>

#include "RunOn.hpp"
#include "app/App.hpp"
#include "core/setting/SettingsCore.hpp"
#include "model/core/CoreModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "tool/paths/AppPaths.hpp"
#include "tool/thread/Thread.hpp"

class SettingsTestHelper : public QObject {
	Q_OBJECT
	template <class F>
	static auto onSdk(F f) {
		return kvtest::runOn(App::getSdkThread()->getContextObject(), f);
	}
	static std::shared_ptr<kestrova::Core> core() {
		return CoreModel::instance()->getCore();
	}

public:
	// An entry of the configuration in memory ("" when absent).
	Q_INVOKABLE QString config(const QString &section, const QString &key) const {
		return onSdk([section, key] {
			return QString::fromStdString(core()->getConfig()->getString(section.toStdString(), key.toStdString(), ""));
		});
	}
	Q_INVOKABLE bool hasConfig(const QString &section, const QString &key) const {
		return onSdk([section, key] { return core()->getConfig()->hasEntry(section.toStdString(), key.toStdString()); });
	}
	// Writes an entry (a deployment's lock, a stored value) and lets the mirror read the store again.
	Q_INVOKABLE void setConfig(const QString &section, const QString &key, const QString &value) const {
		onSdk([section, key, value] {
			core()->getConfig()->setString(section.toStdString(), key.toStdString(), value.toStdString());
			App::instance()->getSettings()->reloadFromModel();
		});
	}
	Q_INVOKABLE void removeConfig(const QString &section, const QString &key) const {
		onSdk([section, key] {
			core()->getConfig()->cleanEntry(section.toStdString(), key.toStdString());
			App::instance()->getSettings()->reloadFromModel();
		});
	}
	Q_INVOKABLE QString configFilePath() const {
		return onSdk([] { return QString::fromStdString(core()->getConfig()->getPath()); });
	}
	Q_INVOKABLE QString fileText() const {
		QFile file(configFilePath());
		return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
	}
	// A key of the application's own settings file as written there ("" when absent).
	Q_INVOKABLE QString appSettingsFileValue(const QString &key) const {
		QFile file(QSettings().fileName());
		if (!file.open(QIODevice::ReadOnly)) return QString();
		for (const QString &line : QString::fromUtf8(file.readAll()).split('\n')) {
			const qsizetype eq = line.indexOf('=');
			if (eq > 0 && line.left(eq).trimmed() == key) return line.mid(eq + 1).trimmed();
		}
		return QString();
	}
	// An entry as the file holds it ("" when absent).
	Q_INVOKABLE QString fileValue(const QString &section, const QString &key) const {
		QString current;
		for (const QString &line : fileText().split('\n')) {
			const QString trimmed = line.trimmed();
			if (trimmed.startsWith('[') && trimmed.endsWith(']')) {
				current = trimmed.mid(1, trimmed.size() - 2);
			} else if (current == section) {
				const qsizetype eq = trimmed.indexOf('=');
				if (eq > 0 && trimmed.left(eq).trimmed() == key) return trimmed.mid(eq + 1).trimmed();
			}
		}
		return QString();
	}
	Q_INVOKABLE bool setFileMode(int mode) const {
		return QFile::setPermissions(configFilePath(), QFileDevice::Permissions(mode));
	}
	// Octal modes, as a test writes them: 0400 is 0x100 and so on.
	Q_INVOKABLE int readOnlyMode() const {
		return int(QFileDevice::ReadOwner);
	}
	Q_INVOKABLE int readWriteMode() const {
		return int(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
	}

	// What the SDK core applies.
	Q_INVOKABLE bool echoCancellation() const {
		return onSdk([] { return core()->echoCancellationEnabled(); });
	}
	Q_INVOKABLE QString ringFile() const {
		return onSdk([] { return QString::fromStdString(core()->getRing()); });
	}
	Q_INVOKABLE int autoDownloadMaxSize() const {
		return onSdk([] { return core()->getMaxSizeForAutoDownloadIncomingFiles(); });
	}
	Q_INVOKABLE void setAutoDownloadMaxSize(int size) const {
		onSdk([size] { core()->setMaxSizeForAutoDownloadIncomingFiles(size); });
	}

	// The microphone test: who holds it, and the level its capture card picks up.
	Q_INVOKABLE int captureGraphUsers() const {
		return onSdk([] { return SettingsModel::instance()->getCaptureGraphReferences(); });
	}
	Q_INVOKABLE bool setCaptureLevel(double db) const {
		return onSdk([db] {
			const QString id = SettingsModel::instance()->getCaptureDevice().value("id").toString();
			SfFactory *factory = kestrova_core_get_sf_factory(core()->getCPtr());
			SfSndCard *card = sf_snd_card_manager_get_card(sf_factory_get_snd_card_manager(factory), id.toUtf8().constData());
			if (!card) return false;
			sf_sim_set_capture_level_db(card, float(db));
			return true;
		});
	}

	// A key typed into another window than the test's (the application's main window, where its dialogs open):
	// given to the item that handles it there.
	Q_INVOKABLE void keyClick(QQuickItem *item, int key) const {
		if (!item) return;
		QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
		QCoreApplication::sendEvent(item, &press);
		QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
		QCoreApplication::sendEvent(item, &release);
	}

	// The speaker and microphone gains of the SDK's current call (-1 without one).
	Q_INVOKABLE double currentCallSpeakerGain() const {
		return onSdk([] {
			auto call = core()->getCurrentCall();
			return call ? double(call->getSpeakerVolumeGain()) : -1.0;
		});
	}
	Q_INVOKABLE double currentCallMicrophoneGain() const {
		return onSdk([] {
			auto call = core()->getCurrentCall();
			return call ? double(call->getMicrophoneVolumeGain()) : -1.0;
		});
	}

	// A small file in the test's home, for a file chooser to hand over; its path.
	Q_INVOKABLE QString makeFile(const QString &name) const {
		const QString path = QDir::homePath() + QLatin1Char('/') + name;
		QFile file(path);
		if (!file.open(QIODevice::WriteOnly)) return QString();
		file.write("RIFF");
		return path;
	}

	// The SDK core's codecs of a family ("audio", "video", "text"): each mime type with its switch.
	Q_INVOKABLE QVariantMap codecs(const QString &family) const {
		return onSdk([family] {
			auto c = core();
			const auto list = family == QLatin1String("audio")   ? c->getAudioPayloadTypes()
			                  : family == QLatin1String("video") ? c->getVideoPayloadTypes()
			                                                     : c->getTextPayloadTypes();
			QVariantMap states;
			for (const auto &codec : list)
				states.insert(QString::fromStdString(codec->getMimeType()), codec->enabled());
			return states;
		});
	}
	Q_INVOKABLE void setCodecEnabled(const QString &family, const QString &mimeType, bool enabled) const {
		onSdk([family, mimeType, enabled] {
			auto c = core();
			const auto list = family == QLatin1String("audio") ? c->getAudioPayloadTypes() : c->getVideoPayloadTypes();
			for (const auto &codec : list)
				if (QString::fromStdString(codec->getMimeType()) == mimeType) codec->enable(enabled);
		});
	}
	// The media encryption the SDK core applies (a MediaEncryption value) and whether it is mandatory.
	Q_INVOKABLE int mediaEncryption() const {
		return onSdk([] { return int(core()->getMediaEncryption()); });
	}
	Q_INVOKABLE bool mediaEncryptionMandatory() const {
		return onSdk([] { return core()->isMediaEncryptionMandatory(); });
	}
	// The files of the codecs folder, by name; and that folder emptied.
	Q_INVOKABLE QStringList codecFiles() const {
		return QDir(AppPaths::codecsFolder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
	}
	Q_INVOKABLE void removeCodecFiles() const {
		QDir dir(AppPaths::codecsFolder());
		for (const QString &name : codecFiles())
			dir.remove(name);
	}
	// The collected logs: a trace file put there, and the names of the files there.
	Q_INVOKABLE bool makeLogFile() const {
		QDir().mkpath(logsFolder());
		QFile file(logsFolder() + QStringLiteral("/kv-test-trace.log"));
		return file.open(QIODevice::WriteOnly) && file.write("a trace line\n") > 0;
	}
	// Whether a file of the folder holds the text.
	Q_INVOKABLE bool logFilesContain(const QString &text) const {
		const QDir dir(logsFolder());
		for (const QString &name : dir.entryList(QDir::Files)) {
			QFile file(dir.filePath(name));
			if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8())) return true;
		}
		return false;
	}
	// A line of the program's log, as any other.
	Q_INVOKABLE void logLine(const QString &text) const {
		qInfo().noquote() << text;
	}
	static QString logsFolder() {
		return onSdk([] { return QString::fromStdString(kestrova::Core::getLogCollectionPath()); });
	}
	// The desktop's entry that starts the program at log-in.
	Q_INVOKABLE bool autoStartEntryExists() const {
		return QFile::exists(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
		                     QStringLiteral("/autostart/kestrova-varno.desktop"));
	}

	// The codecs' switches as the core holds them, by "mime/clock rate" (the fresh process's "codecs"), and put back.
	Q_INVOKABLE QVariantMap codecSwitches() const {
		return onSdk([] {
			QVariantMap out;
			auto core = CoreModel::instance()->getCore();
			for (const auto &list : {core->getAudioPayloadTypes(), core->getVideoPayloadTypes()})
				for (const auto &codec : list)
					out.insert(codecKey(codec), codec->enabled());
			return out;
		});
	}
	Q_INVOKABLE void setCodecSwitches(const QVariantMap &switches) const {
		onSdk([switches] {
			auto core = CoreModel::instance()->getCore();
			for (const auto &list : {core->getAudioPayloadTypes(), core->getVideoPayloadTypes()})
				for (const auto &codec : list)
					if (switches.contains(codecKey(codec))) codec->enable(switches.value(codecKey(codec)).toBool());
			return true;
		});
	}
	static QString codecKey(const std::shared_ptr<kestrova::PayloadType> &codec) {
		return QStringLiteral("%1/%2").arg(QString::fromStdString(codec->getMimeType()).toLower()).arg(codec->getClockRate());
	}

	// What a new start of the program reads in this home: every property of the settings mirror by name, and the
	// accounts ("accounts", "defaultAccount"), from a process of its own. Empty when it could not tell.
	Q_INVOKABLE QVariantMap readInFreshProcess() const {
		QProcess process;
		QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
		environment.insert(QStringLiteral("KV_TEST_CHILD"), QStringLiteral("1"));
		environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
		environment.insert(QStringLiteral("QTEST_DISABLE_STACK_DUMP"), QStringLiteral("1"));
		process.setProcessEnvironment(environment);
		process.start(QStringLiteral(KV_FOUNDATION_TESTS), {"ChildPrintsStoredSettings", "-silent"});
		if (!process.waitForFinished(90000)) {
			process.kill();
			process.waitForFinished();
			qWarning() << "The fresh process did not end";
			return {};
		}
		const QString out = QString::fromUtf8(process.readAllStandardOutput());
		for (const QString &line : out.split('\n'))
			if (line.startsWith(QStringLiteral("KV-STORED ")))
				return QJsonDocument::fromJson(line.mid(10).toUtf8()).object().toVariantMap();
		qWarning().noquote() << "The fresh process printed no settings:" << out
		                     << QString::fromUtf8(process.readAllStandardError());
		return {};
	}

	// Writes the file now, as a save does; false when it could not be written.
	Q_INVOKABLE bool writeFile() const {
		return onSdk([] { return SettingsModel::instance()->writeConfiguration(); });
	}
};
