/*
 * Builds native path strings, from wide text or by joining components.
 */
#include "crashpad/file_path.h"

namespace base {

FilePath::FilePath(const StringType &path) : mPath(path) {
}

#ifndef _WIN32
FilePath::FilePath(const std::wstring &path) {
	mPath.reserve(path.size());
	for (wchar_t wc : path) {
		auto c = static_cast<char32_t>(wc);
		// Surrogates and values above 0x10FFFF have no valid UTF-8 form. A negative wchar_t
		// becomes a huge unsigned value in the cast and is caught here too.
		if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
		if (c < 0x80) {
			mPath += static_cast<char>(c);
		} else if (c < 0x800) {
			mPath += static_cast<char>(0xC0 | (c >> 6));
			mPath += static_cast<char>(0x80 | (c & 0x3F));
		} else if (c < 0x10000) {
			// Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
			mPath += static_cast<char>(0xE0 | (c >> 12));
			mPath += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
			mPath += static_cast<char>(0x80 | (c & 0x3F));
		} else {
			mPath += static_cast<char>(0xF0 | (c >> 18));
			mPath += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
			mPath += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
			mPath += static_cast<char>(0x80 | (c & 0x3F));
		}
	}
}
#endif

FilePath FilePath::Append(const StringType &component) const {
#ifdef _WIN32
	const auto separators = StringType(L"\\/");
	const auto separator = L'\\';
#else
	const auto separators = StringType("/");
	const auto separator = '/';
#endif
	// An empty path takes the component unchanged, leading separators included, so an absolute one
	// stays absolute.
	if (mPath.empty()) return FilePath(component);
	StringType joined = mPath;
	if (separators.find(joined.back()) == StringType::npos) joined += separator;
	// Leading separators of the component are dropped: "/a/" with "/b" gives "/a/b". An empty
	// component still leaves a trailing separator.
	size_t skip = 0;
	while (skip < component.size() && separators.find(component[skip]) != StringType::npos)
		++skip;
	joined.append(component, skip, StringType::npos);
	return FilePath(joined);
}

} // namespace base
