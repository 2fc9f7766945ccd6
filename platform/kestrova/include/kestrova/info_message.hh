// Content that travels inside a call outside its media (SIP INFO), and the headers of a message.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace kestrova {

class Headers {
public:
	void add(const std::string &name, const std::string &value) {
		mValues[name] = value;
	}
	std::string getValue(const std::string &name) const {
		auto it = mValues.find(name);
		return it == mValues.end() ? std::string() : it->second;
	}
	void remove(const std::string &name) {
		mValues.erase(name);
	}

private:
	std::map<std::string, std::string> mValues;
};

class InfoMessage {
public:
	void addHeader(const std::string &name, const std::string &value) {
		mHeaders.add(name, value);
	}
	std::string getHeader(const std::string &name) const {
		return mHeaders.getValue(name);
	}
	void setContent(const std::string &content) {
		mContent = content;
	}
	const std::string &getContent() const {
		return mContent;
	}

private:
	Headers mHeaders;
	std::string mContent;
};

} // namespace kestrova
