/*
 * Plays an animated image file in a Qt Quick item, decoding the frames at a requested size. A new
 * source goes through load(), which reads the file's size and orientation, to startMovie(), whose
 * QMovie reports each frame to takeFrame(). That keeps the turned frame in mFrame, from which the
 * sizes are reported and paint() draws. Loading waits for componentComplete(), and updateRunning()
 * pauses or resumes the movie by status, visibility and `playing`. Signal handlers may change the
 * source or size midway, so the movie is compared again after it could have been replaced.
 */
#include "AnimatedPicture.hpp"

#include <QDebug>
#include <QMovie>
#include <QPainter>
#include <cmath>

#include "tool/provider/BoundedImage.hpp"

namespace {

// A frame turned the way the file's orientation says, as Qt's readers do it for a still picture.
QImage orientAnimatedFrame(QImage image, QImageIOHandler::Transformations transformation) {
	if (transformation == QImageIOHandler::TransformationNone) return image;
	// Rotate270 has the mirror, flip and Rotate90 bits all set, so one turn here replaces the two
	// steps below.
	if (transformation == QImageIOHandler::TransformationRotate270)
		return image.transformed(QTransform().rotate(270));
	image = std::move(image).mirrored(transformation & QImageIOHandler::TransformationMirror,
	                                  transformation & QImageIOHandler::TransformationFlip);
	if (transformation & QImageIOHandler::TransformationRotate90) image = image.transformed(QTransform().rotate(90));
	return image;
}

// The Rotate90 bit is also part of Rotate270 and of the mirrored and flipped quarter turns, so
// this holds for every orientation that swaps width and height.
bool turnsAnimatedFrame(QImageIOHandler::Transformations transformation) {
	return transformation & QImageIOHandler::TransformationRotate90;
}

} // namespace

AnimatedPicture::AnimatedPicture(QQuickItem *parent) : QQuickPaintedItem(parent) {
}

AnimatedPicture::~AnimatedPicture() = default;

void AnimatedPicture::setSource(const QUrl &source) {
	if (source == mSource) return;
	mSource = source;
	emit sourceChanged();
	if (isComponentComplete()) load();
}

// Before the first frame this is a forecast from the file's size and the request; once a frame is
// there, its real size counts. decodedSize() answers in the file's orientation, hence the
// transpose back.
QSize AnimatedPicture::getSourceSize() const {
	if (!mFrame.isNull()) return mFrame.size();
	if (!mNatural.isValid()) return QSize();
	QSize size = decodedSize();
	if (turnsAnimatedFrame(mTransformation)) size.transpose();
	return size;
}

void AnimatedPicture::setSourceSize(const QSize &size) {
	if (size == mRequested) return;
	const QSize before = getSourceSize();
	mRequested = size;
	// The frames are decoded again at the new size; the frame shown stays until the first of them.
	if (mMovie && !mFrame.isNull() && mNatural.isValid()) {
		QSize shown = decodedSize();
		if (turnsAnimatedFrame(mTransformation)) shown.transpose();
		// A request that leads to the same pixels does not restart the animation: a 200x100 file
		// already decoded in full and now asked for 400x200 stays at 200x100.
		if (shown != mFrame.size()) {
			startMovie(); // its first frame tells the new size
			return;
		}
	}
	// With a frame shown the reported size has not moved, so this signals only a changed forecast.
	if (getSourceSize() != before) emit sourceSizeChanged();
}

void AnimatedPicture::resetSourceSize() {
	setSourceSize(QSize());
}

void AnimatedPicture::setFillMode(int mode) {
	if (mode == mFillMode) return;
	mFillMode = mode;
	emit fillModeChanged();
	updatePaintedGeometry();
	update();
}

void AnimatedPicture::setAutoTransform(bool autoTransform) {
	if (autoTransform == mAutoTransform) return;
	mAutoTransform = autoTransform;
	emit autoTransformChanged();
	// The orientation is read in load(), so a change needs the whole file opened again, unless
	// nothing was loaded.
	if (isComponentComplete() && mStatus != Null) load();
}

