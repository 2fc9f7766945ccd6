// Files that travel with chat messages: the simulated service's copies, and the downloads of received files into
// the paths the program sets. A download writes a hidden file of its own beside its target and puts it in place
// only if nothing took the target meanwhile, so that the target never holds part of a file nor replaces one.
#include <QList>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <random>
#include <set>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "chat_store.hh"
#include "file_store.hh"
#include "kestrova/error_info.hh"
#include "kestrova/factory.hh"
#include "private.hh"

namespace kestrova::detail {

// One running download, shared by Core::Private::transfers and the steps. offset and total count
// bytes of the service's copy, without the encryption header. before is the message state that a
// cancel restores, and nonce has a meaning only when key is set. ended stops a step that was
// scheduled before the transfer ended.
struct FileTransfer {
	std::weak_ptr<Core> core;
	std::shared_ptr<ChatMessage> message;
	std::shared_ptr<Content> content;
	std::string server, target, temp;
	int in = -1, out = -1;
	size_t offset = 0, total = 0;
	ChatMessage::State before = ChatMessage::State::Idle;
	std::optional<FileKey> key;
	std::array<uint8_t, 12> nonce{};
	bool ended = false;
	// Run once the download is done or has failed (not when it is cancelled).
	std::function<void()> then;
};

namespace {

// A step of a download: at most this much, once every StepMs of the layer's clock.
constexpr size_t Chunk = 128 * 1024; // a multiple of the cipher's 64-byte block
// One chunk per step caps a download at 50 chunks a second, 6.25 MiB; a 1 MiB file takes 8 steps.
constexpr std::chrono::milliseconds StepMs{20};

// Guards both gFailing and gTemporaryFolder.
std::mutex gServiceMutex;
std::set<std::string> gFailing;
std::string gTemporaryFolder;

// The service names its files by ids of its own: anything else (a damaged database) names nothing.
bool validId(const std::string &id) {
	// Twenty lower-case hexadecimal digits leave no room for a slash or a dot, so an id that
	// passes cannot lead out of the service folder.
	return id.size() == 20 &&
	       std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string serviceFolder() {
	const std::string data = Factory::get()->getDataDir();
	std::string folder;
	if (!data.empty()) {
		folder = (std::filesystem::path(data) / "service-files").string();
	} else {
		std::lock_guard lock(gServiceMutex);
		// Made once and then shared by later calls, so that ids kept earlier still resolve. If
		// mkdtemp fails the name stays empty and the next call tries again.
		if (gTemporaryFolder.empty()) {
			std::error_code error;
			std::string name = (std::filesystem::temp_directory_path(error) / "kestrova-service-XXXXXX").string();
			if (::mkdtemp(name.data())) gTemporaryFolder = name;
		}
		folder = gTemporaryFolder;
	}
	if (!folder.empty()) makePrivateFolder(folder);
	return folder;
}

bool writeAll(int fd, const char *data, size_t size) {
	while (size > 0) {
		const ssize_t n = ::write(fd, data, size);
		// A signal that interrupts the write before any byte is taken is no failure: the same
		// bytes are tried again.
		if (n < 0 && errno == EINTR) continue;
		if (n <= 0) return false;
		data += n, size -= size_t(n);
	}
	return true;
}

// A new file of the service, filled by fill(fd); its id, or empty.
template <class Fill>
std::string keepNew(Fill fill) {
	// The id is returned only once the content is written, flushed and closed without error; on
	// any failure after the open the file is removed, so no id ever names a partial copy. O_EXCL
	// makes an id that is already taken fail instead of overwriting its file.
	const std::string folder = serviceFolder();
	if (folder.empty()) return {};
	const std::string id = ChatStore::newId();
	const std::string path = folder + "/" + id;
	const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
	if (fd < 0) return {};
	const bool ok = fill(fd) && ::fsync(fd) == 0;
	if (::close(fd) != 0 || !ok) {
		::unlink(path.c_str());
		return {};
	}
	return id;
}

// Puts from in place at to, only when nothing is at to.
int renameNoReplace(const std::string &from, const std::string &to) {
	if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
	// Only these two errors mean that the flag is not supported. Others, EEXIST among them, go
	// back to the caller through errno, which finish reads to word its message.
	if (errno != EINVAL && errno != ENOSYS) return -1;
	// A file system without the flag: a second name, which fails on anything there, then the first goes.
	if (::link(from.c_str(), to.c_str()) != 0) return -1;
	::unlink(from.c_str());
	return 0;
}

void closeFiles(FileTransfer &t) {
	if (t.in >= 0) ::close(t.in);
	if (t.out >= 0) ::close(t.out);
	// Resetting both to -1 makes a second call harmless, and keeps a descriptor number reused
	// elsewhere from being closed here.
	t.in = t.out = -1;
}

// Ends the transfer: nothing of it stays on the disk, the content has its former path again.
void end(Core::Private &core, const std::shared_ptr<FileTransfer> &t) {
	// Callers pass a pointer of their own, never an element of core.transfers, because the erase
	// below would change what t refers to. The function does not touch the message state and does
	// not run then: each caller decides on those.
	t->ended = true;
	closeFiles(*t);
	if (!t->temp.empty()) ::unlink(t->temp.c_str());
	// After a success finish has already made the target the kept path, so this line sets the
	// target; otherwise it puts back the path from before the download.
	t->content->setFilePath(ContentAccess::keptPath(*t->content));
	auto &list = core.transfers;
	list.erase(std::remove(list.begin(), list.end(), t), list.end());
}

void fail(Core::Private &core, const std::shared_ptr<FileTransfer> &t, const std::string &why) {
	sdkLog(LogLevel::Warning, "download of " + t->content->getName() + " failed: " + why);
	auto error = std::make_shared<ErrorInfo>();
	error->set("", Reason::IOError, 0, why, "");
	t->message->priv()->transferError = error;
	// The transfer leaves the list before the state changes, so a listener told of the error can
	// start another download of the same message without being refused.
	end(core, t);
	t->message->priv()->setState(t->message, ChatMessage::State::FileTransferError);
	// Moved out first, so the transfer no longer owns the callback while it runs. It comes last
	// because it may start the next download.
	if (auto then = std::move(t->then)) then();
}

void finish(Core::Private &core, const std::shared_ptr<FileTransfer> &t) {
	// Flushed and closed before the rename, so that the target's name appears only on content the
	// disk has accepted.
	const bool synced = ::fsync(t->out) == 0;
	const int closed = ::close(t->out);
	// Marks the descriptor as closed, since fail and end go through closeFiles again.
	t->out = -1;
	if (!synced || closed != 0) return fail(core, t, std::strerror(errno));
	if (renameNoReplace(t->temp, t->target) != 0) {
		const int error = errno;
		return fail(core, t,
		            error == EEXIST ? "something is at " + t->target + " already: it is left as it is"
		                            : std::string(std::strerror(error)));
	}
	// The temporary name no longer exists; cleared, it gives end nothing to unlink. The kept path
	// also has to be set before end, which copies it to the content.
	t->temp.clear();
	ContentAccess::setKeptPath(*t->content, t->target);
	end(core, t);
	auto *m = t->message->priv();
	m->setState(t->message, ChatMessage::State::FileTransferDone);
	m->save(*t->message);
	m->notify(t->message, [content = t->content](ChatMessageListener &l, const std::shared_ptr<ChatMessage> &msg) {
		l.onFileTransferTerminated(msg, content);
	});
	if (auto then = std::move(t->then)) then();
}

// Moves one chunk from the service's copy to the temporary file, tells the listeners, then fails,
// finishes or schedules itself again. An empty file takes a single step, which reports 0 of 0 and
// finishes.
void step(const std::shared_ptr<FileTransfer> &t) {
	auto core = t->core.lock();
	if (!core || t->ended) return;
	auto &d = *core->priv();
	// Asked again at each step because the open descriptor would go on reading a file that
	// dropFromService has already unlinked.
	if (!serviceHolds(t->server)) return fail(d, t, "the file is no longer on the service");
	std::string chunk(std::min(Chunk, t->total - t->offset), '\0');
	for (size_t read = 0; read < chunk.size();) {
		const ssize_t n = ::pread(t->in, chunk.data() + read, chunk.size() - read, off_t(t->offset + read));
		if (n < 0 && errno == EINTR) continue;
		// Zero here means that the copy became shorter than total, which was measured at the
		// start.
		if (n <= 0) return fail(d, t, "the service's copy cannot be read");
		read += size_t(n);
	}
	// Copied before the encryption below works in place, so listeners receive the plain bytes
	// while the disk gets the encrypted ones. The block counter follows from the offset: the
	// second chunk starts at 131072, so at block 1 + 2048 = 2049, as if the file had been
	// encrypted in one go.
	auto received = std::make_shared<const Buffer>(chunk);
	if (t->key)
		chacha20(*t->key, t->nonce, uint32_t(1 + t->offset / 64), reinterpret_cast<uint8_t *>(chunk.data()),
		         chunk.size());
	if (!writeAll(t->out, chunk.data(), chunk.size())) return fail(d, t, std::strerror(errno));
	t->offset += chunk.size();
	auto *m = t->message->priv();
	const size_t offset = t->offset, total = t->total;
	m->notify(t->message, [content = t->content, received, offset, total](ChatMessageListener &l,
	                                                                      const std::shared_ptr<ChatMessage> &msg) {
		l.onFileTransferRecv(msg, content, received);
		l.onFileTransferProgressIndication(msg, content, offset, total);
	});
	// Tested after the chunk is written and reported, so a transfer set to fail still shows some
	// progress first.
	if (serviceTransferFails(t->server)) return fail(d, t, "the service broke the transfer");
	if (t->offset >= t->total) return finish(d, t);
	// The timer holds no ownership: once a cancelled transfer is released, the scheduled step
	// finds nothing and does nothing.
	std::weak_ptr<FileTransfer> weak = t;
	core->priv()->schedule(StepMs, [weak]() {
		if (auto next = weak.lock()) step(next);
	});
}

bool belongsTo(const std::vector<std::shared_ptr<Content>> &contents, const std::shared_ptr<Content> &content) {
	for (const auto &c : contents) {
		// Compares identity, not value: an equal copy of a content does not belong to the message.
		// Parts are searched at every depth.
		if (c == content) return true;
		const auto parts = c->getParts();
		if (belongsTo({parts.begin(), parts.end()}, content)) return true;
	}
	return false;
}

} // namespace

// The service's files.

std::string keepOnService(const std::string &sourcePath) {
	const int in = ::open(sourcePath.c_str(), O_RDONLY | O_CLOEXEC);
	if (in < 0) return {};
	// The source is copied in pieces of 64 KiB until read returns 0. An empty source gives an
	// empty file with a valid id.
	std::string id = keepNew([in](int out) {
		char buffer[65536];
		while (true) {
			const ssize_t n = ::read(in, buffer, sizeof buffer);
			if (n < 0 && errno == EINTR) continue;
			if (n < 0) return false;
			if (n == 0) return true;
			if (!writeAll(out, buffer, size_t(n))) return false;
		}
	});
	::close(in);
	return id;
}

std::string keepDataOnService(const std::string &data) {
	return keepNew([&data](int out) { return writeAll(out, data.data(), data.size()); });
}

std::string servicePath(const std::string &id) {
	// Checks the form of the id only; whether a file is there is for serviceHolds to say.
	if (!validId(id)) return {};
	const std::string folder = serviceFolder();
	return folder.empty() ? std::string() : folder + "/" + id;
}

bool serviceHolds(const std::string &id) {
	const std::string path = servicePath(id);
	struct stat st;
	// lstat does not follow links, so a symbolic link bearing the id is not taken for a file of
	// the service.
	return !path.empty() && ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void dropFromService(const std::string &id) {
	const std::string path = servicePath(id);
	// A missing file is silently accepted. A download of it still running fails at its next step.
	if (!path.empty()) ::unlink(path.c_str());
}

void setServiceTransferFails(const std::string &id, bool fails) {
	std::lock_guard lock(gServiceMutex);
	if (fails) gFailing.insert(id);
	else gFailing.erase(id);
}

bool serviceTransferFails(const std::string &id) {
	std::lock_guard lock(gServiceMutex);
	return gFailing.count(id) != 0;
}

namespace {

// The first whole characters of the text that fit in that many bytes of UTF-8.
QString cutToBytes(const QString &text, qsizetype bytes) {
	// Drops characters from the end until the text fits, a surrogate pair counting as one, so that
	// no half character is left. "aé" takes 3 bytes, so a limit of 2 gives "a".
	qsizetype end = text.size();
	while (end > 0 && text.left(end).toUtf8().size() > bytes)
		end -= end > 1 && text.at(end - 1).isLowSurrogate() && text.at(end - 2).isHighSurrogate() ? 2 : 1;
	return text.left(end);
}

// stem + tail in at most the 255 bytes of a file name, the stem cut first.
std::string fitName(const QString &stem, const QString &tail) {
	constexpr qsizetype MaxNameBytes = 255;
	// With the tail " (1).pdf", 8 bytes, the stem keeps up to 247. The tails of freeTarget reach
	// 53 bytes at most, 48 of suffix and 5 of counter, so its stems always have room.
	const qsizetype room = MaxNameBytes - tail.toUtf8().size();
	return (room > 0 ? cutToBytes(stem, room) + tail : cutToBytes(stem + tail, MaxNameBytes)).toStdString();
}

} // namespace

// A free name in the folder for a received file name: its last segment without control or format characters (a
// right-to-left override would make it read as another), as "name.ext" or "name (n).ext", within what a file
// name holds; empty when there is none.
std::string freeTarget(const std::string &folder, const std::string &name) {
	namespace fs = std::filesystem;
	QList<uint> codes = QString::fromStdString(name).section(QLatin1Char('/'), -1).toUcs4();
	codes.removeIf([](uint code) {
		const auto category = QChar::category(char32_t(code));
		return category == QChar::Other_Control || category == QChar::Other_Format;
	});
	const QString plain = QString::fromUcs4(reinterpret_cast<const char32_t *>(codes.constData()), codes.size());
	// Tested after the characters are removed, because a name such as ".." with a hidden mark in
	// it becomes ".." only then. A name ending in a slash has an empty last segment and is refused
	// here too.
	if (plain.isEmpty() || plain == QLatin1String(".") || plain == QLatin1String("..")) return {};
	const qsizetype dot = plain.lastIndexOf(QLatin1Char('.'));
	// A leading dot starts no extension, and one longer than 16 units with its dot is treated as
	// part of the name. "archive.tar.gz" splits into "archive.tar" and ".gz", so its second
	// candidate is "archive.tar (1).gz".
	const bool extension = dot > 0 && plain.size() - dot <= 16;
	const QString stem = extension ? plain.left(dot) : plain, suffix = extension ? plain.mid(dot) : QString();
	std::error_code error;
	for (int n = 0; n < 100; ++n) {
		const QString counter = n == 0 ? QString() : QStringLiteral(" (%1)").arg(n);
		const fs::path candidate = fs::path(folder) / fitName(stem, counter + suffix);
		// symlink_status makes a dangling link count as taken. The name is only free at this
		// moment; renameNoReplace settles it when the download ends.
		if (!fs::exists(fs::symlink_status(candidate, error))) return candidate.string();
	}
	return {};
}

void downloadVoiceRecordings(const std::shared_ptr<Core> &core,
                             const std::shared_ptr<ChatMessage> &message,
                             std::function<void()> then) {
	// Only recordings without a path whose file the service still holds; the others are left
	// alone.
	std::vector<std::shared_ptr<Content>> voices;
	for (const auto &content : message->getContents())
		if (content->isVoiceRecording() && content->getFilePath().empty() && serviceHolds(ContentAccess::serverFile(*content)))
			voices.push_back(content);
	std::string folder = Factory::get()->getDownloadDir();
	if (folder.empty()) folder = Factory::get()->getDataDir();
	std::error_code error;
	// The comma runs create_directories and then tests its error. With nothing to fetch or nowhere
	// to put it, then runs at once.
	if (voices.empty() || folder.empty() || (std::filesystem::create_directories(folder, error), error)) return then();
	// One download at a time for a message: each starts the next, the last one runs then.
	auto next = std::make_shared<std::function<void(size_t)>>();
	*next = [weakCore = std::weak_ptr<Core>(core), message, voices, folder, then, weakNext = std::weak_ptr(next)](size_t i) {
		auto c = weakCore.lock();
		if (!c) return;
		auto self = weakNext.lock();
		for (; i < voices.size(); ++i) {
			// Chosen when this recording's turn comes, so that two recordings of the same name see
			// each other: the second becomes "name (1)".
			const std::string target = freeTarget(folder, voices[i]->getName().empty() ? "voice-message.wav" : voices[i]->getName());
			if (target.empty()) continue;
			voices[i]->setFilePath(target);
			if (!message->downloadContent(voices[i])) {
				voices[i]->setFilePath(ContentAccess::keptPath(*voices[i]));
				continue;
			}
			auto &transfers = c->priv()->transfers;
			// The message alone identifies the transfer, as downloadContent refuses a second one
			// for the same message. Its then runs on success and on failure alike, so one failed
			// recording does not stop the others; a cancel drops it, and the chain with it.
			auto running = std::find_if(transfers.begin(), transfers.end(), [&](const auto &t) { return t->message == message; });
			if (running != transfers.end()) {
				(*running)->then = [self, i]() { (*self)(i + 1); };
				return;
			}
		}
		then();
	};
	// The chain holds itself until its last step.
	auto keep = next;
	(*next)(0);
	(void)keep;
}

void endTransfersOf(Core::Private &core, const std::shared_ptr<ChatMessage> &message) {
	// A copy, because end erases from core.transfers during the loop.
	auto list = core.transfers;
	for (const auto &t : list)
		if (t->message == message) {
			end(core, t);
			// Written directly instead of through setState, which cancelFileTransfer uses to show
			// the cancelling state first.
			message->priv()->state = t->before;
		}
}

} // namespace kestrova::detail

namespace kestrova {

bool Content::isFileTransfer() const {
	return detail::serviceHolds(mServerFile);
}

void Core::Private::abortTransfers() {
	auto list = transfers;
	// A message whose transfers an earlier turn ended matches nothing the second time.
	for (const auto &t : list)
		detail::endTransfersOf(*this, t->message);
}

// Checks everything that can refuse the download, opens both files, and only then registers the
// transfer. Until it is in transfers, end does not apply, so each failure closes and removes by
// hand what was opened.
bool ChatMessage::downloadContent(const std::shared_ptr<Content> &content) {
	auto core = d->core();
	if (!core) return false;
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	auto &transfers = core->priv()->transfers;
	auto refuse = [&content](const std::string &why) {
		detail::sdkLog(LogLevel::Warning,
		               "download of " + (content ? content->getName() : std::string()) + " not started: " + why);
		return false;
	};
	if (!content || !detail::belongsTo(d->contents, content)) return refuse("the content is not the message's");
	const std::string server = detail::ContentAccess::serverFile(*content);
	if (!detail::serviceHolds(server)) return refuse("the file is not on the service");
	const std::string target = content->getFilePath();
	if (target.empty()) return refuse("no path to write it to");
	auto self = shared_from_this();
	for (const auto &t : transfers) {
		if (t->message == self) return refuse("the message has a download running");
		// Neither download has created the target yet, so the lstat below could not see this
		// clash.
		if (t->target == target) return refuse("another download writes " + target);
	}
	struct stat st;
	if (::lstat(target.c_str(), &st) == 0) return refuse("something is at " + target + " already");

	auto t = std::make_shared<detail::FileTransfer>();
	t->core = core;
	t->message = self;
	t->content = content;
	t->server = server;
	t->target = target;
	t->before = d->state;
	t->in = ::open(detail::servicePath(server).c_str(), O_RDONLY | O_CLOEXEC);
	if (t->in < 0 || ::fstat(t->in, &st) != 0) {
		detail::closeFiles(*t);
		return refuse("the service's copy cannot be read");
	}
	// Fixed here: bytes added to the service's copy later are not fetched.
	t->total = size_t(st.st_size);
	const std::string folder = std::filesystem::path(target).parent_path().string();
	// In the target's own folder, because a rename or link cannot cross file systems. The target
	// "a.txt" has no folder and gets "./.kestrova-", the id and ".part".
	t->temp = (folder.empty() ? std::string(".") : folder) + "/.kestrova-" + detail::ChatStore::newId() + ".part";
	t->out = ::open(t->temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
	if (t->out < 0) {
		// Read before closeFiles, whose calls may change errno.
		const std::string why = std::strerror(errno);
		t->temp.clear();
		detail::closeFiles(*t);
		return refuse("cannot write in " + folder + ": " + why);
	}
	::fchmod(t->out, 0600);
	// Kept encrypted at rest when the deployment gives a key.
	t->key = detail::fileStoreKey();
	// The key was copied into the transfer, so changing the store's key does not affect a download
	// under way. The header goes out before the first step and is not counted in offset: an
	// encrypted file ends up 20 bytes longer than total.
	if (t->key) {
		std::random_device random;
		for (auto &byte : t->nonce)
			byte = uint8_t(random());
		const std::string header = detail::encryptedFileHeader(t->nonce);
		if (!detail::writeAll(t->out, header.data(), header.size())) {
			detail::closeFiles(*t);
			::unlink(t->temp.c_str());
			return refuse("cannot write in " + folder);
		}
	}
	// Registered before the state changes, so a listener that reacts by starting another download
	// for this message is refused.
	transfers.push_back(t);
	d->transferError = nullptr;
	d->setState(self, State::FileTransferInProgress);
	std::weak_ptr<detail::FileTransfer> weak = t;
	// The first step goes through the schedule instead of being called here;
	// downloadVoiceRecordings counts on finding the transfer in the list after this returns, to
	// attach its then.
	core->priv()->schedule(std::chrono::milliseconds(0), [weak]() {
		if (auto first = weak.lock()) detail::step(first);
	});
	return true;
}

void ChatMessage::cancelFileTransfer() {
	auto core = d->core();
	if (!core) return;
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	auto self = shared_from_this();
	auto list = core->priv()->transfers;
	for (const auto &t : list) {
		if (t->message != self) continue;
		// Ended before the listeners hear of it, so the temporary file is gone and the content has
		// its former path by then. The message passes through the cancelling state and returns to
		// the one it had before the download; then is not run.
		detail::end(*core->priv(), t);
		d->setState(self, State::FileTransferCancelling);
		d->setState(self, t->before);
	}
}

} // namespace kestrova
