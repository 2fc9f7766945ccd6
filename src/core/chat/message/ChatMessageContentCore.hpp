#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QUrl>
#include <kestrova/content.hh>
#include <memory>

#include "tool/AbstractObject.hpp"
#include "tool/KestrovaEnums.hpp"
#include "tool/thread/SafeConnection.hpp"

class ChatMessageContentModel;
class ChatMessageModel;
class ConferenceInfoCore;
class ConferenceInfoGui;

// One content of a chat message on the UI side: a text, a file (received, sent or being attached), a voice
// recording or a meeting invitation. What the views show is read from the SDK content once, on the SDK thread;
// the file requests (thumbnail, download, cancel, open) go to its model there.
class ChatMessageContentCore : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(QString name READ getName CONSTANT)
	Q_PROPERTY(quint64 fileOffset READ getFileOffset WRITE setFileOffset NOTIFY fileOffsetChanged)
	Q_PROPERTY(QUrl thumbnail READ getThumbnail WRITE setThumbnail NOTIFY thumbnailChanged)
	Q_PROPERTY(bool wasDownloaded READ wasDownloaded WRITE setWasDownloaded NOTIFY wasDownloadedChanged)
	Q_PROPERTY(QString filePath READ getFilePath WRITE setFilePath NOTIFY filePathChanged)
	Q_PROPERTY(QString utf8Text READ getUtf8Text CONSTANT FINAL)
	// Whether the text is emoji alone (shown larger): answered here, the text not handed to the view for it.
	Q_PROPERTY(bool onlyEmojis READ isOnlyEmojis CONSTANT FINAL)
	Q_PROPERTY(QString richFormatText READ getRichFormatText WRITE setRichFormatText NOTIFY richFormatTextChanged FINAL)
	Q_PROPERTY(QString searchTextPart READ getSearchedTextPart WRITE setSearchedTextPart NOTIFY searchedTextPartChanged)
	Q_PROPERTY(bool isFile READ isFile WRITE setIsFile NOTIFY isFileChanged)
	Q_PROPERTY(bool isFileEncrypted READ isFileEncrypted WRITE setIsFileEncrypted NOTIFY isFileEncryptedChanged)
	Q_PROPERTY(bool isFileTransfer READ isFileTransfer WRITE setIsFileTransfer NOTIFY isFileTransferChanged)
	Q_PROPERTY(bool isCalendar READ isCalendar CONSTANT)
	Q_PROPERTY(ConferenceInfoGui *conferenceInfo READ getConferenceInfoGui CONSTANT)
	Q_PROPERTY(bool isMultipart READ isMultipart CONSTANT)
	Q_PROPERTY(bool isText READ isText CONSTANT FINAL)
	Q_PROPERTY(bool isVideo READ isVideo NOTIFY isVideoChanged)
	Q_PROPERTY(bool isVoiceRecording READ isVoiceRecording CONSTANT)
	Q_PROPERTY(int fileDuration READ getFileDuration CONSTANT)
	Q_PROPERTY(quint64 fileSize READ getFileSize CONSTANT)
public:
	// SDK thread: the object is moved to the application's thread. chatMessageModel: the model of the message
	// holding the content, null for the contents of a message being written.
	static QSharedPointer<ChatMessageContentCore>
	create(const std::shared_ptr<kestrova::Content> &content,
	       const std::shared_ptr<ChatMessageModel> &chatMessageModel = nullptr);
	~ChatMessageContentCore() override;
	void setSelf(QSharedPointer<ChatMessageContentCore> me);

	// The file's name as shown; the model is handed the name as it came.
	QString getName() const {
		return mShownName;
	}
	quint64 getFileOffset() const {
		return mFileOffset;
	}
	QUrl getThumbnail() const {
		return mThumbnail;
	}
	bool wasDownloaded() const {
		return mWasDownloaded;
	}
	QString getFilePath() const {
		return mFilePath;
	}
	bool isOnlyEmojis() const;
	QString getUtf8Text() const {
		return mUtf8Text;
	}
	QString getRichFormatText() const {
		return mRichFormatText;
	}
	QString getSearchedTextPart() const {
		return mSearchedTextPart;
	}
	bool isFile() const {
		return mIsFile;
	}
	bool isFileEncrypted() const {
		return mIsFileEncrypted;
	}
	bool isFileTransfer() const {
		return mIsFileTransfer;
	}
	bool isCalendar() const {
		return mIsCalendar;
	}
	bool isMultipart() const {
		return mIsMultipart;
	}
	bool isText() const {
		return mIsText;
	}
	bool isVideo() const {
		return mIsVideo;
	}
	bool isVoiceRecording() const {
		return mIsVoiceRecording;
	}
	int getFileDuration() const {
		return mFileDuration;
	}
	quint64 getFileSize() const {
		return mFileSize;
	}
	// A new handle on the meeting at each read, owned by the QML engine; null unless the content is an invitation.
	ConferenceInfoGui *getConferenceInfoGui() const;
	const std::shared_ptr<ChatMessageContentModel> &getContentModel() const {
		return mContentModel;
	}

	// UI thread. Each signals only a value that differs from the one it replaces.
	void setFileOffset(quint64 offset);
	void setFilePath(const QString &path);
	void setIsFile(bool isFile);
	void setIsFileEncrypted(bool encrypted);
	void setIsFileTransfer(bool transfer);
	void setRichFormatText(const QString &text);
	// The part of the text the conversation search emphasises; the rich text is made again on the SDK thread.
	Q_INVOKABLE void setSearchedTextPart(const QString &searchedTextPart);
	void setThumbnail(const QUrl &thumbnail);
	void setWasDownloaded(bool downloaded);

signals:
	void msgStateChanged(KestrovaEnums::ChatMessageState state);
	void thumbnailChanged();
	void fileOffsetChanged();
	void filePathChanged();
	void isFileChanged();
	void isFileTransferChanged();
	void isFileEncryptedChanged();
	void wasDownloadedChanged(bool downloaded);
	void isVideoChanged();
	void searchedTextPartChanged();
	void richFormatTextChanged();

	void lCreateThumbnail(bool force = false);
	void lRemoveDownloadedFile();
	void lDownloadFile();
	void lCancelDownloadFile();
	void lOpenFile(bool showDirectory = false);
	bool lSaveAs(const QString &path);

private:
	ChatMessageContentCore(const std::shared_ptr<kestrova::Content> &content,
	                       const std::shared_ptr<ChatMessageModel> &chatMessageModel);
	void openFile(bool showDirectory);

	bool mIsFile = false;
	bool mIsVideo = false;
	bool mIsFileEncrypted = false;
	bool mIsFileTransfer = false;
	bool mIsCalendar = false;
	bool mIsMultipart = false;
	bool mIsText = false;
	bool mIsVoiceRecording = false;
	int mFileDuration = 0;
	QUrl mThumbnail;
	QString mUtf8Text;
	QString mRichFormatText;
	QString mSearchedTextPart;
	QString mFilePath;
	QString mName;
	QString mShownName;
	quint64 mFileSize = 0;
	quint64 mFileOffset = 0;
	bool mWasDownloaded = false;
	QSharedPointer<ConferenceInfoCore> mMeeting;
	std::shared_ptr<ChatMessageContentModel> mContentModel;
	QSharedPointer<SafeConnection<ChatMessageContentCore, ChatMessageContentModel>> mModelConnection;
	DECLARE_ABSTRACT_OBJECT
};
