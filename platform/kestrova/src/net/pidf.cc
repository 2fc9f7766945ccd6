/*
 * Reads PIDF presence documents into PresenceDocument and writes them back out. readPidf takes the
 * open status from the tuples, then the activity and note from the person, then notes from
 * elsewhere, and last lets the note stand in for a missing activity; each step fills only what the
 * earlier ones left empty, so their order is the precedence. writePidf produces a single tuple and
 * person. The two are not exact mirrors, because reading folds many activity names into a few
 * types.
 */
#include "pidf.hh"

#include <algorithm>
#include <cctype>

#include "im_text.hh"
#include "sip_text.hh"
#include "xml_tree.hh"

namespace kestrova::detail::net {
namespace {

using Type = PresenceActivity::Type;

constexpr const char *PidfNamespace = "urn:ietf:params:xml:ns:pidf";
constexpr const char *DataModelNamespace = "urn:ietf:params:xml:ns:pidf:data-model";
constexpr const char *RpidNamespace = "urn:ietf:params:xml:ns:pidf:rpid";

// The activities a document may name, and the one of the layer each stands for (none: the status alone tells).
struct Activity {
	const char *name;
	std::optional<Type> type;
};
// Several names share a type, so a type alone does not survive a round trip: OnThePhone is written
// as "on-the-phone" and read back as Busy, with the name kept in activityText.
constexpr Activity Activities[] = {
    {"busy", Type::Busy},
    {"on-the-phone", Type::Busy},
    {"meeting", Type::Busy},
    {"appointment", Type::Busy},
    {"presentation", Type::Busy},
    {"performance", Type::Busy},
    {"away", Type::Away},
    {"vacation", Type::Away},
    {"holiday", Type::Away},
    {"breakfast", Type::Away},
    {"lunch", Type::Away},
    {"dinner", Type::Away},
    {"meal", Type::Away},
    {"sleeping", Type::Away},
    {"travel", Type::Away},
    {"in-transit", Type::Away},
    {"steering", Type::Away},
    {"shopping", Type::Away},
    {"permanent-absence", Type::PermanentAbsence},
    {"other", Type::Other},
};

// What the layer writes for each of its own activities.
const char *activityName(Type type) {
	switch (type) {
		case Type::Busy:
			return "busy";
		case Type::Away:
			return "away";
		case Type::PermanentAbsence:
			return "permanent-absence";
		case Type::OnThePhone:
			return "on-the-phone";
		case Type::Meeting:
			return "meeting";
		case Type::Vacation:
			return "vacation";
		default:
			return "other";
	}
}

std::string xmlEscaped(std::string_view text) {
	std::string out;
	for (char c : text) {
		if (c == '&') out += "&amp;";
		else if (c == '<') out += "&lt;";
		else if (c == '>') out += "&gt;";
		else if (c == '"') out += "&quot;";
		// A reader folds a raw CR into LF, and every blank of an attribute into a space: referenced, each stays.
		else if (c == '\r') out += "&#13;";
		else if (c == '\n') out += "&#10;";
		else if (c == '\t') out += "&#9;";
		else out += c;
	}
	return out;
}

// At most max bytes, never half a character, without the blanks the cut left at its end (a reader drops them).
std::string cut(const std::string &text, size_t max) {
	// Text that fits is returned untouched, trailing blanks included.
	if (text.size() <= max) return text;
	size_t end = max;
	// Bytes of the form 10xxxxxx continue a UTF-8 character. With "a" and a two-byte character cut
	// to 2, the byte at 2 is a continuation, so end drops to 1 and only "a" remains.
	while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
		--end;
	while (end > 0 && std::string_view(" \t\r\n").find(text[end - 1]) != std::string_view::npos)
		--end;
	return text.substr(0, end);
}

// An element of the data model or rich presence, also when a writer left out its namespace.
bool isOf(const XmlNode &node, const char *ns) {
	// An element without a prefix takes the document's default namespace, which is usually that of
	// PIDF itself, hence the second test.
	return node.ns == ns || node.ns == PidfNamespace || node.ns.empty();
}

void readActivities(const XmlNode &activities, PresenceDocument &document) {
	for (const auto &child : activities.children) {
		if (!isOf(child, RpidNamespace)) continue;
		// The first child with a known name wins and unknown ones are passed over: an unknown
		// name, "meeting", "away" gives Busy with the text "meeting".
		for (const auto &known : Activities)
			if (child.name == known.name && known.type) {
				document.activity = known.type;
				document.activityText = child.name == "other" ? cut(child.text, 64) : child.name;
				return;
			}
	}
}

void takeNote(const XmlNode &node, PresenceDocument &document) {
	// The first note with text is kept, so the order in which readPidf offers them decides.
	if (!document.note.empty() || node.name != "note" || node.text.empty()) return;
	document.note = cut(plainText(node.text), MaxPresenceNote);
	document.noteLang = cut(node.attribute("lang"), 16);
}

// Without activities, a note that names a state says it ("Busy", "Away", "Offline", as some phones publish).
void readStateFromNote(PresenceDocument &document) {
	// An activity stated as such outranks the wording of a note.
	if (document.activity || document.note.empty()) return;
	const std::string note = lowerCase(document.note);
	auto says = [&note](std::initializer_list<const char *> words) {
		return std::any_of(words.begin(), words.end(),
		                   [&note](const char *w) { return note.find(w) != std::string::npos; });
	};
	// The first group that matches wins: "Busy, then away" is Busy. Do not disturb has no type of
	// its own, so it becomes Other with the text "dnd", which writePidf puts out and
	// readActivities reads back unchanged. "offline" closes the status without setting an
	// activity.
	if (says({"do not disturb", "dnd"})) document.activity = Type::Other, document.activityText = "dnd";
	else if (says({"busy", "on the phone", "in a call", "in a meeting"})) document.activity = Type::Busy;
	else if (says({"away", "idle", "be right back", "out to lunch"})) document.activity = Type::Away;
	else if (says({"offline"})) document.open = false;
}

} // namespace

std::optional<PresenceDocument> readPidf(std::string_view xml) {
	auto root = readXml(xml, MaxXmlBody, MaxXmlDepth);
	// Anything but a presence root in the PIDF namespace is no document, whereas a root without
	// tuples or person still reads.
	if (!root || root->name != "presence" || root->ns != PidfNamespace) return std::nullopt;
	PresenceDocument document;
	// Open when any of its devices (tuples) is.
	for (const auto &tuple : root->children) {
		if (tuple.name != "tuple" || tuple.ns != PidfNamespace) continue;
		// A tuple can only raise the status: closed, open, closed reads as open, and one without a
		// basic value changes nothing.
		if (const XmlNode *status = tuple.child("status"))
			if (const XmlNode *basic = status->child("basic"); basic && lowerCase(basic->text) == "open")
				document.open = true;
	}
	for (const auto &node : root->children) {
		if (node.name == "person" && isOf(node, DataModelNamespace)) {
			// With several persons, the first that yields a known activity sets it.
			if (const XmlNode *activities = node.child("activities"); activities && !document.activity)
				readActivities(*activities, document);
			for (const auto &child : node.children)
				takeNote(child, document);
		}
	}
	// A second pass, so that a person's note goes before those of tuples and root even when it
	// stands later in the document.
	for (const auto &node : root->children) {
		if (node.name == "tuple")
			for (const auto &child : node.children)
				takeNote(child, document);
		takeNote(node, document);
	}
	// Has to come last, as it depends on both the activity and the note being settled.
	readStateFromNote(document);
	return document;
}

std::string writePidf(const std::string &entity, const PresenceDocument &document) {
	// Escaped once for both uses, the entity attribute and the contact's text.
	const std::string who = xmlEscaped(entity);
	std::string out = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<presence xmlns=\"") + PidfNamespace +
	                  "\" xmlns:dm=\"" + DataModelNamespace + "\" xmlns:rpid=\"" + RpidNamespace + "\" entity=\"" +
	                  who + "\">\r\n<tuple id=\"kv\"><status><basic>" + (document.open ? "open" : "closed") +
	                  "</basic></status><contact>" + who + "</contact></tuple>\r\n<dm:person id=\"kvp\">";
	if (document.activity) {
		const std::string name = activityName(*document.activity);
		out += "<rpid:activities>";
		// Only Other carries its text; for the other types the element name says it all, and
		// activityText is not written.
		if (name == "other" && !document.activityText.empty())
			out += "<rpid:other>" + xmlEscaped(document.activityText) + "</rpid:other>";
		else out += "<rpid:" + name + "/>";
		out += "</rpid:activities>";
	}
	if (!document.note.empty()) {
		out += "<dm:note";
		if (!document.noteLang.empty()) out += " xml:lang=\"" + xmlEscaped(document.noteLang) + "\"";
		out += ">" + xmlEscaped(document.note) + "</dm:note>";
	}
	return out + "</dm:person>\r\n</presence>";
}

} // namespace kestrova::detail::net
