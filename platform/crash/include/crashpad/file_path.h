// A path in the platform's native string form.
#pragma once

#include <string>

namespace base {

class FilePath {
public:
#ifdef _WIN32
	using StringType = std::wstring;
#else
	using StringType = std::string;
#endif

	FilePath() = default;
	explicit FilePath(const StringType &path);
#ifndef _WIN32
	// Wide text (UTF-32 here) is stored as UTF-8; invalid code points become U+FFFD.
	explicit FilePath(const std::wstring &path);
#endif

	const StringType &value() const {
		return mPath;
	}
	bool empty() const {
		return mPath.empty();
	}
	// This path with one more component, without doubling a separator.
	FilePath Append(const StringType &component) const;

	bool operator==(const FilePath &other) const = default;

private:
	StringType mPath;
};

} // namespace base
