/*
 * Reads one SDK content into plain fields on the SDK thread, then serves them to the views from
 * the UI thread. create() builds the object, has setSelf() wire it to its model, and only then
 * moves it over. From there the requests travel as l... signals to the model, and the model's
 * reports come back through the setters. The rich text is made again by a round trip to the SDK
 * thread whenever the searched part changes.
 */
#include "ChatMessageContentCore.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <kestrova/chat_room.hh>
#include <kestrova/factory.hh>

#include "core/conference/ConferenceInfoCore.hpp"
#include "core/conference/ConferenceInfoGui.hpp"
#include "model/chat/message/ChatMessageContentModel.hpp"
#include "model/chat/message/ChatMessageModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ChatMessageContentCore)

namespace {

// Free functions have no tr(), so the translation context is spelled out; with another context the
// lookup would miss and the bare id would show.
QString contentCoreText(const char *id) {
	return QCoreApplication::translate("ChatMessageContentCore", id);
}

// The conversation of the message holding the content, for its mentions; null for a message being written.
std::shared_ptr<kestrova::ChatRoom> messageRoomOf(const std::shared_ptr<ChatMessageModel> &messageModel) {
	const auto message = messageModel ? messageModel->getMonitor() : nullptr;
	return message ? message->getChatRoom() : nullptr;
}

// What the SDK thread reads of a content whose path the model reports.
struct ContentFileState {
	bool isFile = false;
	bool isFileTransfer = false;
	bool isFileEncrypted = false;
	QString path;
};

} // namespace

QSharedPointer<ChatMessageContentCore>
ChatMessageContentCore::create(const std::shared_ptr<kestrova::Content> &content,
                               const std::shared_ptr<ChatMessageModel> &chatMessageModel) {
	QSharedPointer<ChatMessageContentCore> core(new ChatMessageContentCore(content, chatMessageModel), &::deleteLater);
	// The links need a shared pointer to the object, which the constructor cannot give: hence this
	// second step.
	core->setSelf(core);
	Thread::moveToUiThread(core.get());
	return core;
}

ChatMessageContentCore::ChatMessageContentCore(const std::shared_ptr<kestrova::Content> &content,
                                               const std::shared_ptr<ChatMessageModel> &chatMessageModel) {
	Thread::checkSdkThread(getClassName());
	// A null content leaves every field at its default and makes no model, so setSelf() links
	// nothing either.
	if (!content) return;
	const QString sdkPath = Utils::fromSdkString(content->getFilePath());
	mName = Utils::fromSdkString(content->getName());
	// Fallback for a nameless content: the file name up to its first dot, so /tmp/a.tar.gz gives
	// a.
	if (mName.isEmpty() && !sdkPath.isEmpty()) mName = QFileInfo(sdkPath).baseName();
	mShownName = DisplayName::cleanFileName(mName);
	mFilePath = QDir::fromNativeSeparators(sdkPath);
	mIsFile = content->isFile();
	mIsFileEncrypted = content->isFileEncrypted();
	mIsFileTransfer = content->isFileTransfer();
	mIsCalendar = content->isIcalendar();
	if (mIsCalendar)
		mMeeting =
		    ConferenceInfoCore::create(kestrova::Factory::get()->createConferenceInfoFromIcalendarContent(content));
	mIsMultipart = content->isMultipart();
	mIsText = content->isText();
	mIsVoiceRecording = content->isVoiceRecording();
	mIsVideo = Utils::isVideo(mFilePath);
	mFileSize = content->getFileSize();
	mFileDuration = content->getFileDuration();
	mUtf8Text = Utils::fromSdkString(content->getUtf8Text());
	// An invitation shows its meeting, never its text: its text, from outside and of any length, is not made rich.
	if (!mIsCalendar)
		mRichFormatText = ToolModel::encodeTextToQmlRichFormat(mUtf8Text, mSearchedTextPart, QVariantMap(),
		                                                       messageRoomOf(chatMessageModel));
	// A path alone is not enough: when its file has since been erased, the content counts as not
	// downloaded.
	mWasDownloaded = !mFilePath.isEmpty() && QFileInfo(mFilePath).isFile();
	mThumbnail = Utils::getThumbnailUrl(mFilePath);
	mContentModel = Utils::makeQObject_ptr<ChatMessageContentModel>(content, chatMessageModel);
}

