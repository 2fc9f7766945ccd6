#pragma once

#include <QObject>
#include <kestrova/player.hh>
#include <memory>

#include "model/listener/Listener.hpp"
#include "tool/AbstractObject.hpp"
#include "tool/KestrovaEnums.hpp"

// One local sound player on the SDK thread. It keeps no state: the source comes with every request and each
// outcome goes out as signals at once.
class SoundPlayerModel : public Listener<kestrova::Player, kestrova::PlayerListener>,
                         public kestrova::PlayerListener,
                         public AbstractObject {
	Q_OBJECT
public:
	explicit SoundPlayerModel(std::shared_ptr<kestrova::Player> player);
	~SoundPlayerModel() override;

	bool open(const QString &source);
	bool play(const QString &source, bool restart);
	void pause();
	void seek(const QString &source, int offset);
	void stop(bool force);
	int getDuration() const;
	int getPosition() const;
	bool getIsVideoAvailable() const;

	void onEofReached(const std::shared_ptr<kestrova::Player> &player) override;

signals:
	void sourceChanged(QString source);
	void paused();
	void open();
	void playing();
	void stopped(bool force);
	void positionChanged(int position);
	void errorChanged(QString error);
	void playbackStateChanged(KestrovaEnums::PlaybackState playbackState);
	void eofReached(std::shared_ptr<kestrova::Player> player);

private:
	DECLARE_ABSTRACT_OBJECT
};
