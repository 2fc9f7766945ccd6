// One content of a chat message: a text, a file, a voice recording, an iCalendar invitation, or a multipart
// content holding others.
#pragma once

#include <list>
#include <memory>
#include <string>

namespace kestrova {

namespace detail {
struct ContentAccess;
}

class Content {
public:
	std::shared_ptr<Content> clone() const;

	const std::string &getType() const {
		return mType;
	}
	void setType(const std::string &type) {
		mType = type;
	}
	const std::string &getSubtype() const {
		return mSubtype;
	}
	void setSubtype(const std::string &subtype) {
		mSubtype = subtype;
	}
	// The name shown for a file.
	const std::string &getName() const {
		return mName;
	}
	void setName(const std::string &name) {
		mName = name;
	}
	const std::string &getFilePath() const {
		return mFilePath;
	}
	void setFilePath(const std::string &path) {
		mFilePath = path;
	}
	size_t getSize() const;
	size_t getFileSize() const {
		return getSize();
	}
	void setSize(size_t size) {
		mSize = size;
	}
	std::string getUtf8Text() const {
		return mText;
	}
	void setUtf8Text(const std::string &text) {
		mText = text;
	}
	// Milliseconds of a voice recording; 0 for anything else.
	int getFileDuration() const {
		return mFileDuration;
	}
	void setFileDuration(int milliseconds) {
		mFileDuration = milliseconds;
	}
	bool isVoiceRecording() const {
		return mVoiceRecording;
	}
	void setVoiceRecording(bool voiceRecording) {
		mVoiceRecording = voiceRecording;
	}

	// A plain copy of an encrypted file, in a new file private to the user that the caller deletes; empty when
	// the file is not encrypted or cannot be read. Any thread.
	std::string exportPlainFile() const;

	bool isText() const;
	// Has a local file path (the file may not be there yet, during its download).
	bool isFile() const;
	// A file the service holds, to fetch with ChatMessage::downloadContent; it stays there once fetched.
	bool isFileTransfer() const;
	bool isFileEncrypted() const;
	bool isIcalendar() const;
	bool isMultipart() const;
	std::list<std::shared_ptr<Content>> getParts() const {
		return mParts;
	}
	void addPart(const std::shared_ptr<Content> &part) {
		if (part) mParts.push_back(part);
	}

private:
	friend struct detail::ContentAccess;
	std::string mType, mSubtype, mName, mFilePath, mText;
	// The service's copy of the file (empty: none), and the path known to hold the file (the one the database
	// keeps: a path set for a download becomes it once the file is there).
	std::string mServerFile, mKeptPath;
	size_t mSize = 0;
	int mFileDuration = 0;
	bool mVoiceRecording = false;
	std::list<std::shared_ptr<Content>> mParts;
};

} // namespace kestrova
