/*
 * Wraps a libre SDP session that holds one audio media line: it writes this side's description,
 * reads the peer's, and works out what both have in common. The codecs numbered by offeredCodecs
 * become the local formats, which negotiated later matches against the peer's. An offerer encodes
 * first and decodes the answer; an answerer decodes the offer before it encodes, as its crypto
 * line is picked from the lines received. decode keeps in mRead whether the last description was
 * usable, and the methods that report on the peer's codecs and the negotiation go by it.
 */
#include "sdp.hh"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "media/codec.hh"
#include "re.hh"

namespace kestrova::detail::net {
namespace {

// Compares without regard to ASCII case, so "pcmu" matches "PCMU"; a null name counts as empty.
// The casts are needed because tolower is undefined for negative char values.
bool same(const std::string &a, const char *b) {
	const std::string other = b ? b : "";
	return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
		       return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
	       });
}

bool isEvent(const char *name) {
	return name && same("telephone-event", name);
}

// Takes an int so that a number outside 0 to 127 is dropped before it is narrowed to a byte.
void addOnce(std::vector<uint8_t> &list, int pt) {
	if (pt >= 0 && pt < 128 && std::find(list.begin(), list.end(), uint8_t(pt)) == list.end())
		list.push_back(uint8_t(pt));
}

std::string hostOf(const struct sa &address) {
	char text[64] = "";
	sa_ntop(&address, text, sizeof text);
	return text;
}

// Every media line names its media, its port and its transport, and one format at least. libre takes a line it
// cannot read as another stream and would write it back into our answer as a line no peer can read.
bool mediaLinesRead(const uint8_t *data, size_t size) {
	const std::string_view text(reinterpret_cast<const char *>(data), size);
	size_t at = 0;
	while (at < text.size()) {
		// libre ends a line at a CR as well as at a LF.
		size_t end = text.find_first_of("\r\n", at);
		if (end == std::string_view::npos) end = text.size();
		const std::string_view line = text.substr(at, end - at);
		// With CRLF endings the next round starts at the LF and sees an empty line, which the "m="
		// test skips.
		at = end + 1;
		if (line.substr(0, 2) != "m=") continue;
		std::vector<std::string_view> fields;
		// Runs up to and including line.size(), so a trailing or doubled space yields an empty
		// field, which is refused below. "m=audio 4000 RTP/AVP 0" gives four fields, the fewest
		// accepted.
		for (size_t from = 2; from <= line.size();) {
			size_t space = line.find(' ', from);
			if (space == std::string_view::npos) space = line.size();
			fields.push_back(line.substr(from, space - from));
			from = space + 1;
		}
		if (fields.size() < 4) return false;
		// Visible characters only: libre's copy of a field ends at a NUL, and would leave it empty.
		for (const auto &field : fields)
			if (field.empty() || !std::all_of(field.begin(), field.end(), [](char c) { return c > 0x20 && c < 0x7f; }))
				return false;
		const auto isAlpha = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
		// The slash lets a port count through, as in "4000/2"; the first character must still be a
		// digit.
		const auto isPort = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '/'; };
		if (!std::all_of(fields[0].begin(), fields[0].end(), isAlpha) ||
		    !std::isdigit(static_cast<unsigned char>(fields[1].front())) ||
		    !std::all_of(fields[1].begin(), fields[1].end(), isPort))
			return false;
	}
	return true;
}

} // namespace

// The cast relies on Direction having the same values as libre's sdp_dir, as do setDirection and
// negotiated.
const char *directionName(Direction d) {
	return sdp_dir_name(static_cast<enum sdp_dir>(d));
}

// Numbers the codecs in the order given. Opus at 48000 followed by PCMU at 8000 gives 96 and 0,
// then telephone-event as 101 for 48000 and 100 for 8000. Names that makeAudioCodec does not know
// are left out.
std::vector<LocalCodec> offeredCodecs(const std::vector<std::pair<std::string, uint32_t>> &enabled) {
	std::vector<LocalCodec> codecs;
	int dynamic = 96;
	std::vector<uint32_t> rates;
	for (const auto &[name, rate] : enabled) {
		auto codec = media::makeAudioCodec(name, rate);
		if (!codec) continue;
		// One entry per codec name: a second one at another rate is dropped, the first wins.
		if (std::any_of(codecs.begin(), codecs.end(), [&](const LocalCodec &c) { return same(c.name, codec->name()); }))
			continue;
		LocalCodec offered{codec->name(), codec->clockRate(), codec->sdpChannels(), codec->fmtp(), 0};
		if (same(offered.name, "PCMU")) offered.pt = 0;
		else if (same(offered.name, "PCMA")) offered.pt = 8;
		else offered.pt = dynamic++;
		codecs.push_back(offered);
		if (std::find(rates.begin(), rates.end(), offered.clockRate) == rates.end()) rates.push_back(offered.clockRate);
	}
	int eventPt = 101;
	// One event format per distinct clock rate, in the order the rates first appeared, so that
	// events can share the timestamp clock of whichever codec is chosen.
	for (uint32_t rate : rates)
		codecs.push_back({"telephone-event", rate, 1, "0-15", eventPt--});
	return codecs;
}