void AnimatedPicture::setCache(bool cache) {
	if (cache == mCache) return;
	mCache = cache;
	emit cacheChanged();
	if (mMovie) mMovie->setCacheMode(mCache ? QMovie::CacheAll : QMovie::CacheNone);
}

void AnimatedPicture::setMipmapped(bool mipmapped) {
	if (mipmapped == mipmap()) return;
	setMipmap(mipmapped);
	emit mipmapChanged();
}

void AnimatedPicture::setPlaying(bool playing) {
	if (playing == mPlaying) return;
	mPlaying = playing;
	emit playingChanged();
	updateRunning();
}

void AnimatedPicture::componentComplete() {
	QQuickPaintedItem::componentComplete();
	// The properties set at creation are all in place by now, so the file is opened once, with the
	// final size and options.
	load();
}

void AnimatedPicture::itemChange(ItemChange change, const ItemChangeData &value) {
	QQuickPaintedItem::itemChange(change, value);
	// A hidden picture decodes nothing: the message body makes all its large views and shows one.
	if (change == ItemVisibleHasChanged) updateRunning();
}

void AnimatedPicture::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
	QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
	if (newGeometry.size() != oldGeometry.size()) updatePaintedGeometry();
}

void AnimatedPicture::clear() {
	// The old values are taken before the reset and the signals sent after it, so that handlers
	// see the cleared state and hear only of real changes. The status is left to the caller.
	const QSize before = getSourceSize();
	const int frameBefore = mCurrentFrame;
	const int countBefore = mFrameCount;
	if (mMovie) {
		// Possibly inside one of the movie's own signals.
		mMovie->disconnect(this);
		mMovie->stop();
		mMovie.release()->deleteLater();
	}
	mPath.clear();
	mNatural = QSize();
	mTransformation = QImageIOHandler::TransformationNone;
	mFrame = QImage();
	mCurrentFrame = 0;
	mFrameCount = 0;
	if (frameBefore != mCurrentFrame) emit currentFrameChanged();
	if (countBefore != mFrameCount) emit frameCountChanged();
	if (before != getSourceSize()) emit sourceSizeChanged();
	updatePaintedGeometry();
	update();
}

void AnimatedPicture::load() {
	clear();
	if (mSource.isEmpty()) {
		setStatus(Null);
		return;
	}
	// The reader and the movie open paths, not URLs: `qrc:/a/b.gif` becomes `:/a/b.gif`. Any other
	// scheme leaves the path empty and fails below.
	if (mSource.isLocalFile()) mPath = mSource.toLocalFile();
	else if (mSource.scheme() == QLatin1String("qrc")) mPath = QLatin1Char(':') + mSource.path();
	if (mPath.isEmpty()) {
		fail(QStringLiteral("not a local file"));
		return;
	}
	setStatus(Loading);
	QImageReader reader(mPath);
	if (!reader.canRead()) {
		fail(reader.errorString());
		return;
	}
	QSize size = reader.size();
	// Multiplied in 64 bits: 50000 x 50000 is 2,500,000,000, more than an int holds.
	if (size.isValid() && qint64(size.width()) * size.height() > BoundedImage::MaxPixels) {
		fail(QStringLiteral("too large to decode (%1x%2)").arg(size.width()).arg(size.height()));
		return;
	}
	mTransformation = mAutoTransform ? reader.transformation() : QImageIOHandler::TransformationNone;
	// The reader gives the size as stored in the file; mNatural keeps it as shown, so a quarter
	// turn swaps the sides.
	if (turnsAnimatedFrame(mTransformation)) size.transpose();
	// When the reader cannot tell the size, mNatural stays invalid, the movie gets no scaled size,
	// and takeFrame() fills it in from the first frame.
	mNatural = size.isValid() && !size.isEmpty() ? size : QSize();
	if (mNatural.isValid()) emit sourceSizeChanged(); // a handler may ask for another size before the first frame
	startMovie();
}

