#pragma once

#include <QVariantMap>

#include "core/proxy/AbstractListProxy.hpp"
#include "tool/AbstractObject.hpp"

// What the screen-sharing page offers: the application's screens ("name", "screenIndex") or the desktop's
// visible titled windows ("name", "windowId"). Built on demand only, on the UI thread.
class ScreenList : public AbstractListProxy<QVariantMap>, public AbstractObject {
	Q_OBJECT
public:
	enum Mode { SCREENS = 0, WINDOWS = 1 };
	Q_ENUM(Mode)

	explicit ScreenList(QObject *parent = nullptr);
	~ScreenList() override;

	Mode getMode() const {
		return mMode;
	}
	void setMode(Mode mode);
	void update();

	QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

signals:
	void modeChanged();

private:
	Mode mMode = WINDOWS;
	DECLARE_ABSTRACT_OBJECT
};