Sdp::Sdp(const std::string &localHost, uint16_t port, std::vector<LocalCodec> codecs, Profile profile)
    : mCodecs(std::move(codecs)) {
	struct sa local;
	if (sa_set_str(&local, localHost.c_str(), 0) != 0) return;
	if (sdp_session_alloc(&mSession, &local) != 0) return;
	struct sdp_media *media = nullptr;
	if (sdp_media_add(&media, mSession, "audio", port, profile == Profile::Secure ? "RTP/SAVP" : "RTP/AVP") != 0)
		return;
	// An offer of the other profile is read too (libre answers in the offer's).
	if (profile != Profile::Plain && sdp_media_set_alt_protos(media, 2, "RTP/AVP", "RTP/SAVP") != 0) return;
	if (!addFormats(media, mCodecs)) return;
	sdp_media_set_lattr(media, true, sdp_attr_ptime, "%u", 20u);
	// Set last: after any failure above mMedia is not assigned, and the other methods test it
	// before they touch the media line.
	mMedia = media;
}

bool Sdp::addFormats(struct sdp_media *media, const std::vector<LocalCodec> &codecs) {
	for (const auto &codec : codecs) {
		const std::string id = std::to_string(codec.pt);
		// The parameters go through "%s" because libre takes a format string here; a codec without
		// any passes null, so that no fmtp line is written.
		int err = codec.fmtp.empty()
		              ? sdp_format_add(nullptr, media, false, id.c_str(), codec.name.c_str(), codec.clockRate,
		                               codec.channels, nullptr, nullptr, nullptr, false, nullptr)
		              : sdp_format_add(nullptr, media, false, id.c_str(), codec.name.c_str(), codec.clockRate,
		                               codec.channels, nullptr, nullptr, nullptr, false, "%s", codec.fmtp.c_str());
		if (err) return false;
	}
	return true;
}

// Replaces the local formats; true only when the list really changed and was added. False also
// stands for an equal list (order counts) and for one with nothing but telephone-event, both of
// which leave the formats alone.
bool Sdp::setCodecs(std::vector<LocalCodec> codecs) {
	if (!mMedia) return false;
	const bool any =
	    std::any_of(codecs.begin(), codecs.end(), [](const LocalCodec &c) { return !isEvent(c.name.c_str()); });
	if (!any) return false;
	const auto equal = [](const LocalCodec &a, const LocalCodec &b) {
		return a.name == b.name && a.clockRate == b.clockRate && a.channels == b.channels && a.pt == b.pt &&
		       a.fmtp == b.fmtp;
	};
	if (std::equal(codecs.begin(), codecs.end(), mCodecs.begin(), mCodecs.end(), equal)) return false;
	// A format lets go of its place in the list as it goes.
	const struct list *formats = sdp_media_format_lst(mMedia, true);
	// Each release unlinks the head, so the head is read afresh every round; the bound keeps the
	// loop finite should an entry stay linked.
	for (size_t n = 0; n < 256 && list_head(formats); ++n)
		mem_deref(list_head(formats)->data);
	if (list_head(formats)) return false;
	mCodecs = std::move(codecs);
	return addFormats(mMedia, mCodecs);
}

Sdp::~Sdp() {
	// The session owns the media line and its formats, so mMedia needs no release of its own.
	mem_deref(mSession);
}

void Sdp::setDirection(Direction direction) {
	mDirection = direction;
	if (mMedia) sdp_media_set_ldir(mMedia, static_cast<enum sdp_dir>(direction));
}

