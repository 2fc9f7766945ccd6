/*
 * Rebuilds its rows from the desktop's windows or the application's screens, as the mode says. A
 * mode change reaches update() through modeChanged, so the rows are new before setMode() returns;
 * later desktop changes show only after another update().
 */
#include "ScreenList.hpp"

#include <QDebug>
#include <QGuiApplication>
#include <QScreen>

#include "tool/DesktopTools.hpp"

DEFINE_ABSTRACT_OBJECT(ScreenList)

ScreenList::ScreenList(QObject *parent) : AbstractListProxy<QVariantMap>(parent) {
	connect(this, &ScreenList::modeChanged, this, &ScreenList::update);
}

ScreenList::~ScreenList() = default;

void ScreenList::setMode(Mode mode) {
	if (mMode == mode) return;
	mMode = mode;
	emit modeChanged();
}

void ScreenList::update() {
	beginResetModel();
	mList.clear();
	if (mMode == WINDOWS) {
		const auto windows = DesktopTools::getWindows();
		// Other programs' titles stay out of the log.
		qDebug().noquote() << log().arg(QStringLiteral("%1 windows to share")).arg(windows.size());
		mList = windows;
	} else {
		const auto screens = QGuiApplication::screens();
		// The index is the list's size before the append: 0 for the first screen, 1 for the
		// second.
		for (const QScreen *screen : screens)
			mList.append({{QStringLiteral("name"), screen->name()},
			              {QStringLiteral("screenIndex"), QVariant::fromValue(qint64(mList.size()))}});
	}
	endResetModel();
}

QVariant ScreenList::data(const QModelIndex &index, int role) const {
	if (!isValidRow(index, role)) return QVariant();
	return mList.at(index.row());
}
