/*
 * Paints a dotted rounded outline; a setter that changes its value emits a signal, which the
 * constructor ties to update() to schedule a repaint.
 */
#include "DashRectangle.hpp"

#include <QPainter>
#include <QPen>

#include "app/App.hpp"

DashRectangle::DashRectangle(QQuickItem *parent) : QQuickPaintedItem(parent) {
	connect(this, &DashRectangle::radiusChanged, this, [this]() { update(); });
	connect(this, &DashRectangle::colorChanged, this, [this]() { update(); });
}

void DashRectangle::setRadius(float radius) {
	if (radius == mRadius) return; // a NaN never equals, so it always repaints
	mRadius = radius;
	emit radiusChanged();
}

void DashRectangle::setColor(const QColor &color) {
	if (color == mColor) return;
	mColor = color;
	emit colorChanged();
}

void DashRectangle::paint(QPainter *painter) {
	QPen pen(Qt::DotLine);
	pen.setColor(mColor);
	const App *app = App::instance();
	const float ratio = app ? app->getScreenRatio() : 1.0f;
	// The width follows the screen ratio: 6 at a ratio of 1.5, and 4 when there is no App.
	pen.setWidthF(ratio * 4.0f);
	painter->setPen(pen);
	painter->drawRoundedRect(int(x()), int(y()), int(width()), int(height()), mRadius, mRadius, Qt::AbsoluteSize);
}
