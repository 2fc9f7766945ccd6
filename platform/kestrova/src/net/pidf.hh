// Presence documents (PIDF with the rich presence activities) as the network back end reads and writes them.
// Plain text in and out, bounded in size and nesting, so that tests and the fuzz target reach them directly.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kestrova/presence.hh"

namespace kestrova::detail::net {

inline constexpr const char *PidfType = "application/pidf+xml";
// A note longer than this is cut (at a character's end).
inline constexpr size_t MaxPresenceNote = 512;

// What a presence document says, in the layer's terms: open or closed, and the activity among those the layer
// tells apart (busy, away, permanent absence, other), read from the activities or, without any, from the note.
struct PresenceDocument {
	bool open = false;
	std::optional<PresenceActivity::Type> activity;
	std::string activityText; // the activity as the document named it ("on-the-phone"), or the other's text
	std::string note, noteLang;

	bool operator==(const PresenceDocument &) const = default;
};

// Null when the text is no presence document within the bounds.
std::optional<PresenceDocument> readPidf(std::string_view xml);
std::string writePidf(const std::string &entity, const PresenceDocument &document);

} // namespace kestrova::detail::net
