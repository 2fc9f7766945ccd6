// One content of a chat message: a text, a file, a voice recording, an iCalendar invitation, or a multipart
// content holding others.
#pragma once

#include <list>
#include <memory>
#include <string>

namespace kestrova {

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
	bool isFile() const;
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
	std::string mType, mSubtype, mName, mFilePath, mText;
	size_t mSize = 0;
	int mFileDuration = 0;
	bool mVoiceRecording = false;
	std::list<std::shared_ptr<Content>> mParts;
};

} // namespace kestrova
