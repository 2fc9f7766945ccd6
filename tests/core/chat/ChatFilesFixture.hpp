/*
 * Builds the raw material for chat file tests: bytes for small pictures, files on disk, contents
 * that point at those files or carry text, and sent messages that hold them. A file content only
 * records a path, so a test that needs the file to exist writes it with writeBytes at that same
 * path. The byte and file helpers touch no SDK object and need no room.
 */
#pragma once

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <kestrova/kestrova.hh>
#include <vector>

#include "app/AppFixture.hpp"

// Rooms, messages and file contents for the lists of a conversation's files and of a message's contents.
namespace kvtest {

// SDK thread: a one-to-one room of the default account.
inline std::shared_ptr<kestrova::ChatRoom> chatRoomWith(const QString &peer) {
	auto core = CoreModel::instance()->getCore();
	auto params = core->createConferenceParams(nullptr);
	params->enableChat(true);
	params->enableGroup(false);
	params->getChatParams()->setBackend(kestrova::ChatRoom::Backend::Basic);
	params->getChatParams()->setEphemeralLifetime(0);
	return core->createChatRoom(params, {kestrova::Address::parse(peer.toStdString())});
}

// The content's name is the last part of the path: "/tmp/a/pic.png" gives "pic.png". The type and
// subtype are taken as given, not checked against the file, which is not opened here.
inline std::shared_ptr<kestrova::Content>
fileContent(const QString &path, const std::string &type, const std::string &subtype, bool voice = false) {
	auto content = std::make_shared<kestrova::Content>();
	content->setType(type);
	content->setSubtype(subtype);
	content->setName(QFileInfo(path).fileName().toStdString());
	content->setFilePath(path.toStdString());
	content->setVoiceRecording(voice);
	return content;
}

inline std::shared_ptr<kestrova::Content> textContent(const std::string &text) {
	auto content = std::make_shared<kestrova::Content>();
	content->setType("text");
	content->setSubtype("plain");
	content->setUtf8Text(text);
	return content;
}

// SDK thread: a message of the room with these contents, sent.
inline std::shared_ptr<kestrova::ChatMessage>
sentMessage(const std::shared_ptr<kestrova::ChatRoom> &room,
            const std::vector<std::shared_ptr<kestrova::Content>> &contents) {
	auto message = room->createEmptyMessage();
	// Contents are added before the send, in the vector's order.
	for (const auto &content : contents)
		message->addContent(content);
	message->send();
	return message;
}

inline bool writeBytes(const QString &path, const QByteArray &bytes) {
	QFile file(path);
	// A failed open skips the write, and a short write also gives false. Empty bytes give true and
	// leave an empty file. The file is closed on return, which flushes it for the caller to read.
	return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline QByteArray pngBytes() {
	QImage picture(8, 8, QImage::Format_RGB32);
	// A new QImage has uninitialised pixels, so the fill makes the picture the same on each run.
	picture.fill(Qt::darkCyan);
	QByteArray bytes;
	QBuffer buffer(&bytes);
	buffer.open(QIODevice::WriteOnly);
	picture.save(&buffer, "PNG");
	return bytes;
}

// A 1x1 GIF of two frames, looping: an animated picture.
inline QByteArray animatedGifBytes() {
	const QByteArray header = QByteArray::fromHex("474946383961010001008000"
	                                              "00ffffff000000"
	                                              "21ff0b4e45545343415045322e300301000000");
	const QByteArray frame = QByteArray::fromHex("21f904040a000000"
	                                             "2c000000000100010000"
	                                             "02024401"
	                                             "00");
	// The one frame block goes in twice, so both frames are identical.
	return header + frame + frame + QByteArray::fromHex("3b");
}

} // namespace kvtest
