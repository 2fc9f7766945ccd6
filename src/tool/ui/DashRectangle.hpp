/*
 * Declares a painted item with a radius and a colour, both settable from QML, whose change signals
 * lead to a repaint.
 */
#pragma once

#include <QColor>
#include <QQuickPaintedItem>

// A dotted rounded border (the outline of the chat's drop zone).
class DashRectangle : public QQuickPaintedItem {
	Q_OBJECT
	Q_PROPERTY(float radius READ getRadius WRITE setRadius NOTIFY radiusChanged)
	Q_PROPERTY(QColor color READ getColor WRITE setColor NOTIFY colorChanged)
public:
	explicit DashRectangle(QQuickItem *parent = nullptr);

	float getRadius() const {
		return mRadius;
	}
	void setRadius(float radius);
	QColor getColor() const {
		return mColor;
	}
	void setColor(const QColor &color);

	void paint(QPainter *painter) override;

signals:
	void radiusChanged();
	void colorChanged();

private:
	// In the painter's units, not a percentage of the size; 0 gives square corners.
	float mRadius = 0;
	QColor mColor;
};
