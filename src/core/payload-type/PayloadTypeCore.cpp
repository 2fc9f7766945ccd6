/*
 * Mirrors one SDK codec for the views and passes the enabled switch in both directions. The values
 * are copied from the model on the SDK thread, after which the object moves to the UI thread and
 * is read there without locks. A view's write arrives as the setEnabled signal and is held in
 * mEnabled until save() posts it to the model; a change made in the SDK comes back through
 * enabledChanged.
 */
#include "PayloadTypeCore.hpp"

#include <QJSEngine>

#include "model/payload-type/PayloadTypeModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(PayloadTypeCore)

PayloadTypeCore::PayloadTypeCore(QObject *parent) : QObject(parent) {
}

PayloadTypeCore::PayloadTypeCore(Family family, const QString &mimeType, const QString &encoderDescription)
    : mFamily(family), mMimeType(mimeType), mEncoderDescription(encoderDescription) {
	// A shared pointer owns this object, so the QML engine must not collect it.
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

// Reads the model directly, hence the SDK thread; later reads use these copies.
PayloadTypeCore::PayloadTypeCore(Family family, const std::shared_ptr<kestrova::PayloadType> &payloadType)
    : mFamily(family) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
	mModel = Utils::makeQObject_ptr<PayloadTypeModel>(payloadType);
	mEnabled = mModel->getEnabled();
	mClockRate = mModel->getClockRate();
	mMimeType = mModel->getMimeType();
	mRecvFmtp = mModel->getRecvFmtp();
	mEncoderDescription = mModel->getEncoderDescription();
}

QSharedPointer<PayloadTypeCore> PayloadTypeCore::create(Family family,
                                                        const std::shared_ptr<kestrova::PayloadType> &payloadType) {
	QSharedPointer<PayloadTypeCore> core(new PayloadTypeCore(family, payloadType), &::deleteLater);
	// Connected before the move, while the object still belongs to the SDK thread.
	core->setSelf(core);
	Thread::moveToUiThread(core.get());
	return core;
}

PayloadTypeCore::~PayloadTypeCore() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
	mModelConnection.reset();
}

void PayloadTypeCore::setSelf(const QSharedPointer<PayloadTypeCore> &me) {
	mModelConnection = SafeConnection<PayloadTypeCore, PayloadTypeModel>::create(me, mModel);
	// A view's write: held here until save().
	mModelConnection->listenToCore(&PayloadTypeCore::setEnabled, [this](bool value) {
		if (value != mEnabled) {
			mChanged = true;
			emit changed();
		}
		mEnabled = value;
	});
	mModelConnection->relayToCore(&PayloadTypeModel::enabledChanged, [](PayloadTypeCore *core, bool enabled) {
		// The echo of a save stops here: after a view sets false and saves, the model reports
		// false, which mEnabled already holds.
		if (enabled == core->mEnabled) return;
		core->mEnabled = enabled;
		emit core->enabledChanged();
	});
}

void PayloadTypeCore::save() {
	// Without a bridge, as for a codec the SDK does not carry, there is nothing to save to.
	if (!mChanged || !mModelConnection) return;
	// The value is captured by copy, so the SDK thread does not read this object's fields.
	mModelConnection->postToModel([model = mModel.get(), enabled = mEnabled]() { model->setEnabled(enabled); });
}

// Changes this copy only: neither this setter nor the three below passes its value to the model.
void PayloadTypeCore::setClockRate(int clockRate) {
	if (clockRate == mClockRate) return;
	mClockRate = clockRate;
	emit clockRateChanged();
}

void PayloadTypeCore::setRecvFmtp(const QString &recvFmtp) {
	if (recvFmtp == mRecvFmtp) return;
	mRecvFmtp = recvFmtp;
	emit recvFmtpChanged();
}

void PayloadTypeCore::setMimeType(const QString &mimeType) {
	if (mimeType == mMimeType) return;
	mMimeType = mimeType;
	emit mimeTypeChanged();
}

void PayloadTypeCore::setEncoderDescription(const QString &encoderDescription) {
	if (encoderDescription == mEncoderDescription) return;
	mEncoderDescription = encoderDescription;
	emit encoderDescriptionChanged();
}
