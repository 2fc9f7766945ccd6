#pragma once

#include <QObject>
#include <QSharedPointer>

#include "SoundPlayerCore.hpp"
#include "tool/AbstractObject.hpp"

// The views' handle of one sound player; made by a view, it holds a new player.
class SoundPlayerGui : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(SoundPlayerCore *core READ getCore CONSTANT)
	Q_PROPERTY(QString source READ getSource WRITE setSource NOTIFY sourceChanged)
public:
	explicit SoundPlayerGui(QObject *parent = nullptr);
	~SoundPlayerGui() override;

	SoundPlayerCore *getCore() const {
		return mCore.get();
	}
	QString getSource() const;
	void setSource(const QString &source);

signals:
	void sourceChanged();
	void stopped();
	void positionChanged();
	void errorChanged(QString error);
	void eofReached();

private:
	QSharedPointer<SoundPlayerCore> mCore;
	DECLARE_ABSTRACT_OBJECT
};
