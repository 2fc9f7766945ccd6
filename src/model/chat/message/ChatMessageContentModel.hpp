#pragma once

#include <QObject>
#include <QString>
#include <kestrova/chat_message.hh>
#include <kestrova/content.hh>
#include <memory>

#include "tool/AbstractObject.hpp"

class ChatMessageModel;

// One content of a chat message on the SDK thread: its thumbnail link and downloaded state, the download of a
// received file into the download folder under a free name, and the opening of the file or its folder.
class ChatMessageContentModel : public QObject, public AbstractObject {
	Q_OBJECT
public:
	// chatMessageModel: the model of the message holding the content; null for a message being written.
	explicit ChatMessageContentModel(const std::shared_ptr<kestrova::Content> &content,
	                                 const std::shared_ptr<ChatMessageModel> &chatMessageModel = nullptr);
	~ChatMessageContentModel() override;

	// Emits the downloaded state, the thumbnail link and the file path of a content that has a local path.
	void createThumbnail();
	// Starts the download of the file into the download folder under a free form of name; true too while one
	// runs. The content's path changes only when a download starts. On refusal, the reason (translated) in error;
	// a download started that cannot be written ends with downloadFailed and its reason.
	bool downloadFile(const QString &name, QString *error = nullptr);
	void cancelDownloadFile();
	// Opens the file or its folder with the desktop's handler (on the UI thread); an incoming file not yet
	// downloaded, or a content without a path, is downloaded instead.
	void openFile(const QString &name, bool wasDownloaded, bool showDirectory);
	// Copies the file (the plain form of an encrypted one) to path, an encoded path or file URL, and opens it.
	bool saveAs(const QString &path);
	void removeDownloadedFile(const QString &filePath);

	const std::shared_ptr<kestrova::Content> &getContent() const {
		return mContent;
	}
	std::shared_ptr<ChatMessageModel> getChatMessageModel() const {
		return mChatMessageModel;
	}

signals:
	void thumbnailChanged(QString thumbnail);
	void fileOffsetChanged();
	void wasDownloadedChanged(const std::shared_ptr<kestrova::Content> &content, bool downloaded);
	void fileSavedChanged(bool success);
	void filePathChanged(const std::shared_ptr<kestrova::Content> &content, QString filePath);
	void messageStateChanged(kestrova::ChatMessage::State state);
	// The translated reason, rich text.
	void downloadFailed(QString text);

private:
	void onMessageStateChanged();

	std::shared_ptr<kestrova::Content> mContent;
	std::shared_ptr<ChatMessageModel> mChatMessageModel;
	// The file a download started by this content writes, until it ends.
	QString mDownloadTarget;
	DECLARE_ABSTRACT_OBJECT
};
