/*
 * Paints a count over a cached logo and alternates the two pictures on the tray icon. A
 * notification prepares the badge, decides whether the timer runs and draws the first frame; each
 * tick then draws the other picture. The badge, the timer and the display flag are shared by both
 * steps, all on the UI thread.
 */
#include "EventCountNotifier.hpp"

#include <QPainter>
#include <QSvgRenderer>
#include <QSystemTrayIcon>

#include "app/App.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(EventCountNotifier)

static constexpr int IconSize = 256;
static constexpr int BadgeRadius = 100;
static constexpr int BadgeFontPixels = 144;

EventCountNotifier::EventCountNotifier(QObject *parent) : AbstractEventCountNotifier(parent) {
	mBadge = new QPixmap();
	mBlinkTimer = new QTimer(this);
	mBlinkTimer->setInterval(1000);
	connect(mBlinkTimer, &QTimer::timeout, this, &EventCountNotifier::update);
}

EventCountNotifier::~EventCountNotifier() {
	// The timer goes with its parent; the pixmaps have none and are deleted here.
	delete mIcon;
	delete mBadge;
}

// Drawn when first needed: without a tray (or before it shows a count) nothing holds the 256-pixel logo.
const QPixmap &EventCountNotifier::icon() const {
	if (!mIcon) {
		QSvgRenderer renderer(QStringLiteral(":/data/image/logo.svg"));
		if (!renderer.isValid()) qFatal("%s", qPrintable(log().arg(QStringLiteral("Invalid SVG Image."))));
		QPixmap pixmap(IconSize, IconSize);
		// A new pixmap's content is undefined, so it is cleared before the logo is drawn over it.
		pixmap.fill(Qt::transparent);
		QPainter painter(&pixmap);
		painter.setRenderHint(QPainter::Antialiasing);
		renderer.render(&painter);
		painter.end();
		mIcon = new QPixmap(pixmap);
	}
	return *mIcon;
}

QPixmap EventCountNotifier::badgedLogo(int count) const {
	// Painting on this copy detaches it, so the cached logo stays without a badge.
	QPixmap badge = icon();
	QPainter painter(&badge);
	painter.setRenderHint(QPainter::Antialiasing);
	const int w = badge.width(), h = badge.height();
	painter.setBrush(QBrush(Utils::getDefaultStyleColor(QStringLiteral("main1_100"))));
	painter.drawEllipse(QPoint(w / 2, h / 2), BadgeRadius, BadgeRadius);
	QFont font = painter.font();
	font.setPixelSize(BadgeFontPixels);
	painter.setFont(font);
	painter.setPen(Utils::getDefaultStyleColor(QStringLiteral("main1_500_main")));
	painter.drawText(QRect(0, 0, w, h), Qt::AlignCenter, QString::number(std::min(count, 99)));
	return badge;
}

void EventCountNotifier::notifyEventCount(int count) {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	// Kept before the cap and the tray check: 150 is remembered as 150 though the badge says 99.
	mShownCount = count;
	count = std::min(count, 99);
	App *app = App::instance();
	QSystemTrayIcon *tray = app ? app->getSysTrayIcon() : nullptr;
	if (!tray) return;
	if (count == 0) {
		mBlinkTimer->stop();
		tray->setIcon(QIcon(icon()));
		return;
	}
	*mBadge = badgedLogo(count);
	mBlinkTimer->stop();
	// While the core starts the badge blinks whatever the setting: it is the sign that the program is not ready.
	auto coreModel = CoreModel::instance();
	const bool started = coreModel && coreModel->isStarted();
	if (!started || mBlinkEnabled) mBlinkTimer->start();
	// Set before the update, so the badge shows at once; with the timer stopped it stays.
	mDisplayBadge = true;
	update();
}

void EventCountNotifier::update() {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	App *app = App::instance();
	if (QSystemTrayIcon *tray = app ? app->getSysTrayIcon() : nullptr)
		tray->setIcon(QIcon(mDisplayBadge ? *mBadge : icon()));
	// Flipped after drawing: the next tick, a second later, shows the other picture.
	mDisplayBadge = !mDisplayBadge;
}
