// A stand-in for the video stream and sources until they land: a socket pair, no codec. Goes with their merge.
#include "../../private.hh"
#include "../re.hh"
#include "video_sources.hh"
#include "video_stream.hh"

#include <algorithm>
#include <netinet/in.h>

namespace kestrova::detail::net::media {

class Vp8Payloader {};
class Vp8Depayloader {};

bool VideoParams::sameAs(const VideoParams &o) const {
	return codec == o.codec && sendPt == o.sendPt && receivePts == o.receivePts && remoteHost == o.remoteHost &&
	       remotePort == o.remotePort && send == o.send && receive == o.receive;
}
SendRate::SendRate(uint32_t maxKbps) : mMax(maxKbps), mKbps(maxKbps) {
}
void SendRate::setMax(uint32_t maxKbps) {
	mMax = mKbps = maxKbps;
}
void SendRate::reported(double) {
}
VideoStream::VideoStream() = default;
VideoStream::~VideoStream() {
	mem_deref(mRtp);
}
std::unique_ptr<VideoStream> VideoStream::open(const std::string &localHost, uint16_t minPort, uint16_t maxPort) {
	struct sa local;
	if (sa_set_str(&local, localHost.c_str(), 0) != 0) return nullptr;
	std::unique_ptr<VideoStream> stream(new VideoStream());
	minPort = uint16_t(std::max<int>(minPort, 1024));
	if (maxPort < minPort + 1) maxPort = uint16_t(std::min<int>(65535, minPort + 1));
	if (rtp_listen(&stream->mRtp, IPPROTO_UDP, &local, minPort, maxPort, true, onRtp, nullptr, stream.get()) != 0)
		return nullptr;
	return stream;
}
uint16_t VideoStream::port() const {
	return mRtp ? sa_port(rtp_local(mRtp)) : 0;
}
bool VideoStream::start(const VideoParams &params) {
	mParams = params;
	mRunning = true;
	return true;
}
void VideoStream::stop() {
	mRunning = false;
}
void VideoStream::setSource(std::shared_ptr<VideoSource> source) {
	mSource = std::move(source);
}
void VideoStream::onFrame(VideoFrameHandler) {
}
void VideoStream::requestKeyFrame() {
}
VideoStats VideoStream::takeStats() {
	return {};
}
uint64_t VideoStream::refused() const {
	return mRefused.load();
}
void VideoStream::onRtp(const struct sa *, const struct rtp_header *, struct mbuf *, void *) {
}
std::vector<std::string> cameraDevices() {
	return {};
}
std::shared_ptr<VideoSource> makeVideoSource(const std::string &, int, int, int) {
	return nullptr;
}
} // namespace kestrova::detail::net::media

namespace kestrova::detail {
void showVideoFrame(const void *, const net::media::VideoFrame &) {
}
void endVideoFrames(const void *) {
}
} // namespace kestrova::detail
