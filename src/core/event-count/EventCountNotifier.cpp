#include "EventCountNotifier.hpp"

#include <QPainter>
#include <QSvgRenderer>
#include <QSystemTrayIcon>

#include "app/App.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(EventCountNotifier)

static const QString Logo = QStringLiteral(":/data/image/logo.svg");
static constexpr int IconSize = 256;

EventCountNotifier::EventCountNotifier(QObject *parent) : AbstractEventCountNotifier(parent) {
	mBlinkTimer.setInterval(1000);
	connect(&mBlinkTimer, &QTimer::timeout, this, &EventCountNotifier::blink);
}

QIcon EventCountNotifier::badgedLogo(int count) {
	QPixmap pixmap(IconSize, IconSize);
	pixmap.fill(Qt::transparent);
	QPainter painter(&pixmap);
	painter.setRenderHint(QPainter::Antialiasing);
	QSvgRenderer(Logo).render(&painter);
	const QRectF badge(IconSize * 0.45, 0, IconSize * 0.55, IconSize * 0.55);
	painter.setPen(Qt::NoPen);
	painter.setBrush(QColor(QStringLiteral("#FF5E00")));
	painter.drawEllipse(badge);
	QFont font = painter.font();
	font.setBold(true);
	font.setPixelSize(int(badge.height() * 0.55));
	painter.setFont(font);
	painter.setPen(Qt::white);
	painter.drawText(badge, Qt::AlignCenter, QString::number(std::min(count, 99)));
	painter.end();
	return QIcon(pixmap);
}

void EventCountNotifier::notifyEventCount(int count) {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (count != mShownCount) {
		mShownCount = count;
		emit eventCountChanged(count);
	}
	App *app = App::instance();
	QSystemTrayIcon *icon = app ? app->getSysTrayIcon() : nullptr;
	if (!icon) return;
	if (count > 0) {
		icon->setIcon(badgedLogo(count));
		mBadgeShown = true;
		if (mBlinkEnabled) mBlinkTimer.start();
		else mBlinkTimer.stop();
	} else {
		mBlinkTimer.stop();
		mBadgeShown = false;
		icon->setIcon(QIcon(Logo));
	}
}

void EventCountNotifier::blink() {
	App *app = App::instance();
	QSystemTrayIcon *icon = app ? app->getSysTrayIcon() : nullptr;
	if (!icon || mShownCount == 0) {
		mBlinkTimer.stop();
		return;
	}
	mBadgeShown = !mBadgeShown;
	icon->setIcon(mBadgeShown ? badgedLogo(mShownCount) : QIcon(Logo));
}