ChatMessageContentCore::~ChatMessageContentCore() {
	// Released explicitly, ahead of the other members whatever order they are declared in.
	mModelConnection.reset();
}

void ChatMessageContentCore::setSelf(QSharedPointer<ChatMessageContentCore> me) {
	if (!mContentModel) return;
	using C = ChatMessageContentCore;
	using M = ChatMessageContentModel;
	mModelConnection = SafeConnection<C, M>::create(me, mContentModel);
	auto &link = *mModelConnection;
	// The force flag changes nothing: the model reads the content again either way.
	link.relayToModel(&C::lCreateThumbnail, [](M *model, bool) { model->createThumbnail(); });
	link.relayToCore(&M::thumbnailChanged, [](C *core, const QString &thumbnail) {
		// Tolerant parsing repairs a lone percent sign instead of rejecting the URL: 100%.png is
		// read as 100%25.png.
		core->setThumbnail(QUrl(thumbnail, QUrl::TolerantMode));
	});
	// Both names are copied at wiring time, which holds because neither changes after the
	// constructor. The first function runs beside the model and the second back here, so the
	// outcome crosses as a plain pair.
	link.relayToModelAndBack(
	    &C::lDownloadFile,
	    [name = mName](M *model) {
		    QString error;
		    const bool started = model->downloadFile(name, &error);
		    return std::make_pair(started, error);
	    },
	    [name = mShownName](C *, const std::pair<bool, QString> &outcome) {
		    if (outcome.first) return;
		    // The model's own explanation wins; the general text, with the cleaned name in it, is
		    // for a refusal that came without one.
		    const QString text =
		        outcome.second.isEmpty() ? contentCoreText("download_file_default_error").arg(name) : outcome.second;
		    Utils::showInformationPopup(contentCoreText("info_popup_error_titile"), text, false);
	    });
	link.relayToCore(&M::downloadFailed, [](C *, const QString &text) {
		Utils::showInformationPopup(contentCoreText("info_popup_error_titile"), text, false);
	});
	// The middle function keeps only the boolean of the signal's arguments, so that nothing else
	// is handed to the setter.
	link.relayToCore(
	    &M::wasDownloadedChanged, [](M *, const auto &, bool downloaded) { return downloaded; }, &C::setWasDownloaded);
	// The flags are read from the content on the model's side and travel with the path as one
	// value, so the UI side never touches the SDK object. A null content gives three false flags.
	link.relayToCore(
	    &M::filePathChanged,
	    [](M *, const std::shared_ptr<kestrova::Content> &content, const QString &path) {
		    ContentFileState state;
		    state.isFile = content && content->isFile();
		    state.isFileTransfer = content && content->isFileTransfer();
		    state.isFileEncrypted = content && content->isFileEncrypted();
		    state.path = path;
		    return state;
	    },
	    [](C *core, const ContentFileState &state) {
		    // A file on disk is enough: with the SDK's flag false and a path to an existing file,
		    // isFile still becomes true.
		    core->setIsFile(state.isFile || QFileInfo(state.path).isFile());
		    core->setIsFileTransfer(state.isFileTransfer);
		    core->setIsFileEncrypted(state.isFileEncrypted);
		    // The path goes last: whoever reacts to filePathChanged already finds the three flags
		    // up to date.
		    core->setFilePath(state.path);
	    });
	link.relayToModel(&C::lCancelDownloadFile, &M::cancelDownloadFile);
	// Unlike the other requests, opening passes through this object first, for the check on the
	// disk and its popup.
	connect(this, &C::lOpenFile, this, &C::openFile);
	link.relayToCore(&M::messageStateChanged, [](C *core, kestrova::ChatMessage::State state) {
		emit core->msgStateChanged(KestrovaEnums::fromSdk(state));
	});
	// The conversation and its participants are SDK objects: the rich text is made where they live.
	connect(this, &C::searchedTextPartChanged, this, [this]() {
		if (mIsCalendar) return;
		// The text and the searched part are copied into the request, since it runs on the other
		// thread while the fields here may change.
		mModelConnection->postToModelAndBack(
		    [text = mUtf8Text, part = mSearchedTextPart](M *model) {
			    return ToolModel::encodeTextToQmlRichFormat(text, part, QVariantMap(),
			                                                messageRoomOf(model->getChatMessageModel()));
		    },
		    &C::setRichFormatText);
	});
}

