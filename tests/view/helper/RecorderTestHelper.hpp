// The voice-message recorders the views make, and what they record (context property `recorderHelper`).
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTemporaryDir>
#include <QVariantMap>
#include <chrono>
#include <kestrova/config.hh>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>
#include <memory>
#include <sys/stat.h>

#include "RecordedSound.hpp"
#include "RunOn.hpp"
#include "app/App.hpp"
#include "model/core/CoreModel.hpp"

class RecorderTestHelper : public QObject {
	Q_OBJECT
public:
	// Recordings go into a folder of the run's own, empty at first; its path.
	Q_INVOKABLE QString useNewRecordingFolder() {
		mFolders.push_back(std::make_unique<QTemporaryDir>());
		const QString folder = mFolders.back()->path();
		onSdk([folder] {
			CoreModel::instance()->getCore()->getConfig()->setString("ui", "saved_calls_folder", folder.toStdString());
		});
		return folder;
	}
	// Recordings go into a "folder" that is a file: none can be made there.
	Q_INVOKABLE void useFileAsRecordingFolder() {
		mFolders.push_back(std::make_unique<QTemporaryDir>());
		const QString notAFolder = mFolders.back()->filePath(QStringLiteral("a file"));
		QFile file(notAFolder);
		file.open(QIODevice::WriteOnly);
		onSdk([notAFolder] {
			CoreModel::instance()->getCore()->getConfig()->setString("ui", "saved_calls_folder", notAFolder.toStdString());
		});
	}
	// The layer's clock: moved by advance() only while manual.
	Q_INVOKABLE void setManualClock(bool manual) {
		onSdk([manual] { kestrova::sim::Clock::setManual(manual); });
	}
	Q_INVOKABLE void advance(int ms) {
		onSdk([ms] { kestrova::sim::Clock::advance(std::chrono::milliseconds(ms)); });
	}
	// The SDK makes no recorder while set.
	Q_INVOKABLE void setRecorderCreationFails(bool fail) {
		onSdk([fail] { kestrova::sim::setRecorderCreationFails(CoreModel::instance()->getCore(), fail); });
	}
	// What the file holds: "format" ("matroska", "wav" or empty), "ms" (the length of its samples), "mode" (its
	// rights, e.g. 0600 as 384).
	Q_INVOKABLE QVariantMap recording(const QString &path) const {
		const auto sound = kvtest::readRecordedSound(path);
		struct stat info {};
		const int mode = ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
		return {{"format", sound.format}, {"ms", sound.samplesMs()}, {"mode", mode}};
	}
	Q_INVOKABLE QStringList files(const QString &folder) const {
		return QDir(folder).entryList(QDir::Files, QDir::Name);
	}

private:
	template <class F>
	static void onSdk(F f) {
		kvtest::runOn(App::getSdkThread()->getContextObject(), [f] {
			f();
			return true;
		});
	}
	std::vector<std::unique_ptr<QTemporaryDir>> mFolders;
};
