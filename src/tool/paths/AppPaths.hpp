#pragma once

#include <QDir>
#include <QString>

// Every folder and file the program and the SDK use. Stateless; callable from any thread.
// A folder or file that must exist and cannot be made ends the program.
class AppPaths {
public:
	static QString dataFolder();
	static QString avatarsFolder();
	static QString codecsFolder();
	static QString crashpadFolder();
	static QString downloadFolder();
	static QString logsFolder();
	static QString metricsFolder();
	static QString toolsFolder();
	static QString userCertificatesFolder();
	static QString vcardFolder();
	static QString zrtpSecretsFile();

	static QString capturesFolder();
	static QString configFolder(bool writable = false);
	static QString configFile(const QString &configPath = QString(), bool writable = false);
	static QString factoryConfigFile();
	static QString packageTopFolder();
	static QString packageDataFolder();
	static QString packageSoundsResourcesFolder();
	static QString packageSfpluginsFolder();
	static QString crashpadHandlerFile();
	static QString rootCaFile();

	static void ensureDirPath(const QString &path);
	// The folder and its missing parents, made for the user alone (0700).
	static void ensurePrivateDirPath(const QString &path);
	// The file, made for the user alone (0600), in a private folder.
	static void ensureFilePath(const QString &path);
	static bool filePathExists(const QString &path, bool isWritable);
	static QDir packageFolder();

private:
	static QString packageDataRoot();
	static QString appLocalDataFolder(const QString &subFolder);
};