void ChatMessageContentCore::openFile(bool showDirectory) {
	// A received file not downloaded yet has no path: the model fetches it instead of opening it.
	const bool toFetch = mIsFileTransfer && !mWasDownloaded;
	// A transfer not downloaded yet skips this check and goes on to the model. One marked as
	// downloaded whose file was erased since gives toFetch false, so the user gets the popup and
	// nothing is posted.
	if (!toFetch && !QFileInfo::exists(mFilePath)) {
		Utils::showInformationPopup(contentCoreText("popup_error_title"),
		                            contentCoreText("popup_open_file_error_does_not_exist_message").arg(mFilePath),
		                            false);
		return;
	}
	mModelConnection->postToModel([model = mContentModel.get(), name = mName, downloaded = mWasDownloaded,
	                               showDirectory]() { model->openFile(name, downloaded, showDirectory); });
}

ConferenceInfoGui *ChatMessageContentCore::getConferenceInfoGui() const {
	return mMeeting ? new ConferenceInfoGui(mMeeting) : nullptr;
}

void ChatMessageContentCore::setFileOffset(quint64 offset) {
	if (mFileOffset == offset) return;
	mFileOffset = offset;
	emit fileOffsetChanged();
}

void ChatMessageContentCore::setFilePath(const QString &path) {
	if (mFilePath == path) return;
	mFilePath = path;
	emit filePathChanged();
}

void ChatMessageContentCore::setIsFile(bool isFile) {
	if (mIsFile == isFile) return;
	mIsFile = isFile;
	emit isFileChanged();
}

void ChatMessageContentCore::setIsFileEncrypted(bool encrypted) {
	if (mIsFileEncrypted == encrypted) return;
	mIsFileEncrypted = encrypted;
	emit isFileEncryptedChanged();
}

void ChatMessageContentCore::setIsFileTransfer(bool transfer) {
	if (mIsFileTransfer == transfer) return;
	mIsFileTransfer = transfer;
	emit isFileTransferChanged();
}

// Worked out from the text at each read; the text is set in the constructor alone, so the answer
// stays constant as the property promises.
bool ChatMessageContentCore::isOnlyEmojis() const {
	return Utils::isOnlyEmojis(mUtf8Text);
}

// Also where the round trip started by a new searched part ends.
void ChatMessageContentCore::setRichFormatText(const QString &text) {
	if (mRichFormatText == text) return;
	mRichFormatText = text;
	emit richFormatTextChanged();
}

// On return the rich text is still the previous one: the signal starts the trip that replaces it
// later. Setting the same part again costs no trip.
void ChatMessageContentCore::setSearchedTextPart(const QString &searchedTextPart) {
	if (mSearchedTextPart == searchedTextPart) return;
	mSearchedTextPart = searchedTextPart;
	emit searchedTextPartChanged();
}

// For the contents of a message, ChatMessageContentList reloads its rows on this signal, so the
// test for an equal URL also spares a model reset.
void ChatMessageContentCore::setThumbnail(const QUrl &thumbnail) {
	if (mThumbnail == thumbnail) return;
	mThumbnail = thumbnail;
	emit thumbnailChanged();
}

// The signal carries the value because ChatMessageContentList asks for a thumbnail only when it is
// true.
void ChatMessageContentCore::setWasDownloaded(bool downloaded) {
	if (mWasDownloaded == downloaded) return;
	mWasDownloaded = downloaded;
	emit wasDownloadedChanged(downloaded);
}