// The caller owns the buffer returned and releases it with mem_deref; null means failure.
struct mbuf *Sdp::encode(bool offer) {
	if (mMedia) {
		// Every key offered; in an answer the one of the suite taken, under the offer's tag.
		sdp_media_del_lattr(mMedia, "crypto");
		if (offer) {
			// The false argument adds a line instead of replacing the previous one, so the
			// deletion above is what keeps keys from piling up over repeated encodes.
			for (const auto &line : mCrypto)
				sdp_media_set_lattr(mMedia, false, "crypto", "%s", line.value().c_str());
		} else if (!mCrypto.empty() && mRead) {
			if (const auto agreed = answerCrypto(remoteCryptoLines(), mCrypto)) {
				CryptoLine line{agreed->tag, agreed->suite, agreed->local};
				sdp_media_set_lattr(mMedia, false, "crypto", "%s", line.value().c_str());
				line.key.fill(0);
			}
		}
	}
	struct mbuf *mb = nullptr;
	if (!mSession || sdp_encode(&mb, mSession, offer) != 0) return nullptr;
	return mb;
}

bool Sdp::decode(struct mbuf *description, bool offer) {
	// Cleared first, so that a failed decode does not leave the previous description's result
	// standing.
	mRead = false;
	mRemoteSavp = false;
	if (!mSession || !description) return false;
	const size_t start = description->pos;
	const int err = sdp_decode(mSession, description, offer);
	// sdp_decode moves the position; it is put back so that the checks below, and the caller, see
	// the whole description again.
	description->pos = start;
	mRead = err == 0 && mediaLinesRead(mbuf_buf(description), mbuf_get_left(description));
	const std::string_view text(reinterpret_cast<const char *>(mbuf_buf(description)), mbuf_get_left(description));
	for (size_t at = text.find("m=audio "); at != std::string_view::npos; at = text.find("m=audio ", at + 1)) {
		// The spaces around the name make it match the whole transport field: "RTP/SAVPF" does not
		// count.
		const std::string_view line = text.substr(at, text.find_first_of("\r\n", at) - at);
		if (line.find(" RTP/SAVP ") != std::string_view::npos) mRemoteSavp = true;
	}
	return mRead;
}

bool Sdp::decode(const std::string &text, bool offer) {
	struct mbuf *mb = mbuf_alloc(text.size() + 1);
	if (!mb) return false;
	mbuf_write_mem(mb, reinterpret_cast<const uint8_t *>(text.data()), text.size());
	mb->pos = 0;
	const bool ok = decode(mb, offer);
	mem_deref(mb);
	return ok;
}

std::vector<std::string> Sdp::remoteCryptoLines() const {
	std::vector<std::string> lines;
	if (!mMedia) return lines;
	sdp_media_rattr_apply(
	    mMedia, "crypto",
	    [](const char *, const char *value, void *arg) {
		    auto *out = static_cast<std::vector<std::string> *>(arg);
		    if (value) out->emplace_back(value);
		    // Returning true ends the walk, so at most 16 of the peer's lines are kept.
		    return out->size() >= 16;
	    },
	    &lines);
	return lines;
}

// The codecs the peer named, in its order, without telephone-event and at most 32. A static
// payload type sent without an rtpmap has no name and is left out.
std::vector<std::pair<std::string, uint32_t>> Sdp::remoteCodecs() const {
	std::vector<std::pair<std::string, uint32_t>> codecs;
	if (!mMedia || !mRead) return codecs;
	for (struct le *le = list_head(sdp_media_format_lst(mMedia, false)); le && codecs.size() < 32; le = le->next) {
		const auto *fmt = static_cast<const struct sdp_format *>(le->data);
		if (!isEvent(fmt->name) && fmt->name) codecs.emplace_back(fmt->name, fmt->srate);
	}
	return codecs;
}

