// Enums of the SDK that belong to no single class.
#pragma once

namespace kestrova {

enum class MediaEncryption {
	None = 0,
	Srtp = 1,
	Zrtp = 2,
	Dtls = 3,
};

enum class SecurityLevel {
	Unsafe = 0,
	None = 1,
	EndToEndEncrypted = 2,
	EndToEndEncryptedAndVerified = 3,
	PointToPointEncrypted = 4,
};

// Why a call, a registration or a request ended.
enum class Reason {
	None = 0,
	NoResponse = 1,
	Forbidden = 2,
	Declined = 3,
	NotFound = 4,
	NotAnswered = 5,
	Busy = 6,
	UnsupportedContent = 7,
	BadEvent = 8,
	IOError = 9,
	DoNotDisturb = 10,
	Unauthorized = 11,
	NotAcceptable = 12,
	NoMatch = 13,
	MovedPermanently = 14,
	Gone = 15,
	TemporarilyUnavailable = 16,
	AddressIncomplete = 17,
	NotImplemented = 18,
	BadGateway = 19,
	SessionIntervalTooSmall = 20,
	ServerTimeout = 21,
	Unknown = 22,
	Transferred = 23,
	ConditionalRequestFailed = 24,
	SasCheckRequired = 25,
};

enum class RegistrationState {
	None = 0,
	Progress = 1,
	Ok = 2,
	Cleared = 3,
	Failed = 4,
	Refreshing = 5,
};

enum class TransportType {
	Udp = 0,
	Tcp = 1,
	Tls = 2,
	Dtls = 3,
};

enum class VideoSourceScreenSharingType {
	Display = 0,
	Window = 1,
	Area = 2,
};

enum class TunnelMode {
	Disable = 0,
	Enable = 1,
	Auto = 2,
};

// Single bits: a friend's capabilities are their combination.
enum class FriendCapability {
	None = 0,
	GroupChat = 1,
	KepaX3Dh = 2,
	EphemeralMessages = 4,
};

// How an account uses the audio/video profile with feedback (RTCP-based feedback).
enum class AVPFMode {
	Default = -1,
	Disabled = 0,
	Enabled = 1,
};

} // namespace kestrova