// Replaces the movie but keeps mFrame, so a restart for another size shows the old frame until a
// new one arrives.
void AnimatedPicture::startMovie() {
	if (mMovie) {
		mMovie->disconnect(this);
		mMovie->stop();
		mMovie.release()->deleteLater();
	}
	mMovie = std::make_unique<QMovie>(mPath);
	mMovie->setCacheMode(mCache ? QMovie::CacheAll : QMovie::CacheNone);
	if (mNatural.isValid()) mMovie->setScaledSize(decodedSize());
	QMovie *movie = mMovie.get();
	connect(movie, &QMovie::frameChanged, this, [this, movie](int frame) {
		// The captured pointer tells a signal of the current movie from one of a movie that has
		// just been replaced.
		if (movie == mMovie.get()) takeFrame(frame);
	});
	connect(movie, &QMovie::error, this, [this, movie](QImageReader::ImageReaderError) {
		if (movie != mMovie.get()) return;
		// What was shown stays; a broken file is not read again.
		qWarning().noquote() << QStringLiteral("[AnimatedPicture] Cannot read frame %1 of `%2`: %3.")
		                            .arg(mMovie->currentFrameNumber() + 1)
		                            .arg(mPath, mMovie->lastErrorString());
		// Makes updateRunning() leave this movie alone until startMovie() makes another.
		mBroken = true;
		if (mFrame.isNull()) setStatus(Error);
	});
	mBroken = false;
	if (!movie->isValid()) {
		fail(movie->lastErrorString());
		return;
	}
	const int count = std::max(0, movie->frameCount());
	if (count != mFrameCount) {
		mFrameCount = count;
		emit frameCountChanged();
	}
	// The first frame now, so that the status says what there is to show.
	movie->start();
	if (movie != mMovie.get()) return; // replaced from a handler of the first frame
	if (mFrame.isNull()) {
		if (mStatus != Error) fail(QStringLiteral("no frame"));
		return;
	}
	setStatus(Ready);
	// Needs the Ready status set just before. A hidden or paused picture is halted here, after its
	// first frame, so it still has something to show.
	updateRunning();
}

// Ends a failed load: the movie is let go, so updateRunning() has nothing to start until the next
// load.
void AnimatedPicture::fail(const QString &why) {
	qWarning().noquote() << QStringLiteral("[AnimatedPicture] Cannot show `%1`: %2.")
	                            .arg(mPath.isEmpty() ? mSource.toString() : mPath, why);
	if (mMovie) {
		mMovie->disconnect(this);
		mMovie->stop();
		mMovie.release()->deleteLater();
	}
	setStatus(Error);
}

void AnimatedPicture::takeFrame(int frame) {
	QImage image = mMovie->currentImage();
	if (image.isNull()) return;
	image = orientAnimatedFrame(std::move(image), mTransformation);
	const QSize before = getSourceSize();
	const bool wasEmpty = mFrame.isNull();
	mFrame = std::move(image);
	// No scaled size was set in this case, so the frame has the file's own size, already turned.
	if (!mNatural.isValid()) mNatural = mFrame.size();
	if (frame != mCurrentFrame) {
		mCurrentFrame = frame;
		emit currentFrameChanged();
	}
	// The first frame often has just the forecast size; without wasEmpty the painted geometry
	// would then stay at 0x0.
	if (wasEmpty || mFrame.size() != before) {
		updatePaintedGeometry();
		if (mFrame.size() != before) emit sourceSizeChanged();
	}
	update();
}

void AnimatedPicture::setStatus(Status status) {
	if (status == mStatus) return;
	mStatus = status;
	emit statusChanged();
}

void AnimatedPicture::updateRunning() {
	if (!mMovie || mBroken || mStatus != Ready) return;
	const bool run = mPlaying && isVisible();
	switch (mMovie->state()) {
		case QMovie::Running:
			// Paused rather than stopped, so that it goes on from the same frame.
			if (!run) mMovie->setPaused(true);
			break;
		case QMovie::Paused:
			if (run) mMovie->setPaused(false);
			break;
		case QMovie::NotRunning:
			// Reached when the animation has played all its loops: showing the item again or
			// setting `playing` starts it anew.
			if (run) mMovie->start();
			break;
	}
}

