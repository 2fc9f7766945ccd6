// libFuzzer target: any bytes as a peer's session description, read as an offer and as an answer to ours by the
// network calls' SDP layer (audio, and video beside it), with what it settles and the answer it writes back. Beyond the sanitizers it stops
// when what is settled could not be sent (a payload type beyond 127, a codec this side did not offer, a packet
// length out of range) or when the answer written to an offer it takes cannot be read again.
#include <algorithm>
#include <string>

#include "FuzzCheck.hpp"
#include "net/re.hh"
#include "net/sdp.hh"

using namespace kestrova::detail::net;

namespace {

const std::vector<std::pair<std::string, uint32_t>> Enabled{{"opus", 48000}, {"PCMU", 8000}, {"PCMA", 8000}};

void check(const Negotiated &n, const std::vector<LocalCodec> &ours, const std::string &text) {
	const auto detail = QByteArray::fromStdString(text);
	if (!n.common) return;
	if (!n.audio) fuzz::fail("a codec settled without an audio stream", detail);
	if (std::none_of(ours.begin(), ours.end(), [&](const LocalCodec &c) { return c.name == n.codec; }))
		fuzz::fail("a codec settled that this side did not offer", detail);
	if (n.sendPt > 127 || n.receivePts.empty()) fuzz::fail("a payload type out of range", detail);
	for (uint8_t pt : n.receivePts)
		if (pt > 127) fuzz::fail("a payload type out of range", detail);
	if (n.sendEventPt > 127) fuzz::fail("an event payload type out of range", detail);
	if (n.ptimeMs < 10 || n.ptimeMs > 60 || n.ptimeMs % 10) fuzz::fail("a packet length out of range", detail);
	if (n.remotePort == 0) fuzz::fail("media toward port 0", detail);
	const auto &v = n.video;
	if (v.common && !v.offered) fuzz::fail("video settled without a video stream", detail);
	if (!v.common) return;
	if (v.sendPt > 127 || v.receivePts.empty()) fuzz::fail("a video payload type out of range", detail);
	for (uint8_t pt : v.receivePts)
		if (pt > 127) fuzz::fail("a video payload type out of range", detail);
	if (v.remotePort == 0) fuzz::fail("video toward port 0", detail);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	static const bool initialised = libre_init() == 0;
	if (!initialised) return 0;
	const std::string text(reinterpret_cast<const char *>(data), size);
	const auto ours = offeredCodecs(Enabled);

	// Their offer, and our answer to it read back as theirs would read it: with video taken, and without.
	for (const bool video : {false, true}) {
		Sdp sdp("127.0.0.1", 7078, ours);
		if (video) sdp.setVideo(7080, Direction::SendRecv, 800);
		if (sdp.decode(text, true)) {
			const Negotiated n = sdp.negotiated(false);
			check(n, ours, text);
			(void)sdp.remoteCodecs();
			struct mbuf *answer = n.common ? sdp.encode(false) : nullptr;
			if (answer) {
				const std::string written(reinterpret_cast<const char *>(answer->buf), answer->end);
				mem_deref(answer);
				Sdp peer("127.0.0.1", 7080, ours);
				if (!peer.decode(written, true)) fuzz::fail("our answer cannot be read", QByteArray::fromStdString(written));
			}
		}
	}
	// Their answer to our offer (with video), then a hold offer of ours after it, the camera off.
	{
		Sdp sdp("127.0.0.1", 7078, ours);
		sdp.setVideo(7080, Direction::SendRecv, 800);
		if (struct mbuf *offer = sdp.encode(true)) mem_deref(offer);
		if (sdp.decode(text, false)) {
			check(sdp.negotiated(true), ours, text);
			sdp.setDirection(Direction::SendOnly);
			sdp.setVideo(7080, Direction::RecvOnly, 0);
			if (struct mbuf *again = sdp.encode(true)) mem_deref(again);
		}
	}
	return 0;
}
