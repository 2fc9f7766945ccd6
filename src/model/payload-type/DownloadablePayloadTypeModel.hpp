#pragma once

#include <QObject>
#include <QString>

#include "tool/AbstractObject.hpp"

// Brings a codec library just installed into the process, and the core's media plug-ins with it. SDK thread.
class DownloadablePayloadTypeModel : public QObject, public AbstractObject {
	Q_OBJECT
public:
	explicit DownloadablePayloadTypeModel(QObject *parent = nullptr);
	~DownloadablePayloadTypeModel() override;

	// Loads the library, which then stays for the life of the process, and has the core look for plug-ins
	// again. Only a library of the codec table installed from a checked archive is loaded. `loaded` follows
	// exactly once.
	void loadLibrary(QString filePath);

signals:
	void loaded(bool success);

private:
	DECLARE_ABSTRACT_OBJECT
};