// weOffered tells whether the description decoded was an answer to ours; it decides both how the
// keys are matched and whose codec order wins. An early return leaves the remaining fields at
// their defaults.
Negotiated Sdp::negotiated(bool weOffered) const {
	Negotiated n;
	n.peerSecure = mRemoteSavp;
	// What a description that could not be read left behind is not used.
	if (!mMedia || !mRead || sdp_media_rport(mMedia) == 0 || sdp_media_disabled(mMedia)) return n;
	n.audio = true;
	const auto crypto = remoteCryptoLines();
	// srtp stays empty when this side has no keys or when no line of the peer's fits them.
	if (!mCrypto.empty()) n.srtp = weOffered ? acceptedCrypto(crypto, mCrypto) : answerCrypto(crypto, mCrypto);
	const struct sa *remote = sdp_media_raddr(mMedia);
	n.remoteHost = remote ? hostOf(*remote) : std::string();
	n.remotePort = sdp_media_rport(mMedia);
	struct sa rtcp;
	// Starts with no port set, so that the test below can tell whether an RTCP port was found;
	// otherwise it is the RTP port plus one, 4000 giving 4001.
	sa_init(&rtcp, AF_INET);
	sdp_media_raddr_rtcp(mMedia, &rtcp);
	n.remoteRtcpPort = sa_isset(&rtcp, SA_PORT) ? sa_port(&rtcp) : uint16_t(n.remotePort + 1);

	// libre reads the peer's direction as it bears on this side: the peer's sendonly is a recvonly here.
	const auto remoteDir = Direction(sdp_media_rdir(mMedia));
	const bool noAddress = !remote || !sa_isset(remote, SA_ADDR) || sa_is_any(remote);
	n.heldByPeer = !sends(remoteDir) || noAddress;
	// Directions are bit sets (receive 1, send 2), so the intersection is what both sides allow:
	// SendRecv here (3) with RecvOnly (1) gives RecvOnly. Without an address to send to, the send
	// bit is masked out as well.
	n.direction = Direction(int(mDirection) & int(remoteDir) & (noAddress ? int(Direction::RecvOnly) : 3));

	// A static payload type may come without its rtpmap line: found by its number then.
	auto remoteOf = [this](const LocalCodec &codec) -> const struct sdp_format * {
		if (auto *fmt = sdp_media_format(mMedia, false, nullptr, -1, codec.name.c_str(), int32_t(codec.clockRate),
		                                 int8_t(codec.channels)))
			return fmt;
		if (codec.pt >= 96) return nullptr;
		auto *fmt = sdp_media_format(mMedia, false, nullptr, codec.pt, nullptr, -1, -1);
		// Only an unnamed format is taken by number: when the peer's rtpmap gives that number
		// another name, it is another codec.
		return fmt && (!fmt->name || !*fmt->name) ? fmt : nullptr;
	};
	const LocalCodec *chosenLocal = nullptr;
	const struct sdp_format *chosen = nullptr;
	if (weOffered) {
		// The answer's order.
		for (struct le *le = list_head(sdp_media_format_lst(mMedia, false)); le && !chosen; le = le->next) {
			const auto *fmt = static_cast<const struct sdp_format *>(le->data);
			for (const auto &codec : mCodecs)
				if (!isEvent(codec.name.c_str()) && remoteOf(codec) == fmt) {
					chosen = fmt;
					chosenLocal = &codec;
					break;
				}
		}
	} else {
		// Ours: the settings' (libre reorders its own list after the offerer's).
		for (const auto &codec : mCodecs) {
			if (isEvent(codec.name.c_str())) continue;
			if (const auto *fmt = remoteOf(codec)) {
				chosen = fmt;
				chosenLocal = &codec;
				break;
			}
		}
	}
	if (!chosen) return n;
	n.common = true;
	n.codec = chosenLocal->name;
	n.clockRate = chosenLocal->clockRate;
	n.channels = chosenLocal->channels;
	// Packets go out under the peer's number and are accepted under both. If we offered 96 and the
	// answer says 111, we send 111 and receive 96 or 111.
	n.sendPt = uint8_t(std::clamp(chosen->pt, 0, 127));
	addOnce(n.receivePts, chosenLocal->pt);
	addOnce(n.receivePts, chosen->pt);

	// telephone-event at the codec's rate when the peer has it, else at any rate it has.
	const struct sdp_format *event = nullptr;
	for (struct le *le = list_head(sdp_media_format_lst(mMedia, false)); le; le = le->next) {
		const auto *fmt = static_cast<const struct sdp_format *>(le->data);
		if (!isEvent(fmt->name) || fmt->pt < 96 || fmt->pt > 127) continue;
		// The first event format is kept until one at the codec's rate turns up. With a codec at
		// 8000 and the peer listing 101 at 48000, then 100 at 8000, 100 is chosen.
		if (!event || (fmt->srate == n.clockRate && event->srate != n.clockRate)) event = fmt;
	}
	if (event) {
		n.sendEventPt = event->pt;
		n.eventRate = event->srate ? event->srate : 8000;
		addOnce(n.receiveEventPts, event->pt);
		for (const auto &codec : mCodecs)
			if (isEvent(codec.name.c_str())) addOnce(n.receiveEventPts, codec.pt);
	}
	if (const char *ptime = sdp_media_rattr(mMedia, sdp_attr_ptime)) {
		struct pl value;
		pl_set_str(&value, ptime);
		const uint32_t ms = pl_u32(&value);
		// Held within 10 to 60 ms and rounded down to whole tens: 25 becomes 20, 5 becomes 10, 100
		// becomes 60. Zero or an unreadable value keeps the default.
		if (ms) n.ptimeMs = std::clamp<uint32_t>(ms, 10, 60) / 10 * 10;
	}
	return n;
}

} // namespace kestrova::detail::net
