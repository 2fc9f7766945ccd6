/*
 * Builds a tree of XmlNode from Qt's stream of XML tokens, without recursion: open elements wait
 * on a stack, and a closed one moves into its parent, or becomes the root.
 */
#include "xml_tree.hh"

#include <QByteArray>
#include <QXmlStreamReader>

namespace kestrova::detail::net {

// The pointer leads into children, so it holds only while this node lives and that list is
// unchanged.
const XmlNode *XmlNode::child(std::string_view local, std::string_view space) const {
	for (const auto &node : children)
		if (node.name == local && (space.empty() || node.ns == space)) return &node;
	return nullptr;
}

// A missing attribute and an empty one both give an empty string.
std::string XmlNode::attribute(std::string_view local) const {
	for (const auto &[name, value] : attributes)
		if (name == local) return value;
	return {};
}

std::optional<XmlNode> readXml(std::string_view text, size_t maxSize, int maxDepth, size_t maxElements) {
	if (text.empty() || text.size() > maxSize) return std::nullopt;
	QXmlStreamReader xml(QByteArray(text.data(), qsizetype(text.size())));
	std::vector<XmlNode> open; // the elements being read, root first
	std::optional<XmlNode> root;
	size_t elements = 0;
	while (!xml.atEnd()) {
		switch (xml.readNext()) {
			// A body of a peer declares no entities of its own.
			case QXmlStreamReader::DTD:
			case QXmlStreamReader::EntityReference:
				return std::nullopt;
			case QXmlStreamReader::StartElement: {
				// Checked before the element is stored: with maxDepth 2 a root and its children
				// pass, a grandchild does not. An element after the closed root is refused too.
				if (root || int(open.size()) >= maxDepth || ++elements > maxElements) return std::nullopt;
				XmlNode node;
				node.ns = xml.namespaceUri().toString().toStdString();
				node.name = xml.name().toString().toStdString();
				for (const auto &attribute : xml.attributes())
					node.attributes.emplace_back(attribute.name().toString().toStdString(),
					                             attribute.value().toString().toStdString());
				open.push_back(std::move(node));
				break;
			}
			case QXmlStreamReader::Characters:
				// Text may come in several pieces, around child elements for one, so it is
				// appended.
				if (!open.empty()) open.back().text += xml.text().toString().toStdString();
				break;
			case QXmlStreamReader::EndElement: {
				if (open.empty()) return std::nullopt;
				XmlNode node = std::move(open.back());
				open.pop_back();
				const auto first = node.text.find_first_not_of(" \t\r\n");
				const auto last = node.text.find_last_not_of(" \t\r\n");
				// Blank text has no first character to start from, and substr(npos) would throw.
				node.text = first == std::string::npos ? std::string() : node.text.substr(first, last - first + 1);
				if (open.empty()) root = std::move(node);
				else open.back().children.push_back(std::move(node));
				break;
			}
			default:
				break;
		}
	}
	// Text that breaks off midway ends the loop as well, so the reader's error decides here.
	if (xml.hasError() || !open.empty()) return std::nullopt;
	return root;
}

} // namespace kestrova::detail::net