// The size to decode at, never above the file's own. For a 400x300 file, a request of 200x0 gives
// 200x150, and so does 200x200, where the smaller scale wins. 134x100 is within a pixel of the
// ratio (134 * 300 / 400 = 100.5) and is taken as it is, where scaling would give 133x100.
QSize AnimatedPicture::decodedSize() const {
	const QSize natural = mNatural;
	if (!natural.isValid() || natural.isEmpty()) return QSize();
	const int width = mRequested.width();
	const int height = mRequested.height();
	QSize size = natural;
	if (width > 0 || height > 0) {
		const qreal widthScale = qreal(width) / natural.width();
		const qreal heightScale = qreal(height) / natural.height();
		qreal scale = 1;
		if (width > 0 && height > 0) {
			// A size in the file's ratio, within a pixel of rounding, is taken as it is.
			if (width <= natural.width() && height <= natural.height() &&
			    std::abs(qreal(width) * natural.height() / natural.width() - height) <= 1)
				size = QSize(width, height);
			else scale = std::min(widthScale, heightScale);
		} else scale = width > 0 ? widthScale : heightScale;
		// At least one pixel a side: a 2000x10 file asked for width 20 would otherwise round to a
		// height of 0.
		if (scale < 1)
			size = QSize(std::max(1, qRound(natural.width() * scale)), std::max(1, qRound(natural.height() * scale)));
	}
	// The movie scales before the frame is turned, so it needs the sides in the file's order.
	if (turnsAnimatedFrame(mTransformation)) size.transpose();
	return size;
}

QRectF AnimatedPicture::targetRect() const {
	const QRectF bounds = boundingRect();
	if (mFrame.isNull()) return QRectF();
	const QSizeF frame = mFrame.size();
	QSizeF drawn = bounds.size();
	switch (mFillMode) {
		case PreserveAspectFit:
			drawn = frame.scaled(bounds.size(), Qt::KeepAspectRatio);
			break;
		case PreserveAspectCrop:
			drawn = frame.scaled(bounds.size(), Qt::KeepAspectRatioByExpanding);
			break;
		case Pad:
			drawn = frame;
			break;
		default:
			break;
	}
	// Centred, so a cropped frame sticks out evenly: a 200x100 frame in a 100x100 item is drawn
	// from x = -50 to 150.
	return QRectF(bounds.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
}

void AnimatedPicture::updatePaintedGeometry() {
	// The implicit size first: setting it may resize the item, which lands here again.
	if (mFrame.isNull()) setImplicitSize(0, 0);
	else {
		const QSizeF frame = mFrame.size();
		// With a 200x100 frame, a width set to 50 and a free height, the implicit height becomes
		// 50 / 200 * 100 = 25.
		QSizeF implicit = frame;
		// As Qt's image items do: a side the holder left free follows the other one.
		if (mFillMode == PreserveAspectFit && widthValid() && !heightValid())
			implicit.setHeight(width() / frame.width() * frame.height());
		else if (mFillMode == PreserveAspectFit && heightValid() && !widthValid())
			implicit.setWidth(height() / frame.height() * frame.width());
		setImplicitSize(implicit.width(), implicit.height());
	}
	QSizeF painted(0, 0);
	if (!mFrame.isNull()) {
		const QSizeF frame = mFrame.size();
		switch (mFillMode) {
			case PreserveAspectFit: {
				const qreal widthScale = width() / frame.width();
				const qreal heightScale = height() / frame.height();
				// The smaller scale fits both sides: a 200x100 frame in a 100x100 item has scales
				// 0.5 and 1, and is painted 100x50.
				painted = widthScale <= heightScale ? QSizeF(width(), widthScale * frame.height())
				                                    : QSizeF(heightScale * frame.width(), height());
				break;
			}
			case Pad:
				painted = frame;
				break;
			default:
				// Stretch fills the item, and a cropped frame is clipped to it, so both report the
				// item's size.
				painted = size();
				break;
		}
	}
	if (painted == mPainted) return;
	mPainted = painted;
	emit paintedGeometryChanged();
}

void AnimatedPicture::paint(QPainter *painter) {
	if (mFrame.isNull()) return;
	painter->save();
	painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth());
	// In these two modes the frame may be larger than the item and would be drawn over its
	// neighbours.
	if (mFillMode == PreserveAspectCrop || mFillMode == Pad) painter->setClipRect(boundingRect(), Qt::IntersectClip);
	painter->drawImage(targetRect(), mFrame);
	painter->restore();
}
