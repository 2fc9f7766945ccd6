#pragma once

#include <QImage>
#include <QImageIOHandler>
#include <QImageReader>
#include <QQuickPaintedItem>
#include <QSize>
#include <QUrl>
#include <memory>

class QMovie;

// An animated picture of a local file (GIF and the other formats Qt's readers animate), playing. Unlike Qt's
// AnimatedImage it decodes its frames at the size asked for in `sourceSize`, so a large animation inside a
// message costs the memory of its drawn size, not of the file's. The names of its properties are those of Qt's
// image items; `status` and `fillMode` take the values of `Image`.
class AnimatedPicture : public QQuickPaintedItem {
	Q_OBJECT
	Q_PROPERTY(QUrl source READ getSource WRITE setSource NOTIFY sourceChanged)
	Q_PROPERTY(Status status READ getStatus NOTIFY statusChanged)
	// Read: the size of the frames as decoded (the file's own size until another is asked for). Written: the
	// size to decode at, within the file's own size and in its ratio; 0 on a side follows the other side.
	// A QSizeF, so that a binding of Qt.size() compiles; whole pixels inside.
	Q_PROPERTY(QSizeF sourceSize READ getSourceSizeF WRITE setSourceSizeF RESET resetSourceSize NOTIFY sourceSizeChanged)
	Q_PROPERTY(int fillMode READ getFillMode WRITE setFillMode NOTIFY fillModeChanged)
	Q_PROPERTY(bool autoTransform READ getAutoTransform WRITE setAutoTransform NOTIFY autoTransformChanged)
	Q_PROPERTY(bool cache READ getCache WRITE setCache NOTIFY cacheChanged)
	Q_PROPERTY(bool mipmap READ getMipmap WRITE setMipmapped NOTIFY mipmapChanged)
	Q_PROPERTY(bool playing READ isPlaying WRITE setPlaying NOTIFY playingChanged)
	Q_PROPERTY(int currentFrame READ getCurrentFrame NOTIFY currentFrameChanged)
	Q_PROPERTY(int frameCount READ getFrameCount NOTIFY frameCountChanged)
	Q_PROPERTY(qreal paintedWidth READ getPaintedWidth NOTIFY paintedGeometryChanged)
	Q_PROPERTY(qreal paintedHeight READ getPaintedHeight NOTIFY paintedGeometryChanged)
public:
	// The values of Image.Status.
	enum Status { Null = 0, Ready = 1, Loading = 2, Error = 3 };
	Q_ENUM(Status)
	// The values of Image.FillMode that a picture of a message uses.
	enum FillMode { Stretch = 0, PreserveAspectFit = 1, PreserveAspectCrop = 2, Pad = 6 };
	Q_ENUM(FillMode)

	explicit AnimatedPicture(QQuickItem *parent = nullptr);
	~AnimatedPicture() override;

	QUrl getSource() const {
		return mSource;
	}
	void setSource(const QUrl &source);
	Status getStatus() const {
		return mStatus;
	}
	QSize getSourceSize() const;
	void setSourceSize(const QSize &size);
	void resetSourceSize();
	QSizeF getSourceSizeF() const {
		return getSourceSize();
	}
	void setSourceSizeF(const QSizeF &size) {
		setSourceSize(size.toSize());
	}
	int getFillMode() const {
		return mFillMode;
	}
	void setFillMode(int mode);
	bool getAutoTransform() const {
		return mAutoTransform;
	}
	void setAutoTransform(bool autoTransform);
	bool getCache() const {
		return mCache;
	}
	void setCache(bool cache);
	bool getMipmap() const {
		return mipmap();
	}
	void setMipmapped(bool mipmapped);
	bool isPlaying() const {
		return mPlaying;
	}
	void setPlaying(bool playing);
	int getCurrentFrame() const {
		return mCurrentFrame;
	}
	int getFrameCount() const {
		return mFrameCount;
	}
	qreal getPaintedWidth() const {
		return mPainted.width();
	}
	qreal getPaintedHeight() const {
		return mPainted.height();
	}

	// The frame shown, as decoded.
	QImage currentImage() const {
		return mFrame;
	}

	void paint(QPainter *painter) override;

signals:
	void sourceChanged();
	void statusChanged();
	void sourceSizeChanged();
	void fillModeChanged();
	void autoTransformChanged();
	void cacheChanged();
	void mipmapChanged();
	void playingChanged();
	void currentFrameChanged();
	void frameCountChanged();
	void paintedGeometryChanged();

protected:
	void componentComplete() override;
	void itemChange(ItemChange change, const ItemChangeData &value) override;
	void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
	void load();
	void startMovie();
	void clear();
	void fail(const QString &why);
	void takeFrame(int frame);
	void setStatus(Status status);
	void updateRunning();
	void updatePaintedGeometry();
	QRectF targetRect() const;
	QSize decodedSize() const; // in the file's own orientation

	QUrl mSource;
	QString mPath;
	Status mStatus = Null;
	QSize mRequested;
	QSize mNatural; // shown orientation
	QImageIOHandler::Transformations mTransformation = QImageIOHandler::TransformationNone;
	int mFillMode = Stretch;
	bool mAutoTransform = false;
	bool mCache = true;
	bool mPlaying = true;
	int mCurrentFrame = 0;
	int mFrameCount = 0;
	QImage mFrame;
	QSizeF mPainted{0, 0};
	bool mBroken = false; // a frame could not be read: not started again
	std::unique_ptr<QMovie> mMovie;
};
