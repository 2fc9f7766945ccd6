// A small XML body of a peer (presence, notifications, is-composing) read into a tree, within bounds: its size,
// the nesting of its elements and their number. No document type, no entity of its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova::detail::net {

struct XmlNode {
	std::string ns;                                              // the namespace URI
	std::string name;                                            // the local name
	std::string text;                                            // the element's own text, trimmed
	std::vector<std::pair<std::string, std::string>> attributes; // local name, value
	std::vector<XmlNode> children;

	// The first child of that local name (any namespace when ns is empty), or null.
	const XmlNode *child(std::string_view local, std::string_view ns = {}) const;
	std::string attribute(std::string_view local) const;
};

// Null when the text is not well-formed, exceeds the bounds, or declares a document type.
std::optional<XmlNode> readXml(std::string_view text, size_t maxSize, int maxDepth, size_t maxElements = 1024);

} // namespace kestrova::detail::net
