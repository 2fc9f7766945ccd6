#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "tool/AbstractObject.hpp"

namespace kestrova {
class Content;
}

// A readable path for a stored file (a chat attachment): a plain copy the SDK writes of an encrypted file, owned
// and deleted with this object, or the stored file itself, which is never deleted. SDK thread.
class TemporaryFile : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(QString filePath READ getFilePath NOTIFY filePathChanged)
	Q_PROPERTY(bool isReadable READ isReadable NOTIFY isReadableChanged)
public:
	explicit TemporaryFile(QObject *parent = nullptr);
	~TemporaryFile() override;

	QString getFilePath() const {
		return mFilePath;
	}
	bool isReadable() const {
		return mIsReadable;
	}

	Q_INVOKABLE void createFile(const QString &filePath, bool exportPlainFile);
	Q_INVOKABLE void createFile(const QString &filePath);
	void createFileFromContent(std::shared_ptr<kestrova::Content> content, const bool &exportPlainFile);

signals:
	void filePathChanged();
	void isReadableChanged();

private:
	void setReadable(bool readable);
	void setFilePath(const QString &path, bool owned);
	void letGo();

	QString mFilePath;
	bool mOwned = false;
	bool mIsReadable = false;

	DECLARE_ABSTRACT_OBJECT
};
