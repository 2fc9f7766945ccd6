/*
 * Drives one SDK player and turns the result of each request into signals. Playing and seeking
 * both go through open(source) first, while pausing and the getters act on whatever the player
 * last opened. A result of 0 from the player means success, and any other value becomes an error
 * signal or a false return. The destructor and stop both close the player.
 */
#include "SoundPlayerModel.hpp"

#include <QDebug>

#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(SoundPlayerModel)

using PlaybackState = KestrovaEnums::PlaybackState;

SoundPlayerModel::SoundPlayerModel(std::shared_ptr<kestrova::Player> player)
    : Listener<kestrova::Player, kestrova::PlayerListener>(std::move(player)) {
	Thread::checkSdkThread(getClassName());
}

SoundPlayerModel::~SoundPlayerModel() {
	if (mMonitor) mMonitor->close();
}

// The no-argument open() emitted here is the signal, a separate overload, so this does not
// recurse. Failure is only returned: play and seek send the error themselves.
bool SoundPlayerModel::open(const QString &source) {
	if (mMonitor->open(Utils::toSdkString(source)) != 0) return false;
	emit open();
	return true;
}

bool SoundPlayerModel::play(const QString &source, bool restart) {
	if (source.isEmpty()) return false;
	// Listeners get stopped(false) and StoppedState before the new source is opened, even if that
	// opening then fails.
	if (restart) stop(false);
	if (!open(source)) {
		qWarning().noquote() << QStringLiteral("[SoundPlayerModel] %1 Unable to open: `%2`")
		                            .arg(QString::fromUtf8(Q_FUNC_INFO), source);
		emit errorChanged(QStringLiteral("sound_player_open_error"));
		return false;
	}
	if (mMonitor->start() == 0) {
		emit playing();
		emit playbackStateChanged(PlaybackState::PlayingState);
		return true;
	}
	emit errorChanged(QStringLiteral("sound_player_play_error"));
	emit playbackStateChanged(PlaybackState::ErrorState);
	return false;
}

void SoundPlayerModel::pause() {
	if (mMonitor->pause() != 0) {
		emit errorChanged(QStringLiteral("sound_player_pause_error"));
		emit playbackStateChanged(PlaybackState::ErrorState);
		return;
	}
	emit paused();
	emit playbackStateChanged(PlaybackState::PausedState);
}

void SoundPlayerModel::seek(const QString &source, int offset) {
	if (!open(source)) {
		qWarning().noquote() << QStringLiteral("[SoundPlayerModel] %1 Unable to open: `%2`")
		                            .arg(QString::fromUtf8(Q_FUNC_INFO), source);
		emit errorChanged(QStringLiteral("sound_player_open_error"));
		return;
	}
	mMonitor->seek(offset);
	// The position is read back from the player, so listeners get where it actually stands rather
	// than the requested offset.
	emit positionChanged(mMonitor->getCurrentPosition());
}

void SoundPlayerModel::stop(bool force) {
	if (mMonitor) mMonitor->close();
	// The flag only travels with the signal; the player is closed the same way for both values.
	emit stopped(force);
	emit playbackStateChanged(PlaybackState::StoppedState);
}

int SoundPlayerModel::getDuration() const {
	return mMonitor->getDuration();
}

int SoundPlayerModel::getPosition() const {
	return mMonitor->getCurrentPosition();
}

bool SoundPlayerModel::getIsVideoAvailable() const {
	return mMonitor->getIsVideoAvailable();
}

void SoundPlayerModel::onEofReached(const std::shared_ptr<kestrova::Player> &player) {
	if (player == mMonitor) emit eofReached(player);
}
